/*
 * Runs the game in a desktop window. Each turn of the loop drains SDL's events into the engine's
 * input, steps one frame by the time measured since the last one began, and sleeps until the
 * moment the pacer names. Fingers, keys and controller buttons are translated on the way into the
 * engine's touch ids and key codes, with the d-pad and the stick sharing the arrow keys. Losing
 * focus drops all held input and pauses the engine. Full screen is either SDL's own or a window
 * stretched over the display by hand, and both go back to the same remembered windowed place.
 */
#include "engine/backend/SdlBackend.h"

#include "engine/backend/WindowManager.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {

// The position in this table is also the index into arrowSources_, so the two must keep the same
// order and length.
constexpr KeyCode kArrows[4] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
// Bits of an arrowSources_ entry, one for each control that can hold an arrow. They must not
// overlap.
constexpr int kDpad = 1;
constexpr int kStick = 2;

int ArrowIndex(KeyCode key)
{
    for (int i = 0; i < 4; ++i) {
        if (kArrows[i] == key) {
            return i;
        }
    }
    return -1;
}


} // namespace

// Looks only at slots in use, since a free one may still carry the id of a finger long gone.
// Returns -1 for an unknown finger.
int SdlBackend::FingerTable::Find(int64_t finger) const
{
    for (size_t i = 0; i < sdl.size(); ++i) {
        if (used[i] && sdl[i] == finger) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives a finger the lowest free slot, whose index is the engine's touch id. Fingers 7 and 9 get 0
// and 1; once 7 is released, a new finger 12 gets 0. A finger already known keeps its slot. With
// the table full the result is -1, and that finger's later moves find no slot either.
int SdlBackend::FingerTable::Claim(int64_t finger)
{
    if (const int found = Find(finger); found >= 0) {
        return found;
    }
    for (size_t i = 0; i < sdl.size(); ++i) {
        if (!used[i]) {
            used[i] = true;
            sdl[i] = finger;
            return static_cast<int>(i);
        }
    }
    return -1;
}

SdlBackend::SdlBackend(Engine& engine, const BackendOptions& options)
    : Backend(engine, options,
              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0))
{
    // Not fatal: without the subsystem OpenControllers returns at once and the game runs on
    // keyboard, mouse and touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("SdlBackend: no game controllers: ") + SDL_GetError());
    }
    OpenControllers();
    ReportDevices();
    // A full-screen window already fills its display; only a plain one has to be fitted beside
    // panels and its own frame.
    if (window_ && !options.fullScreen) {
        PlaceInDisplay(options.width, options.height);
    }
}

