// The window backend's translation of SDL events into the engine, fed with made-up events (offscreen driver).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/Screen.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Feeds hand-built SDL events to a window backend and checks what comes out through the static
// Input and Screen facades, the engine's quit flag and a component that records pause calls.
// Events go in through HandleEvent; key, mouse and touch state is read after a Step, while pause
// and quit are read straight after the event. The headless tests build their own engine and
// backend and drive whole frames with Run. An engine must exist before its backend, and inner
// scopes close one backend before the next opens or before the facade is read without one.
class PauseProbe : public Component {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Key repeat is left out of the parameters; a test that needs one sets key.repeat on the returned
// event.
SDL_Event Key(SDL_Keycode sym, bool down, Uint16 mod = 0)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Window(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

// SDL stick values run from -32768 to 32767, with 0 at rest.
SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

SDL_Event Button(SDL_GameControllerButton button, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = button;
    return event;
}

class SdlBackendTest : public ::testing::Test {
protected:
    // Software drawing and no audio keep the fixture independent of a graphics or sound device.
    SdlBackendTest() : backend(engine, BackendOptions{.width = 200, .height = 100, .software = true, .audio = false}) {}
    // One frame of 16,667 microseconds, about a sixtieth of a second. Edges such as GetKeyDown
    // hold for one frame, so the number of steps between an event and its check matters.
    void Step() { engine.Step(16'667); }

    // Must stay declared before the backend, which takes it in its constructor: members are built
    // in this order and destroyed in reverse, so the engine outlives the backend.
    Engine engine;
    SdlBackend backend;
};

} // namespace

TEST_F(SdlBackendTest, KeysTranslateAndFullScreenKeysStayWithTheWindow)
{
    // Samples the ends of the letter and digit ranges as well as single keys. Caps Lock stands for
    // a key with no translation, which must give None.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_UP, KeyCode::UpArrow},   {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},       {SDLK_9, KeyCode::Alpha9},
        {SDLK_SPACE, KeyCode::Space},  {SDLK_ESCAPE, KeyCode::Escape},  {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_F12, KeyCode::F12},      {SDLK_RETURN, KeyCode::Return},  {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [sym, key] : table) {
        EXPECT_EQ(SdlBackend::TranslateKey(sym), key) << SDL_GetKeyName(sym);
    }
    ASSERT_TRUE(backend.ok());
    backend.HandleEvent(Key(SDLK_j, true));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
    // A key repeat is no new press.
    SDL_Event repeat = Key(SDLK_j, true);
    repeat.key.repeat = 1;
    backend.HandleEvent(repeat);
    // The second step ends the press edge from the first one, and the repeat must not start
    // another. The key still counts as held because no key-up was sent.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::J));
    EXPECT_TRUE(Input::GetKey(KeyCode::J));

    // Read first so that the check at the end holds whichever state the window opened in.
    const bool wasFull = backend.fullScreen();
    backend.HandleEvent(Key(SDLK_F11, true));
    // F11 and Alt with Return each toggle once, so the pair ends where it began, and neither key
    // may reach Input as a press.
    backend.HandleEvent(Key(SDLK_RETURN, true, KMOD_LALT));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F11));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(backend.fullScreen(), wasFull) << "two toggles";
}

TEST_F(SdlBackendTest, MouseAndFingersUseTheBottomLeftOrigin)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 0; // the top row
    backend.HandleEvent(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 0;
    backend.HandleEvent(press);
    Step();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10);
    // SDL counts rows down from the top and Input counts up from the bottom: in a window 100 high,
    // row 0 becomes 100 - 1 - 0 = 99.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 99);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 987654321;
    // SDL gives finger positions as fractions of the window, from 0 to 1. Here x is 0.25 * 200 =
    // 50, and y is flipped to (1 - 0.25) * 100 = 75.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    backend.HandleEvent(finger);
    Input::SetSimulateMouseWithTouches(false);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "small ids, lowest free first";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 50);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 75);
    finger.type = SDL_FINGERUP;
    backend.HandleEvent(finger);
    // A lifted finger stays listed for this one frame with phase Ended; the step after it drops
    // the touch, which is why the count reaches 0 below.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An unknown finger lifting is ignored.
    finger.tfinger.fingerId = 5;
    backend.HandleEvent(finger);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlBackendTest, FingersHeldWhenFocusIsLostBelongToNoTouchAfterwards)
{
    Input::SetSimulateMouseWithTouches(false);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 41;
    backend.HandleEvent(finger);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // No finger-up is sent for finger 41. Losing focus has to end its touch, otherwise its id
    // would stay taken.
    backend.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Step();
    backend.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // The old finger moves (its lift went to another window), a new one comes down: only the new one is a
    // touch, with the first id.
    finger.type = SDL_FINGERMOTION;
    // This still carries finger id 41, which the backend no longer follows, so the motion must not
    // bring the touch back.
    backend.HandleEvent(finger);
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    backend.HandleEvent(finger);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Id 0 shows that the slot held by finger 41 was given back; had it leaked, the new finger
    // would get 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(SdlBackendTest, FocusPausesAndReleasesCloseQuits)
{
    auto* probe = CreateObject("Probe")->AddComponent<PauseProbe>();
    backend.HandleEvent(Key(SDLK_UP, true));
    Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::UpArrow));
    backend.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    backend.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST)); // twice is once
    Step();
    // No key-up was sent for the arrow: the loss of focus alone releases it.
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
    backend.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // No step runs between the focus gain and this check, so the resume call has to come from
    // within HandleEvent. The exact list also proves that the doubled loss paused only once.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));

    EXPECT_FALSE(engine.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    backend.HandleEvent(quit);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlBackendTest, ControllerActsAsArrowsSpaceAndEscape)
{
    // 8000 is about 24 percent of the stick's full travel and must not count; 30000 below is about
    // 92 percent and must.
    backend.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, 8000)); // inside the dead zone
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    backend.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
    backend.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000)); // up on the stick
    backend.HandleEvent(Button(SDL_CONTROLLER_BUTTON_A, true));
    backend.HandleEvent(Button(SDL_CONTROLLER_BUTTON_START, true));
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetBackKeyDown());

    // The d-pad and the stick both hold the right arrow: it stays down until both let go.
    backend.HandleEvent(Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    // The d-pad is pressed before the stick is centred, so the arrow has a holder throughout. If
    // the stick's return released the key outright, the next check would fail.
    backend.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    backend.HandleEvent(Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
}

TEST(ScreenTest, FollowsTheBackendAndItsWindowSize)
{
    Engine engine;
    {
        // The inner scope destroys the backend while the engine lives on, so the last checks can
        // read Screen with no backend behind it.
        HeadlessBackend backend(engine, BackendOptions{.width = 320, .height = 200, .software = true, .audio = false});
        EXPECT_EQ(Screen::width(), 320);
        EXPECT_EQ(Screen::height(), 200);
        EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 320, 200}));
        EXPECT_EQ(Screen::windowSize(), (Vector2{320, 200}));
        Screen::SetResolution(400, 240, false);
        SDL_PumpEvents();
        // The resize is requested first, then SDL's events are pumped and one frame runs, before
        // the new size is read.
        backend.Run(1);
        EXPECT_EQ(Screen::width(), 400);
        EXPECT_EQ(Screen::height(), 240);
        EXPECT_EQ(Screen::windowSize(), (Vector2{400, 240}));
        EXPECT_FALSE(Screen::fullScreen());
        Screen::SetSleepTimeout(Screen::NeverSleep);
        // The sleep timeout is observed through SDL's screen saver switch: NeverSleep turns it off
        // and SystemSetting turns it back on.
        EXPECT_FALSE(SDL_IsScreenSaverEnabled());
        Screen::SetSleepTimeout(Screen::SystemSetting);
        EXPECT_TRUE(SDL_IsScreenSaverEnabled());
        Screen::SetVSyncCount(0);
        Screen::SetTargetFrameRate(30);
        EXPECT_EQ(Screen::vSyncCount(), 0);
        EXPECT_EQ(Screen::targetFrameRate(), 30);
        const Resolution display = Screen::currentResolution();
        EXPECT_GT(display.width, 0);
    }
    // Without a backend the facade still answers (logic tests lay out against it).
    EXPECT_EQ(Screen::width(), 1136);
    EXPECT_EQ(Screen::height(), 640);
    EXPECT_EQ(Screen::windowSize(), (Vector2{1136, 640}));
}

