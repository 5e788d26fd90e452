// soak: one seeded autoplay battle on every map of a land at every difficulty, in one process, one line
// per battle with its outcome, its length and the memory the process holds after it.
//
//   soak --land L [--seed-base S] [--max-frames N] [--replays DIR] [--assets DIR]
//   soak --random N --seed-base S [--max-frames N] [--replays DIR] [--assets DIR]
//   soak --random N --seed-base S --plan
//
// With --land, battle k of the land (area * 5 + difficulty) plays on seed S + land * 50 + k (S is 1 by
// default: the seeds the soak has always used). With --random, battle k plays on seed S + k, and that
// seed also picks its campaign map, its difficulty and whether two players drive (one battle in four).
// --plan plays nothing: it prints the battles, one a line, "land area difficulty seed players", for
// scripts/soak to play each in a game process of its own.
//
// A battle that reaches the bound of frames without a winner is a failure: its replay is written to
// DIR/<map>-d<difficulty>.replay (tankbattle --replay plays it); so is the replay up to the fault when a
// sanitizer stops the process (played by the sanitizer build, it stops at the same place). Exit status: 0 every battle ended,
// 1 some did not, 2 bad options or a map that could not be loaded.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/battle/BattleRunner.h"
#include "game/core/MapData.h"
#include "game/replay/BattleReplay.h"
#include "game/replay/ReplayRecorder.h"
#include "game/core/GameIdentity.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_SANITIZED 1
#endif
#endif
#ifdef SOAK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr const char* kUsage = "usage: soak (--land 0..13 | --random N [--plan]) [--seed-base S] [--max-frames N] "
                                "[--replays DIR] [--assets DIR]\n";
constexpr int kLands = 14;
constexpr int kAreas = 10;
constexpr int kDifficulties = 5;
/// One frame at 60 a second, in whole microseconds so that a replay's frames are all of one length.
constexpr int64_t kFrameUs = 16'667;

template <class T>
bool ReadNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

/// Resident memory of this process in kilobytes, 0 where /proc does not tell.
long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

struct Options {
    int land = -1;
    int randomBattles = 0;
    bool planOnly = false;
    uint64_t seedBase = 1;
    int64_t maxFrames = 60 * 60 * 20;
    std::string replays = ".";
};

#ifdef SOAK_SANITIZED
/// The battle being played and where its replay goes, for the sanitizer's last words.
game::BattleReplay* currentReplay = nullptr;
std::string currentReplayPath;

/// A sanitizer stops the process: the replay so far, with one frame more in case the fault came before the
/// recorder saw its frame, plays the same battle up to the fault (its digest cannot be known, so it is 0).
void SaveReplayOnDeath()
{
    if (currentReplay) {
        currentReplay->AddFrame(kFrameUs);
        currentReplay->digest = 0;
        if (currentReplay->Save(currentReplayPath)) {
            std::printf("replay %s\n", currentReplayPath.c_str());
            std::fflush(stdout);
        }
    }
}
#else
game::BattleReplay* currentReplay = nullptr;
std::string currentReplayPath;
#endif

/// One battle, recorded; false when it could not start.
bool Battle(const game::BattleRunSettings& settings, const Options& options, game::BattleOutcome& outcome)
{
    game::BattleReplay replay;
    replay.settings = settings;
    const std::string path = options.replays + "/" + settings.mapName + "-d" + std::to_string(settings.difficulty) +
                             "-s" + std::to_string(settings.seed) + ".replay";
    game::BattleRunner runner(settings);
    if (!runner.Start()) {
        return false;
    }
    engine::CreateObject("ReplayRecorder")->AddComponent<game::ReplayRecorder>()->replay = &replay;
    currentReplay = &replay;
    currentReplayPath = path;
    while (!runner.isOver() && runner.Outcome().frames < settings.maxFrames) {
        runner.Step(static_cast<double>(kFrameUs) / 1e6);
    }
    currentReplay = nullptr;
    outcome = runner.Outcome();
    if (!outcome.finished) {
        replay.digest = runner.Digest();
        if (replay.Save(path)) {
            std::printf("replay %s\n", path.c_str());
        }
    }
    return true;
}

