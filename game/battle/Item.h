#pragma once
// A power-up or coin left by a destroyed enemy. It lies steady for 11 s, blinks slowly, then fast, and
// vanishes 16.35 s after it appeared unless a tank of the player's side drives over it first.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "game/battlefield/ItemView.h"

namespace game {

class Item : public ItemView {
public:
    // Count-down: whole steps of each phase and their waits, seconds
    static constexpr int kSteadySteps = 10;
    static constexpr float kSteadyWait = 1.0f;
    static constexpr int kSlowBlinkSteps = 12;
    static constexpr float kSlowBlinkWait = 0.25f;
    static constexpr int kFastBlinkSteps = 20;
    static constexpr float kFastBlinkWait = 0.1f;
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

private:
    engine::Sequence CountDown();
    void Blink();

    bool isFaded = false;
    int counter = 0;
};

} // namespace game
