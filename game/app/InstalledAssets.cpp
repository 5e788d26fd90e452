/*
 * Sets the content folder of an installed build by joining a compiled-in path to the executable's
 * folder, once no earlier choice applies; without that macro the call does nothing.
 */
#include "game/app/InstalledAssets.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/platform/Application.h"

namespace game {

void InstalledAssets::Find(int argc, char** argv)
{
#ifdef TANKBATTLE_INSTALLED_ASSETS
    for (int i = 1; i < argc; ++i) {
        // A prefix test, so "--assets=dir" counts as well as "--assets".
        if (std::string_view(argv[i]).starts_with("--assets")) {
            return;
        }
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without the executable's path there is nothing to search from, so the application's own
    // setting stays.
    if (std::getenv("TANKBATTLE_ASSETS") || error ||
        std::filesystem::is_directory(exe.parent_path() / "assets", error)) {
        return;
    }
    const std::filesystem::path installed = exe.parent_path() / TANKBATTLE_INSTALLED_ASSETS;
    if (std::filesystem::is_directory(installed, error)) {
        engine::Application::SetAssetPath(std::filesystem::weakly_canonical(installed, error).string());
    }
#else
    (void)argc;
    (void)argv;
#endif
}

} // namespace game
