/*
 * Gives a run a temporary data folder named by purpose and process id, and removes it in the
 * destructor or, when a signal stops the run, in a stop handler. An empty path marks a run that
 * made none.
 */
#include "game/app/ScratchDataFolder.h"

#include <string>

#include <unistd.h>

#include "engine/core/StopSignal.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

namespace game {

ScratchDataFolder::ScratchDataFolder(std::string_view purpose, bool ownData)
{
    if (ownData) {
        return;
    }
    std::error_code error;
    folder = std::filesystem::temp_directory_path(error) /
             ("tankbattle-" + std::string(purpose) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, error);
    engine::Application::SetPersistentDataPath(folder.string());
    // Stopped by a signal, the run still takes its folder away (after the settings' last flush into it).
    static std::filesystem::path stopped;
    // The handler captures nothing, so the path reaches it through this static.
    stopped = folder;
    engine::StopSignal::AlsoSay([] {
        std::error_code ignored;
        std::filesystem::remove_all(stopped, ignored);
    });
}

ScratchDataFolder::~ScratchDataFolder()
{
    if (folder.empty()) {
        return;
    }
    // The settings store is reset before the folder goes, not after.
    engine::PlayerPrefs::Reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

} // namespace game
