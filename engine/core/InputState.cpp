#include "engine/core/InputState.h"

#include <algorithm>

namespace engine {

namespace {
bool HasEnded(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }
} // namespace

void InputState::Apply(std::vector<Event>& queue)
{
    std::string none;
    Apply(queue, none);
}

void InputState::Apply(std::vector<Event>& queue, std::string& text)
{
    BeginFrame();
    // Swapped, not copied: the two strings keep their room, so typing allocates nothing once warm.
    text_.swap(text);
    text.clear();
    // Events carried over from the last frame came first, so they apply first.
    work_.clear();
    work_.swap(carry_);
    work_.insert(work_.end(), queue.begin(), queue.end());
    queue.clear();
    for (const Event& event : work_) {
        ApplyEvent(event);
    }
    UpdateSimulatedMouse();
}

bool InputState::MouseButton(int button) const
{
    return button >= 0 && button < kMouseButtons && effectiveHeld_[button];
}

bool InputState::MouseButtonDown(int button) const
{
    return MouseButton(button) && !effectiveHeldBefore_[button];
}

bool InputState::MouseButtonUp(int button) const
{
    return button >= 0 && button < kMouseButtons && !effectiveHeld_[button] && effectiveHeldBefore_[button];
}

bool InputState::AnyDown() const
{
    auto isSet = [](bool flag) { return flag; };
    for (int button = 0; button < kMouseButtons; ++button) {
        if (MouseButtonDown(button)) {
            return true;
        }
    }
    return std::any_of(down_.begin(), down_.end(), isSet) ||
           std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

std::span<const Touch> InputState::touches() const
{
    std::span<const Touch> all(touches_);
    return multiTouchEnabled ? all : all.first(std::min<size_t>(all.size(), 1));
}

// ---- The frame's flags

void InputState::BeginFrame()
{
    down_.fill(false);
    up_.fill(false);
    keyDeferred_.fill(false);
    buttonDown_.fill(false);
    buttonUp_.fill(false);
    buttonDeferred_.fill(false);
    effectiveHeldBefore_ = effectiveHeld_;
    deferredFingers_.clear();
    claimedFingers.clear();
    mouseClaimed = false;
    // An ended touch was reported for one frame; a held one that gets no event stands still.
    std::erase_if(touches_, HasEnded);
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

void InputState::ApplyEvent(const Event& event)
{
    switch (event.kind) {
    case Event::Kind::Key: ApplyKey(event); break;
    case Event::Kind::MouseMove: mouse_ = event.position; break;
    case Event::Kind::MouseButton: ApplyButton(event); break;
    case Event::Kind::Touch: ApplyTouch(event); break;
    case Event::Kind::ReleaseAll: ApplyReleaseAll(); break;
    }
}

void InputState::ApplyKey(const Event& event)
{
    if (event.code < 0 || event.code >= kKeyCodeCount) {
        return; // a key the game has no code for
    }
    ApplyEdge(Edges{held_.data(), down_.data(), up_.data(), keyDeferred_.data()}, event);
}

void InputState::ApplyButton(const Event& event)
{
    if (event.code < 0 || event.code >= kMouseButtons) {
        return;
    }
    ApplyEdge(Edges{buttonHeld_.data(), buttonDown_.data(), buttonUp_.data(), buttonDeferred_.data()}, event);
}

void InputState::ApplyEdge(Edges edges, const Event& event)
{
    const int k = event.code;
    if (edges.deferred[k]) {
        carry_.push_back(event);
        return;
    }
    if (edges.held[k] == event.down) {
        return; // auto-repeat, or a release of a key never seen down
    }
    if (edges.down[k] || edges.up[k]) {
        edges.deferred[k] = true; // it already changed this frame: this change and the later ones wait
        carry_.push_back(event);
        return;
    }
    edges.held[k] = event.down;
    (event.down ? edges.down : edges.up)[k] = true;
}

void InputState::ApplyTouch(const Event& event)
{
    const int finger = event.code;
    if (IsFingerDeferred(finger)) {
        carry_.push_back(event);
        return;
    }
    Touch* touch = FindTouch(finger);
    if (touch && HasEnded(*touch)) {
        DeferFinger(event); // the finger's next touch begins after its end was seen
        return;
    }
    switch (event.phase) {
    case TouchPhase::Began:
        if (touch) {
            break; // a second Began for a held finger: take it as a move
        }
        if (!multiTouchEnabled && !touches_.empty()) {
            return; // only the first finger counts
        }
        touches_.push_back(Touch{finger, event.position, {}, TouchPhase::Began});
        return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!touch) {
            return;
        }
        if (touch->phase == TouchPhase::Began) {
            DeferFinger(event); // a tap within one frame: Began now, Ended in the next frame
            return;
        }
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = event.phase;
        return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: break;
    }
    if (!touch) {
        return; // a finger we do not follow
    }
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    if (touch->phase != TouchPhase::Began && !(touch->deltaPosition == Vector2{})) {
        touch->phase = TouchPhase::Moved;
    }
}

void InputState::ApplyReleaseAll()
{
    for (int k = 0; k < kKeyCodeCount; ++k) {
        if (held_[k] || keyDeferred_[k]) {
            ApplyKey(Event{Event::Kind::Key, k, false});
        }
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        if (buttonHeld_[b] || buttonDeferred_[b]) {
            ApplyButton(Event{Event::Kind::MouseButton, b, false});
        }
    }
    // Index loop: a canceled touch stays in the list for this frame.
    for (size_t i = 0; i < touches_.size(); ++i) {
        const Touch touch = touches_[i];
        if (!HasEnded(touch)) {
            ApplyTouch(Event{Event::Kind::Touch, touch.fingerId, false, TouchPhase::Canceled, touch.position});
        }
    }
}

void InputState::UpdateSimulatedMouse()
{
    effectiveHeld_ = buttonHeld_;
    effectiveMouse_ = mouse_;
    if (!simulateMouseWithTouches || touches_.empty()) {
        return;
    }
    const Touch& first = touches_.front();
    effectiveMouse_ = first.position;
    effectiveHeld_[0] = effectiveHeld_[0] || !HasEnded(first);
}

Touch* InputState::FindTouch(int fingerId)
{
    auto found = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return found == touches_.end() ? nullptr : &*found;
}

bool InputState::IsFingerDeferred(int fingerId) const
{
    return std::find(deferredFingers_.begin(), deferredFingers_.end(), fingerId) != deferredFingers_.end();
}

void InputState::DeferFinger(const Event& event)
{
    deferredFingers_.push_back(event.code);
    carry_.push_back(event);
}

} // namespace engine
