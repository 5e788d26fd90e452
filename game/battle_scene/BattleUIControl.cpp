/*
 * Routes the battle's button presses and keeps each button's pressable state and count in step
 * with the stock. A released ControlButton sends its object's name, which the constructor binds to
 * a handler here; the power-up handlers go through UseStock, which passes the item to the battle
 * and subtracts what was used. Awake fetches the shared stores, Start greys the buttons and
 * GameStart opens them. GamePause greys and restores them and sets the flag that UseStock and the
 * helper switch check.
 */
#include "game/battle_scene/BattleUIControl.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/battle/BattleControl.h"
#include "game/battle_scene/CaptureBattle.h"
#include "game/battle_scene/ControlButton.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battle_scene/HelperControlButton.h"
#include "game/battlefield/TankLabel.h"
#include "game/core/MapCore.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

BattleUIControl::BattleUIControl()
{
    // These strings must equal the names of the buttons' scene objects, since
    // ControlButton::OnButtonReleased sends that name as the message; a renamed object would no
    // longer reach its handler.
    On("EscButton", &BattleUIControl::EscButton);
    On("LevelupButton", &BattleUIControl::LevelupButton);
    On("ShieldButton", &BattleUIControl::ShieldButton);
    On("RepairButton", &BattleUIControl::RepairButton);
    On("RadiationButton", &BattleUIControl::RadiationButton);
    On("TimeStopButton", &BattleUIControl::TimeStopButton);
    On("HelperButton", &BattleUIControl::HelperButton);
    On("CaptureButton", &BattleUIControl::CaptureButton);
    On("HelperControlButton", &BattleUIControl::HelperControlButton);
}

void BattleUIControl::Awake()
{
    // The battle may report its helper before the first frame: the stores are at hand from the start.
    status = &GameStatus::share();
    control = &GameControl::share();
    for (TankLabel* label : {mainTankLabel, helperTankLabel}) {
        if (label) {
            label->ConfigAmount(0);
        }
    }
    for (TankLabel* label : enemyTankLabel) {
        if (label) {
            label->ConfigAmount(0);
        }
    }
    SetShown(captureButton, true);
}

void BattleUIControl::Start()
{
    // Nothing can be pressed during the count-down.
    AllButtonState(false);
}

bool BattleUIControl::isTwoPlayMode() const { return control && control->IsTwoPlayMode(); }

