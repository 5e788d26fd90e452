/*
 * Each frame derives the wanted gear from the battle and its main tank, and touches the audio
 * source only when that differs from gear_, so a running loop is not restarted.
 */
#include "game/battle_scene/EngineHum.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/battle/BattleControl.h"
#include "game/battle/TankControl.h"
#include "game/progress/GameControl.h"

namespace game {

int EngineHum::GearOf(const TankControl* tank)
{
    if (!tank || tank->isDead) {
        return -1;
    }
    if (tank->isReachTarget()) {
        return 0;
    }
    // A moveSpeed of exactly 1.2 already gives gear 2.
    return tank->moveSpeed >= kTopGearSpeed ? 2 : 1;
}

void EngineHum::Start() { soundOn = GameControl::share().IsSoundOn(); }

void EngineHum::SoundSwitched(bool on)
{
    soundOn = on;
    if (!on && source) {
        source->Stop();
        // Without this reset, switching off and on again between two updates would leave wanted
        // equal to gear_ and the hum silent.
        gear_ = -1;
    }
}

void EngineHum::Update()
{
    int wanted = -1;
    if (soundOn && battle && battle->isGameStart && !battle->isGameOver() && !battle->isGameComplete() &&
        engine::Time::timeScale() > 0) {
        wanted = GearOf(battle->mainTank);
    }
    if (wanted == gear_ || !source) {
        return;
    }
    // Stored even when the gear has no clip, so the stop below happens once, not every frame.
    gear_ = wanted;
    const bool playable = wanted >= 0 && gears[static_cast<std::size_t>(wanted)];
    if (!playable) {
        source->Stop();
        return;
    }
    // Each gear is a loop of its own pitch: changing gear starts the other loop.
    source->clip = gears[static_cast<std::size_t>(wanted)];
    source->loop = true;
    source->SetVolume(kVolume);
    source->Play();
}

} // namespace game
