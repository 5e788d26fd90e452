#pragma once
// Immediate drawing on the screen, for engine systems during their Draw step (the world renderer, the UI).
// Screen coordinates are pixels with the origin at the bottom-left corner, y upwards, as input reports them.
//
// A frame drawn on the screen is noted first (between BeginFrame and EndFrame) and drawn at its end, only
// when it differs from the picture on screen: the same calls with the same textures, whose pixels have not
// changed since, make the same picture. A still screen thus costs no drawing and no presenting. Drawing into
// a picture (a render target) and drawing outside a frame happen at once.
//
// What a frame draws first and keeps the same from frame to frame (the clear, a background, a floor, the
// cached terrain) is its backdrop: marked with EndBackdrop, it is composed once into a picture of the
// screen's size and each frame copies that picture unblended instead of drawing it all again. The picture
// is composed anew whenever those calls, the pixels of any texture, the screen's size or the device change.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct SDL_Texture;

namespace engine {

/// A rectangle in SDL's screen pixels (origin top-left, y downwards).
struct FloatRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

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
    /// The whole screen in one colour (blending off: alpha is written as it is).
    static void Clear(Color color);
    /// Copies a whole render-target picture onto `target` (screen pixels from the top-left, as SDL's),
    /// with the picture's own blend mode.
    static void DrawPicture(SDL_Texture* picture, FloatRect target);

    // Frames
    /// What is drawn on the screen from here to EndFrame is noted, not yet drawn.
    static void BeginFrame();
    /// Everything drawn so far in this frame lies under all that follows and rarely changes: the backdrop.
    static void EndBackdrop();
    /// Off: the backdrop is drawn call by call every frame, as any other drawing (tests, benchmarks).
    static void SetBackdropCaching(bool caching);
    /// Draws the noted frame unless the screen already shows that very picture; returns whether it drew.
    static bool EndFrame();
    /// Whatever the next frame holds, it is drawn (the window's picture was lost, resized or exposed).
    static void Invalidate();
    /// The window presented its picture, after which the drawing buffer may hold anything.
    static void NotePresented();
    /// Draws the last frame again if presenting may have lost it: before the screen is read back.
    static void RestorePicture();
    /// Frames drawn and frames skipped as equal to the one on screen, since the program began.
    static int64_t framesDrawn();
    static int64_t framesSkipped();
    /// Frames that copied the backdrop from its picture, and times the picture was composed.
    static int64_t backdropsCopied();
    static int64_t backdropsComposed();
};

} // namespace engine
