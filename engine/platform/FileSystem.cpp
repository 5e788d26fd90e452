/*
 * Reads and writes whole files through POSIX calls, tells regular files from other kinds, and
 * renames unwanted files out of the way. Results come back as a bool, an optional or a string, and
 * failed reads and writes are logged here with the text of errno. Because errno is overwritten by
 * later calls, it is turned into text before any cleanup that could change it. No state is kept
 * between calls.
 */
#include "engine/platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string ErrnoText() { return std::strerror(errno); }

// A single write may take only part of the bytes, so the rest is offered again until none is left.
// On false, errno still tells the caller why.
bool WriteFully(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}
} // namespace

bool FileSystem::IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Whole components are compared, so "a/../b" is refused while "a..b" passes. For "a/" the last
    // round starts at 2, equal to the size, and sees an empty component, which is allowed.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string FileSystem::MoveAside(const std::string& path, std::string_view label, std::error_code& error)
{
    namespace fs = std::filesystem;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + "." + std::string(label) + "-" + std::to_string(n);
        // A probe that fails also counts as a free name, which ends the loop; the rename then
        // reports the real trouble.
        std::error_code probe;
        if (!fs::exists(aside, probe)) {
            break;
        }
    }
    fs::rename(path, aside, error);
    return error ? std::string() : aside;
}

bool FileSystem::IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FileSystem::NonFileKind(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return "";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "FIFO";
    }
    if (S_ISDIR(info.st_mode)) {
        return "folder";
    }
    if (S_ISSOCK(info.st_mode)) {
        return "socket";
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return "device";
    }
    return "special file";
}

std::optional<std::string> FileSystem::ReadWhole(const std::string& path)
{
    // Opened without waiting (a FIFO would wait for a writer), then looked at: only a regular file is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) {
            Log::Warning("cannot open " + path + ": " + ErrnoText());
        }
        return std::nullopt;
    }
    struct stat info {};
    // The open descriptor is examined rather than the path, so the answer holds for the very file
    // that is read below. NonFileKind looks the path up again just to word the log line, hence the
    // fallback for an empty kind.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string kind = NonFileKind(path);
        Log::Warning("cannot read " + path + ": it is " + (kind.empty() ? "not a file" : "a " + kind + ", not a file"));
        ::close(fd);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string bytes;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            Log::Warning("cannot read " + path + ": " + ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool FileSystem::WriteAtomically(const std::string& path, std::string_view bytes)
{
    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path()) {
        // A failure here is not checked, since mkstemp then fails in the missing folder and
        // reports it.
        std::filesystem::create_directories(target.parent_path(), error);
    }
    // Kept in the target's folder because rename cannot cross file systems. mkstemp replaces the
    // X's in place, so the string then holds the real name.
    std::string temporary = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Log::Error("cannot write " + path + ": " + ErrnoText());
        return false;
    }
    // mkstemp makes the file 0600; a saved file gets the usual rights of a user's document.
    ::fchmod(fd, 0644);
    // Synced before the rename, otherwise a crash could leave the new name on contents that never
    // reached the disk.
    bool ok = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText();
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText();
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        Log::Error("cannot write " + path + ": " + reason);
    }
    return ok;
}

} // namespace engine
