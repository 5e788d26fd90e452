#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// Settings ----------------------------------------------------------------------------------------------

void AudioSource::SetVolume(float volume)
{
    volume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f; // also turns NaN into silence
    Audio::SetChannelVolume(channel_, channelTicket_, volume_);
}

// Playback ----------------------------------------------------------------------------------------------

void AudioSource::Play()
{
    if (!clip) {
        Log::Warning("the audio source on \"" + sceneObject().name() + "\" has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        // It could never be stopped by its object's deactivation, so it does not start either.
        Log::Warning("the audio source on \"" + sceneObject().name() + "\" is inactive and does not play");
        return;
    }
    HaltChannel();
    playing_ = true;
    looping_ = loop;
    startUs_ = Time::unscaledTimeUs();
    lengthUs_ = clip->lengthUs();
    channel_ = Audio::PlayChunk(clip->chunk(), looping_, volume_, channelTicket_);
}

void AudioSource::Stop()
{
    HaltChannel();
    playing_ = false;
}

bool AudioSource::isPlaying() const
{
    if (!playing_) {
        return false;
    }
    // The engine's unscaled clock is the one truth: a paused battle still hears its sounds end, and a
    // machine without a device (or a test stepping frames faster than real time) sees the same.
    return looping_ || Time::unscaledTimeUs() - startUs_ < lengthUs_;
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

AudioSource::~AudioSource()
{
    HaltChannel();
}

void AudioSource::HaltChannel()
{
    Audio::HaltChannel(channel_, channelTicket_);
    channel_ = -1;
    channelTicket_ = 0;
}

} // namespace engine
