#pragma once
// The battle's heads-up display: the command buttons around the board (escape, capture, the five stock
// power-ups, the helper tank from stock and the helper's hold/move switch) and the tank counters. It
// decides when each button may be pressed, spends stock when one is used and hands the use to the
// battle.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/battle/BattleHeadsUp.h"

namespace game {

class BattleControl;
class CaptureBattle;
class ControlButton;
class GameControl;
class GameSceneControl;
class GameStatus;
class HelperControlButton;

class BattleUIControl : public engine::Component, public BattleHeadsUp {
public:
    BattleUIControl();

    // Set up with the scene (the counters are BattleHeadsUp's)
    GameSceneControl* sceneControl = nullptr;
    CaptureBattle* capture = nullptr;
    BattleControl* battle = nullptr;
    ControlButton* escButton = nullptr;
    ControlButton* levelupButton = nullptr;
    ControlButton* shieldButton = nullptr;
    ControlButton* repairButton = nullptr;
    ControlButton* radiationButton = nullptr;
    ControlButton* timeStopButton = nullptr;
    ControlButton* helperButton = nullptr;
    ControlButton* captureButton = nullptr;
    // Named with its namespace: the class has an operation of the same name.
    game::HelperControlButton* helperControlButton = nullptr;

    // State
    GameStatus* status = nullptr;
    GameControl* control = nullptr;
    bool isGamePause = false;
    bool isGameStarted = false;

    // Button operations, by the names of the buttons' objects
    void EscButton();
    void LevelupButton();
    void ShieldButton();
    void RepairButton();
    void RadiationButton();
    void TimeStopButton();
    void HelperButton();
    void CaptureButton();
    void HelperControlButton();

    // Called by the scene controller
    void GameStart();
    void GamePause(bool pauseState) override;
    void AllButtonState(bool buttonState);
    void UpdateButtonState();

    // Called by the battle
    void EnableHelpControlButton() override;
    void DisableHelpControlButton() override;
    void DisableHelpButton() override;
    void HelpCanMove(bool state) override;

    /// A capture is under way (between the button's release and the capture menu).
    bool isCapturing() const { return capturing.IsRunning(); }

    // Lifecycle
    void Awake() override;
    void Start() override;

private:
    /// Spends one stock power-up when there is one: the battle says how many it used, at most the stock.
    void UseStock(int item, int& stock, ControlButton* button);
    bool isTwoPlayMode() const;
    engine::Sequence CaptureSequence();
    static void SetShown(ControlButton* button, bool shown);

    engine::SequenceHandle capturing;
};

} // namespace game
