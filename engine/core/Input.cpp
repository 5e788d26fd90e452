/*
 * Answers the game's input questions from the current world's InputState, and turns a backend's
 * reports into queued events. The read calls look up the current engine anew each time and fall
 * back to a neutral answer when there is none. Events change nothing on arrival: Engine::Step
 * hands the queue to InputState::Apply, so answers hold steady through a frame, apart from claims
 * and switches the game sets itself.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
InputState* State()
{
    World* world = CurrentWorld();
    return world ? &world->input() : nullptr;
}
} // namespace

// ---- Read side

bool Input::GetKey(KeyCode key)
{
    InputState* state = State();
    return state && state->Key(key);
}

const std::string& Input::inputString()
{
    // Static because the function returns a reference, which must outlive the call even with no
    // world.
    static const std::string none;
    const InputState* state = State();
    return state ? state->text() : none;
}

bool Input::GetKeyDown(KeyCode key)
{
    InputState* state = State();
    return state && state->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key)
{
    InputState* state = State();
    return state && state->KeyUp(key);
}

bool Input::anyKeyDown()
{
    InputState* state = State();
    return state && state->AnyDown();
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

const Touch& Input::GetTouch(int index)
{
    static const Touch none;
    const std::span<const Touch> all = touches();
    // Checked against the list touches() gives, which has at most one entry while multi-touch is
    // off: with two fingers down, index 1 then warns and yields the blank touch.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Log::Warning("GetTouch(" + std::to_string(index) + ") with " + std::to_string(all.size()) + " touches");
        return none;
    }
    return all[static_cast<size_t>(index)];
}

// The span views the state's own list, which the next input step edits in place, so copy a Touch
// to keep it beyond the frame.
std::span<const Touch> Input::touches()
{
    InputState* state = State();
    return state ? state->touches() : std::span<const Touch>{};
}

Vector2 Input::mousePosition()
{
    InputState* state = State();
    return state ? state->mousePosition() : Vector2{};
}

bool Input::GetMouseButton(int button)
{
    InputState* state = State();
    return state && state->MouseButton(button);
}

bool Input::GetMouseButtonDown(int button)
{
    InputState* state = State();
    return state && state->MouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button)
{
    InputState* state = State();
    return state && state->MouseButtonUp(button);
}

bool Input::multiTouchEnabled()
{
    InputState* state = State();
    // With no engine this reports the default, on, hence `!state ||` where the key queries use
    // `state &&`.
    return !state || state->multiTouchEnabled;
}

void Input::SetMultiTouchEnabled(bool enabled)
{
    if (InputState* state = State()) {
        state->multiTouchEnabled = enabled;
    }
}

bool Input::simulateMouseWithTouches()
{
    InputState* state = State();
    return !state || state->simulateMouseWithTouches;
}

void Input::SetSimulateMouseWithTouches(bool enabled)
{
    if (InputState* state = State()) {
        state->simulateMouseWithTouches = enabled;
    }
}

// ---- Claims (reset at each input step)

void Input::ClaimTouch(int fingerId)
{
    InputState* state = State();
    // Keeps each finger in the list at most once, however many widgets claim it.
    if (state && !IsTouchClaimed(fingerId)) {
        state->claimedFingers.push_back(fingerId);
    }
}

bool Input::IsTouchClaimed(int fingerId)
{
    InputState* state = State();
    return state && std::find(state->claimedFingers.begin(), state->claimedFingers.end(), fingerId) !=
                        state->claimedFingers.end();
}

void Input::ClaimMouse()
{
    // Separate from finger claims: when the first touch also acts as the mouse, ClaimTouch alone
    // leaves the mouse unclaimed.
    if (InputState* state = State()) {
        state->mouseClaimed = true;
    }
}

bool Input::IsMouseClaimed()
{
    InputState* state = State();
    return state && state->mouseClaimed;
}

// ---- Device (kept on the feed, so the backend's word holds across worlds and scene loads)

bool Input::touchSupported()
{
    Engine* engine = Engine::TryCurrent();
    return engine && engine->input().touchSupported_;
}

bool Input::mousePresent()
{
    Engine* engine = Engine::TryCurrent();
    return !engine || engine->input().mousePresent_;
}

// ---- Feed side

void InputFeed::KeyEvent(KeyCode key, bool down)
{
    queue_.push_back(Event{Event::Kind::Key, static_cast<int>(key), down});
}

void InputFeed::MouseMove(Vector2 position)
{
    // Began only fills the slot before position; a mouse move never reads it.
    queue_.push_back(Event{Event::Kind::MouseMove, 0, false, TouchPhase::Began, position});
}

void InputFeed::MouseButtonEvent(int button, bool down)
{
    queue_.push_back(Event{Event::Kind::MouseButton, button, down});
}

void InputFeed::TouchEvent(int fingerId, TouchPhase phase, Vector2 position)
{
    // A Began and Ended queued together span two frames: the first shows Began, the second Ended.
    queue_.push_back(Event{Event::Kind::Touch, fingerId, false, phase, position});
}

// Queued as one event because what is held is known only when it applies, after the events queued
// before it.
void InputFeed::ReleaseAll() { queue_.push_back(Event{Event::Kind::ReleaseAll}); }

} // namespace engine
