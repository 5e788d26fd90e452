#pragma once
// The engine's debug log: one line per call, to stderr and to any sink a test installs.
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the sink (tests capture lines with it); an empty sink restores stderr.
    static void SetSink(Sink sink);
    /// Lines below this level are dropped (benchmarks run at Warning).
    static void SetMinimumLevel(LogLevel level);
};

} // namespace engine
