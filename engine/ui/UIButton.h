#pragma once
// A button: a touch box that takes touches and mouse presses, press / release / click callbacks, and the
// normal, pressed and disabled looks of the sprite widget it shows.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class UIRoot;
class UISprite;

/// Events come from the button's root, once per frame after the input step:
///   onPress   a touch or the primary mouse button goes down inside the touch box;
///   onRelease that touch ends or the button comes up, wherever it is by then;
///   onClick   after onRelease, when it ended inside the box (moving out cancels the click, moving
///             back in restores it).
/// A taken touch (or mouse press) is claimed every frame it lasts, so the world below leaves it alone.
/// Where buttons overlap, the one whose picture is drawn on top takes the touch.
/// A disabled button, a switched-off touch box or an inactive object lets touches through; switching
/// any of them off during a press drops the press without onRelease or onClick (a command must not run
/// because a menu greyed its button out).
class UIButton : public Component {
public:
    // Callbacks
    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void()> onClick;

    // Picture: the sprite widget whose look the button sets; its own object's when left null at Awake.
    UISprite* target = nullptr;

    // Touch box, in the object's local UI pixels. A zero size takes the target's rectangle.
    Vector2 touchSize{0, 0};
    Vector2 touchOffset{0, 0};
    /// Off: touches pass through as if the button were not there; looks are left alone.
    bool touchEnabled = true;
    /// Off: only the keyboard and a game pad reach the button (through its menu's focus); touches and
    /// the mouse go past it to what lies below (a map in the world that picks by itself).
    bool takesPointers = true;

    // Looks. Sprites from the target's atlas, or given directly; null pressed sprite: keep the normal one.
    void SetNormalSprite(const Sprite* sprite);
    void SetPressedSprite(const Sprite* sprite);
    void SetNormalSpriteName(std::string_view name);
    void SetPressedSpriteName(std::string_view name);
    const Sprite* normalSprite() const { return normalSprite_; }
    Color normalColor = Color::white();
    /// When set, the target takes this tint while pressed.
    std::optional<Color> pressedColor;
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};

    // State
    bool isEnabled() const { return isEnabled_; }
    /// Disabled: takes no input and shows the disabled tint at once; enabled again: the normal look.
    void SetIsEnabled(bool enabled);
    bool isPressed() const { return pressedBy_ != Pointer::None; }
    /// Pressed and the pointer is inside the box (releasing now would click).
    bool isPressedInside() const { return isPressed() && inside_; }

    /// A click from the keyboard or a game pad: press, release and click at once, as a quick tap gives
    /// them. Nothing when the button takes no input.
    void Click();

    /// Whether the button takes input now: active, enabled, isEnabled and touchEnabled.
    bool acceptsInput() const;
    /// The touch box contains this screen point.
    bool HitTest(const UIRoot& root, Vector2 screen) const;
    /// The box in the object's local UI pixels, as set up.
    Rect touchRect() const;
    /// The box that takes touches under `root`: touchRect, grown about its centre to the root's least
    /// touch size on a touch screen.
    /// On a touch screen the growth stops half way to a neighbour's picture (see
    /// UIRoot::KeepClearOfNeighbours).
    Rect TouchBox(const UIRoot& root) const;
    /// touchRect grown about its centre to the root's least touch size, neighbours not considered.
    Rect GrownBox(const UIRoot& root) const;
    /// The target's depth (0 without one): the root orders overlapping buttons by it.
    int depth() const;

    // Lifecycle
    void Awake() override;
    void OnDisable() override;

private:
    friend class UIRoot;
    enum class Pointer { None, Finger, Mouse };

    // Called by the root.
    void BeginPress(Pointer pointer, int fingerId);
    void MovePress(bool inside);
    void EndPress(bool inside, bool canceled);
    void DropPress();
    bool IsPressedByFinger(int fingerId) const { return pressedBy_ == Pointer::Finger && fingerId_ == fingerId; }
    bool isPressedByMouse() const { return pressedBy_ == Pointer::Mouse; }

    void ShowPressLook();

    const Sprite* normalSprite_ = nullptr;
    const Sprite* pressedSprite_ = nullptr;
    bool isEnabled_ = true;
    Pointer pressedBy_ = Pointer::None;
    int fingerId_ = 0;
    bool inside_ = false;
};

} // namespace engine
