#pragma once
// A data folder of a test's own: made empty, given to the game as its data folder with a fresh
// preference store, and removed with everything in it when the test ends.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

class ScratchDataFolder {
public:
    /// `name` tells whose folder it is; the process id keeps parallel test processes apart.
    explicit ScratchDataFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_.string());
        engine::PlayerPrefs::Reset();
    }
    ~ScratchDataFolder()
    {
        engine::PlayerPrefs::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
