#pragma once
// Input state of the current frame, read by the game; fed between frames by a backend or a test.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Positions are screen pixels with the origin at the bottom-left corner, y upwards.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// The game's read side. Down and up of a key are each seen in exactly one frame, even when the key
/// was pressed and released between two frames (the release then shows in the next frame).
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Whether anything was pressed this frame: a key (a game pad's buttons are keys), a mouse button or a
    /// finger put down. For "press anything to go on".
    static bool anyKeyDown();
    /// The text typed in this frame (UTF-8, as the keyboard and its input method made it); empty in most
    /// frames. Keys that edit (Backspace, Return) come as keys, not as text.
    static const std::string& inputString();
    /// The back key of a phone; Escape on the desktop.
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }

    static int touchCount();
    static const Touch& GetTouch(int index);
    static std::span<const Touch> touches();

    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// Off: only the first finger is reported. On by default.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    /// On: the first touch also moves the mouse and holds its primary button. On by default.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool enabled);

    /// A widget that takes a touch or the mouse press claims it for this frame, so the world below
    /// (joystick, land map) leaves it alone.
    static void ClaimTouch(int fingerId);
    static bool IsTouchClaimed(int fingerId);
    static void ClaimMouse();
    static bool IsMouseClaimed();

    // Device
    /// Whether the device has a touch screen; told by the backend. Off until it says so.
    static bool touchSupported();
    /// Whether a mouse is there; told by the backend. On until it says otherwise.
    static bool mousePresent();
};

/// The feeding side, owned by the engine (Engine::input()). Events queue up and take effect at the
/// input step of the next frame.
class InputFeed {
public:
    void KeyEvent(KeyCode key, bool down);
    void MouseMove(Vector2 position);
    void MouseButtonEvent(int button, bool down);
    void TouchEvent(int fingerId, TouchPhase phase, Vector2 position);
    /// Releases every held key, button and touch (focus lost).
    void ReleaseAll();
    /// Text the keyboard typed; it reaches the game at the next input step as that frame's text.
    void TextEvent(std::string_view utf8) { text_ += utf8; }

    /// What the device offers. Unlike the events, these take effect at once: they describe the device,
    /// not something that happened in a frame.
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }
    void SetMousePresent(bool present) { mousePresent_ = present; }

    // Test helpers: press and release within the queue.
    void PressKey(KeyCode key) { KeyEvent(key, true); }
    void ReleaseKey(KeyCode key) { KeyEvent(key, false); }

private:
    friend class Engine;
    friend class Input;
    friend class InputState;
    struct Event {
        enum class Kind { Key, MouseMove, MouseButton, Touch, ReleaseAll } kind;
        int code = 0;
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
    };
    std::vector<Event> queue_;
    std::string text_;
    bool touchSupported_ = false;
    bool mousePresent_ = true;
};

} // namespace engine
