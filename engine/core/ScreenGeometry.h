#pragma once
// The drawing surface's size, below everything that draws or lays out: the running backend reports it
// (as a Source), the cameras and the UI read it, and without a backend (logic tests) it is a size that
// was set, the design size until then. Also the size the game's UI is designed for, which the game sets
// at start.
#include "engine/core/Math.h"

namespace engine {

class ScreenGeometry {
public:
    /// What reports the surface: the running backend.
    class Source {
    public:
        virtual ~Source() = default;
        /// False for a backend without a surface (it failed): the set size applies.
        virtual bool hasSurface() const = 0;
        virtual int surfaceWidth() const = 0;
        virtual int surfaceHeight() const = 0;
        /// The window in the desktop's window coordinates (fewer than the pixels on a dense display).
        virtual Vector2 surfaceWindowSize() const = 0;
    };
    /// The source that reports now (null: none); returns the one before.
    static Source* SetSource(Source* source);

    // Size
    static int width();
    static int height();
    static Vector2 windowSize();
    /// The whole surface: the desktop has no notches.
    static Rect safeArea();
    /// The size reported without a source; a size below 1 is ignored.
    static void SetUnattachedSize(int width, int height);

    // Design
    /// The screen the game's UI is laid out for (1280 x 720 until the game says).
    static Vector2 designSize();
    static void SetDesignSize(Vector2 size);
};

} // namespace engine
