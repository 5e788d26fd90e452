/*
 * Turns the campaign position and the stored progress into a BattleSetup, and a battle's outcome
 * back into stored progress. A set-up goes from one of the makers to Begin, which writes it into
 * the shared GameStatus and GameControl and keeps a copy in _current. ResultOfBattle reads the
 * outcome and Record stores it; NextBattle comes after Record, which sets the lives it carries. A
 * battle on a built board ends in EndBuiltBattle instead, which puts back what Begin set aside.
 */
#include "game/progress/CampaignProgress.h"

#include <algorithm>
#include <utility>

#include "game/core/BattleRandom.h"
#include "game/core/Campaign.h"
#include "game/progress/BestScore.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

BattleSetup CampaignProgress::NewBattle(int land, int area, bool twoPlayers)
{
    const GameStatus& status = GameStatus::share();
    BattleSetup setup;
    setup.land = land;
    setup.area = area;
    setup.difficulty = GameControl::share().difficulty();
    setup.twoPlayers = twoPlayers;
    setup.lives = status.maxLife;
    setup.helperLives = setup.twoPlayers ? status.maxLife : 0;
    return setup;
}

BattleSetup CampaignProgress::Carried(int land, int area, int level)
{
    const GameStatus& status = GameStatus::share();
    BattleSetup setup;
    setup.land = land;
    setup.area = area;
    setup.level = level;
    setup.difficulty = GameControl::share().difficulty();
    setup.twoPlayers = GameControl::share().IsTwoPlayMode();
    setup.lives = status.playerLife;
    setup.helperLives = status.helperLife;
    setup.playerTankLevel = status.playerTankLevel;
    setup.helperTankLevel = status.helperTankLevel;
    // The computer keeps the controls for the whole run it was given them for.
    setup.autoplay = _current.autoplay;
    // Seed, recorded, unattended and map keep their defaults, so these run options end with the
    // battle they were given for unless a caller copies them.
    return setup;
}

BattleSetup CampaignProgress::SameBattle()
{
    const GameStatus& status = GameStatus::share();
    BattleSetup setup = Carried(status.currentLand, status.currentArea, status.currentLevel);
    setup.map = _current.map;
    return setup;
}

BattleSetup CampaignProgress::NextBattle()
{
    const GameStatus& status = GameStatus::share();
    int land = status.currentLand;
    int area = status.currentArea;
    int level = status.currentLevel;
    if (FinishesArea()) {
        level = 0;
        if (area >= Campaign::kAreasPerLand - 1) {
            area = 0;
            // Past the last area of the last land, area returns to 0 while land stays, so the
            // campaign goes round within that land.
            if (land < Campaign::kLastLand) {
                ++land;
            }
        } else {
            ++area;
        }
    } else {
        ++level;
    }
    return Carried(land, area, level);
}

BattleSetup CampaignProgress::BuiltBattle(MapData map, int difficulty)
{
    const GameStatus& status = GameStatus::share();
    BattleSetup setup;
    setup.land = status.currentLand;
    setup.area = status.currentArea;
    setup.level = status.currentLevel;
    setup.difficulty = difficulty;
    setup.lives = status.maxLife;
    setup.map = std::move(map);
    setup.builtBoard = true;
    return setup;
}

void CampaignProgress::EndBuiltBattle(std::optional<bool> victory)
{
    // The kept campaign is filled just when a built board begins. Without this guard a stray call
    // would overwrite the campaign's lives and levels with old or default ones.
    if (!_current.builtBoard) {
        return;
    }
    GameStatus& status = GameStatus::share();
    status.SetEarnedCoins(0);
    status.playerLife = _campaignKept.lives;
    status.helperLife = _campaignKept.helperLives;
    status.playerTankLevel = _campaignKept.playerTankLevel;
    status.helperTankLevel = _campaignKept.helperTankLevel;
    status.currentLevel = _campaignKept.level;
    GameControl::share().SetIsTwoPlayModeForRun(_campaignKept.twoPlayers);
    _lastBuiltVictory = victory;
    _current = {};
}

