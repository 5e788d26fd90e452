#pragma once
// What the battle asks of the heads-up display: its counters and the helper tank's button. The display
// of the battle scene implements it and fills the label fields when it is built; the battle holds it as
// `uiControl`. Every label may be null (nothing is shown then).
#include <array>

namespace game {

class TankLabel;

class BattleHeadsUp {
public:
    virtual ~BattleHeadsUp() = default;

    // Counters the battle writes with ConfigAmount (a number of 0 or less hides a label)
    /// The main player's lives in reserve.
    TankLabel* mainTankLabel = nullptr;
    /// The second player's or the helper tank's lives in reserve.
    TankLabel* helperTankLabel = nullptr;
    /// Enemies of each type (index = type - 1) still to enter the battle.
    std::array<TankLabel*, 6> enemyTankLabel{};

    // The helper tank's button (single-player mode)
    /// Shows the button that holds or releases the helper tank: the helper has just entered the field.
    virtual void EnableHelpControlButton() = 0;
    /// Hides that button: the helper has no lives left.
    virtual void DisableHelpControlButton() = 0;
    /// The helper's state as the button shows it: true = it may move, false = held in place.
    virtual void HelpCanMove(bool state) = 0;
    /// Hides the help button of the stock (a help item gave the helper three lives).
    virtual void DisableHelpButton() = 0;

    // Pause
    /// The battle passes the pause state on; the display greys its buttons while paused.
    virtual void GamePause(bool pauseState) = 0;
};

} // namespace game
