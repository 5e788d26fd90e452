#include "engine/core/StopSignal.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <signal.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

volatile std::sig_atomic_t g_received = 0;
volatile std::sig_atomic_t g_engines = 0;
StopSignal::LastWords g_lastWords = nullptr;
std::array<StopSignal::LastWords, 4> g_moreWords{};

#ifndef __EMSCRIPTEN__
/// How long a frame boundary may take to come after the request.
constexpr unsigned kGraceSeconds = 3;

extern "C" void OnStopSignal(int signal)
{
    if (g_received != 0 || g_engines == 0) {
        // Asked twice, or nothing steps frames: whatever holds the request up, do not wait for it.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_received = signal;
    std::signal(SIGALRM, SIG_DFL);
    ::alarm(kGraceSeconds);
}
#endif

} // namespace

void StopSignal::Install(LastWords lastWords)
{
    g_lastWords = lastWords;
#ifndef __EMSCRIPTEN__
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking call returns with EINTR, so a loop waiting on it can look at the request.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
}

void StopSignal::EngineMade() { g_engines = g_engines + 1; }
void StopSignal::EngineGone() { g_engines = g_engines - 1; }

void StopSignal::AlsoSay(LastWords lastWords)
{
    for (LastWords& words : g_moreWords) {
        if (words == lastWords) {
            return;
        }
        if (!words) {
            words = lastWords;
            return;
        }
    }
    Log::Warning("StopSignal: no room for more last words");
}

int StopSignal::Received() { return static_cast<int>(g_received); }

void StopSignal::Exit(int signal)
{
    Log::Info(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal") +
              ": settings and progress are saved first");
    if (g_lastWords) {
        g_lastWords();
    }
    for (LastWords words : g_moreWords) {
        if (words) {
            words();
        }
    }
    // What was printed goes out; then the end, without the destructors of objects still in use (the
    // engine on the stack of the loop that was running): a stop is not a shutdown.
    std::fflush(nullptr);
    std::_Exit(128 + signal);
}

} // namespace engine
