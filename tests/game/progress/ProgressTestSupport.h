#pragma once
// A fresh data folder, preference store and engine for each progress test, and a way to restart the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/progress/CampaignProgress.h"

namespace game::testing {

/// Each test gets its own data folder and engine; the shared instances go with the engine.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::Reset();
        static int counter = 0;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("tankbattle-progress-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder.string());
        gameEngine = std::make_unique<engine::Engine>();
    }

    void TearDown() override
    {
        gameEngine.reset();
        CampaignProgress::Forget();
        engine::PlayerPrefs::Reset();
        std::filesystem::remove_all(dataFolder);
    }

    /// Ends the run and starts a new one on the same data folder: the store is reopened from disk.
    void Restart()
    {
        gameEngine.reset();
        engine::PlayerPrefs::Reset();
        gameEngine = std::make_unique<engine::Engine>();
    }

    /// What a second reader of the store file sees: only what has been flushed.
    std::optional<int> FlushedInt(const std::string& key) const
    {
        engine::PreferenceStore reader(engine::PlayerPrefs::store().filePath());
        if (!reader.HasKey(key)) {
            return std::nullopt;
        }
        return reader.GetInt(key);
    }

    /// Copies a committed fixture of tests/data/progress to where the game looks for the legacy file.
    void PlaceLegacyFile(const std::string& fixture, const std::string& legacyPath) const
    {
        const char* root = std::getenv("TANKBATTLE_TEST_DATA");
        ASSERT_NE(root, nullptr) << "TANKBATTLE_TEST_DATA is not set";
        const std::filesystem::path source = std::filesystem::path(root) / "progress" / fixture;
        ASSERT_TRUE(std::filesystem::exists(source)) << source;
        std::filesystem::create_directories(std::filesystem::path(legacyPath).parent_path());
        std::filesystem::copy_file(source, legacyPath, std::filesystem::copy_options::overwrite_existing);
    }

    std::filesystem::path dataFolder;
    std::unique_ptr<engine::Engine> gameEngine;
};

/// Sets the locale variables the system language is read from, and puts them back afterwards.
class ScopedLocale {
public:
    explicit ScopedLocale(const std::string& locale)
    {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", locale.c_str(), 1);
    }
    ~ScopedLocale()
    {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) {
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(kNames[i]);
            }
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

} // namespace game::testing
