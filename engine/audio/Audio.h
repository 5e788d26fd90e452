#pragma once
// The audio device over SDL_mixer, opened once by the backend. Without any device the game stays silent.
#include <cstdint>

struct Mix_Chunk;

namespace engine {

enum class AudioOutput {
    Closed,  ///< Open has not run (or Close ran): sources are silent
    Device,  ///< the system's device
    Dummy,   ///< SDL's dummy driver: mixed in real time, heard by nobody
    Silent,  ///< no device at all, not even the dummy one
};

class Audio {
public:
    // Device
    /// Opens the mixer with `channelCount` channels. Without a device it falls back to SDL's dummy
    /// driver, and if even that fails it stays silent. Returns whether a mixer is open. Opening twice
    /// is harmless.
    static bool Open();
    /// Stops every sound and closes the mixer (sources then stay silent).
    static void Close();
    static AudioOutput output();
    static bool isOpen();
    /// Counts the Open calls that opened a mixer, so clips know when to convert themselves again.
    static int64_t generation();

    /// Enough for a busy battle: every shot, hit and explosion of a frame has its own channel.
    static constexpr int channelCount = 32;

    // Channels (used by AudioSource)
    /// Plays `chunk` on a free channel (or, when all are busy, on the one that started longest ago).
    /// Returns the channel or -1; `ticket` then identifies this use of the channel.
    static int PlayChunk(Mix_Chunk* chunk, bool loop, float volume, uint64_t& ticket);
    /// Whether `channel` still plays the sound that `ticket` started.
    static bool Owns(int channel, uint64_t ticket);
    static void HaltChannel(int channel, uint64_t ticket);
    static void SetChannelVolume(int channel, uint64_t ticket, float volume);
};

} // namespace engine
