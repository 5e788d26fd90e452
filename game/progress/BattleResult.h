#pragma once
// How a battle ended, as the campaign records it: won or lost, the stars it earned, the coins picked up
// and the lives the tanks carry into the next battle.
namespace game {

struct BattleResult {
    bool victory = false;
    /// The battle's score; a won area records it as 0 to 3 stars.
    int score = 0;
    int earnedCoins = 0;
    int playerLives = 0;
    int helperLives = 0;
};

} // namespace game
