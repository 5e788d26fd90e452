#pragma once
// Moves a UI anchor aside on screens whose safe area does not start at the left edge (a notch or
// rounded corner on the left of a phone held sideways).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class UIShift : public engine::Component {
public:
    // Whole screen
    /// The screen needs the shift. Off when the game starts; once on, it stays on.
    static inline bool isShift = false;
    /// Turns `isShift` on when the safe area's left edge is not 0 or `presetShift` asks for it. The scene
    /// controllers call it when their scenes wake, before any UI object starts.
    static void Detect(bool presetShift);

    // This anchor
    /// UI pixels: the anchor's pixel offset when the shift is needed.
    engine::Vector2 shift{0, 0};

    // Lifecycle
    void Start() override;
    /// A new screen shape may bring a cut-out to the left (a phone turned): checked again, then applied.
    void OnScreenResize() override;

private:
    void ApplyShift();
};

} // namespace game
