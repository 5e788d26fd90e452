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
// screen's size and each frame copies that picture unblended instead of drawing it all again. Calls that end
// a frame as they ended the one before (a heads-up display) join it when they touch nothing drawn between
// the backdrop and them: drawn earlier they change no pixel. The picture is composed anew whenever those
// calls, the pixels of a texture they draw, the screen's size or the device change.
//
// When the drawing buffer still holds the frame on screen (headless, the software renderer's window, a GL
// driver whose back buffer is the one just shown) and both frames take the same backdrop from its
// picture, only what differs is drawn: each call added, gone, moved or changed marks the pixels it
// touches, and there the backdrop's part and every call that touches them are drawn again, cut to them.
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
    /// Off: every drawn frame is drawn whole, though the buffer holds the last one (tests, benchmarks).
    static void SetPartialRedraw(bool partial);
    /// Draws the noted frame unless the screen already shows that very picture; returns whether it drew.
    static bool EndFrame();
    /// Whatever the next frame holds, it is drawn (the window's picture was lost, resized or exposed).
    static void Invalidate();
    /// The window presented its picture: the drawing buffer still holds it where the device says so
    /// (RenderDevice::PresentKeepsPicture), and may hold anything otherwise.
    static void NotePresented();
    /// The drawing buffer may hold anything now (a present that lost its picture).
    static void NoteBufferLost();
    /// Draws the last frame again if presenting may have lost it: before the screen is read back.
    static void RestorePicture();
    /// Frames drawn and frames skipped as equal to the one on screen, since the program began.
    static int64_t framesDrawn();
    static int64_t framesSkipped();
    /// Frames that copied the backdrop from its picture, and times the picture was composed.
    static int64_t backdropsCopied();
    static int64_t backdropsComposed();
    /// Calls the last drawn frame took from the backdrop's picture (0: it was drawn call by call).
    static int backdropCalls();
    /// Frames that drew only what changed, and the screen pixels all drawn frames drew anew (a whole
    /// frame counts the screen's), since the program began.
    static int64_t framesDrawnInPart();
    static int64_t pixelsDrawn();
};

} // namespace engine
