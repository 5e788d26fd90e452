#pragma once
// Plays the battle's short sounds by number, when sound is on.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/battlefield/SoundSwitch.h"

namespace game {

class SoundManager : public engine::Component, public SoundSwitch {
public:
    // Sound numbers the game plays
    static constexpr int kHardElementHit = 0;
    static constexpr int kItemPickUp = 1;
    static constexpr int kCountDownTick = 3;
    static constexpr int kBaseAlarm = 4;

    /// The sound manager of the current scene, or null.
    static SoundManager* share() { return _share; }

    /// The sounds by number; set up with the scene.
    std::vector<engine::AudioSource*> sound;

    // Playing
    /// Nothing while sound is off; "No this Sound" in the log for a number without a sound.
    void PlaySound(int index);
    void SoundSwitched(bool on) override;

    // Lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline SoundManager* _share = nullptr;
    bool isSoundOn = false;
};

} // namespace game
