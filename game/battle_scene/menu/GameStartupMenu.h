#pragma once
// The ready count-down of a battle's first seconds: where the battle is, then 3, 2, 1, each with a tick.
#include <array>

#include "engine/core/Sequence.h"
#include "game/battlefield/SoundSwitch.h"
#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class MenuFactory;

class GameStartupMenu : public CCMenu, public SoundSwitch {
public:
    /// The menu's widgets under `parent`, hidden.
    static GameStartupMenu* Create(const MenuFactory& kit, engine::SceneObject* parent);

    // Set up with the scene
    /// [0] position, [1] level, [2] ready word, [3] count-down number.
    std::array<engine::UILabel*, 4> label{};

    // State
    int count = 0;
    bool hasSound = false;

    /// Fills the texts, shows the menu and starts the count-down; the scene controller hides it after 4 s.
    void Show() override;
    /// A count-down under way ticks, or stops ticking, from the next number on.
    void SoundSwitched(bool on) override { hasSound = on; }

private:
    engine::Sequence CountDown();
};

} // namespace game