TEST_F(SdlBackendTest, WindowSizeIsTheWindowsOwnAndPointingDevicesAreReported)
{
    int w = 0;
    int h = 0;
    // Resizes through SDL directly and hands the backend no event, so windowSize must report the
    // window's real size and not the one in the options.
    SDL_SetWindowSize(backend.window(), 260, 150);
    SDL_GetWindowSize(backend.window(), &w, &h);
    EXPECT_EQ(Screen::windowSize(), (Vector2{static_cast<float>(w), static_cast<float>(h)}));
    EXPECT_EQ(w, 260);
    // The offscreen driver has no touch screen; a desktop always has a mouse.
    EXPECT_EQ(Input::touchSupported(), SDL_GetNumTouchDevices() > 0);
    EXPECT_TRUE(Input::mousePresent());
}

TEST(HeadlessBackendTest, ClaimsAMouseAndNoTouchScreenUnlessTold)
{
    {
        Engine engine;
        HeadlessBackend backend(engine, BackendOptions{.width = 40, .height = 30, .software = true, .audio = false});
        EXPECT_FALSE(Input::touchSupported());
        EXPECT_TRUE(Input::mousePresent());
    }
    {
        Engine engine;
        // A phone-like device, for the game's touch-only paths.
        engine.input().SetMousePresent(true);
        // The mouse was marked present just above, so reading false afterwards shows that the
        // backend's options overwrite what the input held before.
        HeadlessBackend backend(engine, BackendOptions{.width = 40, .height = 30, .software = true, .audio = false,
                                                       .touchSupported = true, .mousePresent = false});
        EXPECT_TRUE(Input::touchSupported());
        EXPECT_FALSE(Input::mousePresent());
    }
}

