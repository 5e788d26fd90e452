#include "game/app/ScratchDataFolder.h"

#include <string>

#include <unistd.h>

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
}

ScratchDataFolder::~ScratchDataFolder()
{
    if (folder.empty()) {
        return;
    }
    engine::PlayerPrefs::Reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

} // namespace game
