#pragma once
// Where a window of a wished size goes on a display: inside the part of it that panels and docks leave
// free, title bar and frame included, the wished aspect kept when it has to shrink, centred in that part.
namespace engine {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

/// What the window manager's frame adds around the window (0 without one).
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

class WindowBounds {
public:
    /// The window's own area (frame excluded, as SDL places windows) for `width` x `height` on `usable`.
    /// A window that fits keeps its size; a display too small for any picture leaves it unchanged.
    static WindowRect Fit(const WindowRect& usable, const WindowFrame& frame, int width, int height);
};

} // namespace engine
