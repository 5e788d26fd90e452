// Stopped from outside by SIGINT or SIGTERM, a running program ends at the next frame: the quit hooks
// run, the settings are flushed, and the exit status says which signal it was.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StopSignal.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformTestSupport.h"
#include "engine/platform/PreferenceStore.h"

using namespace engine;
using platform_test::TempFolder;

namespace {

struct QuitNote : Component {
    void OnApplicationQuit() override { PlayerPrefs::SetInt("quit hook", 1); }
};

std::string g_saidAfter; ///< where the extra last words leave their note

} // namespace

TEST(StopSignalTest, ASignalEndsTheRunAtTheNextFrameAfterTheHooksAndTheFlush)
{
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        TempFolder folder;
        const pid_t child = ::fork();
        if (child == 0) {
            char name[] = "tankbattle";
            char* argv[] = {name, nullptr};
            Application::Configure(1, argv);
            Application::SetPersistentDataPath(folder.path());
            g_saidAfter = folder / "said";
            StopSignal::AlsoSay([] { std::ofstream(g_saidAfter) << "said"; });
            PlayerPrefs::SetInt("coins", 321); // set, never saved by the run itself
            {
                Engine engine;
                HeadlessRunner run(engine);
                CreateObject("note")->AddComponent<QuitNote>();
                run.Run(2);
                ::kill(::getpid(), signal);
                run.Run(1000);
            }
            ::_exit(0); // not stopped
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, without the flush";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        PreferenceStore store(folder / "prefs.sqlite");
        EXPECT_EQ(store.GetInt("coins"), 321);
        EXPECT_EQ(store.GetInt("quit hook"), 1);
        EXPECT_TRUE(std::filesystem::exists(folder / "said")) << "the extra last words were not said";
    }
}

TEST(StopSignalTest, WithNoFrameToComeTheSignalStillEndsTheProcess)
{
    // No engine alive (a tool between battles), or one whose next frame never comes (blocked): the
    // process does not hang on a request nobody answers.
    for (bool engineAlive : {false, true}) {
        SCOPED_TRACE(engineAlive ? "engine blocked" : "no engine");
        const pid_t child = ::fork();
        if (child == 0) {
            char name[] = "tankbattle";
            char* argv[] = {name, nullptr};
            Application::Configure(1, argv);
            std::optional<Engine> engine;
            if (engineAlive) {
                engine.emplace();
            }
            ::kill(::getpid(), SIGTERM);
            for (int i = 0; i < 30; ++i) {
                ::sleep(1); // a blocked call, woken by each signal and blocking again
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "went on to exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), engineAlive ? SIGALRM : SIGTERM);
    }
}
