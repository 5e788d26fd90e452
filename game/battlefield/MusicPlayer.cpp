#include "game/battlefield/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/core/CCButton.h"
#include "game/progress/GameControl.h"

namespace game {

MusicPlayer& MusicPlayer::share()
{
    if (!_share) {
        engine::SceneObject* holder = engine::CreateObject("MusicPlayer");
        engine::DontDestroyOnLoad(holder);
        _share = holder->AddComponent<MusicPlayer>();
        _share->Awake();
        CCButton::clickCue = [] {
            if (hasShare()) {
                share().Click();
            }
        };
    }
    return *_share;
}

MusicPlayer::~MusicPlayer()
{
    if (_share == this) {
        _share = nullptr;
    }
}

void MusicPlayer::Awake()
{
    if (music) {
        return; // share() ran it already
    }
    music = engine::CreateObject("Music", &sceneObject())->AddComponent<engine::AudioSource>();
    music->SetVolume(kMusicVolume);
    click = engine::CreateObject("Click", &sceneObject())->AddComponent<engine::AudioSource>();
    click->SetVolume(kClickVolume);
    wanted_.reserve(32); // every piece's name fits: wanting one allocates nothing
}

// Playing -----------------------------------------------------------------------------------------------

void MusicPlayer::PlayLoop(std::string_view name)
{
    if (wanted_ == name && wantedLoops) {
        return;
    }
    wanted_ = name;
    wantedLoops = true;
    StartWanted();
}

void MusicPlayer::PlayJingle(std::string_view name)
{
    wanted_ = name;
    wantedLoops = false;
    StartWanted();
}

void MusicPlayer::Stop()
{
    wanted_.clear();
    started = false;
    music->Stop();
}

void MusicPlayer::Click()
{
    if (!GameControl::share().IsSoundOn()) {
        return;
    }
    if (!click->clip && IsThere(kClick)) {
        click->clip = engine::AudioClip::Load(kClick);
    }
    if (click->clip && click->isActiveAndEnabled()) {
        click->Play();
    }
}

void MusicPlayer::MusicSwitched()
{
    if (GameControl::share().IsMusicOn()) {
        StartWanted();
    } else {
        started = false;
        music->Stop();
    }
}

void MusicPlayer::Hold(std::initializer_list<std::string_view> pieces)
{
    holding_.assign(pieces.begin(), pieces.end());
    for (std::string_view piece : pieces) {
        IsThere(piece); // its path made now, with the scene, not when it is looked for again in play
    }
    std::erase_if(held_, [this](const std::shared_ptr<engine::AudioClip>& clip) { return !IsToHold(clip->name()); });
    nextHoldUs = 0;
}

bool MusicPlayer::IsToHold(std::string_view name) const
{
    return std::find(holding_.begin(), holding_.end(), name) != holding_.end();
}

void MusicPlayer::HoldNext()
{
    if (engine::Time::unscaledTimeUs() < nextHoldUs || !GameControl::share().IsMusicOn()) {
        return;
    }
    for (const std::string& name : holding_) {
        const bool held = std::any_of(held_.begin(), held_.end(), [&name](const auto& clip) { return clip->name() == name; });
        if (!held) {
            if (std::shared_ptr<engine::AudioClip> clip = Piece(name)) {
                clip->chunk(); // converted for the mixer now rather than at its first play
                return;        // one a frame: a scene's first frames stay short
            }
        }
    }
    // Every piece is held, or the rest are not there yet (the browser fetches the music after the first
    // frame): looked for again in a while.
    nextHoldUs = engine::Time::unscaledTimeUs() + kRetryUs;
}

std::shared_ptr<engine::AudioClip> MusicPlayer::Piece(std::string_view name)
{
    for (const std::shared_ptr<engine::AudioClip>& clip : held_) {
        if (clip->name() == name) {
            return clip;
        }
    }
    std::shared_ptr<engine::AudioClip> clip = IsThere(name) ? engine::AudioClip::Load(name) : nullptr;
    // A piece that was not there when it was to be held (the browser fetches the music after the first
    // frame) is held from the time it comes.
    if (clip && IsToHold(name)) {
        held_.push_back(clip);
    }
    return clip;
}

bool MusicPlayer::IsThere(std::string_view name)
{
    const std::string& folder = engine::Application::assetPath();
    if (folder != filesFolder_) {
        files_.clear();
        filesFolder_ = folder;
    }
    auto file = std::find_if(files_.begin(), files_.end(), [name](const auto& piece) { return piece.first == name; });
    if (file == files_.end()) {
        file = files_.insert(files_.end(), {std::string(name), engine::AudioClip::FileOf(name)});
    }
    return !file->second.empty() && engine::FileSystem::IsRegularFile(file->second);
}

bool MusicPlayer::isPlaying() const { return started && music->isPlaying(); }

void MusicPlayer::StartWanted()
{
    started = false;
    music->Stop();
    nextTryUs = engine::Time::unscaledTimeUs() + kRetryUs;
    if (wanted_.empty() || !GameControl::share().IsMusicOn() || !music->isActiveAndEnabled()) {
        return;
    }
    // No device yet (the browser opens it at the player's first touch): nothing would be heard, so the
    // loop counts as not started and begins once the device is there.
    if (!engine::Audio::isOpen()) {
        return;
    }
    if (!music->clip || music->clip->name() != wanted_) {
        music->clip = Piece(wanted_);
    }
    if (!music->clip) {
        return; // tried again from Update
    }
    music->loop = wantedLoops;
    music->Play();
    started = true;
}

// Lifecycle ---------------------------------------------------------------------------------------------

void MusicPlayer::Update()
{
    HoldNext();
    // A piece not found yet (still downloading) is looked for again now and then.
    if (!started && !wanted_.empty() && wantedLoops && engine::Time::unscaledTimeUs() >= nextTryUs &&
        GameControl::share().IsMusicOn()) {
        StartWanted();
    }
}

} // namespace game
