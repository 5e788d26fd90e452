#pragma once
// Where an installed game finds its content: share/tankbattle beside bin/, found from the executable's
// own place so any install prefix works.
namespace game {

class InstalledAssets {
public:
    /// Points the application at the installed content, unless an --assets option, TANKBATTLE_ASSETS or
    /// an assets folder beside the executable (a build tree) says otherwise. Nothing in a build that is
    /// not installed.
    static void Find(int argc, char** argv);
};

} // namespace game
