#pragma once
// Draws the menus' and the battle controls' pictures at their design size (1 px = 1 UI pixel of the
// 1136 x 640 design): panels, buttons and their icons, stars, lock, joystick, pads, backgrounds, title.
#include <string_view>

#include "tools/artgen/Atlas.h"

namespace artgen {

class UiPainter {
public:
    /// `gameName` is drawn on the title picture.
    static void Paint(Atlas& atlas, std::string_view gameName);

    /// A 20 x 20 white glyph with a dark outline ("pause", "back", "close", "left", "right", "up", "down",
    /// "camera", "share", "sound-on", "sound-off", "gear", "check", "video", "home", "plus", "games",
    /// "move", "hold"); unknown names give an empty canvas.
    static Canvas Glyph(std::string_view name);

private:
    static void PaintPanels(Atlas& atlas);
    static void PaintButtons(Atlas& atlas);
    static void PaintBattleControls(Atlas& atlas);
    static void PaintMenuMarks(Atlas& atlas);
    static void PaintBackgrounds(Atlas& atlas);
    static void PaintTitle(Atlas& atlas, std::string_view gameName);
};

} // namespace artgen
