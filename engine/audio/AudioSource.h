#pragma once
// Plays a clip from a scene object; reports playing for the clip's length even where no device exists.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    // Settings
    std::shared_ptr<AudioClip> clip;
    /// Repeats until Stop.
    bool loop = false;
    /// 0..1; values outside are clamped. Applies at once to a sound that is playing.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Playback
    /// Starts `clip` from its beginning; a sound of this source that is still playing restarts. Nothing
    /// (with a log line) without a clip or while the source is not active and enabled.
    void Play();
    /// Ends the sound at once.
    void Stop();
    /// From Play until the clip's length has passed on the engine's unscaled clock (a looping sound
    /// until Stop), whether or not a device makes it heard.
    bool isPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;
    ~AudioSource() override;

private:
    void HaltChannel();

    float volume_ = 1.0f;
    bool playing_ = false;
    bool looping_ = false;     ///< `loop` as it was at Play: the mixer loops or not from then on
    int64_t startUs_ = 0;
    int64_t lengthUs_ = 0;
    int channel_ = -1;         ///< the mixer channel, or -1 when silent
    uint64_t channelTicket_ = 0; ///< proves the channel is still ours (see Audio::PlayChunk)
};

} // namespace engine
