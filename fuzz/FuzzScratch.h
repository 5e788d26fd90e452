#pragma once
// A private scratch folder for the entry points that must hand the reader a real file: one per process
// (the fuzzer may run several workers), on memory when the machine has a tmpfs, removed at exit.
#include <string>

namespace fuzz {

/// The folder, created on first use.
const std::string& ScratchFolder();
/// Replaces the file `name` in the scratch folder with `size` bytes; returns its path.
std::string WriteScratchFile(const std::string& name, const void* data, size_t size);

} // namespace fuzz
