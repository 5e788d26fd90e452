/*
 * Tests the game's settings object and how it keeps its values in PlayerPrefs.
 * GameControl::share() creates the instance on first use and loads the stored values then, so a
 * test prepares the store and the locale first and asks for the instance afterwards. Setters write
 * through to disk at once, which FlushedInt reads back, and Restart stands in for the next run of
 * the game. Setters and loading treat values out of range differently: a setter wraps or clamps
 * them, while loading falls back to 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Localization.h"
#include "game/progress/GameControl.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

using testing::ProgressTest;
using testing::ScopedLocale;
using engine::PlayerPrefs;

// Adds nothing to ProgressTest; it gives these tests a suite name of their own.
class GameControlTest : public ProgressTest {};

// Language 0 is English, 1 traditional and 2 simplified Chinese. The region decides between the
// two Chinese forms, and other locales fall back to English.
TEST_F(GameControlTest, FirstStartTakesTheLanguageFromTheLocaleAndStartsWithDefaults)
{
    struct Case {
        const char* locale;
        int language;
        const char* localization;
    };
    const Case cases[] = {
        {"zh_TW.UTF-8", 1, "Chinese-T"},
        {"zh_HK.UTF-8", 1, "Chinese-T"},
        {"zh_CN.UTF-8", 2, "Chinese-S"},
        {"en_US.UTF-8", 0, "English"},
        {"zh", 0, "English"}, // Chinese without a script cannot be told apart
        {"fr_FR.UTF-8", 0, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        Restart();
        // Empties the store on disk too, so that the missing GameInitialized makes the next
        // share() a first start. Otherwise the language saved by the previous case would win over
        // the locale.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        // Has to be in place before share(), which picks the language while it creates the
        // instance.
        ScopedLocale locale(c.locale);

        GameControl& control = GameControl::share();

        EXPECT_EQ(control.language(), c.language);
        EXPECT_EQ(engine::Localization::language(), c.localization);
        // The language picked from the locale is stored straight away, so a later start no longer
        // depends on the locale.
        EXPECT_EQ(FlushedInt("GameLanguage"), c.language);
        EXPECT_EQ(PlayerPrefs::GetInt("GameInitialized"), 1);
        EXPECT_TRUE(control.IsSoundOn());
        EXPECT_TRUE(control.IsMusicOn());
        EXPECT_TRUE(control.isScreenShake());
        EXPECT_FALSE(control.isResume());
        EXPECT_FALSE(control.IsTwoPlayMode());
        EXPECT_FALSE(control.isShowHotKeyLabel());
        EXPECT_FALSE(control.isJoystick());
        EXPECT_TRUE(control.isEasyShoot());
        EXPECT_TRUE(control.hasMoveDelay());
        EXPECT_FALSE(control.hasInitialControlSelection());
        EXPECT_EQ(control.difficulty(), 0);
        EXPECT_EQ(control.MapMenu(), 0);
        EXPECT_EQ(control.gameSpeedMode(), 0);
    }
}

TEST_F(GameControlTest, LaterStartKeepsTheChosenLanguageWhateverTheLocale)
{
    {
        ScopedLocale locale("zh_TW.UTF-8");
        EXPECT_EQ(GameControl::share().language(), 1);
        // Differs from both the language the first locale gave, 1, and the one the second would
        // give, 0, so a 2 after the restart can come from the store alone.
        GameControl::share().SaveGameLanguage(2);
    }
    Restart();
    ScopedLocale locale("en_US.UTF-8");
    EXPECT_EQ(GameControl::share().language(), 2);
    EXPECT_EQ(engine::Localization::language(), "Chinese-S");
}

// Several keys hold the opposite of the setting, such as SoundOff for sound. A key that is absent
// reads as 0, which then means the default: sound on, easy shooting, move delay present.
TEST_F(GameControlTest, SettersStoreTheirFormAtOnceAndTheNextStartReadsIt)
{
    struct Case {
        const char* name;
        std::function<void(GameControl&)> change;
        const char* key;
        int stored;
        // Run on the instance of the next start, so it tells what was loaded, not what the setter
        // left in memory.
        std::function<bool(const GameControl&)> afterRestart;
    };
    const Case cases[] = {
        {"sound off", [](GameControl& c) { c.SetIsSoundOn(false); }, "SoundOff", 1,
         [](const GameControl& c) { return !c.IsSoundOn(); }},
        {"music off", [](GameControl& c) { c.SetIsMusicOn(false); }, "MusicOff", 1,
         [](const GameControl& c) { return !c.IsMusicOn(); }},
        {"no screen shake", [](GameControl& c) { c.SetIsScreenShake(false); }, "NoScreenShake", 1,
         [](const GameControl& c) { return !c.isScreenShake(); }},
        {"resume", [](GameControl& c) { c.SetIsResume(true); }, "isGameResume", 1,
         [](const GameControl& c) { return c.isResume(); }},
        {"joystick", [](GameControl& c) { c.SetIsJoystick(true); }, "IsJoystick", 1,
         [](const GameControl& c) { return c.isJoystick(); }},
        {"hard shooting", [](GameControl& c) { c.SetIsEasyShoot(false); }, "IsHardToShoot", 1,
         [](const GameControl& c) { return !c.isEasyShoot(); }},
        {"no move delay", [](GameControl& c) { c.SetHasMoveDelay(false); }, "NoMoveDelay", 1,
         [](const GameControl& c) { return !c.hasMoveDelay(); }},
        {"control chosen", [](GameControl& c) { c.SetHasInitialControlSelection(true); },
         "HasInitialControlSelection", 1, [](const GameControl& c) { return c.hasInitialControlSelection(); }},
        {"difficulty", [](GameControl& c) { c.SetDifficulty(3); }, "GameDifficulty", 3,
         [](const GameControl& c) { return c.difficulty() == 3; }},
        {"map page", [](GameControl& c) { c.SetMapMenu(7); }, "MapMenuPage", 7,
         [](const GameControl& c) { return c.MapMenu() == 7; }},
        {"speed", [](GameControl& c) { c.SetGameSpeedMode(-10); }, "GameSpeedMode", -10,
         [](const GameControl& c) { return c.gameSpeedMode() == -10; }},
        // Stored, but every run starts without them.
        {"two players", [](GameControl& c) { c.SetIsTwoPlayMode(true); }, "IsTwoPlayMode", 1,
         [](const GameControl& c) { return !c.IsTwoPlayMode(); }},
        {"key labels shown", [](GameControl& c) { c.SetIsShowHotKeyLabel(true); }, "notShowHotKeyLabel", 0,
         [](const GameControl& c) { return !c.isShowHotKeyLabel(); }},
        {"key labels hidden", [](GameControl& c) { c.SetIsShowHotKeyLabel(false); }, "notShowHotKeyLabel", 1,
         [](const GameControl& c) { return !c.isShowHotKeyLabel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Each case starts from an empty store, so a value left by another case cannot make it
        // pass.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();

        c.change(GameControl::share());
        // Checked before Restart, so it is the setter that has to flush, not the shutdown.
        EXPECT_EQ(FlushedInt(c.key), c.stored);

        Restart();
        EXPECT_TRUE(c.afterRestart(GameControl::share()));
    }
}

// Difficulty runs from 0 to 4, speed from -10 to 10 and the map page from 0 to 9. Wrapping goes to
// the opposite end and is not a remainder: INT_MAX gives 0, although INT_MAX % 5 is 2, and INT_MIN
// gives 4.
TEST_F(GameControlTest, DifficultyWrapsWhileSpeedAndMapPageClamp)
{
    struct Case {
        const char* name;
        // Pointers to members let one loop drive three setter and getter pairs.
        void (GameControl::*set)(int);
        int (GameControl::*get)() const;
        const char* key;
        int given;
        int expected;
    };
    const Case cases[] = {
        {"difficulty", &GameControl::SetDifficulty, &GameControl::difficulty, "GameDifficulty", 5, 0},
        {"difficulty", &GameControl::SetDifficulty, &GameControl::difficulty, "GameDifficulty", -1, 4},
        {"difficulty", &GameControl::SetDifficulty, &GameControl::difficulty, "GameDifficulty", 4, 4},
        {"difficulty", &GameControl::SetDifficulty, &GameControl::difficulty, "GameDifficulty", INT_MAX, 0},
        {"difficulty", &GameControl::SetDifficulty, &GameControl::difficulty, "GameDifficulty", INT_MIN, 4},
        {"speed", &GameControl::SetGameSpeedMode, &GameControl::gameSpeedMode, "GameSpeedMode", 15, 10},
        {"speed", &GameControl::SetGameSpeedMode, &GameControl::gameSpeedMode, "GameSpeedMode", -12, -10},
        {"speed", &GameControl::SetGameSpeedMode, &GameControl::gameSpeedMode, "GameSpeedMode", 3, 3},
        {"map page", &GameControl::SetMapMenu, &GameControl::MapMenu, "MapMenuPage", 10, 9},
        {"map page", &GameControl::SetMapMenu, &GameControl::MapMenu, "MapMenuPage", -1, 0},
        {"map page", &GameControl::SetMapMenu, &GameControl::MapMenu, "MapMenuPage", 9, 9},
    };
    GameControl& control = GameControl::share();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.given));
        (control.*c.set)(c.given);
        EXPECT_EQ((control.*c.get)(), c.expected);
        // The corrected value is what reaches the disk, not the one given: speed 15 is stored as
        // 10.
        EXPECT_EQ(FlushedInt(c.key), c.expected);
    }
}

// Loading neither wraps nor clamps. A stored difficulty of -1 loads as 0 where the setter would
// make it 4, and a stored speed of 11 loads as 0 where the setter would make it 10.
TEST_F(GameControlTest, StoredValuesOutsideTheirRangeLoadAsZero)
{
    struct Case {
        const char* key;
        int stored;
        int (GameControl::*get)() const;
        int expected;
    };
    const Case cases[] = {
        {"GameDifficulty", 5, &GameControl::difficulty, 0}, // never stored by the setter: plays as normal
        {"GameDifficulty", 7, &GameControl::difficulty, 0},
        {"GameDifficulty", -1, &GameControl::difficulty, 0},
        {"GameSpeedMode", -10, &GameControl::gameSpeedMode, -10},
        {"GameSpeedMode", 11, &GameControl::gameSpeedMode, 0},
        {"MapMenuPage", 9, &GameControl::MapMenu, 9},
        {"MapMenuPage", 10, &GameControl::MapMenu, 0},
        {"GameLanguage", 2, &GameControl::language, 2},
        {"GameLanguage", 3, &GameControl::language, 0},
        {"GameLanguage", -1, &GameControl::language, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Restart();
        PlayerPrefs::DeleteAll();
        // Marks the store as already set up. On a first start the language would come from the
        // locale and the stored GameLanguage would not be put to the test.
        PlayerPrefs::SetInt("GameInitialized", 1);
        PlayerPrefs::SetInt(c.key, c.stored);
        // The value is flushed before the restart, so the next share() finds it as if an earlier
        // run had left it.
        PlayerPrefs::Save();
        Restart();

        EXPECT_EQ((GameControl::share().*c.get)(), c.expected);
    }
}

// A flag counts as set when the stored integer is exactly 1; a 2 is not taken for true as it would
// be in a plain C++ test.
TEST_F(GameControlTest, BooleansAreTrueOnlyForAStoredOne)
{
    PlayerPrefs::SetInt("IsJoystick", 2);
    PlayerPrefs::SetInt("SoundOff", 2);
    PlayerPrefs::SetString("isGameResume", "1");
    PlayerPrefs::Save();
    Restart();

    GameControl& control = GameControl::share();
    EXPECT_FALSE(control.isJoystick());
    EXPECT_TRUE(control.IsSoundOn()); // only 1 means off
    EXPECT_FALSE(control.isResume()); // a text is not the integer 1
}

// After the call the keys are gone from disk, which nullopt shows, rather than set to 0. The coins
// key has no setter here and stands for progress stored beside the settings, which is deleted with
// them.
TEST_F(GameControlTest, DeleteSavedPreferenceClearsSettingsAndProgressOnDisk)
{
    GameControl& control = GameControl::share();
    control.SetDifficulty(2);
    PlayerPrefs::SetInt("coins", 40);
    PlayerPrefs::Save();

    control.DeleteSavedPreference();

    EXPECT_EQ(FlushedInt("GameDifficulty"), std::nullopt);
    EXPECT_EQ(FlushedInt("GameLanguage"), std::nullopt);
    EXPECT_EQ(FlushedInt("coins"), std::nullopt);
}

TEST_F(GameControlTest, ShareLivesOnAPersistentObjectNamedGameControl)
{
    GameControl& first = GameControl::share();
    // Setup returns the existing instance instead of making a second one.
    EXPECT_EQ(&GameControl::Setup(), &first);
    EXPECT_EQ(first.sceneObject().name(), "GameControl");

    engine::SceneManager::Register("ProgressNextScene", [] { engine::CreateObject("SceneContent"); });
    engine::SceneManager::LoadScene("ProgressNextScene");
    // The runner has to run before the new scene is looked at; the checks after it show that the
    // same instance and its object outlived the change of scene.
    engine::HeadlessRunner(*gameEngine).Run(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "ProgressNextScene");
    EXPECT_EQ(&GameControl::share(), &first);
    EXPECT_EQ(engine::FindObject("GameControl"), &first.sceneObject());

    Restart(); // a new engine has no instance until it is asked for one
    // hasShare asks without creating; calling share() here would make a new instance and defeat
    // the check.
    EXPECT_FALSE(GameControl::hasShare());
}

} // namespace
} // namespace game
