#pragma once
// Small file helpers shared by the data folder and the assets folder (internal to the platform library).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file reads and crash-safe writes, and the check that keeps outside names inside a folder.
class FileSystem {
public:
    /// A path that stays inside the folder it is joined to: not empty, not absolute, no ".." component,
    /// no NUL byte. Names reach us from content and capture files, so they are outside input.
    static bool IsSafeRelativePath(std::string_view path);
    /// The whole file, or nullopt (with a log line unless it simply does not exist).
    static std::optional<std::string> ReadWhole(const std::string& path);
    /// Writes a temporary file beside `path`, syncs it and renames it over `path`, creating missing
    /// folders on the way, so a crash leaves either the old file or the new one, never half of one.
    static bool WriteAtomically(const std::string& path, std::string_view bytes);
    static bool IsRegularFile(const std::string& path);
};

} // namespace engine
