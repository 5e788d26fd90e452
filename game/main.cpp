// The tankbattle executable: the game in a window (the title, then the main scene, or straight into a
// battle of the campaign), or headless runs for screenshots, a battle played to its end by the computer,
// the tour of every screen and the art gallery.
#include <cstdio>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "game/app/CommandLine.h"
#include "game/app/InstalledAssets.h"
#include "game/app/RunModes.h"
#include "game/core/GameIdentity.h"

int main(int argc, char** argv)
{
    game::GameIdentity::Apply();
    engine::Application::Configure(argc, argv);
    game::InstalledAssets::Find(argc, argv);
#ifdef __EMSCRIPTEN__
    // The options come from the page's address, typed or shared by hand: what makes no sense there is
    // set aside with one line, and the game opens its title rather than nothing at all.
    std::string complaint;
    std::optional<game::LaunchOptions> options = game::CommandLine::Parse(argc, argv, &complaint);
    if (!options) {
        std::fprintf(stderr, "tankbattle: the address is set aside (%s); the title opens\n", complaint.c_str());
        options = game::LaunchOptions{};
    }
#else
    const std::optional<game::LaunchOptions> options = game::CommandLine::Parse(argc, argv);
    if (!options) {
        std::fputs(game::CommandLine::Usage().c_str(), stderr);
        return 2;
    }
#endif
    if (options->help) {
        std::fputs(game::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return game::RunModes::Run(*options);
}
