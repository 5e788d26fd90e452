#include "game/battle_scene/ControlButton.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/progress/GameControl.h"

namespace game {

namespace {

constexpr engine::Color kPressedTint{0.4f, 0.4f, 0.4f, 1};
constexpr engine::Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.75f};
constexpr engine::Color kHidden{0, 0, 0, 0};

} // namespace

ControlButton::ControlButton() { On("ShowHotKeyLabel", &ControlButton::ShowHotKeyLabel); }

bool ControlButton::HotKeysShown()
{
    return GameControl::share().isShowHotKeyLabel() || !engine::Input::touchSupported();
}

engine::UIButton* ControlButton::box()
{
    if (!_box) {
        _box = GetComponent<engine::UIButton>();
    }
    return _box;
}

void ControlButton::Awake()
{
    // A touch or click on the button acts as its hot key does, unless the scene bound something else.
    if (engine::UIButton* button = box()) {
        if (!button->onPress) {
            button->onPress = [this] { OnButtonPressed(); };
        }
        if (!button->onRelease) {
            button->onRelease = [this] { OnButtonReleased(); };
        }
    }
    ConfigPressEnable(true);
}

void ControlButton::OnEnable() { ShowHotKeyLabel(HotKeysShown()); }

void ControlButton::ConfigPressEnable(bool state)
{
    canPress = state;
    if (!state) {
        keyHeld = false;
    }
    if (engine::UIButton* button = box()) {
        button->touchEnabled = state;
    }
    if (image) {
        image->color = state ? engine::Color::white() : kDisabledTint;
    }
    if (amountLabel) {
        amountLabel->color = state ? engine::Color::white() : kHidden;
    }
}

void ControlButton::ConfigAmount(int number)
{
    if (!amountLabel) {
        return;
    }
    amount = number;
    if (number <= 0) {
        amountLabel->SetText("");
        ConfigPressEnable(false);
    } else {
        amountLabel->SetText(std::to_string(number));
        ConfigPressEnable(true);
    }
}

void ControlButton::OnButtonPressed()
{
    pressedAtUs = engine::Time::unscaledTimeUs();
    pressedByPointer = _box && _box->isPressed();
    if (image) {
        image->color = kPressedTint;
    }
}

bool ControlButton::isHeldToRead() const
{
    return holdToRead && pressedByPointer && _box && _box->isPressed() &&
           engine::Time::unscaledTimeUs() - pressedAtUs >= kHoldToReadUs;
}

void ControlButton::OnButtonReleased()
{
    if (image) {
        image->color = engine::Color::white();
    }
    // Held to read the tip: the player wanted to know, not to use it.
    // (The toolkit has already let go of the press when it calls this.)
    const bool read =
        holdToRead && pressedByPointer && engine::Time::unscaledTimeUs() - pressedAtUs >= kHoldToReadUs;
    pressedByPointer = false;
    if (read) {
        return;
    }
    // The heads-up display answers the name of this button's object; the command runs on release.
    if (uiControl) {
        uiControl->sceneObject().SendMessage(sceneObject().name());
    }
}

void ControlButton::ShowHotKeyLabel(bool hotKeyLabelState)
{
    if (keyLabel) {
        keyLabel->sceneObject().SetActive(hotKeyLabelState);
    }
}

void ControlButton::Update()
{
    if (!canPress) {
        return;
    }
    // A key that went down while the button was greyed (Escape closing the pause menu) does not
    // press it when it comes up.
    if (engine::Input::GetKeyDown(key)) {
        keyHeld = true;
        OnButtonPressed();
    } else if (keyHeld && engine::Input::GetKeyUp(key)) {
        keyHeld = false;
        OnButtonReleased();
    }
}

} // namespace game
