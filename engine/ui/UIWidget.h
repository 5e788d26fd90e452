#pragma once
// The base of everything the UI draws: depth, colour, size and pivot, placed by its object's transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class UIRoot;

/// Widgets under a root are drawn in depth order (higher above), equal depths in hierarchy order.
/// Only active and enabled widgets are drawn.
class UIWidget : public Component {
public:
    // Look
    int depth = 0;
    /// Tint and alpha; alpha 0 draws nothing.
    Color color = Color::white();
    /// In UI pixels, before the object's scale.
    Vector2 size{100, 100};
    /// 0..1 of the size from the bottom-left corner: the point that sits on the object's position.
    Vector2 pivot{0.5f, 0.5f};

    // Geometry
    /// The drawn rectangle in the object's local space (UI pixels): size placed around the pivot.
    Rect localRect() const;
    /// Where the object's position lands on screen, how many screen pixels one local UI pixel spans on
    /// each axis, and the turn relative to the root.
    struct ScreenPlacement {
        Vector2 position;
        Vector2 scale;
        float rotation = 0;
    };
    ScreenPlacement PlaceOnScreen(const UIRoot& root) const;

    // Drawing
    /// Called by the root in the drawing step. A bare widget draws nothing (a sized container).
    virtual void DrawWidget(const UIRoot& root) { (void)root; }

protected:
    /// Draws `sprite` stretched over `local` (a rectangle in the object's UI pixels), placed, scaled and
    /// turned as `placement` says.
    static void DrawPicture(const Sprite& sprite, const ScreenPlacement& placement, Rect local, Color tint);
};

} // namespace engine
