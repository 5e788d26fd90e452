/*
 * Plays battle sounds by index from a scene-filled list, silently dropping requests while its
 * cached copy of the sound setting is off; Start loads that copy and SoundSwitched updates it.
 */
#include "game/battlefield/SoundManager.h"

#include "game/core/GameLog.h"
#include "game/progress/GameControl.h"

namespace game {

void SoundManager::Awake() { _share = this; }

void SoundManager::Start() { isSoundOn = GameControl::share().IsSoundOn(); }

void SoundManager::OnDestroy()
{
    // A newer instance may already have replaced this one in _share, and its pointer must survive.
    if (_share == this) {
        _share = nullptr;
    }
}

void SoundManager::SoundSwitched(bool on)
{
    isSoundOn = on;
    if (on) {
        return;
    }
    for (engine::AudioSource* source : sound) {
        if (source && source->isPlaying()) {
            source->Stop();
        }
    }
}

void SoundManager::PlaySound(int index)
{
    if (!isSoundOn) {
        return;
    }
    if (index < 0 || index >= static_cast<int>(sound.size()) || !sound[static_cast<std::size_t>(index)]) {
        GameLog::Print("No this Sound");
        return;
    }
    sound[static_cast<std::size_t>(index)]->Play();
}

} // namespace game
