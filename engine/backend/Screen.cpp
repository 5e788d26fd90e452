/*
 * Answers the game's questions about its screen from the running backend when there is one, and
 * otherwise from one process-wide record. Most setters write the record first and then tell the
 * backend, so a request stays readable whatever the backend made of it. Full screen, frame rate
 * and vsync are read back from the backend when it exists. Sleep timeout, host controls and
 * vibrations are read from the record alone, while sizes come from ScreenGeometry.
 */
#include "engine/backend/Screen.h"

#include <SDL.h>

#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenGeometry.h"

#include <string>

namespace engine {

namespace {

// What was asked of the screen, and what it says without a backend (logic tests).
struct Fallback {
    bool fullScreen = false;
    int sleepTimeout = Screen::SystemSetting;
    Screen::HostControls hostControls = Screen::HostControls::None;
    int vibrations = 0;
    int lastVibrationMs = 0;
    int targetFrameRate = 60;
    int vSyncCount = 1;
};

// The record is built on the first call, so static initialisers elsewhere can use it too. Nothing
// locks it.
Fallback& State()
{
    static Fallback state;
    return state;
}

} // namespace

int Screen::width() { return ScreenGeometry::width(); }

int Screen::height() { return ScreenGeometry::height(); }

Vector2 Screen::windowSize() { return ScreenGeometry::windowSize(); }

Rect Screen::safeArea() { return ScreenGeometry::safeArea(); }

bool Screen::fullScreen()
{
    const Backend* backend = Backend::Current();
    return backend ? backend->fullScreen() : State().fullScreen;
}

bool Screen::maximized()
{
    const Backend* backend = Backend::Current();
    return backend && backend->maximized();
}

Vector2 Screen::usableRoom()
{
    const Backend* backend = Backend::Current();
    return backend ? backend->usableRoom() : Vector2{0, 0};
}

void Screen::SetFullScreen(bool fullScreen)
{
    State().fullScreen = fullScreen;
    if (Backend* backend = Backend::Current()) {
        backend->SetFullScreen(fullScreen);
    }
}

Resolution Screen::currentResolution()
{
    const Backend* backend = Backend::Current();
    SDL_DisplayMode mode{};
    if (backend && backend->window()) {
        const int display = SDL_GetWindowDisplayIndex(backend->window());
        // A negative index means SDL could not tell the window's display, so the first one is
        // asked instead.
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0) {
            return {mode.w, mode.h, mode.refresh_rate};
        }
    }
    // Reached without a window or when SDL knows no mode: the drawing surface stands in for the
    // display, at 60 Hz.
    return {ScreenGeometry::width(), ScreenGeometry::height(), 60};
}

void Screen::SetResolution(int width, int height, bool fullScreen)
{
    // Refused before anything is touched, so both the size and full screen stay as they were.
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: no window can be " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    Backend* backend = Backend::Current();
    if (!backend) {
        ScreenGeometry::SetUnattachedSize(width, height);
        State().fullScreen = fullScreen;
        return;
    }
    // Full screen is left before sizing and entered after it, so the size goes to the plain
    // window.
    if (!fullScreen) {
        backend->SetFullScreen(false);
    }
    backend->SetWindowSize(width, height);
    if (fullScreen) {
        backend->SetFullScreen(true);
    }
}

int Screen::sleepTimeout() { return State().sleepTimeout; }

void Screen::SetSleepTimeout(int timeout)
{
    State().sleepTimeout = timeout;
    if (Backend* backend = Backend::Current()) {
        // Any value other than NeverSleep, a number of seconds included, lets the display sleep.
        backend->KeepAwake(timeout == NeverSleep);
    }
}

void Screen::OfferHostControls(HostControls controls)
{
    State().hostControls = controls;
    if (Backend* backend = Backend::Current()) {
        backend->OfferHostControls(static_cast<int>(controls));
    }
}

void Screen::WithdrawHostControls(HostControls controls)
{
    // If one screen offers FullScreen, a second offers FullScreenAndInstall and the first then
    // withdraws FullScreen, the values differ and the second offer stays.
    if (State().hostControls == controls) {
        OfferHostControls(HostControls::None);
    }
}

Screen::HostControls Screen::hostControls() { return State().hostControls; }

int Screen::vibrationCount() { return State().vibrations; }

int Screen::lastVibrationMs() { return State().lastVibrationMs; }

void Screen::Vibrate(int milliseconds)
{
    // Counted before a backend is looked for, so logic tests can read it.
    ++State().vibrations;
    State().lastVibrationMs = milliseconds;
    if (Backend* backend = Backend::Current()) {
        backend->Vibrate(milliseconds);
    }
}

int Screen::targetFrameRate()
{
    const Backend* backend = Backend::Current();
    return backend ? backend->targetFrameRate() : State().targetFrameRate;
}

void Screen::SetTargetFrameRate(int rate)
{
    State().targetFrameRate = rate;
    if (Backend* backend = Backend::Current()) {
        backend->SetTargetFrameRate(rate);
    }
}

int Screen::vSyncCount()
{
    const Backend* backend = Backend::Current();
    return backend ? backend->vSyncCount() : State().vSyncCount;
}

void Screen::SetVSyncCount(int count)
{
    State().vSyncCount = count;
    if (Backend* backend = Backend::Current()) {
        backend->SetVSyncCount(count);
    }
}

} // namespace engine
