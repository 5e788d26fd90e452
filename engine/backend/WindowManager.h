#pragma once
// What the desktop's window manager will do for the game's window. On X11 there may be none at all (a
// bare X server, a kiosk), and then nobody acts on a request for full screen.
struct SDL_Window;

namespace engine {

class WindowManager {
public:
    /// Whether asking for full screen gets it: true where the system always has a window manager (and on
    /// SDL's offscreen driver, which does it itself); on X11, whether the one running says it supports it.
    static bool DoesFullScreen(SDL_Window* window);
};

} // namespace engine
