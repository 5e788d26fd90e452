/*
 * Turns presses handed over by the UI root into callbacks and into sprite and tint changes on the
 * target widget. BeginPress, MovePress and EndPress carry one press through; SetIsEnabled and
 * OnDisable cut it short through DropPress, which runs no callbacks. The press state these methods
 * share is read back by ShowPressLook, so each updates it before refreshing the look. Hit testing
 * is separate: it builds a local touch box, enlarges it where the root asks, and tests the pointer
 * in local space.
 */
#include "engine/ui/UIButton.h"

#include <cmath>

#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace engine {

namespace {
/// Runs a callback from a copy: the callback may replace itself (a menu re-binding its buttons).
void Call(const std::function<void()>& callback)
{
    if (callback) {
        const std::function<void()> copy = callback;
        copy();
    }
}
} // namespace

// --- Looks -----------------------------------------------------------------------------------------

void UIButton::SetNormalSprite(const Sprite* sprite)
{
    // A null sprite leaves the target's current picture in place, since ShowPressLook sets a
    // sprite only when a normal one is known.
    normalSprite_ = sprite;
    ShowPressLook();
}

void UIButton::SetPressedSprite(const Sprite* sprite)
{
    // The normal look must be known to come back to after the press.
    if (!normalSprite_ && target) {
        normalSprite_ = target->sprite();
    }
    pressedSprite_ = sprite;
}

void UIButton::SetNormalSpriteName(std::string_view name)
{
    SetNormalSprite(target && target->atlas ? target->atlas->GetSprite(name) : nullptr);
}

void UIButton::SetPressedSpriteName(std::string_view name)
{
    SetPressedSprite(target && target->atlas ? target->atlas->GetSprite(name) : nullptr);
}

void UIButton::ShowPressLook()
{
    if (!target) {
        return;
    }
    // A press whose pointer has slid outside the box shows the normal look, because releasing
    // there would not click.
    const bool down = isPressedInside();
    if (normalSprite_) {
        target->SetSprite(down && pressedSprite_ ? pressedSprite_ : normalSprite_);
    }
    // While disabled the tint is left alone, so dropping a press cannot paint normalColor over
    // disabledColor.
    if (pressedColor && isEnabled_) {
        target->color = down ? *pressedColor : normalColor;
    }
}

// --- State -----------------------------------------------------------------------------------------

void UIButton::SetIsEnabled(bool enabled)
{
    isEnabled_ = enabled;
    // isEnabled_ is already false here, so the drop restores the normal sprite without touching
    // the tint, which is set next.
    if (!enabled) {
        DropPress();
    }
    if (target) {
        target->color = enabled ? normalColor : disabledColor;
    }
    ShowPressLook();
}

bool UIButton::acceptsInput() const
{
    // takesPointers plays no part here, so Click still works on a button that pointers pass by.
    return isEnabled_ && touchEnabled && isActiveAndEnabled();
}

Rect UIButton::touchRect() const
{
    Rect box;
    // Both sides must be positive, so a size of (100, 0) falls back to the target's rectangle. A
    // size of (40, 20) with offset (5, 0) spans x from -15 to 25.
    if (touchSize.x > 0 && touchSize.y > 0) {
        box = {-touchSize.x * 0.5f, -touchSize.y * 0.5f, touchSize.x, touchSize.y};
    } else if (target) {
        box = target->localRect();
    } else {
        return {};
    }
    box.x += touchOffset.x;
    box.y += touchOffset.y;
    return box;
}

Rect UIButton::TouchBox(const UIRoot& root) const
{
    const Rect picture = touchRect();
    const Rect grown = GrownBox(root);
    // GrownBox leaves a side that is large enough untouched, so exact comparison tells whether
    // anything grew and the neighbour check is needed.
    if (grown.width == picture.width && grown.height == picture.height) {
        return picture;
    }
    return root.KeepClearOfNeighbours(*this, picture, grown);
}

Rect UIButton::GrownBox(const UIRoot& root) const
{
    Rect box = touchRect();
    const float least = root.MinTouchSideUI();
    if (least <= 0 || box.width <= 0 || box.height <= 0) {
        return box;
    }
    // In the object's own units: a button scaled up needs fewer of them.
    const Vector3 own = transform().lossyScale();
    const Vector3 rootScale = root.transform().lossyScale();
    const float sx = rootScale.x != 0 ? std::fabs(own.x / rootScale.x) : 1;
    const float sy = rootScale.y != 0 ? std::fabs(own.y / rootScale.y) : 1;
    // With a least side of 80 and a button at twice the root's scale, 40 local units are enough: a
    // box from x = -15, 30 wide, becomes one from -20, 40 wide.
    const float width = sx > 0 ? least / sx : least;
    const float height = sy > 0 ? least / sy : least;
    if (box.width < width) {
        box.x -= (width - box.width) * 0.5f;
        box.width = width;
    }
    if (box.height < height) {
        box.y -= (height - box.height) * 0.5f;
        box.height = height;
    }
    return box;
}

bool UIButton::HitTest(const UIRoot& root, Vector2 screen) const
{
    const Rect box = TouchBox(root);
    if (box.width <= 0 || box.height <= 0) {
        return false;
    }
    const Vector2 world = root.ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    // The box is in local units, so the point is brought into the same space, which accounts for
    // the object's own position and scale.
    return box.Contains(transform().InverseTransformPoint(world));
}

int UIButton::depth() const
{
    return target ? target->depth : 0;
}

// --- Lifecycle -------------------------------------------------------------------------------------

void UIButton::Awake()
{
    if (!target) {
        target = GetComponent<UISprite>();
    }
    // SetIsEnabled(false) may have run before a target was known, so its tint is applied here.
    if (!isEnabled_ && target) {
        target->color = disabledColor;
    }
    ShowPressLook();
}

void UIButton::OnDisable()
{
    DropPress();
}

// --- Presses (from the root) -----------------------------------------------------------------------

void UIButton::BeginPress(Pointer pointer, int fingerId)
{
    pressedBy_ = pointer;
    fingerId_ = fingerId;
    inside_ = true;
    // The look first, then the callback: the game's own handler has the last word on the picture.
    ShowPressLook();
    Call(onPress);
}

void UIButton::MovePress(bool inside)
{
    if (inside != inside_) {
        inside_ = inside;
        ShowPressLook();
    }
}

void UIButton::EndPress(bool inside, bool canceled)
{
    // Decided before the state is cleared; both callbacks then already see the button as not
    // pressed.
    const bool click = inside && !canceled;
    pressedBy_ = Pointer::None;
    inside_ = false;
    ShowPressLook();
    Call(onRelease);
    if (click) {
        Call(onClick);
    }
}

void UIButton::Click()
{
    if (!acceptsInput() || isPressed()) {
        return; // a finger or the mouse holds it: that press decides
    }
    Call(onPress);
    Call(onRelease);
    Call(onClick);
}

void UIButton::DropPress()
{
    if (!isPressed()) {
        return;
    }
    pressedBy_ = Pointer::None;
    inside_ = false;
    ShowPressLook();
}

} // namespace engine
