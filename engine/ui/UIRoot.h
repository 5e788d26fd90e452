#pragma once
// The root of a UI tree: fits the game's design size (ScreenGeometry::designSize) to the screen, hands touches and the mouse to its
// buttons and draws its widgets above the world.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class UIWidget;
class UIButton;
class UIAnchor;
class UIFocusGroup;

/// UI positions are UI pixels: the root's centre is the screen's centre, and a widget's local position
/// is relative to its parent (Transform), turned into screen pixels by `scale()`. While enabled, the root
/// takes part in the frame as an engine system: it dispatches input after the input step and draws in
/// the drawing step (after the world, whose renderer the backend adds first).
class UIRoot : public Component, public EngineSystem {
public:
    // Fitting. Height only: scale = screen height / design height. Width only: scale = screen width /
    // design width.
    // Both: the smaller of the two (the whole design stays visible). Neither: 1 UI pixel per screen pixel.
    bool fitWidth = false;
    bool fitHeight = true;
    /// Fits the design's width alone (`byWidth`) or its height alone.
    void FitBy(bool byWidth)
    {
        fitWidth = byWidth;
        fitHeight = !byWidth;
    }

    /// Screen pixels per UI pixel, for the current screen and fit.
    float scale() const;

    /// On a touch screen no button's touch box is smaller than this in either side, in the window's own
    /// units (CSS pixels in a browser; about 7 mm, what a thumb needs). The pictures keep their size: a
    /// small button takes touches a little beyond its edge. With a mouse the box is the picture.
    float minTouchSize = 44;
    /// The focus ring: a gap, then the ring, round the focused button's box (UI pixels, at least two
    /// screen pixels each). A menu keeps its texts this far from every button's box.
    static constexpr float kFocusRingGap = 4;
    static constexpr float kFocusRingWidth = 5;
    /// That least side in UI pixels now: 0 without a touch screen.
    float MinTouchSideUI() const;
    /// The screen in pixels and in UI pixels.
    Vector2 screenSize() const;
    Vector2 size() const;

    // Conversions. "UI" points are in the root's local space (UI pixels, origin at the screen centre);
    // "world" points are in world space, where the root object sits (usually the origin, scale 1).
    Vector2 ScreenToUI(Vector2 screen) const;
    Vector2 UIToScreen(Vector2 ui) const;
    /// As a camera's: x, y in screen pixels; z passes through unchanged.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// A rectangle of screen pixels (origin bottom-left) in UI pixels.
    Rect ScreenRectToUI(Rect screen) const;

    /// The button takes touches and the mouse now: it takes input and pointers, and no modal menu
    /// covers it.
    bool Reachable(const UIButton& button) const;
    /// Grows `box` (the button's touch box, in its local UI pixels, grown to the least touch size) back
    /// from every reachable neighbour it would share touches with, to half the gap between their
    /// pictures: a thumb between two buttons presses the nearer, whatever their depths.
    Rect KeepClearOfNeighbours(const UIButton& button, Rect picture, Rect box) const;

    /// The root a UI object belongs to: the nearest UIRoot up its parent chain, or null.
    static UIRoot* Of(const SceneObject& object);

    // Lifecycle
    void OnEnable() override;
    void OnDisable() override;

    // Engine system
    void AfterInput() override;
    void Draw() override;

private:
    /// A widget or button with its position in hierarchy order, so that sorting by depth keeps the
    /// hierarchy order without std::stable_sort's buffer (nothing per frame allocates once warm).
    struct DrawEntry {
        UIWidget* widget;
        int order;
    };
    struct ButtonEntry {
        UIButton* button;
        int order;
    };

    void Collect();
    void CollectFrom(SceneObject& object);
    void ApplyAnchors();
    void DispatchTouches();
    void DispatchMouse();
    /// The group that takes the keys now (see UIFocusGroup), with its buttons in `groupButtons_`.
    UIFocusGroup* ActiveGroup();
    void DispatchKeys();
    void DrawFocus();
    UIButton* TopmostButtonAt(Vector2 screen) const;
    UIButton* ButtonPressedBy(int fingerId) const;
    UIButton* ButtonPressedByMouse() const;

    Engine* registeredWith_ = nullptr;
    std::vector<DrawEntry> widgets_;
    std::vector<ButtonEntry> buttons_; ///< topmost first
    std::vector<UIAnchor*> anchors_;
    std::vector<UIFocusGroup*> groups_; ///< hierarchy order
    UIFocusGroup* modal_ = nullptr; ///< the modal group that takes the pointers now
    std::vector<ButtonEntry> groupEntries_;
    std::vector<UIButton*> groupButtons_;
};

} // namespace engine
