/*
 * Answers layout's two questions, how large the screen is and which part of it is usable, from one
 * file-wide simulation record while that is on and from ScreenGeometry otherwise. Nothing is
 * cached, so a Simulate call shows at the next query.
 */
#include "engine/ui/UIScreen.h"

#include "engine/core/ScreenGeometry.h"
#include "engine/ui/UIRoot.h"

namespace engine {

namespace {
struct Simulation {
    bool on = false;
    Vector2 size;
    Rect safeArea;
};
Simulation simulation;
} // namespace

// --- Queries ---------------------------------------------------------------------------------------

Vector2 UIScreen::size()
{
    if (simulation.on) {
        return simulation.size;
    }
    const Vector2 screen{static_cast<float>(ScreenGeometry::width()), static_cast<float>(ScreenGeometry::height())};
    if (screen.x > 0 && screen.y > 0) {
        return screen;
    }
    // A minimised window reports nothing; lay out for the design screen rather than divide by zero.
    return ScreenGeometry::designSize();
}

Rect UIScreen::safeArea()
{
    if (simulation.on) {
        const Rect& area = simulation.safeArea;
        // An area counts only when both sides are positive: Simulate({1170, 2532}) with the
        // default area yields {0, 0, 1170, 2532}.
        return area.width > 0 && area.height > 0 ? area : Rect{0, 0, simulation.size.x, simulation.size.y};
    }
    const Rect area = ScreenGeometry::safeArea();
    if (area.width > 0 && area.height > 0) {
        return area;
    }
    // Going through size() gives a minimised window the design screen here too.
    const Vector2 screen = size();
    return {0, 0, screen.x, screen.y};
}

// --- Simulation ------------------------------------------------------------------------------------

void UIScreen::Simulate(Vector2 screenSize, Rect safeArea)
{
    simulation = {true, screenSize, safeArea};
}

void UIScreen::StopSimulating()
{
    simulation = {};
}

bool UIScreen::simulating()
{
    return simulation.on;
}

} // namespace engine
