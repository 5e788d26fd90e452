// The game is killed (SIGKILL) at random moments while it plays a battle and buys in the shop between
// frames, then started again on the same data folder, many times over. Every start must open the store
// as it is (nothing moved aside as damaged), and the guarded values must read, all together, either the
// last purchase the game finished writing or the one it was writing when it died: never 0 from a broken
// check, never a mix of two purchases.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/battle/BattleRunner.h"
#include "game/core/MapData.h"
#include "game/progress/GameStatus.h"

namespace {

using game::GameStatus;

/// The values a purchase changes, as one tuple: a purchase writes them in one flush.
struct Purse {
    int coins = 0;
    int shield = 0;
    int repair = 0;
    bool operator==(const Purse&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Purse& p)
{
    return out << "coins=" << p.coins << " shield=" << p.shield << " repair=" << p.repair;
}

Purse Read(const GameStatus& status) { return {status.coins, status.shield, status.repair}; }

/// The next purchase: a shield each time, a repair every third, a reward for a won wave now and then.
Purse Next(const Purse& p, int step)
{
    Purse next = p;
    next.shield += 1;
    next.repair += step % 3 == 0 ? 1 : 0;
    next.coins += step % 4 == 0 ? 40 : -7;
    return next;
}

void Send(int fd, const std::string& line)
{
    // Lines are far below PIPE_BUF, so each arrives whole or not at all.
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ::_exit(4);
    }
}

std::string Line(char kind, const Purse& p)
{
    return std::string(1, kind) + " " + std::to_string(p.coins) + " " + std::to_string(p.shield) + " " +
           std::to_string(p.repair) + "\n";
}

/// The game's run in the child: a battle, and between every few frames a purchase flushed at once.
[[noreturn]] void PlayAndBuy(int fd, uint64_t seed)
{
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    game::BattleRunSettings settings;
    settings.mapName = game::MapData::FileName(static_cast<int>(seed % 140), 0);
    settings.difficulty = static_cast<int>(seed % 5);
    settings.seed = seed;
    game::BattleRunner runner(settings);
    if (!runner.Start()) {
        ::_exit(5);
    }
    GameStatus& status = GameStatus::share();
    Purse purse = Read(status);
    Send(fd, Line('S', purse));
    for (int step = 1;; ++step) {
        for (int frame = 0; frame < 3 && !runner.isOver(); ++frame) {
            runner.Step();
        }
        const Purse next = Next(purse, step);
        Send(fd, Line('W', next)); // about to write
        status.coins = next.coins;
        status.shield = next.shield;
        status.repair = next.repair;
        status.SaveValue("coins", next.coins, false);
        status.SaveValue("shield", next.shield, false);
        status.SaveValue("repair", next.repair, false);
        engine::PlayerPrefs::Save();
        Send(fd, Line('F', next)); // written
        purse = next;
    }
}

class SaveDurability : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("save-durability-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        engine::PlayerPrefs::Reset();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override
    {
        engine::Log::SetSink({});
        engine::PlayerPrefs::Reset();
        std::filesystem::remove_all(folder);
    }

    /// A start of the game on the folder: what it reads, through the guarded values' checks.
    Purse Start()
    {
        engine::PlayerPrefs::Reset();
        Purse purse;
        {
            engine::Engine gameEngine;
            purse = Read(GameStatus::share());
        }
        engine::PlayerPrefs::Reset(); // no connection may cross the next fork
        return purse;
    }

    /// Lines the killed run sent, read to the end.
    /// `first`: the first byte, already read while waiting for the start.
    static std::vector<std::pair<char, Purse>> Ledger(int fd, char first)
    {
        std::string text(1, first);
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<size_t>(n));
        }
        std::vector<std::pair<char, Purse>> lines;
        std::istringstream in(text);
        char kind = 0;
        Purse p;
        while (in >> kind >> p.coins >> p.shield >> p.repair) {
            lines.emplace_back(kind, p);
        }
        return lines;
    }

    bool SomethingMovedAside() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path folder;
};

int Runs()
{
    const char* text = std::getenv("TANKBATTLE_DURABILITY_RUNS");
    const int runs = text ? std::atoi(text) : 0;
    return runs > 0 ? runs : 12; // the quick run of every test pass; scripts/durability runs a hundred or more
}

TEST_F(SaveDurability, KilledAtAnyMomentTheGameKeepsTheLastOrThePreviousPurchase)
{
    std::mt19937_64 random(20261224);
    Purse expected = Start();
    int killedWhileWriting = 0;
    int purchases = 0;
    const int runs = Runs();
    for (int run = 0; run < runs; ++run) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            PlayAndBuy(pipeEnds[1], random());
        }
        ::close(pipeEnds[1]);
        // Until the battle is built, then a random moment of its play.
        char started = 0;
        ASSERT_EQ(::read(pipeEnds[0], &started, 1), 1) << "run " << run << ": the game did not start";
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 120'000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << run << " status " << status;

        const auto ledger = Ledger(pipeEnds[0], started);
        ::close(pipeEnds[0]);
        ASSERT_FALSE(ledger.empty()) << "run " << run;
        const Purse before = ledger.front().second; // what the run read at its start
        ASSERT_EQ(before, expected) << "run " << run << ": the game read something else than the last start";
        Purse flushed = before;
        std::optional<Purse> writing;
        for (size_t i = 1; i < ledger.size(); ++i) {
            if (ledger[i].first == 'W') {
                writing = ledger[i].second;
            } else if (ledger[i].first == 'F') {
                flushed = ledger[i].second;
                writing.reset();
                ++purchases;
            }
        }

        const Purse after = Start();
        ASSERT_FALSE(SomethingMovedAside()) << "run " << run << ": the store was found damaged";
        const bool isFlushed = after == flushed;
        const bool isWriting = writing && after == *writing;
        ASSERT_TRUE(isFlushed || isWriting) << "run " << run << ": read " << after << ", last written " << flushed
                                            << (writing ? ", being written then" : "");
        killedWhileWriting += writing ? 1 : 0;
        expected = after;
    }
    std::printf("%d runs killed, %d purchases written, %d kills while a purchase was being written\n", runs,
                purchases, killedWhileWriting);
    EXPECT_GT(purchases, 0) << "no run lived long enough to buy anything";
}

} // namespace
