#pragma once
// Immediate drawing on the screen, for engine systems during their Draw step (the world renderer, the UI).
// Screen coordinates are pixels with the origin at the bottom-left corner, y upwards, as input reports them.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Graphics {
public:
    /// Size of the drawing surface in pixels (the window's drawable size, or the headless surface).
    static int screenWidth();
    static int screenHeight();
    /// False when no drawing device exists (pure logic tests): every Draw call then does nothing.
    static bool available();

    /// Draws `sprite` so that its pivot lands on `position`, stretched to `sizePixels`, turned by
    /// `rotationDegrees` counter-clockwise about the pivot, tinted by `color` (alpha included).
    static void DrawSprite(const Sprite& sprite, Vector2 position, Vector2 sizePixels, float rotationDegrees,
                           Color color);
    /// The same, mirrored left-right and/or top-bottom about the pivot before turning.
    static void DrawSprite(const Sprite& sprite, Vector2 position, Vector2 sizePixels, float rotationDegrees,
                           Color color, bool flipX, bool flipY);
    /// A filled rectangle (x, y = bottom-left corner).
    static void DrawRect(Rect rect, Color color);
    /// Restricts drawing to `rect` until ClearClip (scrolling panels).
    static void SetClip(Rect rect);
    static void ClearClip();
};

} // namespace engine
