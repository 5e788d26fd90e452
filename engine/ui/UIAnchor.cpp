/*
 * Finds the point for the chosen side on the screen or safe area, in the root's UI pixels, and
 * moves the object there in world space. Apply looks the root up itself, while the root calls
 * ApplyWith directly in its own passes.
 */
#include "engine/ui/UIAnchor.h"

#include <cmath>

#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreen.h"

namespace engine {

namespace {
/// -1, 0 or 1 for left / centre / right, and bottom / centre / top.
Vector2 SideFactors(UIAnchorSide side)
{
    switch (side) {
    case UIAnchorSide::Center: return {0, 0};
    case UIAnchorSide::Left: return {-1, 0};
    case UIAnchorSide::Right: return {1, 0};
    case UIAnchorSide::Top: return {0, 1};
    case UIAnchorSide::Bottom: return {0, -1};
    case UIAnchorSide::TopLeft: return {-1, 1};
    case UIAnchorSide::TopRight: return {1, 1};
    case UIAnchorSide::BottomLeft: return {-1, -1};
    case UIAnchorSide::BottomRight: return {1, -1};
    }
    return {0, 0};
}
} // namespace

Vector2 UIAnchor::AnchorPoint(const UIRoot& root) const
{
    const Vector2 screen = root.screenSize();
    const Rect area = useSafeArea ? UIScreen::safeArea() : Rect{0, 0, screen.x, screen.y};
    const Rect ui = root.ScreenRectToUI(area);
    // Steps half the size from the centre along each factor: an area of {-480, -270, 960, 540}
    // with TopRight (1, 1) gives (480, 270).
    const Vector2 f = SideFactors(side);
    const Vector2 centre{ui.x + ui.width * 0.5f, ui.y + ui.height * 0.5f};
    return {centre.x + f.x * ui.width * 0.5f, centre.y + f.y * ui.height * 0.5f};
}

void UIAnchor::Apply()
{
    if (const UIRoot* root = UIRoot::Of(sceneObject())) {
        ApplyWith(*root);
    }
}

void UIAnchor::OnEnable()
{
    Apply();
}

void UIAnchor::ApplyWith(const UIRoot& root)
{
    // The offset is added before the transform, so it scales with the root.
    const Vector2 target = root.transform().TransformPoint(AnchorPoint(root) + pixelOffset);
    const Vector3 current = transform().position();
    // Absorbs rounding in the conversions, which could otherwise move a still object again and
    // again.
    constexpr float kTolerance = 1e-3f;
    if (std::fabs(current.x - target.x) > kTolerance || std::fabs(current.y - target.y) > kTolerance) {
        transform().SetPosition({target.x, target.y, current.z});
    }
}

} // namespace engine