TEST(HeadlessBackendTest, WritesWhatItDrewToAPng)
{
    Engine engine;
    HeadlessBackend backend(engine, BackendOptions{.width = 40, .height = 30, .software = true, .audio = false});
    ASSERT_TRUE(backend.ok());
    EXPECT_EQ(backend.rendererName(), "software");
    backend.Run(2);
    EXPECT_EQ(backend.framesRun(), 2);
    const std::string path = testing::TempDir() + "/headless-shot.png";
    ASSERT_TRUE(backend.SavePng(path));
    // The picture is read back from disk to prove that a decodable file of the right size was
    // written. The surface belongs to the caller and is freed below.
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 40);
    EXPECT_EQ(shot->h, 30);
    SDL_FreeSurface(shot);
    // A folder that does not exist must give false as the result.
    EXPECT_FALSE(backend.SavePng("/nonexistent-folder/x.png"));
}

TEST(HeadlessBackendTest, DrawsInSoftwareUnlessAskedForTheAcceleratedRenderer)
{
    // The tests name the software renderer in the environment; a soak or a tour names none.
    const std::string named = SDL_getenv("SDL_RENDER_DRIVER") ? SDL_getenv("SDL_RENDER_DRIVER") : "";
    // The value was copied into a string first, because the pointer from SDL_getenv need not
    // survive a change to the environment.
    unsetenv("SDL_RENDER_DRIVER");
    Engine engine;
    {
        HeadlessBackend backend(engine, BackendOptions{.width = 40, .height = 30, .audio = false});
        EXPECT_EQ(backend.rendererName(), "software");
    }
    bool accelerated = false;
    {
        HeadlessBackend backend(engine, BackendOptions{.width = 40, .height = 30, .accelerated = true, .audio = false});
        ASSERT_TRUE(backend.ok());
        // Whether an accelerated renderer exists depends on the machine, so the outcome is
        // recorded here and not asserted. The later run must reach the same one with the
        // environment naming software.
        accelerated = !backend.software();
        backend.Run(3);
        EXPECT_EQ(backend.framesRun(), 3);
    }
    // Where a GL renderer exists (Mesa's, on the offscreen driver) it is the one asked for in code, even
    // when the environment names the software one.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    {
        HeadlessBackend backend(engine, BackendOptions{.width = 40, .height = 30, .accelerated = true, .audio = false});
        EXPECT_EQ(!backend.software(), accelerated);
    }
    // Restores the environment for the tests that follow; a variable that was set but empty ends
    // up unset.
    if (!named.empty()) {
        setenv("SDL_RENDER_DRIVER", named.c_str(), 1);
    } else {
        unsetenv("SDL_RENDER_DRIVER");
    }
}

TEST_F(SdlBackendTest, FullScreenIsARoundTrip)
{
    const Vector2 windowed = backend.windowSize();
    backend.SetFullScreen(true);
    SDL_PumpEvents();
    EXPECT_TRUE(backend.fullScreen());
    // Also guards the size to return to: if this repeat replaced it with the full-screen size, the
    // last check would fail.
    backend.SetFullScreen(true); // asking again changes nothing
    backend.SetFullScreen(false);
    SDL_PumpEvents();
    EXPECT_FALSE(backend.fullScreen());
    EXPECT_EQ(backend.windowSize(), windowed);
}

TEST(SdlBackendWindowTest, OpensInsideASmallDisplayKeepingTheAspect)
{
    // SDL's offscreen display is 1024 x 768, smaller than the game's window.
    Engine engine;
    // 1136 is wider than the 1024 of the display, so the window has to shrink. Keeping the aspect,
    // it can be at most 1024 by about 577.
    SdlBackend backend(engine, BackendOptions{.width = 1136, .height = 640, .software = true, .audio = false});
    ASSERT_TRUE(backend.ok());
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);
    const Vector2 size = backend.windowSize();
    EXPECT_LE(size.x, static_cast<float>(display.w));
    EXPECT_LE(size.y, static_cast<float>(display.h));
    // The ratio is 1.775; the tolerance leaves room for rounding to whole pixels, as 1024 / 576 is
    // already 1.778.
    EXPECT_NEAR(size.x / size.y, 1136.0f / 640.0f, 0.01f);
    int x = -1;
    int y = -1;
    SDL_GetWindowPosition(backend.window(), &x, &y);
    // The top left corner must lie on the display too, since a window that fits by size could
    // still be placed partly outside.
    EXPECT_GE(x, display.x);
    EXPECT_GE(y, display.y);

    // Asked for a size the display cannot hold, the window still fits.
    backend.SetWindowSize(2272, 1280);
    const Vector2 resized = backend.windowSize();
    EXPECT_LE(resized.x, static_cast<float>(display.w));
    // The request was twice the first size, so the aspect to keep is the same 1.775.
    EXPECT_NEAR(resized.x / resized.y, 1136.0f / 640.0f, 0.01f);
}
