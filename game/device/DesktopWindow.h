#pragma once
// The facts the window watch reads and the one change it makes, from the engine's screen and input; a
// test gives a pretend desktop instead.
#include "engine/core/Math.h"

namespace game {

class DesktopWindow {
public:
    virtual ~DesktopWindow() = default;

    // Facts
    virtual bool mousePresent() const;
    virtual bool fullScreen() const;
    /// Maximised by the player or the window manager.
    virtual bool maximized() const;
    /// The window in window coordinates.
    virtual engine::Vector2 windowSize() const;
    /// The largest window the display's free area holds, frame excluded (0 x 0: the display tells nothing).
    virtual engine::Vector2 usableRoom() const;

    // Change
    /// A windowed window of that size.
    virtual void SetWindow(int width, int height);
};

} // namespace game
