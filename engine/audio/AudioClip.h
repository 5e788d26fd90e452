#pragma once
// A sound loaded from a WAV file, shared by every source that plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // Loading
    /// The clip `<assets>/Sound/<name>.wav`. Clips are shared: a name already loaded (and still held by
    /// someone) gives the same clip. A missing or broken file gives null with a log line.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    /// The file Load reads for `name`, whether it is there or not (empty for a refused name).
    static std::string FileOf(std::string_view name);
    /// A clip from a WAV file held in memory; null with a log line when the bytes are not a WAV.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::vector<unsigned char>& bytes);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Queries
    const std::string& name() const { return name_; }
    /// Seconds of sound.
    float length() const { return static_cast<float>(lengthUs_) / 1e6f; }
    int64_t lengthUs() const { return lengthUs_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    /// The clip converted for the open mixer, made on first use after each Audio::Open; null while the
    /// mixer is closed (used by AudioSource).
    Mix_Chunk* chunk();

private:
    AudioClip() = default;
    void FreeChunk();

    std::string name_;
    std::vector<unsigned char> wav_; ///< the file itself, so the mixer can convert it to its own format
    int64_t lengthUs_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    int64_t chunkGeneration_ = -1; ///< the Audio::Open the chunk was made for
};

} // namespace engine
