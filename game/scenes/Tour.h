#pragma once
// The tour: pictures of every screen of the game in each language at 16:9, 4:3, 16:10, 19.5:9 and 21:9,
// for looking at the layout without playing. Each page builds its scene afresh and is
// brought to its screen by messages, as a player's taps would; other scenes add their pages with AddPage.
#include <functional>
#include <string>
#include <vector>

namespace game {

class Tour {
public:
    struct Page {
        /// The file name's stem ("land" gives land-16x9-en.png).
        std::string name;
        /// The scene the page starts in.
        std::string scene;
        /// Brings the scene to the screen to picture (after the scene's first frames); may be empty.
        std::function<void()> prepare;
        /// Frames after prepare before the picture is taken.
        int frames = 30;
        /// Pictured as on the very first start (no control type chosen yet).
        bool firstStart = false;
        /// Settings of the page, made before its scene loads; may be empty.
        std::function<void()> setup;
        /// Pictured on a device with a touch screen (the battle's touch texts).
        bool touchScreen = false;
    };

    /// Adds a page to every later Run.
    static void AddPage(Page page);
    /// The main scene's pages: the title, the land map and every menu.
    static void AddMainScenePages();
    /// The battle scene's pages: the count-down, the battle with each pad, and every battle menu open.
    static void AddBattleScenePages();
    /// The construction scene's pages: a board being built, a board refused by the checks, the slots.
    static void AddConstructionScenePages();
    /// Writes every page in each size and language into `folder`; returns the number of pictures
    /// written, or -1 when one could not be written.
    static int Run(const std::string& folder);

private:
    static std::vector<Page>& pages();
};

} // namespace game
