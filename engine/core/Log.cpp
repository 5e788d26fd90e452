/*
 * Hands each message at or above the minimum level to the installed sink, or prints it to stderr
 * when the sink is empty. Both settings are function-local statics, built on first use, so logging
 * also works during another file's static initialisation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {
Log::Sink& CurrentSink()
{
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel()
{
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    if (level < MinimumLevel()) {
        return;
    }
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null, so the precision bounds what is read.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

} // namespace engine
