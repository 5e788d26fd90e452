#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/Screen.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenGeometry.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocusGroup.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// --- Fitting ---------------------------------------------------------------------------------------

float UIRoot::scale() const
{
    const Vector2 screen = screenSize();
    const Vector2 design = ScreenGeometry::designSize();
    const float byWidth = screen.x / design.x;
    const float byHeight = screen.y / design.y;
    if (fitWidth && fitHeight) {
        return std::min(byWidth, byHeight);
    }
    if (fitWidth) {
        return byWidth;
    }
    if (fitHeight) {
        return byHeight;
    }
    return 1;
}

float UIRoot::MinTouchSideUI() const
{
    if (!Input::touchSupported() || minTouchSize <= 0) {
        return 0;
    }
    // Surface pixels per window unit: 1 on most screens, 2 or 3 on a high-density one.
    float density = 1;
    const Vector2 window = Screen::windowSize();
    if (!UIScreen::simulating() && window.x > 0 && Screen::width() > 0) {
        density = static_cast<float>(Screen::width()) / window.x;
    }
    return minTouchSize * density / scale();
}

Vector2 UIRoot::screenSize() const
{
    return UIScreen::size();
}

Vector2 UIRoot::size() const
{
    return screenSize() / scale();
}

// --- Conversions -----------------------------------------------------------------------------------

Vector2 UIRoot::ScreenToUI(Vector2 screen) const
{
    return (screen - screenSize() * 0.5f) / scale();
}

Vector2 UIRoot::UIToScreen(Vector2 ui) const
{
    return screenSize() * 0.5f + ui * scale();
}

Vector3 UIRoot::WorldToScreenPoint(Vector3 world) const
{
    // The root's local space is the UI pixel space, so undoing its transform is enough before
    // scaling to the screen. The z passes through untouched, here and in ScreenToWorldPoint.
    const Vector2 screen = UIToScreen(transform().InverseTransformPoint(world.xy()));
    return {screen.x, screen.y, world.z};
}

Vector3 UIRoot::ScreenToWorldPoint(Vector3 screen) const
{
    const Vector2 world = transform().TransformPoint(ScreenToUI(screen.xy()));
    return {world.x, world.y, screen.z};
}

Rect UIRoot::ScreenRectToUI(Rect screen) const
{
    // The corner is shifted and scaled, the size scaled alone: at scale 2, {0, 0, 1920, 1080} on a
    // screen of that size becomes {-480, -270, 960, 540}.
    const Vector2 corner = ScreenToUI({screen.x, screen.y});
    const float s = scale();
    return {corner.x, corner.y, screen.width / s, screen.height / s};
}

UIRoot* UIRoot::Of(const SceneObject& object)
{
    return object.GetComponentInParent<UIRoot>();
}

// --- Lifecycle -------------------------------------------------------------------------------------

void UIRoot::OnEnable()
{
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Warning("UIRoot: no running engine, the UI will neither draw nor take input");
        return;
    }
    // Remembered so that OnDisable leaves the same engine it joined, whichever is current by then.
    // It stays null when there was none, and OnDisable then does nothing.
    registeredWith_ = engine;
    engine->AddSystem(this);
}

void UIRoot::OnDisable()
{
    if (registeredWith_) {
        registeredWith_->RemoveSystem(this);
        registeredWith_ = nullptr;
    }
}

// --- Engine system ---------------------------------------------------------------------------------

void UIRoot::AfterInput()
{
    // The scene re-fits to a new screen shape before this frame's touches meet its buttons.
    if (registeredWith_) {
        registeredWith_->ReportScreenSize(UIScreen::size(), UIScreen::safeArea());
    }
    Collect();
    ApplyAnchors();
    DispatchTouches();
    DispatchMouse();
    DispatchKeys();
}

void UIRoot::Draw()
{
    // Collect again: menus shown or hidden during the frame must appear or vanish in this picture.
    Collect();
    ApplyAnchors();
    if (!Graphics::available()) {
        return;
    }
    std::sort(widgets_.begin(), widgets_.end(), [](const DrawEntry& a, const DrawEntry& b) {
        return a.widget->depth != b.widget->depth ? a.widget->depth < b.widget->depth : a.order < b.order;
    });
    for (const DrawEntry& entry : widgets_) {
        entry.widget->DrawWidget(*this);
    }
    DrawFocus();
}

