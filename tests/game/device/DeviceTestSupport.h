#pragma once
// What tests of the device services need: a fresh progress store and engine, a stand-in browser that
// writes down the addresses it is asked to open, and the log lines written meanwhile.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "game/progress/ProgressTestSupport.h"

namespace game::testing {

/// Puts a stand-in `xdg-open` first on PATH for the test's lifetime; every address it is given is added,
/// one per line, to a record file.
class FakeBrowser {
public:
    explicit FakeBrowser(const std::filesystem::path& folder) : record_(folder / "opened.txt")
    {
        const std::filesystem::path script = folder / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$FAKE_BROWSER_RECORD\"\n";
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        ::setenv("PATH", (folder.string() + ":/usr/bin:/bin").c_str(), 1);
        ::setenv("FAKE_BROWSER_RECORD", record_.c_str(), 1);
    }
    ~FakeBrowser()
    {
        ::setenv("PATH", savedPath_.c_str(), 1);
        ::unsetenv("FAKE_BROWSER_RECORD");
    }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    /// The addresses opened so far, once `count` have arrived (the opener runs detached); what arrived
    /// within a few seconds otherwise.
    std::vector<std::string> Opened(size_t count) const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < 500; ++i) {
            lines = ReadLines();
            if (lines.size() >= count) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

private:
    std::vector<std::string> ReadLines() const
    {
        std::vector<std::string> lines;
        std::ifstream in(record_);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path record_;
    std::string savedPath_;
};

/// Keeps every engine log line written while it lives.
class LogLines {
public:
    LogLines()
    {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { engine::Log::SetSink({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    int Count(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : lines) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> lines;
};

} // namespace game::testing
