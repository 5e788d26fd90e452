#pragma once
// The quiet hum of the player's engine: idling when the tank stands, higher as it rolls and higher again
// at speed. It follows the sound switch, and falls silent while the battle is paused or over.
#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/battlefield/SoundSwitch.h"

namespace engine {
class AudioSource;
}

namespace game {

class BattleControl;
class TankControl;

class EngineHum : public engine::Component, public SoundSwitch {
public:
    static constexpr float kVolume = 0.18f;
    /// Above this speed (of a tank's table speed, floor included) the engine is in its top gear.
    static constexpr float kTopGearSpeed = 1.2f;

    // Set up with the scene
    BattleControl* battle = nullptr;
    /// The hums by gear; any may be missing (then that gear is silent).
    std::array<std::shared_ptr<engine::AudioClip>, 3> gears;
    engine::AudioSource* source = nullptr;

    /// The gear of `tank` now: -1 silent (no tank, dead), 0 idling, 1 rolling, 2 at speed.
    static int GearOf(const TankControl* tank);
    int gear() const { return gear_; }

    void Start() override;
    void Update() override;
    /// Off silences the hum at once; on lets the next frame start the gear in use.
    void SoundSwitched(bool on) override;

private:
    int gear_ = -1;
    bool soundOn = false;
};

} // namespace game
