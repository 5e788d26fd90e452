#pragma once
// A data folder of the run's own, removed at its end, for the runs that must not touch the player's
// settings and progress (a battle played by the computer, a recording and its replay): each starts from
// a fresh store, so a replay sees the settings its recording saw. Nothing when --data named a folder.
#include <filesystem>
#include <string_view>

namespace game {

class ScratchDataFolder {
public:
    /// `purpose` names the folder ("autoplay"); `ownData`: the command line named one, so none is made.
    ScratchDataFolder(std::string_view purpose, bool ownData);
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

private:
    std::filesystem::path folder;
};

} // namespace game
