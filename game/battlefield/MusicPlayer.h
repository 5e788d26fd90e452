#pragma once
// The game's music and its interface cues, for the whole run: one loop at a time (the title, the land
// map, a calm or a tense battle), a jingle at the end of a battle, and the menu click. It lives on its own
// persistent object, so a theme goes on across scene changes that keep it. Music follows the music
// switch; the click follows the sound switch, as every other effect does.
//
// A piece whose file is not there yet (the browser fetches the music after the first frame) is looked
// for again every quarter of a second while it is wanted: the look-up is one file test on a path made
// once, so it allocates nothing, and the music starts as soon as it has come. So does a loop wanted before
// the audio device opened (the browser opens it at the player's first touch).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class MusicPlayer : public engine::Component {
public:
    // Pieces
    static constexpr std::string_view kTitleTheme = "music-title";
    static constexpr std::string_view kLandMapTheme = "music-land-map";
    static constexpr std::string_view kBattleCalm = "music-battle-calm";
    static constexpr std::string_view kBattleTense = "music-battle-tense";
    static constexpr std::string_view kVictory = "jingle-victory";
    static constexpr std::string_view kDefeat = "jingle-defeat";
    static constexpr std::string_view kClick = "ui-click";
    /// The music's level under the effects (which play at 1).
    static constexpr float kMusicVolume = 0.55f;
    static constexpr float kClickVolume = 0.5f;
    static constexpr int64_t kRetryUs = 250'000;

    /// Creates the persistent "MusicPlayer" object on first use (the engine must be running).
    static MusicPlayer& share();
    static bool hasShare() { return _share != nullptr; }

    // Playing
    /// Loops `name` from now on; the same loop already wanted goes on undisturbed.
    void PlayLoop(std::string_view name);
    /// Stops the loop and plays `name` once.
    void PlayJingle(std::string_view name);
    /// No music (the loop and any jingle stop).
    void Stop();
    /// The click of a menu button, when sound is on.
    void Click();
    /// The music switch was changed: starts or stops what is wanted at once.
    void MusicSwitched();
    /// The pieces a scene switches between during play (a battle's calm and tense loops and its jingles):
    /// from the next frames on they are loaded and converted for the mixer, one a frame, and held until
    /// the next call, so a switch reads no file mid-play. A piece wanted before its turn, or not there
    /// yet, is loaded when it is wanted and held from then on.
    void Hold(std::initializer_list<std::string_view> pieces);

    // Queries
    /// The loop or jingle wanted now, empty for none.
    const std::string& wanted() const { return wanted_; }
    /// Whether the wanted piece is sounding (its clip was found and music is on).
    bool isPlaying() const;

    // Lifecycle
    void Awake() override;
    void Update() override;
    ~MusicPlayer() override;

private:
    void StartWanted();
    bool IsToHold(std::string_view name) const;
    /// Loads one piece to hold that is not held yet.
    void HoldNext();
    /// The piece held by Hold, else loaded now (and held when it is one of those to hold); null when its
    /// file is not there (yet).
    std::shared_ptr<engine::AudioClip> Piece(std::string_view name);
    /// Whether the piece's file is there, looked for quietly (a missing one is normal for a while in the
    /// browser) at the path made for it the first time.
    bool IsThere(std::string_view name);

    static inline MusicPlayer* _share = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* click = nullptr;
    std::string wanted_;
    std::vector<std::shared_ptr<engine::AudioClip>> held_;
    std::vector<std::string> holding_; ///< the names Hold was given
    std::vector<std::pair<std::string, std::string>> files_; ///< a piece's name and its file
    std::string filesFolder_; ///< the assets folder the files are in
    bool wantedLoops = false;
    bool started = false;
    int64_t nextTryUs = 0;
    int64_t nextHoldUs = 0;
};

} // namespace game