// --- Collection ------------------------------------------------------------------------------------

void UIRoot::Collect()
{
    widgets_.clear();
    buttons_.clear();
    anchors_.clear();
    groups_.clear();
    CollectFrom(sceneObject());
    // A focus group holds at most every button: a menu shown in play with more buttons than any before
    // (a battle's result) finds its room made.
    groupEntries_.reserve(buttons_.capacity());
    groupButtons_.reserve(buttons_.capacity());
    modal_ = nullptr;
    for (UIFocusGroup* group : groups_) {
        if (group->modal) {
            modal_ = group; // the last in hierarchy order: drawn last, on top
        }
    }
    // Topmost first: higher depth, then later in hierarchy order (drawn later, so above).
    std::sort(buttons_.begin(), buttons_.end(), [](const ButtonEntry& a, const ButtonEntry& b) {
        const int da = a.button->depth();
        const int db = b.button->depth();
        return da != db ? da > db : a.order > b.order;
    });
}

void UIRoot::CollectFrom(SceneObject& object)
{
    if (!object.activeInHierarchy() || object.isDestroying()) {
        return;
    }
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (!c->enabled()) {
            continue;
        }
        if (auto* widget = dynamic_cast<UIWidget*>(c)) {
            widgets_.push_back({widget, static_cast<int>(widgets_.size())});
        } else if (auto* button = dynamic_cast<UIButton*>(c)) {
            buttons_.push_back({button, static_cast<int>(buttons_.size())});
        } else if (auto* anchor = dynamic_cast<UIAnchor*>(c)) {
            anchors_.push_back(anchor);
        } else if (auto* group = dynamic_cast<UIFocusGroup*>(c)) {
            groups_.push_back(group);
        }
    }
    for (SceneObject* child : object.children()) {
        // A nested root draws and dispatches its own tree.
        if (child->GetComponent<UIRoot>() == nullptr) {
            CollectFrom(*child);
        }
    }
}

void UIRoot::ApplyAnchors()
{
    // Hierarchy order: a parent is placed before the anchors below it measure from it.
    for (UIAnchor* anchor : anchors_) {
        anchor->ApplyWith(*this);
    }
}

// --- Input -----------------------------------------------------------------------------------------

bool UIRoot::Reachable(const UIButton& button) const
{
    if (!button.acceptsInput() || !button.takesPointers) {
        return false;
    }
    if (!modal_) {
        return true;
    }
    for (const SceneObject* at = &button.sceneObject(); at; at = at->parent()) {
        if (at == &modal_->sceneObject()) {
            return true;
        }
    }
    return false;
}

