// Where the window opens: inside the display's free area with its frame, keeping the game's aspect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/WindowBounds.h"

using engine::WindowBounds;
using engine::WindowFrame;
using engine::WindowRect;

// Each row gives WindowBounds::Fit a free area, a frame's thickness and a wished picture size, and
// names the rectangle expected for the picture alone, without its frame. The frame is taken off
// the free area first, then the picture is shrunk if it does not fit and centred in what is left.
// Rows whose width changes are checked for their aspect as well.
TEST(WindowBoundsTest, FitsInsideTheFreeAreaKeepingTheAspect)
{
    struct Case {
        const char* what;
        WindowRect usable;
        WindowFrame frame;
        int width, height;
        WindowRect expected;
    };
    // In the {24, 2, 2, 2} row 1020 x 742 pixels remain, so the height is 1020 * 640 / 1136 = 574,
    // rounded down, and y is 24 + (742 - 574) / 2 = 108.
    const Case cases[] = {
        {"a small screen without a window manager: as wide as the screen", {0, 0, 1024, 768}, {}, 1136, 640,
         {0, 96, 1024, 576}},
        {"with a title bar and a frame, all of it stays on screen", {0, 0, 1024, 768}, {24, 2, 2, 2}, 1136, 640,
         {2, 108, 1020, 574}},
        {"a panel at the top and a short screen: the height decides", {0, 30, 1366, 658}, {28, 1, 1, 1}, 1136, 640,
         {125, 58, 1116, 629}},
        {"room enough: the size is kept, centred in the free area", {0, 0, 1920, 1050}, {20, 0, 0, 0}, 1136, 640,
         {392, 215, 1136, 640}},
        {"a second display to the right", {1920, 0, 1280, 720}, {}, 1136, 640, {1992, 40, 1136, 640}},
        {"a tall picture on a wide, short screen", {0, 0, 800, 400}, {}, 300, 600, {300, 0, 200, 400}},
        {"no room at all: left as wished", {0, 0, 10, 10}, {24, 2, 2, 2}, 1136, 640, {0, 0, 1136, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowRect fitted = WindowBounds::Fit(c.usable, c.frame, c.width, c.height);
        EXPECT_EQ(fitted, c.expected) << fitted.x << "," << fitted.y << " " << fitted.width << "x" << fitted.height;
        // Cross-multiplied to stay in integers: |574 * 1136 - 1020 * 640| = 736, which is within
        // 1136.
        if (c.expected.width != c.width) {
            // The aspect is kept to within a pixel.
            EXPECT_LE(std::abs(fitted.height * c.width - fitted.width * c.height), std::max(c.width, c.height));
        }
    }
}