void BattleUIControl::SetShown(ControlButton* button, bool shown)
{
    if (button) {
        button->sceneObject().SetActive(shown);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Button operations

void BattleUIControl::EscButton()
{
    if (sceneControl) {
        sceneControl->LoadOptionMenu();
    }
}

void BattleUIControl::LevelupButton()
{
    if (status) {
        UseStock(MapCore::ITEM_LEVELUP, status->levelup, levelupButton);
    }
}

void BattleUIControl::ShieldButton()
{
    if (status) {
        UseStock(MapCore::ITEM_SHIELD, status->shield, shieldButton);
    }
}

void BattleUIControl::RepairButton()
{
    if (status) {
        UseStock(MapCore::ITEM_REPAIR, status->repair, repairButton);
    }
}

void BattleUIControl::RadiationButton()
{
    if (status) {
        UseStock(MapCore::ITEM_RADIATION, status->radiation, radiationButton);
    }
}

void BattleUIControl::TimeStopButton()
{
    if (status) {
        UseStock(MapCore::ITEM_TIMESTOP, status->timeStop, timeStopButton);
    }
}

void BattleUIControl::HelperButton()
{
    if (status) {
        UseStock(MapCore::ITEM_HELP, status->helper, helperButton);
    }
}

// The stock parameter refers to the field in GameStatus, so the subtraction lowers the stored
// count itself. If the battle reports 2 used with 1 left, min(2, 1) takes 1 and the count stops at
// 0 instead of going negative.
void BattleUIControl::UseStock(int item, int& stock, ControlButton* button)
{
    // Checked and spent in one step: a second press handled in the same frame finds the stock spent.
    if (isGamePause || !battle || stock <= 0) {
        return;
    }
    // Level-up and shield may serve both players of two from one unit.
    stock -= std::min(battle->UseItem(item, nullptr), stock);
    if (button) {
        button->ConfigAmount(stock);
    }
}

void BattleUIControl::CaptureButton()
{
    if (isCapturing()) {
        return;
    }
    // isCapturing reads this handle, so it has to be kept for the check above to refuse a second
    // press during the capture.
    capturing = StartSequence(CaptureSequence());
}

// The menu loads only after the awaited capture has finished, so it cannot cover the board while
// the frame is being read. With no capture component the menu still opens, without a new picture.
engine::Sequence BattleUIControl::CaptureSequence()
{
    if (capture) {
        co_await capture->TakeImageScquence();
    }
    if (sceneControl) {
        sceneControl->LoadCaptureMenu();
    }
}

void BattleUIControl::HelperControlButton()
{
    // The switch can show before play begins (the helper enters at once); it waits for the start.
    if (!isGamePause && isGameStarted && battle) {
        battle->HelperSwitchState();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Start, pause and resume

void BattleUIControl::GameStart()
{
    isGameStarted = true;
    // Stock buttons become pressable through ConfigAmount, and only with a count above zero;
    // escape and capture carry no stock, so they are enabled by hand.
    UpdateButtonState();
    for (ControlButton* button : {escButton, captureButton}) {
        if (button) {
            button->ConfigPressEnable(true);
        }
    }
}

// The flag counts besides the greyed buttons: UseStock and HelperControlButton refuse while it is
// set, whatever the button's own state. On resume the stock buttons reopen through
// UpdateButtonState, so one with a count of 0 stays greyed.
void BattleUIControl::GamePause(bool pauseState)
{
    isGamePause = pauseState;
    if (pauseState) {
        AllButtonState(false);
        return;
    }
    for (ControlButton* button : {escButton, captureButton}) {
        if (button) {
            button->ConfigPressEnable(true);
        }
    }
    if (!isTwoPlayMode() && helperControlButton) {
        helperControlButton->ConfigPressEnable(true);
    }
    UpdateButtonState();
}

void BattleUIControl::AllButtonState(bool buttonState)
{
    for (ControlButton* button :
         {escButton, levelupButton, shieldButton, repairButton, radiationButton, timeStopButton, captureButton}) {
        if (button) {
            button->ConfigPressEnable(buttonState);
        }
    }
    // With two players the helper button and its switch are left as they are, here as in GamePause
    // and UpdateButtonState.
    if (!isTwoPlayMode()) {
        if (helperButton) {
            helperButton->ConfigPressEnable(buttonState);
        }
        if (helperControlButton) {
            helperControlButton->ConfigPressEnable(buttonState);
        }
    }
}

void BattleUIControl::UpdateButtonState()
{
    if (!status) {
        return;
    }
    const std::pair<ControlButton*, int> stocks[] = {{levelupButton, status->levelup},
                                                     {shieldButton, status->shield},
                                                     {repairButton, status->repair},
                                                     {radiationButton, status->radiation},
                                                     {timeStopButton, status->timeStop}};
    for (const auto& [button, stock] : stocks) {
        if (button) {
            button->ConfigAmount(stock);
        }
    }
    if (!isTwoPlayMode() && helperButton) {
        helperButton->ConfigAmount(status->helper);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The helper tank

void BattleUIControl::EnableHelpControlButton()
{
    SetShown(helperButton, false);
    if (helperControlButton) {
        helperControlButton->UseOnImage();
        SetShown(helperControlButton, true);
    }
}

void BattleUIControl::DisableHelpControlButton()
{
    if (helperButton) {
        if (status) {
            helperButton->ConfigAmount(status->helper);
        }
        SetShown(helperButton, true);
        // ConfigAmount above makes the button pressable when the stock is positive, so before the
        // start it has to be greyed again afterwards; in the other order it could be pressed
        // during the count-down.
        if (!isGameStarted) {
            helperButton->ConfigPressEnable(false);
        }
    }
    SetShown(helperControlButton, false);
}

void BattleUIControl::DisableHelpButton() { SetShown(helperButton, false); }

// Changes only the switch's picture; the press itself goes to the battle through
// HelperSwitchState.
void BattleUIControl::HelpCanMove(bool state)
{
    if (!helperControlButton) {
        return;
    }
    if (state) {
        helperControlButton->UseOnImage();
    } else {
        helperControlButton->UseOffImage();
    }
}

} // namespace game
