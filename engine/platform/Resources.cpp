/*
 * Turns resource names into paths under the asset folder and reads the files whole. Text and byte
 * loading share one lookup, so the same name check and extension order hold for both.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {

// A resource name is looked up as "<name>.json", "<name>.txt" and then the name as given.
std::string Resources::PathOf(std::string_view name) { return PathOf(name, {".json", ".txt"}); }

std::string Resources::PathOf(std::string_view name, std::initializer_list<std::string_view> extensions)
{
    if (!FileSystem::IsSafeRelativePath(name)) {
        Log::Warning("refused the resource name \"" + std::string(name) + "\"");
        return {};
    }
    std::string base = Application::assetPath() + "/" + std::string(name);
    // The list order is the priority: for "a/b" with the default list, a/b.json hides a/b.txt.
    for (std::string_view extension : extensions) {
        std::string candidate = base + std::string(extension);
        if (FileSystem::IsRegularFile(candidate)) {
            return candidate;
        }
    }
    // Returned without a check that it exists, which is why LoadText tests the path again before
    // reading.
    return base;
}

std::optional<std::string> Resources::LoadText(std::string_view name)
{
    std::string path = PathOf(name);
    if (path.empty() || !FileSystem::IsRegularFile(path)) {
        return std::nullopt;
    }
    return FileSystem::ReadWhole(path);
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(std::string_view name)
{
    auto text = LoadText(name);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(text->begin(), text->end());
}

} // namespace engine
