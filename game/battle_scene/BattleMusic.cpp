/*
 * Picks the battle's music each frame from the battle's state. Start hands the four tracks to the
 * player, Begin opens the calm loop, and Update switches between the calm and tense loops once
 * play has started, until the first win or loss sets ended and plays one jingle.
 */
#include "game/battle_scene/BattleMusic.h"

#include "game/battle/BattleControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/MusicPlayer.h"
#include "game/battlefield/StarBase.h"
#include "game/progress/GameStatus.h"

namespace game {

bool BattleMusic::isTense() const
{
    const StarBase* base = battle && battle->map ? battle->map->starBase : nullptr;
    return (base && base->isUnderFire(kUnderFireUs)) || GameStatus::share().playerLife <= 1;
}

void BattleMusic::Start()
{
    MusicPlayer& player = MusicPlayer::share();
    player.Hold({MusicPlayer::kBattleCalm, MusicPlayer::kBattleTense, MusicPlayer::kVictory, MusicPlayer::kDefeat});
}

void BattleMusic::Begin() { MusicPlayer::share().PlayLoop(MusicPlayer::kBattleCalm); }

void BattleMusic::Update()
{
    if (!battle || ended) {
        return;
    }
    MusicPlayer& player = MusicPlayer::share();
    if (battle->isGameComplete() || battle->isGameOver()) {
        ended = true;
        // If the battle reads as both complete and over in this frame, the victory jingle wins.
        player.PlayJingle(battle->isGameComplete() ? MusicPlayer::kVictory : MusicPlayer::kDefeat);
        return;
    }
    if (battle->isGameStart) {
        player.PlayLoop(isTense() ? MusicPlayer::kBattleTense : MusicPlayer::kBattleCalm);
    }
}

} // namespace game
