#pragma once
// A window over a battle of the battle runner, for a person to play a battle being recorded or to watch
// one played back: the camera over the whole board, the window's own loop for playing, recorded frames
// drawn one by one at their own pace for watching.
#include <cstdint>
#include <memory>

namespace engine {
class SdlBackend;
}

namespace game {

class BattleRunner;

class ReplayWindow {
public:
    /// Opens the window on the engine of `runner`'s started battle.
    explicit ReplayWindow(const BattleRunner& runner);
    ~ReplayWindow();
    ReplayWindow(const ReplayWindow&) = delete;
    ReplayWindow& operator=(const ReplayWindow&) = delete;

    bool ok() const;

    /// The window's loop, its keys and touches reaching the battle, until the battle ends or the window
    /// is closed.
    void PlayUntilOver();
    /// One recorded frame: stepped, drawn and shown, then a wait so that it lasts as long as recorded.
    void Frame(int64_t lengthUs);

private:
    const BattleRunner& runner;
    std::unique_ptr<engine::SdlBackend> backend;
};

} // namespace game
