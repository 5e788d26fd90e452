#pragma once
// The player's settings for the whole run: read from the preference store once, written back at each change.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

/// Language codes of `GameControl::language()`; any other value shows English.
enum GameLanguageCode { LANGUAGE_ENGLISH = 0, LANGUAGE_CHINESE_T = 1, LANGUAGE_CHINESE_S = 2 };

/// Difficulty codes of `GameControl::difficulty()`.
enum GameDifficultyCode {
    DIFFICULTY_NORMAL = 0,
    DIFFICULTY_HARD = 1,
    DIFFICULTY_VERY_HARD = 2,
    DIFFICULTY_CRAZY = 3,
    DIFFICULTY_EASY = 4
};

/// The shared settings component; lives on its own persistent scene object named "GameControl".
class GameControl : public engine::Component {
public:
    // Shared instance
    /// Creates the persistent "GameControl" object on first use (the engine must be running), then
    /// loads the settings and the language.
    static GameControl& share();
    static GameControl& Setup() { return share(); }
    /// Whether the shared instance exists now (without creating it).
    static bool hasShare() { return _share != nullptr; }

    GameControl() = default;
    ~GameControl() override;

    // Loading
    void Initial();
    void LoadGameData();
    void LoadLanguage();

    // Language
    /// Selects the language, remembers it in `language` and stores "GameLanguage" at once.
    void SaveGameLanguage(int number);
    /// Switches the UI's localisation: "Chinese-T" for 1, "Chinese-S" for 2, "English" for anything else.
    void SelectLanguage(int number);
    /// 0 English, 1 traditional Chinese, 2 simplified Chinese; every text shown is chosen by it.
    int language() const { return _language; }

    // Settings: every setter stores its key and flushes the store at once
    bool IsSoundOn() const { return _isSoundOn; }
    void SetIsSoundOn(bool value);
    bool IsMusicOn() const { return _isMusicOn; }
    void SetIsMusicOn(bool value);
    /// Screen shake and flashes of the battle's big moments; off for players they bother.
    bool isScreenShake() const { return _isScreenShake; }
    void SetIsScreenShake(bool value);
    bool isResume() const { return _isResume; }
    void SetIsResume(bool value);
    /// Always false at the start of a run, though the setter stores it.
    bool IsTwoPlayMode() const { return _isTwoPlayMode; }
    void SetIsTwoPlayMode(bool value);
    /// Two-player mode for this run only (a battle opened from the command line); nothing is stored.
    void SetIsTwoPlayModeForRun(bool value) { _isTwoPlayMode = value; }
    /// Always false at the start of a run, though the setter stores it.
    bool isShowHotKeyLabel() const { return _isShowHotKeyLabel; }
    void SetIsShowHotKeyLabel(bool value);
    bool isJoystick() const { return _isJoystick; }
    void SetIsJoystick(bool value);
    bool isEasyShoot() const { return _isEasyShoot; }
    void SetIsEasyShoot(bool value);
    bool hasMoveDelay() const { return _hasMoveDelay; }
    void SetHasMoveDelay(bool value);
    bool hasInitialControlSelection() const { return _hasInitialControlSelection; }
    void SetHasInitialControlSelection(bool value);
    /// 0 normal, 1 hard, 2 very hard, 3 crazy, 4 easy. Below 0 wraps to 4, 5 or more to 0.
    int difficulty() const { return _difficulty; }
    void SetDifficulty(int value);
    /// A difficulty read from anywhere: 0 to 4 as it is, anything else (5 included) normal.
    static int KnownDifficulty(int value);
    /// Page of the map menus, clamped into 0 to 9.
    int MapMenu() const { return _mapMenu; }
    void SetMapMenu(int value);
    /// -10 to 10 (clamped), 0 is normal speed.
    int gameSpeedMode() const { return _gameSpeedMode; }
    void SetGameSpeedMode(int value);

    // Store helpers (plain integers, no checksum)
    static int LoadIntValue(std::string_view text);
    static bool LoadBoolValue(std::string_view text);
    static void SaveBoolValue(std::string_view text, bool state);
    static void SaveIntValue(std::string_view text, int number);
    /// Deletes every key of the store, settings and progress alike, and flushes it.
    void DeleteSavedPreference();

private:
    static GameControl* _share;

    bool _isSoundOn = true;
    bool _isMusicOn = true;
    bool _isScreenShake = true;
    bool _isResume = false;
    bool _isTwoPlayMode = false;
    bool _isShowHotKeyLabel = false;
    bool _isJoystick = false;
    bool _isEasyShoot = true;
    bool _hasMoveDelay = true;
    bool _hasInitialControlSelection = false;
    int _difficulty = 0;
    int _mapMenu = 0;
    int _gameSpeedMode = 0;
    int _language = 0;
};

} // namespace game