/// The battles to play: every map of the land at every difficulty, or the seeded random draw.
std::vector<game::BattleRunSettings> Plan(const Options& options)
{
    std::vector<game::BattleRunSettings> plan;
    const auto add = [&](int index, int difficulty, uint64_t seed, bool twoPlayer) {
        game::BattleRunSettings& settings = plan.emplace_back();
        settings.mapName = game::MapData::FileName(index, 0);
        settings.difficulty = difficulty;
        settings.seed = seed;
        settings.twoPlayer = twoPlayer;
        settings.maxFrames = options.maxFrames;
    };
    if (options.land >= 0) {
        for (int area = 0; area < kAreas; ++area) {
            for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
                const int index = options.land * kAreas + area;
                add(index, difficulty, options.seedBase + static_cast<uint64_t>(index * kDifficulties + difficulty),
                    false);
            }
        }
        return plan;
    }
    for (int k = 0; k < options.randomBattles; ++k) {
        const uint64_t seed = options.seedBase + static_cast<uint64_t>(k);
        std::mt19937_64 draw(seed);
        const int index = static_cast<int>(draw() % (kLands * kAreas));
        const int difficulty = static_cast<int>(draw() % kDifficulties);
        add(index, difficulty, seed, draw() % 4 == 0);
    }
    return plan;
}

} // namespace

int main(int argc, char** argv)
{
    game::GameIdentity::Apply();
#ifdef SOAK_SANITIZED
    __sanitizer_set_death_callback(SaveReplayOnDeath);
#endif
    engine::Application::Configure(argc, argv);
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--plan") {
            options.planOnly = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        if (option == "--land") {
            ok = ReadNumber(value, options.land) && options.land >= 0 && options.land < kLands;
        } else if (option == "--random") {
            ok = ReadNumber(value, options.randomBattles) && options.randomBattles >= 1;
        } else if (option == "--seed-base") {
            ok = ReadNumber(value, options.seedBase) && options.seedBase >= 1;
        } else if (option == "--max-frames") {
            ok = ReadNumber(value, options.maxFrames) && options.maxFrames >= 1;
        } else if (option == "--replays") {
            options.replays = std::string(value);
        } else if (option != "--assets" && option != "--font") {
            ok = false;
        }
        if (!ok) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if ((options.land < 0) == (options.randomBattles == 0) || (options.planOnly && options.randomBattles == 0)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.planOnly) {
        for (const game::BattleRunSettings& settings : Plan(options)) {
            const auto position = game::BattleRunner::ParseMapName(settings.mapName);
            std::printf("%d %d %d %llu %d\n", position ? position->first / kAreas : 0,
                        position ? position->first % kAreas : 0, settings.difficulty,
                        static_cast<unsigned long long>(settings.seed), settings.twoPlayer ? 2 : 1);
        }
        return 0;
    }

    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataFolder);
    engine::Application::SetPersistentDataPath(dataFolder.string());

    int status = 0;
    for (const game::BattleRunSettings& settings : Plan(options)) {
        std::printf("start %s difficulty=%d seed=%llu players=%d\n", settings.mapName.c_str(), settings.difficulty,
                    static_cast<unsigned long long>(settings.seed), settings.twoPlayer ? 2 : 1);
        std::fflush(stdout);
        game::BattleOutcome outcome;
        if (!Battle(settings, options, outcome)) {
            std::printf("refused %s\n", settings.mapName.c_str());
            status = 2;
            break;
        }
        std::printf("battle %s difficulty=%d seed=%llu players=%d %s rss_kb=%ld\n", settings.mapName.c_str(),
                    settings.difficulty, static_cast<unsigned long long>(settings.seed), settings.twoPlayer ? 2 : 1,
                    outcome.ToString().c_str(), ResidentKb());
        std::fflush(stdout);
        status = outcome.finished ? status : std::max(status, 1);
    }
    engine::PlayerPrefs::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    return status;
}
