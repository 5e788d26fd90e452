#pragma once
// A power-up or coin left by a destroyed enemy. It lies steady for 11 s, blinks slowly, then fast, and
// vanishes 16.35 s after it appeared unless a tank of the player's side drives over it first.
//
// The count-down keeps its own clock from the moment it started rather than chaining waits: a chain of
// 34 short waits, each resumed at a frame's end, would run late by up to a frame per wait when frames
// are long, and the item would linger for seconds.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/battlefield/ItemView.h"

namespace game {

class Item : public ItemView {
public:
    // Count-down, microseconds after it starts: 13 slow blinks from 11.25 s, 21 fast ones from 14.35 s;
    // the last fast blink is the end.
    static constexpr int64_t kSlowBlinkStartUs = 11'250'000;
    static constexpr int64_t kSlowBlinkStepUs = 250'000;
    static constexpr int kSlowBlinks = 13;
    static constexpr int64_t kFastBlinkStartUs = 14'350'000;
    static constexpr int64_t kFastBlinkStepUs = 100'000;
    static constexpr int kFastBlinks = 21;
    static constexpr int64_t kLifetimeUs = kFastBlinkStartUs + (kFastBlinks - 1) * kFastBlinkStepUs; // 16.35 s
    static constexpr engine::Color kFaded{1, 1, 1, 0.5f};

    // Fields (index, the item code, comes from ItemView)
    bool isUnused = false;
    /// The template's name, under which the pool files it again.
    std::string poolName = "Item";

    // Operations
    void ConfigImage(const engine::Sprite* sprite);
    /// Activates the item and starts its count-down.
    void StartCountDown();
    /// Taken or expired: back into the pool.
    void Used();
    /// Whether the half-transparent colour is shown.
    bool isFaded() const { return _isFaded; }

    // Lifecycle
    void Update() override;

private:
    static constexpr int64_t BlinkTimeUs(int blink);
    void Blink();

    bool counting = false;
    bool _isFaded = false;
    int64_t startUs = 0;
    int blinks = 0;
};

constexpr int64_t Item::BlinkTimeUs(int blink)
{
    return blink < kSlowBlinks ? kSlowBlinkStartUs + blink * kSlowBlinkStepUs
                               : kFastBlinkStartUs + (blink - kSlowBlinks) * kFastBlinkStepUs;
}

} // namespace game
