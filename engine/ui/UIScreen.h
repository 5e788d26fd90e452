#pragma once
// The screen as the UI lays it out: its size in pixels and the safe area (the part no notch or rounded
// corner covers), from engine::Screen, unless a simulated screen is set.
#include "engine/core/Math.h"

namespace engine {

/// Screen facts for layout. A test (or a desktop run that wants to preview a phone) may simulate a
/// screen; the simulation then wins over the drawing surface.
class UIScreen {
public:
    // Queries
    /// In pixels; the UI design size when the screen reports none.
    static Vector2 size();
    /// Screen pixels, origin bottom-left, y up (as touches are reported).
    static Rect safeArea();

    // Simulation
    /// Pretends the screen is `size` pixels with this safe area (a zero-sized area: the whole screen).
    static void Simulate(Vector2 size, Rect safeArea = {});
    static void StopSimulating();
    static bool simulating();
};

} // namespace engine
