#pragma once
// The input state of the current frame, built from the feed's queued events at the input step.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

/// Every change of a key, button or finger shows for one whole frame: an event that would undo a change
/// made in the same frame (a press and release between two frames) waits for the next frame, and so do
/// the later events of that key or finger, so nothing is lost or reordered.
class InputState {
public:
    static constexpr int kMouseButtons = 8;

    /// The input step: clears the one-frame flags, then applies the carried-over and the queued events.
    void Apply(std::vector<InputFeed::Event>& queue);
    /// The same, with the text typed since the last input step (taken, leaving `text` empty).
    void Apply(std::vector<InputFeed::Event>& queue, std::string& text);
    const std::string& text() const { return text_; }

    // Keys and mouse
    bool Key(KeyCode key) const { return Valid(key) && held_[Index(key)]; }
    bool KeyDown(KeyCode key) const { return Valid(key) && down_[Index(key)]; }
    bool KeyUp(KeyCode key) const { return Valid(key) && up_[Index(key)]; }
    Vector2 mousePosition() const { return effectiveMouse_; }
    bool MouseButton(int button) const;
    bool MouseButtonDown(int button) const;
    bool MouseButtonUp(int button) const;
    /// A key, a mouse button or a finger went down this frame.
    bool AnyDown() const;

    // Touches
    std::span<const Touch> touches() const;

    // Switches and claims
    bool multiTouchEnabled = true;
    bool simulateMouseWithTouches = true;
    std::vector<int> claimedFingers;
    bool mouseClaimed = false;

private:
    using Event = InputFeed::Event;
    static bool Valid(KeyCode key) { return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCodeCount; }
    static int Index(KeyCode key) { return static_cast<int>(key); }

    void BeginFrame();
    void ApplyEvent(const Event& event);
    void ApplyKey(const Event& event);
    void ApplyButton(const Event& event);
    /// The flags of one kind of switch (keys or mouse buttons), indexed by the event's code.
    struct Edges {
        bool* held;
        bool* down;
        bool* up;
        bool* deferred;
    };
    void ApplyEdge(Edges edges, const Event& event);
    void ApplyTouch(const Event& event);
    void ApplyReleaseAll();
    void UpdateSimulatedMouse();
    Touch* FindTouch(int fingerId);
    bool IsFingerDeferred(int fingerId) const;
    void DeferFinger(const Event& event);

    std::array<bool, kKeyCodeCount> held_{};
    std::array<bool, kKeyCodeCount> down_{};
    std::array<bool, kKeyCodeCount> up_{};
    std::array<bool, kKeyCodeCount> keyDeferred_{};

    std::array<bool, kMouseButtons> buttonHeld_{}; ///< the real mouse
    std::array<bool, kMouseButtons> buttonDown_{};
    std::array<bool, kMouseButtons> buttonUp_{};
    std::array<bool, kMouseButtons> buttonDeferred_{};
    std::array<bool, kMouseButtons> effectiveHeld_{}; ///< real mouse or the first finger
    std::array<bool, kMouseButtons> effectiveHeldBefore_{};
    Vector2 mouse_;
    Vector2 effectiveMouse_;

    std::vector<Touch> touches_;
    std::vector<int> deferredFingers_;

    std::vector<Event> work_;
    std::string text_;
    std::vector<Event> carry_;
};

} // namespace engine
