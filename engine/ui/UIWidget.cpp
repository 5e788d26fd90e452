#include "engine/ui/UIWidget.h"

#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/ui/UIRoot.h"

namespace engine {

Rect UIWidget::localRect() const
{
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

UIWidget::ScreenPlacement UIWidget::PlaceOnScreen(const UIRoot& root) const
{
    const Transform& own = transform();
    const Transform& rootTransform = root.transform();
    const Vector3 lossy = own.lossyScale();
    const Vector3 rootLossy = rootTransform.lossyScale();
    // The root's own scale is part of the world-to-UI mapping, not of the widget.
    const float sx = rootLossy.x != 0 ? lossy.x / rootLossy.x : 0;
    const float sy = rootLossy.y != 0 ? lossy.y / rootLossy.y : 0;
    ScreenPlacement placement;
    placement.position = root.WorldToScreenPoint(own.position()).xy();
    placement.scale = Vector2{sx, sy} * root.scale();
    placement.rotation = own.rotation() - rootTransform.rotation();
    return placement;
}

void UIWidget::DrawPicture(const Sprite& sprite, const ScreenPlacement& placement, Rect local, Color tint)
{
    if (!sprite || local.width <= 0 || local.height <= 0 || tint.a <= 0) {
        return;
    }
    // Graphics turns about the sprite's pivot, so find where that pivot lies in the rectangle and carry
    // it to the screen with the widget's scale and turn.
    const Vector2 pivotLocal{local.x + sprite.pivot.x * local.width, local.y + sprite.pivot.y * local.height};
    const Vector2 scaled{pivotLocal.x * placement.scale.x, pivotLocal.y * placement.scale.y};
    const float radians = placement.rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector2 turned{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c};
    const Vector2 sizePixels{local.width * placement.scale.x, local.height * placement.scale.y};
    Graphics::DrawSprite(sprite, placement.position + turned, sizePixels, placement.rotation, tint);
}

} // namespace engine
