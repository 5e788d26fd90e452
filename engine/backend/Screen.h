#pragma once
// The screen and window as the game sees them. Speaks to the running backend; without one (logic tests)
// it reports the design size (ScreenGeometry) and remembers what is set.
#include "engine/core/Math.h"

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

class Screen {
public:
    // Size
    /// The drawing surface in pixels: what the game draws on, and where touches and the mouse land.
    static int width();
    static int height();
    /// The window in the desktop's window coordinates (SDL_GetWindowSize). On a high-density display
    /// these are fewer than the surface's pixels; the headless backend reports its surface size.
    static Vector2 windowSize();
    /// The part of the screen free of notches and rounded corners: the whole screen on the desktop.
    static Rect safeArea();

    // Window and display
    static bool fullScreen();
    /// Maximised by the player or the window manager (never without a window).
    static bool maximized();
    /// The largest window, in window coordinates and without the window manager's frame, that the
    /// display's free area holds (panels and docks left out); 0 x 0 when the display tells nothing.
    static Vector2 usableRoom();
    static void SetFullScreen(bool fullScreen);
    /// The display's own mode.
    static Resolution currentResolution();
    /// Sets the window size (and full screen) in window coordinates, as windowSize() reports them, not in
    /// the surface pixels of width() and height(); the drawing surface follows.
    static void SetResolution(int width, int height, bool fullScreen);

    /// Seconds without input before the display may sleep: NeverSleep keeps it awake, SystemSetting
    /// leaves it to the desktop.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    // The host's controls
    /// What the host may offer over the game while a screen is up: a browser page shows its own
    /// full-screen button (and its install button) over such a screen; a desktop window has none.
    enum class HostControls { None = 0, FullScreen = 1, FullScreenAndInstall = 2 };
    static void OfferHostControls(HostControls controls);
    /// Takes back what `controls` offered, unless another screen has offered something since.
    static void WithdrawHostControls(HostControls controls);
    static HostControls hostControls();
    /// A short buzz of the phone (nothing where the device has none).
    static void Vibrate(int milliseconds);
    /// The buzzes asked for so far, and the milliseconds of the last one (whether or not a device gave it).
    static int vibrationCount();
    static int lastVibrationMs();

    // Pace
    /// Frames per second when vSyncCount is 0; -1: as fast as possible.
    static int targetFrameRate();
    static void SetTargetFrameRate(int rate);
    /// 1: wait for the display's refresh; 0: pace by targetFrameRate.
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

} // namespace engine
