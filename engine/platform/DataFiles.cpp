/*
 * Each operation on a data file turns its name into a full path with PathOf, then leaves the work
 * to FileSystem or unlink. PathOf gives an empty string for a refused name, so callers test for
 * that before they touch the disk.
 */
#include "engine/platform/Application.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {

std::string DataFiles::PathOf(std::string_view file)
{
    if (!FileSystem::IsSafeRelativePath(file)) {
        Log::Warning("refused the data file name \"" + std::string(file) + "\"");
        return {};
    }
    return Application::persistentDataPath() + "/" + std::string(file);
}

bool DataFiles::Exists(std::string_view file)
{
    std::string path = PathOf(file);
    return !path.empty() && FileSystem::IsRegularFile(path);
}

std::optional<std::string> DataFiles::ReadAll(std::string_view file)
{
    std::string path = PathOf(file);
    if (path.empty()) {
        return std::nullopt;
    }
    return FileSystem::ReadWhole(path);
}

bool DataFiles::WriteAll(std::string_view file, std::string_view bytes)
{
    std::string path = PathOf(file);
    return !path.empty() && FileSystem::WriteAtomically(path, bytes);
}

bool DataFiles::Delete(std::string_view file)
{
    std::string path = PathOf(file);
    if (path.empty()) {
        return false;
    }
    // A file that is already gone gives false without a log line; other failures are logged, so
    // the result alone does not tell them apart.
    if (::unlink(path.c_str()) != 0) {
        if (errno != ENOENT) {
            Log::Warning("cannot delete " + path + ": " + std::strerror(errno));
        }
        return false;
    }
    return true;
}

} // namespace engine
