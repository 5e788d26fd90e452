#pragma once
// SIGINT and SIGTERM end the program between two frames, whatever it is running (window, headless,
// autoplay, replay, tour): the engine's quit hooks run, then the last words (the platform's flush of the
// settings), then the process exits with 128 + the signal's number, as a shell reports it (printed output
// flushed, objects still in use left to the system, as when a signal ends a process). With no engine
// alive (a tool between battles), a second signal, or no frame boundary within a few seconds (something
// blocked), the process ends at once, as without a handler.
namespace engine {

class StopSignal {
public:
    using LastWords = void (*)();
    /// Installs the handlers (once; later calls only replace the first last words).
    static void Install(LastWords lastWords);
    /// More to say after those, once (a run's temporary folder to remove); in the order added.
    static void AlsoSay(LastWords lastWords);
    /// The signal that asked for the stop, or 0.
    static int Received();
    /// Says the last words and exits with 128 + `signal`.
    [[noreturn]] static void Exit(int signal);
    /// Engines alive: only while one is can a frame boundary answer the request.
    static void EngineMade();
    static void EngineGone();
};

} // namespace engine
