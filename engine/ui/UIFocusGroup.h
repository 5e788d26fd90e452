#pragma once
// A menu's buttons as the keyboard and a game pad reach them: one of them has the focus, drawn with a
// ring; arrows (the pad's d-pad and stick) move it, Return and Space (the pad's A) press it, Escape and
// Backspace (the pad's B) go back.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UIButton.h"

namespace engine {

class UIRoot;

/// Every button under the group's object that takes input belongs to it; buttons added later, by any
/// menu, join without further code. Of the groups active under a root, the last in hierarchy order
/// (drawn last, so on top) that has a button or a way back takes the keys; the world below the UI still
/// reads the same keys (a battle's pads stay the game's, for there no group is open).
class UIFocusGroup : public Component {
public:
    // Set up with the scene
    /// Clicked by the back keys; it must take input then. Without one, onBack runs; with neither, the
    /// back keys are left to the game.
    UIButton* backButton = nullptr;
    std::function<void()> onBack;
    /// Focused when the group shows (null: its first button in hierarchy order).
    UIButton* firstFocus = nullptr;
    /// A modal menu: while it is active, touches and the mouse reach only the buttons under it (its shade
    /// covers what lies below, say a battle's pads); the last active modal group in hierarchy order rules.
    bool modal = false;
    /// Off: the group, on top, swallows the keys and shows no focus — a menu still revealing its
    /// buttons, so that a key meant for the screen before it presses nothing.
    bool takesKeys = true;

    // Focus
    UIButton* focused() const { return focus_.Get(); }
    void Focus(UIButton* button) { focus_ = button; }
    /// The ring shows on a device without a touch screen, and anywhere once a key has moved or pressed.
    bool focusShown() const;

    // Lifecycle
    /// Showing again starts from the first focus.
    void OnEnable() override;

private:
    friend class UIRoot;
    /// The frame's keys, given the group's buttons that take input (hierarchy order).
    void TakeKeys(const std::vector<UIButton*>& buttons);
    bool HasBack() const;
    /// The focused button when it is among `buttons`; otherwise the first focus (or the first button).
    UIButton* Current(const std::vector<UIButton*>& buttons);
    static UIButton* Nearest(const std::vector<UIButton*>& buttons, const UIButton& from, Vector2 direction);

    ComponentHandle<UIButton> focus_;
    bool keyUsed_ = false;
};

} // namespace engine
