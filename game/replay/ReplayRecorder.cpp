/*
 * Samples the engine's input once per update and appends it to a replay as events stamped with a
 * frame number. An update first stores the frame's length, then collects keys, mouse and touches
 * in that order, and moves the frame number on last, so the events of one update share one number.
 * Without a replay set, an update does nothing and the frame number stands still.
 */
#include "game/replay/ReplayRecorder.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace game {

namespace {

constexpr int kMouseButtons = 3;

} // namespace

void ReplayRecorder::Update()
{
    if (!replay) {
        return;
    }
    const int64_t now = engine::Time::unscaledTimeUs();
    // The previous reading starts at 0: readings of 20000 and 36000 give lengths of 20000 and
    // 16000.
    replay->AddFrame(now - lastUnscaledUs);
    lastUnscaledUs = now;
    RecordKeys();
    RecordMouse();
    RecordTouches();
    ++frame;
}

void ReplayRecorder::RecordKeys()
{
    using Kind = BattleReplay::Event::Kind;
    for (int code = 1; code < engine::kKeyCodeCount; ++code) {
        const auto key = static_cast<engine::KeyCode>(code);
        // Down and up never show in the same frame, so one of them at most.
        if (engine::Input::GetKeyDown(key)) {
            replay->events.push_back({frame, Kind::Key, code, true});
        } else if (engine::Input::GetKeyUp(key)) {
            replay->events.push_back({frame, Kind::Key, code, false});
        }
    }
}

void ReplayRecorder::RecordMouse()
{
    using Kind = BattleReplay::Event::Kind;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    // A resting mouse adds nothing, since the position is compared with the last one written.
    if (mouse.x != lastMouse.x || mouse.y != lastMouse.y) {
        BattleReplay::Event move{frame, Kind::MouseMove};
        move.position = mouse;
        replay->events.push_back(move);
        lastMouse = mouse;
    }
    for (int button = 0; button < kMouseButtons; ++button) {
        if (engine::Input::GetMouseButtonDown(button)) {
            replay->events.push_back({frame, Kind::MouseButton, button, true});
        } else if (engine::Input::GetMouseButtonUp(button)) {
            replay->events.push_back({frame, Kind::MouseButton, button, false});
        }
    }
}

void ReplayRecorder::RecordTouches()
{
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Stationary) {
            continue; // the engine makes these itself from a finger that did not move
        }
        BattleReplay::Event event{frame, BattleReplay::Event::Kind::Touch, touch.fingerId};
        event.phase = touch.phase;
        event.position = touch.position;
        replay->events.push_back(event);
    }
}

} // namespace game
