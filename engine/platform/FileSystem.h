#pragma once
// Small file helpers shared by the data folder, the assets folder and the stores that keep damaged files.
#include <optional>
#include <string>
#include <system_error>
#include <string_view>

namespace engine {

/// Whole-file reads and crash-safe writes, and the check that keeps outside names inside a folder.
class FileSystem {
public:
    /// A path that stays inside the folder it is joined to: not empty, not absolute, no ".." component,
    /// no NUL byte. Names reach us from content and capture files, so they are outside input.
    static bool IsSafeRelativePath(std::string_view path);
    /// The whole file, or nullopt (with a log line unless it simply does not exist). Anything but a regular
    /// file (a FIFO, a folder, a device) is refused without waiting on it.
    static std::optional<std::string> ReadWhole(const std::string& path);
    /// Writes a temporary file beside `path`, syncs it and renames it over `path`, creating missing
    /// folders on the way, so a crash leaves either the old file or the new one, never half of one.
    static bool WriteAtomically(const std::string& path, std::string_view bytes);
    static bool IsRegularFile(const std::string& path);
    /// What is at `path` when it is there but not a regular file (links followed): "FIFO", "folder",
    /// "socket", "device" or "special file"; empty when it is a regular file or nothing is there. Opening a
    /// FIFO to read blocks until someone writes to it, so a file's reader asks first.
    static std::string NonFileKind(const std::string& path);
    /// Renames `path` to "<path>.<label>-<n>" with the first n not yet taken, so a damaged file is kept for
    /// whoever wants to look at it instead of being lost. The new path, or empty with `error` set.
    static std::string MoveAside(const std::string& path, std::string_view label, std::error_code& error);
};

} // namespace engine
