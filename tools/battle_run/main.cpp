// battle_run: plays one battle headless and prints its outcome on one line.
//
//   battle_run [--map CoreMap-00012-3] [--difficulty 0..4] [--seed N] [--no-autoplay] [--two-player]
//              [--lives N] [--max-frames N] [--screenshot FILE.png [--at FRAME]] [--assets DIR]
//
// --screenshot draws the battle offscreen and keeps the frame FRAME (default: the last one) as a picture.
// The battle keeps its settings in a data folder of its own, so the player's saves are never touched.
// Exit status: 0 the battle ended, 1 it reached the bound of frames, 2 bad options or an unknown map.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/battle/BattleRunner.h"
#include "game/core/GameIdentity.h"

namespace {

template <class T>
bool ReadNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

int Usage(const char* problem)
{
    std::fprintf(stderr, "battle_run: %s\n", problem);
    std::fprintf(stderr, "usage: battle_run [--map CoreMap-00012-3] [--difficulty 0..4] [--seed N] [--no-autoplay] "
                         "[--two-player] [--lives N] [--max-frames N] [--screenshot FILE.png [--at FRAME]] "
                         "[--assets DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    game::GameIdentity::Apply();
    engine::Application::Configure(argc, argv);
    game::BattleRunSettings settings;
    std::string screenshot;
    int64_t screenshotFrame = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string_view value = hasValue ? argv[i + 1] : "";
        bool ok = true;
        if (option == "--no-autoplay") {
            settings.autoplay = false;
            continue;
        }
        if (option == "--two-player") {
            settings.twoPlayer = true;
            continue;
        }
        if (!hasValue) {
            return Usage("an option without its value");
        }
        if (option == "--map") {
            settings.mapName = std::string(value);
        } else if (option == "--difficulty") {
            ok = ReadNumber(value, settings.difficulty) && settings.difficulty >= 0 && settings.difficulty <= 4;
        } else if (option == "--seed") {
            ok = ReadNumber(value, settings.seed);
        } else if (option == "--lives") {
            ok = ReadNumber(value, settings.lives) && settings.lives >= 1;
        } else if (option == "--screenshot") {
            screenshot = std::string(value);
            settings.draw = true;
        } else if (option == "--at") {
            ok = ReadNumber(value, screenshotFrame) && screenshotFrame >= 1;
        } else if (option == "--max-frames") {
            ok = ReadNumber(value, settings.maxFrames) && settings.maxFrames >= 1;
        } else if (option != "--assets" && option != "--font") {
            return Usage("unknown option");
        }
        if (!ok) {
            return Usage("a value out of range");
        }
        ++i;
    }

    // Settings of this run only, in a folder of its own that goes when the run ends.
    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("battle-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataFolder);
    engine::Application::SetPersistentDataPath(dataFolder.string());

    game::BattleOutcome outcome;
    bool started = false;
    {
        game::BattleRunner runner(settings);
        started = runner.Start();
        if (started) {
            bool pictureTaken = false;
            while (!runner.isOver() && runner.Outcome().frames < settings.maxFrames) {
                runner.Step();
                if (!screenshot.empty() && runner.Outcome().frames == screenshotFrame) {
                    pictureTaken = runner.SavePng(screenshot);
                }
            }
            if (!screenshot.empty() && !pictureTaken) {
                runner.SavePng(screenshot);
            }
            outcome = runner.Outcome();
        }
    }
    engine::PlayerPrefs::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    if (!started) {
        return Usage("the map could not be loaded");
    }
    std::printf("%s difficulty=%d seed=%llu %s\n", settings.mapName.c_str(), settings.difficulty,
                static_cast<unsigned long long>(settings.seed), outcome.ToString().c_str());
    return outcome.finished ? 0 : 1;
}
