#pragma once
// A command button of the battle's heads-up display: a hot key that acts exactly like a touch, an
// optional stock count, and an enabled or greyed look. On release it sends a message named like its own
// object to the heads-up display, which has one operation of each such name.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/KeyCode.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
} // namespace engine

namespace game {

class BattleUIControl;

class ControlButton : public engine::Component {
public:
    ControlButton();

    // Set up with the scene
    engine::UILabel* keyLabel = nullptr;
    engine::KeyCode key = engine::KeyCode::None;
    /// The stock count; absent on buttons without stock (escape, capture, helper control).
    engine::UILabel* amountLabel = nullptr;
    engine::UISprite* image = nullptr;
    BattleUIControl* uiControl = nullptr;

    /// A stock button: a touch or click held this long shows what the button does and uses nothing.
    bool holdToRead = false;
    static constexpr int64_t kHoldToReadUs = 500'000;

    // State
    bool canPress = false;
    /// The last stock count shown.
    int amount = 0;
    /// The toolkit button on this object (its touch box), found on first use. Its press and release are
    /// this button's when the scene binds nothing else.
    engine::UIButton* box();

    void ConfigPressEnable(bool state);
    /// Shows a stock count: 0 or less empties the label and disables the button. Ignored without a label.
    void ConfigAmount(int number);
    void OnButtonPressed();
    void OnButtonReleased();
    void ShowHotKeyLabel(bool hotKeyLabelState);

    /// Whether the battle's buttons show their keys: when the settings ask for it, and always where no
    /// touch screen is (a desktop player steers with the keyboard).
    static bool HotKeysShown();
    /// A touch or click on a hold-to-read button has been held long enough to read its tip.
    bool isHeldToRead() const;

    // Lifecycle
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::UIButton* _box = nullptr;
    /// The hot key went down while the button could be pressed: only its own press may end in a release.
    bool keyHeld = false;
    /// Real time the touch or click began, for the hold to read.
    int64_t pressedAtUs = 0;
    /// The press in progress is a touch or click (a hot key never holds to read).
    bool pressedByPointer = false;
};

} // namespace game