SdlBackend::~SdlBackend()
{
    // The controllers are closed while their subsystem still runs, because their handles are no
    // longer valid after it quits.
    for (auto*& controller : controllers_) {
        if (controller) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Loop

void SdlBackend::Run(int maxFrames)
{
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    // Whole seconds and the rest are converted apart, because ticks times a million would overflow
    // 64 bits: at 10^9 ticks a second, after about five hours on the counter. For 2,500,000,000
    // ticks that gives 2 seconds plus 500,000, so 2,500,000 microseconds.
    const auto micros = [ticksPerSecond](Uint64 ticks) {
        const Uint64 whole = ticks / ticksPerSecond;
        return static_cast<int64_t>(whole * 1'000'000 + (ticks - whole * ticksPerSecond) * 1'000'000 / ticksPerSecond);
    };
    int64_t lastUs = micros(SDL_GetPerformanceCounter());
    // A maxFrames of 0 or less means no limit: the loop then runs until the engine is asked to
    // quit.
    for (int frame = 0; (maxFrames <= 0 || frame < maxFrames) && !engine_.quitRequested(); ++frame) {
        const int64_t startUs = micros(SDL_GetPerformanceCounter());
        if (!PumpEvents()) {
            break;
        }
        // The step runs from start to start, so it includes the sleep of the turn before. It is at
        // least 1 microsecond, so no frame is stepped by zero time.
        const bool shown = Frame(std::max<int64_t>(startUs - lastUs, 1));
        lastUs = startUs;
        // Presenting may not wait for the display even with vsync asked for (the software renderer
        // claims it and returns at once): the pacer measures and keeps the loop from spinning a core.
        ConfigurePacer();
        // Read after Frame, so the span from startUs covers presenting too, which is what the
        // pacer judges.
        const int64_t presentedUs = micros(SDL_GetPerformanceCounter());
        if (!shown) {
            // A still screen: nothing was drawn, nothing is presented; the loop sleeps until the next frame
            // is due, when the events that came meanwhile are read. (Waking at an event instead would give
            // the game frames of other lengths than the pace it runs at.)
            const int64_t periodUs = pacedPeriodUs_ > 0 ? pacedPeriodUs_ : 1'000'000 / 60;
            // A pacer that paces keeps its deadlines; one that trusts presenting is not told of a frame
            // that did not present.
            const int64_t dueUs = pacer_.pacing() ? pacer_.FramePresented(startUs, presentedUs) : startUs + periodUs;
            if (dueUs > presentedUs) {
                std::this_thread::sleep_for(std::chrono::microseconds(dueUs - presentedUs));
            }
            // The pacer has had its say on this frame above; going on to the call below would
            // count it twice.
            continue;
        }
        // A time already past means no sleep: the pacer is off, is measuring, or the frame ran
        // late.
        const int64_t waitUntilUs = pacer_.FramePresented(startUs, presentedUs);
        if (waitUntilUs > presentedUs) {
            std::this_thread::sleep_for(std::chrono::microseconds(waitUntilUs - presentedUs));
        }
    }
}

// Called every frame, because the window may move to another display and the game may change its
// rate. The pacer hears only of changes: Configure resets its measuring, so calling it each time
// would keep it from ever completing a look of several frames.
void SdlBackend::ConfigurePacer()
{
    int64_t periodUs = 0;
    bool vSync = false;
    if (vSyncCount_ > 0) {
        SDL_DisplayMode mode{};
        const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
        // A refresh rate of 0 is SDL's way of saying unknown; 60 is assumed then.
        const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
        // Whole microseconds, rounded down: 16,666 at 60 Hz and 6,944 at 144 Hz.
        periodUs = 1'000'000 / (known ? mode.refresh_rate : 60);
        // When false, the pacer keeps the display's interval from the first frame instead of
        // measuring whether presenting waits.
        vSync = presentVSync_;
    } else if (targetFrameRate_ > 0) {
        periodUs = 1'000'000 / targetFrameRate_;
    }
    // With vsync off and no positive target rate the period stays 0, which turns pacing off.
    if (periodUs != pacedPeriodUs_ || vSync != pacedVSync_) {
        pacer_.Configure(periodUs, vSync);
        pacedPeriodUs_ = periodUs;
        pacedVSync_ = vSync;
    }
}

bool SdlBackend::PumpEvents()
{
    SDL_Event event;
    // The queue is emptied before the frame, so the game sees all input that has arrived by then.
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    // SDL 2 sends no event when a touch screen comes or goes, but keeps its count current as events
    // are pumped: a look at the count each frame is the hot-plug notice.
    if (SDL_GetNumTouchDevices() != touchDevices_) {
        ReportDevices();
    }
    return !engine_.quitRequested();
}

// ---------------------------------------------------------------------------------------------------------
// Events

void SdlBackend::HandleEvent(const SDL_Event& event)
{
    InputFeed& input = engine_.input();
    int windowWidth = width();
    int windowHeight = height();
    float scale = 1; // drawable pixels per window coordinate (high-density screens)
    if (window_) {
        int logicalWidth = 0;
        int logicalHeight = 0;
        SDL_GetWindowSize(window_, &logicalWidth, &logicalHeight);
        // A window 800 wide with 1600 pixels gives 2, so an event at x 100 lands on pixel 200. The
        // same factor serves both axes; it stays 1 when a size is not known.
        if (logicalWidth > 0 && windowWidth > 0) {
            scale = static_cast<float>(windowWidth) / static_cast<float>(logicalWidth);
        }
    }
    switch (event.type) {
    case SDL_QUIT:
        engine_.Quit();
        break;
    case SDL_WINDOWEVENT:
        // A still screen is not drawn again by itself, so a lost picture has to be asked for anew.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
            Graphics::Invalidate(); // the window's picture was lost or has a new size
        }
        // The focused_ flag lets one loss pause once and one gain resume once, even if SDL repeats
        // the event.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
            focused_ = false;
            input.ReleaseAll();
            // Has to go along with ReleaseAll: an arrow still marked as held here would make
            // SetVirtualKey swallow its next press.
            arrowSources_.fill(0);
            // The touches were just cancelled: whatever those fingers do later belongs to no touch.
            fingers_.Clear();
            engine_.Pause(true);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
            focused_ = true;
            engine_.Pause(false);
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            engine_.Quit();
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        // The engine gets one press and one release for each hold, and holding F11 does not flip
        // the window back and forth.
        if (event.key.repeat) {
            break;
        }
        const SDL_Keycode sym = event.key.keysym.sym;
        const bool toggle = sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
        if (toggle) {
            if (down) {
                SetFullScreen(!fullScreen());
            }
            break; // the game never sees its own full-screen keys
        }
        const KeyCode key = TranslateKey(sym);
        // Keys without a counterpart in the engine end here.
        if (key != KeyCode::None) {
            input.KeyEvent(key, down);
        }
        break;
    }
    case SDL_TEXTINPUT:
        input.TextEvent(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            // SDL counts y from the top, the engine from the bottom: at scale 1 and a height of
            // 720, y 0 becomes 719 and y 719 becomes 0.
            input.MouseMove({event.motion.x * scale, windowHeight - 1 - event.motion.y * scale});
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            break; // the engine makes its own mouse out of touches
        }
        // The engine numbers left, right and middle as 0, 1 and 2. Further buttons become -1 and
        // are ignored.
        const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                           : event.button.button == SDL_BUTTON_RIGHT ? 1
                           : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                       : -1;
        if (button >= 0) {
            // The position goes first, so the click lands where it happened even if no motion
            // event came before it.
            input.MouseMove({event.button.x * scale, windowHeight - 1 - event.button.y * scale});
            input.MouseButtonEvent(button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window, so they are multiplied by the pixel size
        // and need no scale. On 1280 x 720, (0.25, 0.25) becomes (320, 540), with y turned to
        // count from the bottom.
        const Vector2 position{event.tfinger.x * windowWidth, (1.0f - event.tfinger.y) * windowHeight};
        if (event.type == SDL_FINGERDOWN) {
            const int id = fingers_.Claim(event.tfinger.fingerId);
            if (id >= 0) {
                input.TouchEvent(id, TouchPhase::Began, position);
            }
        } else {
            const int id = fingers_.Find(event.tfinger.fingerId);
            // The finger found the table full when it came down, or was forgotten when the window
            // lost focus.
            if (id < 0) {
                break;
            }
            const bool up = event.type == SDL_FINGERUP;
            input.TouchEvent(id, up ? TouchPhase::Ended : TouchPhase::Moved, position);
            if (up) {
                // Freed only after Ended was sent, so the id still means this finger when the
                // engine hears of it.
                fingers_.Release(id);
            }
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Scans all devices again instead of using the event's index; those already open are
        // passed over.
        OpenControllers();
        break;

    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto*& controller : controllers_) {
            // On removal SDL gives the joystick's instance id, not the device index it gives when
            // one is added.
            if (controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == event.cdevice.which) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
                // A pad pulled out mid-turn must not leave its arrows held.
                for (int i = 0; i < 4; ++i) {
                    // Clears both sources at once. A release is sent only for an arrow that was
                    // held.
                    SetVirtualKey(kArrows[i], kDpad | kStick, false);
                }
                // These keys have no record of who holds them, so each release is sent without
                // checking.
                for (KeyCode key : {KeyCode::Space, KeyCode::Backspace, KeyCode::Escape, KeyCode::Return, KeyCode::Tab,
                                    KeyCode::PageUp, KeyCode::PageDown}) {
                    input.KeyEvent(key, false);
                }
            }
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        switch (event.cbutton.button) {
        // The d-pad goes through SetVirtualKey because the stick drives the same arrows. The other
        // buttons send their keys directly.
        case SDL_CONTROLLER_BUTTON_DPAD_UP: SetVirtualKey(KeyCode::UpArrow, kDpad, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: SetVirtualKey(KeyCode::DownArrow, kDpad, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: SetVirtualKey(KeyCode::LeftArrow, kDpad, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: SetVirtualKey(KeyCode::RightArrow, kDpad, down); break;
        case SDL_CONTROLLER_BUTTON_A: input.KeyEvent(KeyCode::Space, down); break;
        case SDL_CONTROLLER_BUTTON_B: input.KeyEvent(KeyCode::Backspace, down); break;
        case SDL_CONTROLLER_BUTTON_START: input.KeyEvent(KeyCode::Escape, down); break;
        // The rest as the keys a keyboard player would use: X confirms, Y steps on (Tab), the shoulders
        // page back and forth.
        case SDL_CONTROLLER_BUTTON_X: input.KeyEvent(KeyCode::Return, down); break;
        case SDL_CONTROLLER_BUTTON_Y: input.KeyEvent(KeyCode::Tab, down); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: input.KeyEvent(KeyCode::PageUp, down); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: input.KeyEvent(KeyCode::PageDown, down); break;
        default: break;
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        HandleControllerAxis(event.caxis.axis, event.caxis.value);
        break;
    default:
        break;
    }
}

// Turns the left stick into arrow keys. Each motion sets both directions of its axis, so a swing
// from one side to the other releases the first arrow, and a return into the dead zone releases
// both. Other axes do nothing.
void SdlBackend::HandleControllerAxis(int axis, int value)
{
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        SetVirtualKey(KeyCode::LeftArrow, kStick, value < -kStickDeadZone);
        SetVirtualKey(KeyCode::RightArrow, kStick, value > kStickDeadZone);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's stick y grows downwards.
        SetVirtualKey(KeyCode::UpArrow, kStick, value < -kStickDeadZone);
        SetVirtualKey(KeyCode::DownArrow, kStick, value > kStickDeadZone);
    }
}

// Merges the d-pad and the stick into one arrow key, sending an event only when the first source
// presses or the last lets go. D-pad left makes the entry 1 and sends a press; the stick makes it
// 3, silently; letting go of the d-pad leaves 2, still silently; centring the stick gives 0 and
// sends the release. Keys other than arrows are ignored.
void SdlBackend::SetVirtualKey(KeyCode key, int source, bool down)
{
    const int index = ArrowIndex(key);
    if (index < 0) {
        return;
    }
    const bool wasDown = arrowSources_[index] != 0;
    if (down) {
        arrowSources_[index] = static_cast<uint8_t>(arrowSources_[index] | source);
    } else {
        arrowSources_[index] = static_cast<uint8_t>(arrowSources_[index] & ~source);
    }
    const bool isDown = arrowSources_[index] != 0;
    if (isDown != wasDown) {
        engine_.input().KeyEvent(key, isDown);
    }
}

void SdlBackend::ReportDevices()
{
    // SDL counts touch screens; it has no word for a missing mouse, and a desktop always has one.
    touchDevices_ = SDL_GetNumTouchDevices();
    // The count was stored first, and PumpEvents compares against it, so each change is reported
    // once.
    engine_.input().SetTouchSupported(touchDevices_ > 0);
    engine_.input().SetMousePresent(true);
}

// Opens each game controller not yet open, as far as there are free slots. It can be called
// repeatedly, which the constructor and each device-added event rely on.
void SdlBackend::OpenControllers()
{
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        return;
    }
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (!SDL_IsGameController(device)) {
            continue;
        }
        // The device index shifts as devices come and go; the instance id stays with a controller
        // while it is connected, so it tells which ones are open.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        const bool open = std::any_of(controllers_.begin(), controllers_.end(), [id](SDL_GameController* c) {
            return c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
        });
        if (open) {
            continue;
        }
        auto free = std::find(controllers_.begin(), controllers_.end(), nullptr);
        // All slots are taken: further controllers stay closed.
        if (free == controllers_.end()) {
            return;
        }
        *free = SDL_GameControllerOpen(device);
        // A failed open stores null, which leaves the slot free for the next device.
        if (*free) {
            Log::Info(std::string("SdlBackend: game controller ") + SDL_GameControllerName(*free));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Window

bool SdlBackend::fullScreen() const
{
    // A window stretched by hand carries no full-screen flag in SDL, so ownFullScreen_ has to
    // speak for it.
    return ownFullScreen_ || (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

// Switches between the window and full screen, choosing between SDL's full screen and a window
// stretched by hand. A request for the state already in force does nothing, which also protects
// the remembered windowed place from being overwritten with the full-screen one.
void SdlBackend::SetFullScreen(bool fullScreen)
{
    if (!window_ || fullScreen == this->fullScreen()) {
        return;
    }
    // Only leaving can get here: with ownFullScreen_ set, fullScreen() is true, and a request for
    // true has already returned. SDL's own switch was never used, so it is not called to undo it.
    if (ownFullScreen_) {
        ownFullScreen_ = false;
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        return;
    }
    if (fullScreen && !WindowManager::DoesFullScreen(window_)) {
        // Nobody would act on SDL's request, while SDL would lay the picture out for the whole display
        // inside the unchanged window. Without a window manager a window goes where it is told.
        SDL_Rect display{};
        const int index = SDL_GetWindowDisplayIndex(window_);
        // The whole display is meant here, panels included, unlike the usable area for a plain
        // window. On failure nothing has changed yet.
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) {
            Log::Warning(std::string("SdlBackend: no display to fill: ") + SDL_GetError());
            return;
        }
        // Must come before the window is moved and sized, or the display's bounds would be
        // remembered as the windowed place.
        RememberWindowed();
        ownFullScreen_ = true;
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
        return;
    }
    if (fullScreen) {
        // Taken before SDL changes the window, for the way back.
        RememberWindowed();
    }
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("SdlBackend: full screen cannot change: ") + SDL_GetError());
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Without a remembered width there is nothing to go back to, as for a window that was in full
    // screen from the start.
    if (!fullScreen && windowedWidth_ > 0 && (width != windowedWidth_ || height != windowedHeight_)) {
        // Not every video driver gives the window its size back by itself (SDL's offscreen one keeps the
        // display's); a window manager that does is asked for the size it is restoring anyway.
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
}

void SdlBackend::RememberWindowed()
{
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
}

// The window may come out smaller than asked, since PlaceInDisplay fits it to the display.
void SdlBackend::SetWindowSize(int width, int height)
{
    if (!window_ || width <= 0 || height <= 0) {
        return;
    }
    PlaceInDisplay(width, height);
}

// Finds the display's area free of panels and the width of the window's frame. On false neither
// output has been written. On true the frame may still be all zeros, when there is no window
// manager or it gave no answer in time.
bool SdlBackend::UsableArea(WindowRect& usable, WindowFrame& frame) const
{
    if (!window_) {
        return false;
    }
    // SDL's negative error index becomes the first display.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
        return false;
    }
    usable = {area.x, area.y, area.w, area.h};
    frame = {};
    if (WindowManager::DoesFullScreen(window_)) {
        // The frame's size arrives from the window manager a moment after the window shows.
        const auto known = [this, &frame] {
            // A non-zero result means the driver cannot tell, so waiting is pointless and counts
            // as an answer. Success with no top or bottom edge means the frame has not arrived
            // yet.
            return SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
                   frame.top != 0 || frame.bottom != 0;
        };
        // Waits at most 20 times 5 ms, about 100 ms. Events are pumped because the window
        // manager's answer comes in through them.
        for (int i = 0; i < 20 && !known(); ++i) {
            SDL_PumpEvents();
            SDL_Delay(5);
        }
    }
    return true;
}

// Sizes and positions the window so that it fits with its frame into the free area. Callers check
// window_ first, as the fallback uses it directly.
void SdlBackend::PlaceInDisplay(int width, int height)
{
    WindowRect usable;
    WindowFrame frame;
    if (!UsableArea(usable, frame)) {
        // With no area to fit into, the size is taken as asked and the position is left alone.
        SDL_SetWindowSize(window_, width, height);
        return;
    }
    const WindowRect placed = WindowBounds::Fit(usable, frame, width, height);
    if (placed.width != width || placed.height != height) {
        Log::Info("SdlBackend: the display's free area is " + std::to_string(usable.width) + " x " +
                  std::to_string(usable.height) + ": the window takes " + std::to_string(placed.width) + " x " +
                  std::to_string(placed.height));
    }
    SDL_SetWindowSize(window_, placed.width, placed.height);
    SDL_SetWindowPosition(window_, placed.x, placed.y);
}

// ---------------------------------------------------------------------------------------------------------
// Keys

KeyCode SdlBackend::TranslateKey(int sym)
{
    // Works because the letters follow one another in both enumerations: SDLK_c is 2 past SDLK_a
    // and so becomes A + 2. The digits, function keys and keypad ranges below rest on the same
    // rule.
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    // Starts at 1 because SDL places the keypad's 0 after its 9; it has its own case below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
    }
    switch (sym) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    // HandleEvent drops None, so an unlisted key does not reach the game.
    default: return KeyCode::None;
    }
}

} // namespace engine
