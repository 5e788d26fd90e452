#include "engine/backend/WindowManager.h"

#include <SDL.h>

#if defined(ENGINE_X11)
// Kept to this file: Xlib's macros (None, Bool, Status ...) would clash with the engine's names.
#define SDL_VIDEO_DRIVER_X11 1
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#endif

namespace engine {

bool WindowManager::DoesFullScreen(SDL_Window* window)
{
#if defined(ENGINE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    // A window manager that does full screen lists it among the hints it supports, on the root window.
    Display* display = info.info.x11.display;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullScreen == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    bool listed = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &remaining, &data) == Success &&
        data && type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        listed = std::find(atoms, atoms + count, fullScreen) != atoms + count;
    }
    if (data) {
        XFree(data);
    }
    return listed;
#else
    (void)window;
    return true;
#endif
}

} // namespace engine
