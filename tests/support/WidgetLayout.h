#pragma once
// Where a widget lies in the UI's units, for the tests that check menus keep their texts inside their
// panels and apart in every language and screen shape.
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIWidget.h"

namespace widgetlayout {

/// The widget's rectangle placed where its object stands (UI units, y up).
inline engine::Rect PlacedRect(const engine::UIWidget& widget)
{
    const engine::Rect local = widget.localRect();
    const engine::Vector3 at = widget.sceneObject().transform().position();
    return {local.x + at.x, local.y + at.y, local.width, local.height};
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

} // namespace widgetlayout
