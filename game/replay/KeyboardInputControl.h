#pragma once
// The main tank driven from the keyboard: arrows or W A S D to move, Space to fire. The battle recorded for
// a replay is played with it, and the same driver plays it back from the recorded keys.
#include "game/battle/TankInputControl.h"

namespace game {

class BattleRunner;

class KeyboardInputControl : public TankInputControl {
public:
    void Update() override;

    /// Puts a keyboard driver on the main tank of a started battle; false when the battle has none.
    static bool DriveMainTank(const BattleRunner& runner);
};

} // namespace game
