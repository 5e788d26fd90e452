#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/AudioLimiter.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Plain static state: the mixer is one per process, used from the main thread only, and trivially
// destructible so that a source destroyed late at exit still finds it.
AudioOutput currentOutput = AudioOutput::Closed;
bool fellBackToDummy = false;
int64_t openCount = 0;
uint64_t lastTicket = 0;
std::array<uint64_t, Audio::channelCount> channelTickets{};
std::array<bool, Audio::channelCount> channelLoops{};

int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

bool OnDummyDriver()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "dummy") == 0;
}

/// Opens the mixer on the audio driver just initialised.
bool OpenMixer()
{
    if (OnDummyDriver()) {
        // Nobody hears the dummy driver, but closing waits for its thread to sleep out the buffer it is on
        // and then two more (≈ 55 ms with the device's buffers). Buffers of exactly 2 ms keep closing
        // near 4 ms and the mixer's clock true to real time (SDL sleeps whole milliseconds per buffer).
        return Mix_OpenAudio(32000, MIX_DEFAULT_FORMAT, 2, 64) == 0;
    }
    return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

/// The limiter works on the 16-bit samples the mixer is opened for; on any other format the mix stays as
/// the mixer makes it, at full volume.
void StartLimiter()
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS) {
        AudioLimiter::Sample(0); // its table is made here, not on the mixer's thread
        Mix_MasterVolume(static_cast<int>(std::lround(AudioLimiter::kHeadroom * MIX_MAX_VOLUME)));
        Mix_SetPostMix(
            [](void*, Uint8* stream, int length) {
                AudioLimiter::Process(reinterpret_cast<int16_t*>(stream),
                                      static_cast<size_t>(length) / sizeof(int16_t));
            },
            nullptr);
        return;
    }
    Mix_MasterVolume(MIX_MAX_VOLUME);
    Mix_SetPostMix(nullptr, nullptr);
    Log::Warning("the mixer does not mix 16-bit samples: no limiter, loud moments may clip");
}

/// The next Open tries the real device again (one may have been plugged in meanwhile).
void ReleaseDummyHint()
{
    if (fellBackToDummy) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        fellBackToDummy = false;
    }
}

} // namespace

// Device ------------------------------------------------------------------------------------------------

bool Audio::Open()
{
    if (isOpen()) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer()) {
        currentOutput = OnDummyDriver() ? AudioOutput::Dummy : AudioOutput::Device;
    } else {
        Log::Warning(std::string("no audio device (") + SDL_GetError() + "), trying the dummy driver");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The dummy driver keeps the mixer's clock running, so sounds behave the same, unheard. It has to
        // be forced through the hint: Mix_OpenAudio initialises audio again by itself, and a driver
        // started by hand (SDL_AudioInit("dummy")) is replaced by the failing one from the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        fellBackToDummy = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer()) {
            currentOutput = AudioOutput::Dummy;
        } else {
            Log::Warning(std::string("no audio at all (") + SDL_GetError() + "), the game stays silent");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ReleaseDummyHint();
            currentOutput = AudioOutput::Silent;
            return false;
        }
    }
    Mix_AllocateChannels(channelCount);
    StartLimiter();
    channelTickets.fill(0);
    ++openCount;
    Log::Info(std::string("audio open on ") + (currentOutput == AudioOutput::Dummy ? "the dummy driver" : "the device"));
    return true;
}

void Audio::Close()
{
    if (isOpen()) {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ReleaseDummyHint();
    }
    channelTickets.fill(0);
    currentOutput = AudioOutput::Closed;
}

AudioOutput Audio::output()
{
    return currentOutput;
}

bool Audio::isOpen()
{
    return currentOutput == AudioOutput::Device || currentOutput == AudioOutput::Dummy;
}

int64_t Audio::generation()
{
    return openCount;
}

// Channels ----------------------------------------------------------------------------------------------

int Audio::PlayChunk(Mix_Chunk* chunk, bool loop, float volume, uint64_t& ticket)
{
    ticket = 0;
    if (!isOpen() || !chunk) {
        return -1;
    }
    // A free channel, else the one whose sound started longest ago (the smallest ticket): in a busy
    // battle the newest shot matters more than the tail of an old explosion. A looping sound (music, an
    // engine) is never the one cut: it started long ago, but it is meant to go on.
    int channel = -1;
    bool found = false;
    for (int c = 0; c < channelCount && !found; ++c) {
        const auto at = static_cast<size_t>(c);
        if (!Mix_Playing(c)) {
            channel = c;
            found = true;
        } else if (!channelLoops[at] &&
                   (channel < 0 || channelTickets[at] < channelTickets[static_cast<size_t>(channel)])) {
            channel = c;
        }
    }
    if (channel < 0) {
        channel = 0; // every channel loops: the oldest rule gives way to having a sound at all
    }
    Mix_HaltChannel(channel);
    // The volume goes first so that the first mixed buffer is already at the right level.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("the mixer refused a sound: ") + Mix_GetError());
        channelTickets[static_cast<size_t>(channel)] = 0;
        return -1;
    }
    ticket = ++lastTicket;
    channelTickets[static_cast<size_t>(channel)] = ticket;
    channelLoops[static_cast<size_t>(channel)] = loop;
    return channel;
}

bool Audio::Owns(int channel, uint64_t ticket)
{
    return isOpen() && channel >= 0 && channel < channelCount && ticket != 0 &&
           channelTickets[static_cast<size_t>(channel)] == ticket;
}

void Audio::HaltChannel(int channel, uint64_t ticket)
{
    if (Owns(channel, ticket)) {
        Mix_HaltChannel(channel);
        channelTickets[static_cast<size_t>(channel)] = 0;
    }
}

void Audio::SetChannelVolume(int channel, uint64_t ticket, float volume)
{
    if (Owns(channel, ticket)) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

} // namespace engine
