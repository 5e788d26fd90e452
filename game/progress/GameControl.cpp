/*
 * Holds the player's settings in memory, as one component on a persistent scene object, and
 * mirrors them in the preference store. The first call of share builds the object, then loads the
 * settings and after them the language. From then on the getters answer from memory, while the
 * storing setters change the field and write its key through SaveIntValue. Several keys hold the
 * opposite of their field, so loader and setter must invert alike.
 */
#include "game/progress/GameControl.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Localization.h"

namespace game {

namespace {

// The stored keys of the settings. Installed games hold these names, so they never change.
constexpr std::string_view kSoundOff = "SoundOff";
constexpr std::string_view kMusicOff = "MusicOff";
constexpr std::string_view kNoScreenShake = "NoScreenShake";
constexpr std::string_view kGameResume = "isGameResume";
constexpr std::string_view kTwoPlayMode = "IsTwoPlayMode";
constexpr std::string_view kHideHotKeyLabel = "notShowHotKeyLabel";
constexpr std::string_view kJoystick = "IsJoystick";
constexpr std::string_view kHardToShoot = "IsHardToShoot";
constexpr std::string_view kNoMoveDelay = "NoMoveDelay";
constexpr std::string_view kInitialControlSelection = "HasInitialControlSelection";
constexpr std::string_view kDifficulty = "GameDifficulty";
constexpr std::string_view kMapMenuPage = "MapMenuPage";
constexpr std::string_view kGameSpeedMode = "GameSpeedMode";
constexpr std::string_view kGameLanguage = "GameLanguage";
constexpr std::string_view kGameInitialized = "GameInitialized";

constexpr int kMaxMapMenuPage = 9;
constexpr int kMaxSpeedMode = 10;

// Used on loading: a stored number outside the range falls back to 0, so a speed of 14 loads as 0,
// where Clamp would give 10.
int InRangeOrZero(int value, int low, int high)
{
    return value >= low && value <= high ? value : 0;
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

int LanguageFromSystem()
{
    switch (engine::SystemInfo::systemLanguage()) {
    case engine::SystemLanguage::ChineseSimplified: return LANGUAGE_CHINESE_S;
    case engine::SystemLanguage::ChineseTraditional: return LANGUAGE_CHINESE_T;
    default: return LANGUAGE_ENGLISH; // also Chinese without a script: we cannot tell which one
    }
}

} // namespace

GameControl* GameControl::_share = nullptr;

// ---- Shared instance ------------------------------------------------------------------------------

GameControl& GameControl::share()
{
    if (!_share) {
        engine::SceneObject* holder = engine::CreateObject("GameControl");
        // Without this a scene change would destroy the holder, and the next share() would reload
        // from the store and lose values set for the run only.
        engine::DontDestroyOnLoad(holder);
        // _share is set before Initial runs, so a share() call made during loading finds this
        // instance instead of building a second.
        _share = holder->AddComponent<GameControl>();
        _share->Initial();
    }
    return *_share;
}

GameControl::~GameControl()
{
    // The holder object goes with the engine's world; the next engine must build a new instance.
    if (_share == this) {
        _share = nullptr;
    }
}

// ---- Loading --------------------------------------------------------------------------------------

void GameControl::Initial()
{
    LoadGameData();
    LoadLanguage();
}

void GameControl::LoadGameData()
{
    // The key records the switched-off state, so a stored number other than 1 leaves the sound on;
    // the setter has to invert in the same way.
    _isSoundOn = LoadIntValue(kSoundOff) != 1;
    _isMusicOn = LoadIntValue(kMusicOff) != 1;
    _isScreenShake = LoadIntValue(kNoScreenShake) != 1;
    _isResume = LoadBoolValue(kGameResume);
    _isEasyShoot = LoadIntValue(kHardToShoot) != 1;
    _hasMoveDelay = LoadIntValue(kNoMoveDelay) != 1;
    _hasInitialControlSelection = LoadBoolValue(kInitialControlSelection);
    _isJoystick = LoadBoolValue(kJoystick);
    // The setter never stores 5; a stored 5 (or anything else out of range) plays as normal everywhere.
    _difficulty = KnownDifficulty(LoadIntValue(kDifficulty));
    _mapMenu = InRangeOrZero(LoadIntValue(kMapMenuPage), 0, kMaxMapMenuPage);
    _gameSpeedMode = InRangeOrZero(LoadIntValue(kGameSpeedMode), -kMaxSpeedMode, kMaxSpeedMode);
    // Two-player mode and the key labels start off in every run; their menu toggles stay hidden.
    _isTwoPlayMode = false;
    _isShowHotKeyLabel = false;
}

void GameControl::LoadLanguage()
{
    // Once this flag is stored, the player's language wins over the system's at later starts.
    if (LoadIntValue(kGameInitialized) != 0) {
        _language = InRangeOrZero(LoadIntValue(kGameLanguage), 0, 2);
        SelectLanguage(_language);
        return;
    }
    // Flushed before the flag is set: should the flag never reach the store, the next start simply
    // chooses from the system again.
    SaveGameLanguage(LanguageFromSystem());
    // Durable with the next flush, as the first start always flushes something soon after.
    engine::PlayerPrefs::SetInt(kGameInitialized, 1);
}

// ---- Language -------------------------------------------------------------------------------------

void GameControl::SaveGameLanguage(int number)
{
    // The number is not checked: 7 shows English, is kept and stored as 7, and loads as 0 at the
    // next start.
    SelectLanguage(number);
    _language = number;
    SaveIntValue(kGameLanguage, number);
}

void GameControl::SelectLanguage(int number)
{
    switch (number) {
    case LANGUAGE_CHINESE_T: engine::Localization::SetLanguage(engine::Localization::kChineseTraditional); break;
    case LANGUAGE_CHINESE_S: engine::Localization::SetLanguage(engine::Localization::kChineseSimplified); break;
    default: engine::Localization::SetLanguage(engine::Localization::kEnglish); break;
    }
}

// ---- Settings -------------------------------------------------------------------------------------

void GameControl::SetIsSoundOn(bool value)
{
    _isSoundOn = value;
    SaveBoolValue(kSoundOff, !value);
}

void GameControl::SetIsMusicOn(bool value)
{
    _isMusicOn = value;
    SaveBoolValue(kMusicOff, !value);
}

void GameControl::SetIsScreenShake(bool value)
{
    _isScreenShake = value;
    SaveBoolValue(kNoScreenShake, !value);
}

void GameControl::SetIsResume(bool value)
{
    _isResume = value;
    SaveBoolValue(kGameResume, value);
}

void GameControl::SetIsTwoPlayMode(bool value)
{
    _isTwoPlayMode = value;
    SaveBoolValue(kTwoPlayMode, value);
}

void GameControl::SetIsShowHotKeyLabel(bool value)
{
    _isShowHotKeyLabel = value;
    SaveBoolValue(kHideHotKeyLabel, !value);
}

void GameControl::SetIsJoystick(bool value)
{
    _isJoystick = value;
    SaveBoolValue(kJoystick, value);
}

void GameControl::SetIsEasyShoot(bool value)
{
    _isEasyShoot = value;
    SaveBoolValue(kHardToShoot, !value);
}

void GameControl::SetHasMoveDelay(bool value)
{
    _hasMoveDelay = value;
    SaveBoolValue(kNoMoveDelay, !value);
}

void GameControl::SetHasInitialControlSelection(bool value)
{
    _hasInitialControlSelection = value;
    SaveBoolValue(kInitialControlSelection, value);
}

void GameControl::SetDifficulty(int value)
{
    // The option menu's arrows step past either end and come round to the other.
    if (value < DIFFICULTY_NORMAL) {
        value = DIFFICULTY_EASY;
    } else if (value > DIFFICULTY_EASY) {
        value = DIFFICULTY_NORMAL;
    }
    // Now within 0 to 4, whatever the distance past the end: -3 has become 4 and 9 has become 0.
    _difficulty = value;
    SaveIntValue(kDifficulty, value);
}

int GameControl::KnownDifficulty(int value)
{
    // No wrapping here: -1 gives 0, while SetDifficulty would make it 4.
    return InRangeOrZero(value, DIFFICULTY_NORMAL, DIFFICULTY_EASY);
}

void GameControl::SetMapMenu(int value)
{
    _mapMenu = Clamp(value, 0, kMaxMapMenuPage);
    // Stores the clamped field, not the argument, so that memory and store agree: 12 is kept and
    // stored as 9.
    SaveIntValue(kMapMenuPage, _mapMenu);
}

void GameControl::SetGameSpeedMode(int value)
{
    _gameSpeedMode = Clamp(value, -kMaxSpeedMode, kMaxSpeedMode);
    SaveIntValue(kGameSpeedMode, _gameSpeedMode);
}

// ---- Store helpers --------------------------------------------------------------------------------

int GameControl::LoadIntValue(std::string_view text)
{
    return engine::PlayerPrefs::GetInt(text);
}

bool GameControl::LoadBoolValue(std::string_view text)
{
    // Just 1 is true; a stored 2 reads as false.
    return LoadIntValue(text) == 1;
}

void GameControl::SaveBoolValue(std::string_view text, bool state)
{
    SaveIntValue(text, state ? 1 : 0);
}

void GameControl::SaveIntValue(std::string_view text, int number)
{
    engine::PlayerPrefs::SetInt(text, number);
    // Flushing here makes a change durable at once, at the price of a store write per call, even
    // for an unchanged value.
    engine::PlayerPrefs::Save();
}

void GameControl::DeleteSavedPreference()
{
    // Empties the store but not the fields: the settings in memory stay as they are until they are
    // loaded again, and a later setter writes its key anew. The language flag goes too, so the
    // next start takes the system's language.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    engine::Log::Info("GameControl: every saved preference deleted");
}

} // namespace game
