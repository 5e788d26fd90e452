#pragma once
// Pins its object to a side, corner or the centre of the screen or of its safe area, plus a pixel offset.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIRoot;

enum class UIAnchorSide { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

/// The anchor moves its object's position (z kept) to the anchor point plus `pixelOffset`. The root
/// re-applies it every frame before input is dispatched and before drawing, so a change of screen size,
/// fit, safe area, side or offset shows at once; Apply() places it immediately.
class UIAnchor : public Component {
public:
    UIAnchorSide side = UIAnchorSide::Center;
    /// Anchor to the safe area's sides instead of the screen's.
    bool useSafeArea = false;
    /// In UI pixels, added to the anchor point (x right, y up).
    Vector2 pixelOffset{0, 0};

    /// Places the object now (no-op outside a UI root).
    void Apply();
    /// The anchor point (without the offset) in the root's UI pixels.
    Vector2 AnchorPoint(const UIRoot& root) const;

    // Lifecycle
    void OnEnable() override;

private:
    friend class UIRoot;
    /// Moves the object only when it is not where the anchor wants it (the screen, the fit, the safe
    /// area, the offset or a parent changed), so a still layout marks no transform dirty.
    void ApplyWith(const UIRoot& root);
};

} // namespace engine