namespace {
/// A rectangle of a transform's local space in world space (UI transforms scale and move, never turn).
Rect ToWorld(const Transform& transform, Rect local)
{
    const Vector2 a = transform.TransformPoint(Vector2{local.x, local.y});
    const Vector2 b = transform.TransformPoint(Vector2{local.x + local.width, local.y + local.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool Overlaps(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

Rect UIRoot::KeepClearOfNeighbours(const UIButton& button, Rect picture, Rect box) const
{
    const Rect own = ToWorld(button.transform(), picture);
    const Rect grown = ToWorld(button.transform(), box);
    float left = grown.x;
    float right = grown.x + grown.width;
    float bottom = grown.y;
    float top = grown.y + grown.height;
    for (const ButtonEntry& entry : buttons_) {
        const UIButton& other = *entry.button;
        if (&other == &button || !Reachable(other)) {
            continue;
        }
        const Rect theirs = ToWorld(other.transform(), other.touchRect());
        if (theirs.width <= 0 || theirs.height <= 0 || Overlaps(own, theirs) ||
            !Overlaps(grown, ToWorld(other.transform(), other.GrownBox(*this)))) {
            continue; // pictures that overlap are the menu's own choice: the one on top takes the touch
        }
        // Both buttons cut along the axis of the wider gap between their pictures, at its middle, so
        // they cut at the same line whichever asks.
        const float gapX = std::max(theirs.x - (own.x + own.width), own.x - (theirs.x + theirs.width));
        const float gapY = std::max(theirs.y - (own.y + own.height), own.y - (theirs.y + theirs.height));
        if (gapY >= gapX) {
            if (theirs.y >= own.y + own.height) {
                top = std::min(top, (own.y + own.height + theirs.y) * 0.5f);
            } else {
                bottom = std::max(bottom, (theirs.y + theirs.height + own.y) * 0.5f);
            }
        } else if (theirs.x >= own.x + own.width) {
            right = std::min(right, (own.x + own.width + theirs.x) * 0.5f);
        } else {
            left = std::max(left, (theirs.x + theirs.width + own.x) * 0.5f);
        }
    }
    const Vector2 a = button.transform().InverseTransformPoint(Vector2{left, bottom});
    const Vector2 b = button.transform().InverseTransformPoint(Vector2{right, top});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

UIButton* UIRoot::TopmostButtonAt(Vector2 screen) const
{
    for (const ButtonEntry& entry : buttons_) {
        if (Reachable(*entry.button) && entry.button->HitTest(*this, screen)) {
            return entry.button;
        }
    }
    return nullptr;
}

UIButton* UIRoot::ButtonPressedBy(int fingerId) const
{
    for (const ButtonEntry& entry : buttons_) {
        if (entry.button->IsPressedByFinger(fingerId)) {
            return entry.button;
        }
    }
    return nullptr;
}

UIButton* UIRoot::ButtonPressedByMouse() const
{
    for (const ButtonEntry& entry : buttons_) {
        if (entry.button->isPressedByMouse()) {
            return entry.button;
        }
    }
    return nullptr;
}

void UIRoot::DispatchTouches()
{
    const auto touches = Input::touches();
    // A finger that vanished without ending (focus lost, the list reset) still lets its button go,
    // so a held direction never sticks.
    for (const ButtonEntry& entry : buttons_) {
        UIButton* button = entry.button;
        // Covers mouse presses too, so DispatchMouse no longer finds such a button held.
        if (button->isPressed() && !button->acceptsInput()) {
            button->DropPress(); // its touch box was switched off mid-press
            continue;
        }
        if (button->pressedBy_ != UIButton::Pointer::Finger) {
            continue;
        }
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [&](const Touch& t) { return t.fingerId == button->fingerId_; });
        if (!present) {
            // Ends as canceled: onRelease runs, onClick does not.
            button->EndPress(false, true);
        }
    }
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            // Something that ran earlier, such as another root, may already have taken this touch.
            if (Input::IsTouchClaimed(touch.fingerId)) {
                continue;
            }
            UIButton* button = TopmostButtonAt(touch.position);
            if (!button) {
                continue;
            }
            // A button already held by another finger still covers what lies below it.
            Input::ClaimTouch(touch.fingerId);
            // The second finger does not become the holder, so lifting it leaves the first
            // finger's press alone.
            if (!button->isPressed()) {
                button->BeginPress(UIButton::Pointer::Finger, touch.fingerId);
            }
            continue;
        }
        UIButton* button = ButtonPressedBy(touch.fingerId);
        if (!button) {
            continue;
        }
        Input::ClaimTouch(touch.fingerId);
        if (touch.phase == TouchPhase::Canceled) {
            button->EndPress(false, true);
        } else {
            // An earlier callback in this same pass may have cleared touchEnabled, which does not
            // drop the press by itself. The release then counts as outside and gives no click.
            const bool inside = button->acceptsInput() && button->HitTest(*this, touch.position);
            if (touch.phase == TouchPhase::Ended) {
                button->EndPress(inside, false);
            } else {
                button->MovePress(inside);
            }
        }
    }
}

void UIRoot::DispatchMouse()
{
    // While touches drive the mouse, the touch itself is the event: taking the mouse too would press
    // the button twice. The world may read that same press as the mouse (the land map does), so a
    // taken first touch takes the mouse with it.
    if (Input::simulateMouseWithTouches() && Input::touchCount() > 0) {
        if (Input::IsTouchClaimed(Input::GetTouch(0).fingerId)) {
            Input::ClaimMouse();
        }
        return;
    }
    const Vector2 mouse = Input::mousePosition();
    // A held press is followed before new ones are looked for, so dragging onto another button
    // does not press that one.
    if (UIButton* held = ButtonPressedByMouse()) {
        Input::ClaimMouse();
        const bool inside = held->HitTest(*this, mouse);
        // The second test also ends a press whose up event was not seen.
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
            held->EndPress(inside, false);
        } else {
            held->MovePress(inside);
        }
        return;
    }
    // A press starts on the frame the button goes down, so dragging in with it already held
    // presses nothing.
    if (!Input::GetMouseButtonDown(0) || Input::IsMouseClaimed()) {
        return;
    }
    if (UIButton* button = TopmostButtonAt(mouse)) {
        Input::ClaimMouse();
        if (!button->isPressed()) {
            // The 0 is unused for a mouse press: IsPressedByFinger checks the pointer kind first,
            // so a finger with id 0 does not match.
            button->BeginPress(UIButton::Pointer::Mouse, 0);
        }
    }
}

// --- Keyboard and game pad ------------------------------------------------------------------------

UIFocusGroup* UIRoot::ActiveGroup()
{
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
        groupEntries_.clear();
        const SceneObject& top = (*group)->sceneObject();
        for (const ButtonEntry& entry : buttons_) {
            if (!entry.button->acceptsInput()) {
                continue;
            }
            for (const SceneObject* at = &entry.button->sceneObject(); at; at = at->parent()) {
                if (at == &top) {
                    groupEntries_.push_back(entry);
                    break;
                }
            }
        }
        // The buttons list is topmost first; the group's goes in hierarchy order (Tab's order).
        std::sort(groupEntries_.begin(), groupEntries_.end(),
                  [](const ButtonEntry& a, const ButtonEntry& b) { return a.order < b.order; });
        groupButtons_.clear();
        for (const ButtonEntry& entry : groupEntries_) {
            groupButtons_.push_back(entry.button);
        }
        if (!groupButtons_.empty() || (*group)->HasBack()) {
            return *group;
        }
    }
    groupButtons_.clear();
    return nullptr;
}

void UIRoot::DispatchKeys()
{
    if (UIFocusGroup* group = ActiveGroup()) {
        group->TakeKeys(groupButtons_);
    }
}

void UIRoot::DrawFocus()
{
    UIFocusGroup* group = ActiveGroup();
    if (!group || !group->takesKeys || !group->focusShown()) {
        return;
    }
    UIButton* button = group->Current(groupButtons_);
    if (!button) {
        return;
    }
    // A gold ring just outside the button's box, a few pixels thick at any scale: seen in any language
    // and on any picture.
    const Rect box = button->touchRect();
    const Vector2 lowWorld = button->transform().TransformPoint({box.x, box.y});
    const Vector2 highWorld = button->transform().TransformPoint({box.x + box.width, box.y + box.height});
    const Vector3 low = WorldToScreenPoint({lowWorld.x, lowWorld.y, 0});
    const Vector3 high = WorldToScreenPoint({highWorld.x, highWorld.y, 0});
    const float s = scale();
    const float gap = std::max(2.0f, kFocusRingGap * s);
    const float thick = std::max(2.0f, kFocusRingWidth * s);
    const Rect outer{std::min(low.x, high.x) - gap - thick, std::min(low.y, high.y) - gap - thick,
                     std::fabs(high.x - low.x) + 2 * (gap + thick), std::fabs(high.y - low.y) + 2 * (gap + thick)};
    constexpr Color kRing{1, 0.84f, 0.25f, 1};
    Graphics::DrawRect({outer.x, outer.y, outer.width, thick}, kRing);
    Graphics::DrawRect({outer.x, outer.y + outer.height - thick, outer.width, thick}, kRing);
    Graphics::DrawRect({outer.x, outer.y + thick, thick, outer.height - 2 * thick}, kRing);
    Graphics::DrawRect({outer.x + outer.width - thick, outer.y + thick, thick, outer.height - 2 * thick}, kRing);
}

} // namespace engine
