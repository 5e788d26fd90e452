/*
 * Keeps the touch state of one button and reports each change to the pad in manager, which calls
 * back to choose the picture. The pad sets the key flag itself, so either source can hold the
 * button alone. The label is switched separately, by the message registered in the constructor.
 */
#include "game/battle_scene/TankControlButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/battle_scene/PlayerInputControl.h"

namespace game {

TankControlButton::TankControlButton() { On("ShowHotKeyLabel", &TankControlButton::ShowHotKeyLabel); }

void TankControlButton::Awake()
{
    // A finger or the mouse on the button holds it, unless the scene bound something else.
    if (auto* button = GetComponent<engine::UIButton>()) {
        if (!button->onPress) {
            button->onPress = [this] { OnButtonPressed(); };
        }
        if (!button->onRelease) {
            button->onRelease = [this] { OnButtonReleased(); };
        }
    }
}

void TankControlButton::OnButtonPressed()
{
    isPressedUI = true;
    if (manager) {
        manager->OnButtonUIChangeState(this, true);
    }
}

void TankControlButton::OnButtonReleased()
{
    // Cleared before the report: the pad looks for a direction still held during that call and
    // would otherwise find this button again.
    isPressedUI = false;
    if (manager) {
        manager->OnButtonUIChangeState(this, false);
    }
}

void TankControlButton::DisplayButtonPressed()
{
    if (image) {
        image->SetSpriteName(pressedImage);
    }
}

void TankControlButton::DisplayButtonReleased()
{
    if (image) {
        image->SetSpriteName(normalImage);
    }
}

void TankControlButton::ShowHotKeyLabel(bool hotKeyLabelState)
{
    if (keyLabel) {
        keyLabel->sceneObject().SetActive(hotKeyLabelState);
    }
}

} // namespace game
