/*
 * Gives the process one scratch folder, named after its process id, and writes input files into
 * it. The first request builds a function-local static that creates the folder, and its destructor
 * removes it at normal exit. Writing a file asks for the folder itself, so callers need no setup.
 */
#include "fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

struct Scratch {
    std::filesystem::path folder;
    Scratch()
    {
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        folder = base / ("tankbattle-fuzz-" + std::to_string(::getpid()));
        // Process ids are reused, and an aborted run skips the destructor, so an old folder of
        // this name may still hold files.
        std::filesystem::remove_all(folder, error);
        std::filesystem::create_directories(folder, error);
    }
    ~Scratch()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

Scratch& TheScratch()
{
    static Scratch scratch;
    return scratch;
}

} // namespace

const std::string& ScratchFolder()
{
    static const std::string folder = TheScratch().folder.string();
    return folder;
}

std::string WriteScratchFile(const std::string& name, const void* data, size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open also makes the write fail, so one test covers both.
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write the scratch file %s\n", path.c_str());
        std::abort();
    }
    return path;
}

} // namespace fuzz
