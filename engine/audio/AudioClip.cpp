#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

/// Clips by name, held weakly: a clip lives as long as a source or the game keeps it, and a second
/// Load of a living clip shares it instead of reading the file again.
std::unordered_map<std::string, std::weak_ptr<AudioClip>>& Loaded()
{
    static std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
    return clips;
}

} // namespace

// Loading -----------------------------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name)
{
    std::string key(name);
    auto& loaded = Loaded();
    if (auto found = loaded.find(key); found != loaded.end()) {
        if (auto clip = found->second.lock()) {
            return clip;
        }
    }
    std::string resource = "Sound/" + key + ".wav";
    auto bytes = Resources::LoadBytes(resource);
    if (!bytes) {
        Log::Warning("no sound " + resource + " in the assets");
        return nullptr;
    }
    auto clip = FromWav(key, *bytes);
    if (clip) {
        loaded[key] = clip;
    }
    return clip;
}

std::string AudioClip::FileOf(std::string_view name) { return Resources::PathOf("Sound/" + std::string(name) + ".wav", {}); }

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::vector<unsigned char>& bytes)
{
    if (bytes.empty()) {
        Log::Warning("the sound " + name + " is empty");
        return nullptr;
    }
    // SDL parses the file without an open device, so clips load (and know their length) even while
    // the game is silent.
    SDL_AudioSpec wavFormat{};
    Uint8* samples = nullptr;
    Uint32 byteCount = 0;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory || !SDL_LoadWAV_RW(memory, 1, &wavFormat, &samples, &byteCount)) {
        Log::Warning("the sound " + name + " is not a readable WAV: " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(samples);
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
    if (wavFormat.freq <= 0 || bytesPerFrame <= 0) {
        Log::Warning("the sound " + name + " has no usable format");
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->wav_ = bytes;
    clip->frequency_ = wavFormat.freq;
    clip->channels_ = wavFormat.channels;
    const int64_t frames = byteCount / static_cast<Uint32>(bytesPerFrame);
    clip->lengthUs_ = frames * 1'000'000 / wavFormat.freq;
    return clip;
}

AudioClip::~AudioClip()
{
    FreeChunk();
}

// Mixer data --------------------------------------------------------------------------------------------

Mix_Chunk* AudioClip::chunk()
{
    if (!Audio::isOpen()) {
        return nullptr;
    }
    if (chunkGeneration_ != Audio::generation()) {
        // The mixer was (re)opened since: convert to its format now, once.
        FreeChunk();
        chunkGeneration_ = Audio::generation();
        SDL_RWops* memory = SDL_RWFromConstMem(wav_.data(), static_cast<int>(wav_.size()));
        chunk_ = memory ? Mix_LoadWAV_RW(memory, 1) : nullptr;
        if (!chunk_) {
            Log::Warning("the mixer cannot take the sound " + name_ + ": " + Mix_GetError());
        }
    }
    return chunk_;
}

void AudioClip::FreeChunk()
{
    if (chunk_) {
        // Safe with the mixer closed as well: it only halts channels while it has some.
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    chunkGeneration_ = -1;
}

} // namespace engine
