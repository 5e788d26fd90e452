/*
 * Answers size queries from the registered source while it has a surface, and otherwise from
 * stored sizes. Nothing is cached, so a new source or a changed size shows at the next query.
 */
#include "engine/core/ScreenGeometry.h"

#include <cmath>
#include <optional>

namespace engine {

namespace {

struct Geometry {
    ScreenGeometry::Source* source = nullptr;
    Vector2 design{1280, 720};
    std::optional<Vector2> unattached; ///< set while no backend runs; else the design size
};

Geometry& State()
{
    static Geometry state;
    return state;
}

const ScreenGeometry::Source* Reporting()
{
    const ScreenGeometry::Source* source = State().source;
    return source && source->hasSurface() ? source : nullptr;
}

// Resolved on each call: until an unattached size is set, a later SetDesignSize also changes the
// reported width and height.
Vector2 Unattached() { return State().unattached.value_or(State().design); }

} // namespace

ScreenGeometry::Source* ScreenGeometry::SetSource(Source* source)
{
    // The pointer is not owned, so a source must be replaced here before it is destroyed.
    Source* before = State().source;
    State().source = source;
    return before;
}

int ScreenGeometry::width()
{
    const Source* source = Reporting();
    return source ? source->surfaceWidth() : static_cast<int>(std::lround(Unattached().x));
}

int ScreenGeometry::height()
{
    const Source* source = Reporting();
    return source ? source->surfaceHeight() : static_cast<int>(std::lround(Unattached().y));
}

Vector2 ScreenGeometry::windowSize()
{
    const Source* source = Reporting();
    return source ? source->surfaceWindowSize() : Vector2{static_cast<float>(width()), static_cast<float>(height())};
}

Rect ScreenGeometry::safeArea() { return {0, 0, static_cast<float>(width()), static_cast<float>(height())}; }

void ScreenGeometry::SetUnattachedSize(int width, int height)
{
    // Both sides must be positive or neither is stored: 800 by 0 leaves the earlier size in place.
    if (width > 0 && height > 0) {
        State().unattached = Vector2{static_cast<float>(width), static_cast<float>(height)};
    }
}

Vector2 ScreenGeometry::designSize() { return State().design; }

void ScreenGeometry::SetDesignSize(Vector2 size)
{
    if (size.x > 0 && size.y > 0) {
        State().design = size;
    }
}

} // namespace engine