void CampaignProgress::Begin(const BattleSetup& setup)
{
    GameControl& control = GameControl::share();
    // Taken before the writes below change the shared state, and skipped when one built board
    // follows another, or the first board's lives would be kept as the campaign's.
    if (setup.builtBoard && !_current.builtBoard) {
        // What a battle on a built board must leave as it found it.
        _campaignKept = Carried(GameStatus::share().currentLand, GameStatus::share().currentArea,
                                GameStatus::share().currentLevel);
    }
    if (control.difficulty() != setup.difficulty) {
        control.SetDifficulty(setup.difficulty);
    }
    control.SetIsTwoPlayModeForRun(setup.twoPlayers);
    if (!control.isResume() && !setup.builtBoard) {
        control.SetIsResume(true);
    }
    GameStatus& status = GameStatus::share();
    status.currentLand = setup.land;
    status.currentArea = setup.area;
    status.currentLevel = setup.level;
    status.SetEarnedCoins(0);
    status.playerTankLevel = setup.playerTankLevel;
    status.helperTankLevel = setup.helperTankLevel;
    status.playerLife = setup.lives;
    status.helperLife = setup.helperLives;
    if (setup.seed) {
        BattleRandom::Seed(*setup.seed);
    }
    if (!setup.builtBoard) {
        // What the end of this battle saves finds its room made now, not in the frame that decides it.
        status.ReserveSaves(setup.land, setup.area, setup.difficulty);
        BestScore::Reserve(setup.land, setup.area);
    }
    _current = setup;
}

BattleResult CampaignProgress::ResultOfBattle(bool victory)
{
    // Reads the live counters, so it has to run before Record, Begin or EndBuiltBattle sets the
    // earned coins back to 0.
    const GameStatus& status = GameStatus::share();
    BattleResult result;
    result.victory = victory;
    result.score = status.score;
    result.earnedCoins = status.earnedCoins();
    result.playerLives = status.playerLife;
    result.helperLives = status.helperLife;
    return result;
}

bool CampaignProgress::FinishesArea()
{
    const GameStatus& status = GameStatus::share();
    const int levels = Campaign::LevelsPerArea(status.currentLand);
    // Levels count from 0: with 3 levels, level 2 finishes the area. With one level, the
    // position's level does not matter.
    return levels == 1 || status.currentLevel == levels - 1;
}

void CampaignProgress::RecordFinishedArea(int land, int area, int stars)
{
    GameStatus& status = GameStatus::share();
    const int difficulty = GameControl::share().difficulty();
    // The stored number is one past the highest area won: winning area 4 stores 5, and winning
    // area 2 again compares 5 with 3 and writes nothing.
    if (status.LoadLastLandArea(land, difficulty) < area + 1) {
        status.SaveLastLandArea(land, difficulty, area + 1);
    }
    const int stored = status.LoadStarAtLandArea(land, area, difficulty);
    // A stored 0 passes even for a win without stars, so the percentage is worked out then too; a
    // stored 2 gives way to 3 but not to 1.
    if (stored == 0 || stored < stars) {
        status.SaveStarAtLandArea(stars, land, area, difficulty, true);
        status.CalculateLandCompletePercentage(land, difficulty);
    }
}

void CampaignProgress::Record(const BattleResult& result)
{
    GameStatus& status = GameStatus::share();
    GameControl& control = GameControl::share();
    if (result.victory) {
        if (FinishesArea()) {
            RecordFinishedArea(status.currentLand, status.currentArea, std::clamp(result.score, 0, 3));
        }
        // Lives for the next battle: a run never starts a battle without a tank to play.
        int playerLives = result.playerLives;
        int helperLives = result.helperLives;
        if (control.IsTwoPlayMode()) {
            // One tank with lives is enough for two players: lives of 0 and 2 stay so, while 0 and
            // 0 become 1 and 1.
            if (playerLives <= 0 && helperLives <= 0) {
                playerLives = 1;
                helperLives = 1;
            }
        } else if (playerLives <= 0) {
            playerLives = 1;
        }
        status.playerLife = playerLives;
        status.helperLife = helperLives;
    }
    // Coins count after a defeat too. The counter then returns to 0, or a second result would
    // bring the same coins again.
    status.coins = GameStatus::Sum(status.coins, result.earnedCoins);
    status.SetEarnedCoins(0);
    status.SaveBasicData();
    if (!result.victory) {
        control.SetIsResume(false);
    }
}

} // namespace game
