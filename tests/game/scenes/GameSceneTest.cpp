/*
 * Runs the battle scene on a headless backend and checks it through the objects the scene exposes:
 * its menus, buttons, tanks, sounds and saved progress. Most tests call Open, which prepares the
 * player's progress, loads the scene and fills the fixture's pointers, then UntilPlaying to get
 * past the count-down. From there keys, clicks, touches, named messages or direct calls go in,
 * frames are run so that the scene can react, and the visible state is compared. Time is counted
 * in frames, sixty to the second. A test that needs a second run drops the backend, calls Restart
 * and opens the scene again, so saved values carry over while the objects are new.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/backend/HeadlessBackend.h"
#include "game/battle_scene/StockTip.h"
#include "game/battlefield/MusicPlayer.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/battle/BattleControl.h"
#include "game/battle/Tank.h"
#include "game/battle/TankControl.h"
#include "game/battle_scene/BattleNotice.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/battle_scene/CaptureBattle.h"
#include "game/battle_scene/EngineHum.h"
#include "game/battle_scene/ControlButton.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battle_scene/HelperControlButton.h"
#include "game/battle_scene/JoyStick.h"
#include "game/battle_scene/PlayerInputControl.h"
#include "game/battle_scene/TankControlButton.h"
#include "game/battle_scene/menu/CaptureMenu.h"
#include "game/battle_scene/menu/ControlsCard.h"
#include "game/battle_scene/menu/GameOptionMenu.h"
#include "game/core/CCButton.h"
#include "game/battle_scene/menu/GameStartupMenu.h"
#include "game/battlefield/EffectControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/SoundManager.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

using engine::KeyCode;

constexpr int kFrameUs = 16'667;

/// The battle scene as the game builds it, on a headless screen that draws, driven by keys and clicks.
class GameSceneTest : public testing::ProgressTest {
protected:
    // The backend was built on the base fixture's engine, so it is destroyed before the base tears
    // down.
    void TearDown() override
    {
        // The time scale is static and outlives a test. One that ends in a pause menu leaves it at
        // 0, and the next test's battle would then stand still.
        engine::Time::SetTimeScale(1);
        backend.reset();
        ProgressTest::TearDown();
    }

    /// A run as the stage menu starts one, at land 0, area 0, with some power-ups in stock, by a player
    /// who has seen the controls card unless `newPlayer`.
    void Open(int width = 1136, int height = 640, bool twoPlayers = false)
    {
        // newPlayer and touchScreen are read while Open runs, so a test sets them before the call.
        // With newPlayer true the flag is left as it is stored, which lets a test check what an
        // earlier run saved.
        if (!newPlayer) {
            ControlsCard::SetSeen(true);
        }
        backend = std::make_unique<engine::HeadlessBackend>(
            *gameEngine, engine::BackendOptions{.width = width, .height = height, .audio = false,
                                                .touchSupported = touchScreen});
        SceneBuilders::RegisterAll();
        // The mode, the lives and the stock are all in place before the scene is loaded, so the
        // battle and its buttons start out from them.
        GameControl::share().SetIsTwoPlayModeForRun(twoPlayers);
        status = &GameStatus::share();
        status->playerLife = status->maxLife;
        // Without a second player the helper starts with no life, which is why the stock's helper
        // button is on show in a one-player run and why using it can be seen as 0 turning into
        // lives.
        status->helperLife = twoPlayers ? status->maxLife : 0;
        // Unequal amounts on purpose for the checks: shield 2 can be used and still show a number,
        // repair 1 runs out after one use, and radiation 0 gives a button that stays greyed.
        status->shield = 2;
        status->repair = 1;
        status->radiation = 0;
        status->helper = 1;
        engine::SceneManager::LoadScene(std::string(SceneBuilders::kGameScene));
        // One frame runs before the scene's control is looked up. Tests that look at the battle
        // itself run at least one frame more.
        Frames(1);
        scene = GameSceneControl::share();
        ASSERT_NE(scene, nullptr);
        ui = scene->uiControl;
    }

    // Tests turn seconds into frames at sixty to the second, so Frames(30) stands for half a
    // second of play.
    void Frames(int count) { backend->Run(count); }

    /// From the scene's start until play has begun and the buttons are live.
    void UntilPlaying() { Frames(static_cast<int>(GameSceneControl::kStartupSeconds * 60) + 10); }

    // Press and release each get a frame of their own, so the game sees both edges. A tap
    // therefore moves the clock on by two frames, which counts wherever a test measures time.
    void Tap(KeyCode key)
    {
        gameEngine->input().KeyEvent(key, true);
        Frames(1);
        gameEngine->input().KeyEvent(key, false);
        Frames(1);
    }

    // Finds the widget's place on the screen through the UI root it belongs to and clicks there,
    // so the press goes through the same hit test as a player's. Like a tap it takes two frames,
    // and the mouse is left resting on the widget.
    void Click(const engine::Component& widget)
    {
        engine::UIRoot* root = engine::UIRoot::Of(widget.sceneObject());
        ASSERT_NE(root, nullptr);
        const engine::Vector3 at = root->WorldToScreenPoint(widget.sceneObject().transform().position());
        // The pointer moves before the button goes down, so that the press begins on the widget.
        gameEngine->input().MouseMove({at.x, at.y});
        gameEngine->input().MouseButtonEvent(0, true);
        Frames(1);
        gameEngine->input().MouseButtonEvent(0, false);
        Frames(1);
    }

    // A null component counts as not shown, so tests can pass a scene's pointer without checking
    // it first. An object that is active itself but sits under an inactive parent is not shown
    // either.
    static bool Shown(const engine::Component* component)
    {
        return component && component->sceneObject().activeInHierarchy();
    }

    bool newPlayer = false;
    // Handed to the backend as touchSupported by the next Open; changing it later has no effect on
    // a running battle.
    bool touchScreen = false;
    std::unique_ptr<engine::HeadlessBackend> backend;
    // Borrowed pointers that Open fills in. After the backend is reset and Restart is called they
    // still point into the earlier run, until Open sets them again; tests that load the scene by
    // hand go through share() instead.
    GameStatus* status = nullptr;
    GameSceneControl* scene = nullptr;
    BattleUIControl* ui = nullptr;
};

/// Width and height of a baseline or progressive JPEG, from its frame header.
std::pair<int, int> JpegSize(const std::vector<unsigned char>& bytes)
{
    // The search starts behind the two bytes of the start-of-image marker. The bound keeps bytes[i
    // + 8], the last byte read, inside the data, and writing it as a sum on the left keeps an
    // empty vector from wrapping below zero.
    for (size_t i = 2; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            // After the marker's two bytes come a two-byte length and one byte of precision, then
            // height and width with the high byte first. Height bytes 02 80 give 2 << 8 | 128 =
            // 640.
            const int height = bytes[i + 5] << 8 | bytes[i + 6];
            const int width = bytes[i + 7] << 8 | bytes[i + 8];
            return {width, height};
        }
    }
    // No frame header, or no data at all, gives 0 x 0, which no expected picture size matches.
    return {0, 0};
}

std::vector<unsigned char> ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty vector, so a missing picture shows up as the
    // size 0 x 0 in JpegSize. Binary mode keeps the bytes as they are.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// ---------------------------------------------------------------------------------------------------------
// The start

TEST_F(GameSceneTest, CountsDownThreeTwoOneThenPlaysFromFourSeconds)
{
    Open();
    Frames(1); // the battle is built at the end of the first frame
    auto* startup = dynamic_cast<GameStartupMenu*>(scene->startupMenu);
    ASSERT_NE(startup, nullptr);
    ASSERT_TRUE(Shown(startup));
    EXPECT_EQ(startup->label[3]->text(), "");
    // With the two frames before it this makes 57, just short of the first second, so no number is
    // up yet.
    Frames(55);
    EXPECT_EQ(startup->label[3]->text(), "");
    // Started in the frames after the build, with the rest of what play needs.
    EXPECT_EQ(MusicPlayer::share().wanted(), MusicPlayer::kBattleCalm) << "the count-down has its music";
    // Frame 67, just past one second: the 3 has appeared. Sixty more frames reach the 2.
    Frames(10);
    EXPECT_EQ(startup->label[3]->text(), "3");
    Frames(60);
    EXPECT_EQ(startup->label[3]->text(), "2");

    // Nothing answers during the count-down, neither touch nor hot key.
    Tap(KeyCode::Alpha2);
    Click(*ui->shieldButton);
    Tap(KeyCode::Escape);
    EXPECT_EQ(status->shield, 2);
    EXPECT_FALSE(Shown(scene->optionMenu));
    EXPECT_FALSE(ui->escButton->canPress);
    EXPECT_FALSE(ui->shieldButton->canPress);
    EXPECT_TRUE(Shown(ui->helperButton)) << "no helper life: the stock's helper button shows, greyed";
    EXPECT_FALSE(ui->helperButton->canPress);

    // The two taps and the click above took two frames each, so 6 + 56 = 62 frames have gone by
    // since the 2 was read. That is frame 189, a little over three seconds in.
    Frames(56);
    EXPECT_EQ(startup->label[3]->text(), "1");
    EXPECT_FALSE(scene->battleControl->isGameStart);
    // Frame 249, past the 240 frames of four seconds, so the count-down is over.
    Frames(60);
    EXPECT_FALSE(Shown(startup));
    EXPECT_TRUE(scene->battleControl->isGameStart);
    EXPECT_TRUE(ui->isGameStarted);
    EXPECT_TRUE(ui->escButton->canPress);
    EXPECT_TRUE(ui->captureButton->canPress);
    EXPECT_TRUE(ui->shieldButton->canPress);
    EXPECT_EQ(ui->shieldButton->amountLabel->text(), "2");
    EXPECT_FALSE(ui->radiationButton->canPress) << "no stock";
    // An empty stock shows a blank label, not a 0.
    EXPECT_EQ(ui->radiationButton->amountLabel->text(), "");
    EXPECT_TRUE(ui->helperButton->canPress);
}

TEST_F(GameSceneTest, ANewPlayersFirstBattleWaitsUnderTheControlsCardUntilAnythingIsPressed)
{
    // One way of meeting the card: the settings a run starts with, the texts they must lead to and
    // the press that closes the card.
    struct Case {
        const char* what;
        int language;
        bool touch;
        bool twoPlayers;
        const char* title;
        const char* firstLine;
        const char* powerUps; // the third line: the stock, by the keys there are, or where it is
        const char* footer;
        // A plain function pointer, which the lambdas in the table convert to because they capture
        // nothing. It gets the engine's input, so each case can choose a key or a finger.
        void (*press)(engine::InputFeed&);
    };
    // The rows cross language, input device and player count, since each of them changes the
    // wording. Escape is among the presses because in play it opens the pause menu, which it must
    // not do here.
    const Case cases[] = {
        {"keys, English, Space", 0, false, false, "Controls", "Arrow keys: drive", "1-6: use your power-ups",
         "Press any key to begin", [](engine::InputFeed& f) { f.PressKey(KeyCode::Space); }},
        // Two players have no helper tank to call: five stock buttons.
        {"two players, traditional, Escape", 1, false, true, "操作方法", "玩家1：W A S D 移動，左 Shift 射擊",
         "1-5：使用道具", "按任意鍵開始", [](engine::InputFeed& f) { f.PressKey(KeyCode::Escape); }},
        {"touch, simplified, a tap", 2, true, false, "操作方法", "左下：移动", "左上：道具、暂停、拍照", "轻触开始",
         [](engine::InputFeed& f) { f.TouchEvent(1, engine::TouchPhase::Began, {300, 300}); }},
    };
    newPlayer = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the old backend goes before the restart, the stored preferences are
        // cleared after it, and the language is stored before Open loads the scene. Without
        // DeleteAll the seen flag saved by the case before would keep the card away.
        backend.reset();
        Restart();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("GameInitialized", 1);
        engine::PlayerPrefs::SetInt("GameLanguage", c.language);
        touchScreen = c.touch;
        Open(1136, 640, c.twoPlayers);
        auto* card = dynamic_cast<ControlsCard*>(scene->controlsCard);
        ASSERT_NE(card, nullptr);
        Frames(1);
        ASSERT_TRUE(Shown(card));
        EXPECT_EQ(scene->openMenu(), card);
        EXPECT_EQ(card->title->text(), c.title);
        EXPECT_EQ(card->lines[0]->text(), c.firstLine);
        EXPECT_EQ(card->lines[2]->text(), c.powerUps);
        // Checks the lines that the table has no text for as well.
        for (const engine::UILabel* line : card->lines) {
            EXPECT_FALSE(line->text().empty()) << "an empty line leaves a gap in the card";
        }
        EXPECT_EQ(card->footer->text(), c.footer);

        // Well past the count-down the battle still waits, and no other menu opens over the card.
        UntilPlaying();
        EXPECT_FALSE(Shown(scene->startupMenu));
        EXPECT_FALSE(scene->battleControl->isGameStart);
        // Calls the scene directly, past the keys and buttons, to show that the scene itself
        // refuses another menu while the card is open.
        scene->LoadOptionMenu();
        EXPECT_FALSE(Shown(scene->optionMenu));
        // Being shown is not enough to count as seen; the flag is set when a press closes the
        // card, as checked below.
        EXPECT_FALSE(ControlsCard::Seen());

        c.press(gameEngine->input());
        Frames(2);
        EXPECT_FALSE(Shown(card));
        EXPECT_EQ(scene->openMenu(), nullptr);
        EXPECT_FALSE(Shown(scene->optionMenu)) << "the press that closes the card does nothing else";
        EXPECT_EQ(FlushedInt(ControlsCard::kSeenKey), 1);
        EXPECT_TRUE(Shown(scene->startupMenu));
        // The count-down starts when the card closes, not when the scene loads, so its whole
        // length has to be run again.
        UntilPlaying();
        EXPECT_TRUE(scene->battleControl->isGameStart);
        EXPECT_TRUE(ui->escButton->canPress);
    }

    // Seen once, it never comes back.
    backend.reset();
    // The preferences are kept this time and newPlayer is still true, so Open does not set the
    // flag itself. What hides the card is the flag stored by the last case.
    Restart();
    Open();
    Frames(1);
    EXPECT_FALSE(Shown(scene->controlsCard));
    EXPECT_TRUE(Shown(scene->startupMenu));
}

TEST_F(GameSceneTest, TheControlsCardIgnoresAKeyInItsFirstMomentsAndWaitsForNobodyWhoCannotPress)
{
    newPlayer = true;
    Open();
    Frames(1);
    ASSERT_TRUE(Shown(scene->controlsCard));
    Tap(KeyCode::Space); // still going from the menu before
    EXPECT_TRUE(Shown(scene->controlsCard));
    // The grace time is run in full before the second tap, so the same key that was ignored a
    // moment ago now closes the card.
    Frames(static_cast<int>(ControlsCard::kGraceSeconds * 60));
    Tap(KeyCode::Space);
    EXPECT_FALSE(Shown(scene->controlsCard));
    backend.reset();

    // The pilot plays a new player's progress without waiting for anyone, and a run with nobody at the
    // keys (a picture without a window) has nobody to close the card.
    for (bool BattleSetup::*nobody : {&BattleSetup::autoplay, &BattleSetup::unattended}) {
        // The loop variable is a pointer to a bool member of BattleSetup, so one body tests both
        // flags, each set on a fresh setup.
        backend.reset();
        Restart();
        // The card was closed further up, which stored it as seen. Unless that is wiped, the card
        // would stay away for that reason and the flag under test would prove nothing.
        engine::PlayerPrefs::DeleteAll();
        BattleSetup setup = CampaignProgress::NewBattle(0, 0, false);
        setup.*nobody = true;
        // The setup is handed over before Open, so that the scene finds it when it loads.
        CampaignProgress::Begin(setup);
        Open();
        Frames(1);
        EXPECT_FALSE(Shown(scene->controlsCard));
        EXPECT_TRUE(Shown(scene->startupMenu));
    }
}

TEST_F(GameSceneTest, OnePadAndAComputerHelperForOnePlayerTwoPadsForTwo)
{
    Open();
    UntilPlaying();
    // The pad's index tells the two modes apart: 0 for a lone player, 1 and 2 when two play.
    EXPECT_EQ(scene->mainPlayer->playerIndex, 0);
    EXPECT_EQ(scene->helperPlayer, nullptr);
    EXPECT_EQ(scene->battleControl->mainTank->tankInputControl, scene->mainPlayer);
    // The helper tank is there in a one-player battle too, but it takes its orders from something
    // other than the player's pad.
    EXPECT_NE(scene->battleControl->helperTank->tankInputControl, scene->mainPlayer);
    backend.reset();

    Restart();
    Open(1136, 640, true);
    UntilPlaying();
    ASSERT_NE(scene->helperPlayer, nullptr);
    EXPECT_EQ(scene->mainPlayer->playerIndex, 1);
    EXPECT_EQ(scene->helperPlayer->playerIndex, 2);
    EXPECT_EQ(scene->battleControl->helperTank->tankInputControl, scene->helperPlayer);
    EXPECT_FALSE(Shown(ui->helperButton));
    EXPECT_FALSE(Shown(ui->helperControlButton));
}

TEST_F(GameSceneTest, TheJoystickSteersTheMainTank)
{
    // The choice is made before the scene is built, since the pad is created along with it.
    GameControl::share().SetIsJoystick(true);
    Open();
    UntilPlaying();
    JoyStick* joystick = scene->mainPlayer->joystick;
    ASSERT_NE(joystick, nullptr);
    ASSERT_TRUE(Shown(joystick));
    EXPECT_EQ(joystick->uiCam, scene->uiCam);
    // The stick is drawn by the UI camera, so that camera gives the point on the screen where a
    // finger has to land.
    const engine::Vector3 centre = scene->uiCam->WorldToScreenPoint(joystick->transform().position());
    gameEngine->input().TouchEvent(1, engine::TouchPhase::Began, {centre.x + 3, centre.y + 3});
    Frames(1);
    // The same finger, number 1, is dragged 70 pixels across and 10 down or up. The sideways part
    // is by far the larger, so the stick reads as RIGHT.
    gameEngine->input().TouchEvent(1, engine::TouchPhase::Moved, {centre.x + 70, centre.y - 10});
    Frames(2);
    EXPECT_EQ(scene->mainPlayer->direction(), GameDefine::Direction::RIGHT);
    EXPECT_EQ(scene->battleControl->mainTank->tankInputControl->direction(), GameDefine::Direction::RIGHT);
    gameEngine->input().TouchEvent(1, engine::TouchPhase::Ended, {centre.x + 70, centre.y - 10});
    Frames(2);
    // Letting go must clear the direction, otherwise the tank would drive on without a finger on
    // the stick.
    EXPECT_EQ(scene->mainPlayer->direction(), GameDefine::Direction::NONE);
}

TEST_F(GameSceneTest, AStockButtonNamesItsPowerUpUnderTheMouseOrAHoldingFinger)
{
    Open();
    UntilPlaying();
    // The tip is found by the name of its scene object, so renaming that object in the scene
    // builder breaks this test.
    auto* tip = engine::FindObject("Stock Tip")->GetComponent<game::StockTip>();
    ASSERT_NE(tip, nullptr);
    engine::UIRoot* root = engine::UIRoot::Of(ui->shieldButton->sceneObject());
    const engine::Vector3 shield = root->WorldToScreenPoint(ui->shieldButton->transform().position());
    EXPECT_FALSE(Shown(tip->title));

    // The mouse resting on the button.
    gameEngine->input().MouseMove({shield.x, shield.y});
    Frames(2);
    ASSERT_TRUE(Shown(tip->title));
    EXPECT_EQ(tip->title->text(), "Shield");
    EXPECT_EQ(tip->line->text(), "No harm for 15 s, and faster");
    // The corner of the screen is well away from the stock buttons, so the tip has nothing left to
    // name.
    gameEngine->input().MouseMove({5, 5});
    Frames(2);
    EXPECT_FALSE(Shown(tip->title));

    // A finger held on it: the tip shows, and letting go uses nothing.
    gameEngine->input().SetMousePresent(false);
    const int stock = status->shield;
    gameEngine->input().TouchEvent(1, engine::TouchPhase::Began, {shield.x, shield.y});
    Frames(10);
    EXPECT_FALSE(Shown(tip->title)) << "a sixth of a second is a tap, not a hold";
    // Together with the 10 frames above the finger has been down for 40, two thirds of a second.
    // The limit between tap and hold lies somewhere between the two checks.
    Frames(30);
    ASSERT_TRUE(Shown(tip->title));
    gameEngine->input().TouchEvent(1, engine::TouchPhase::Ended, {shield.x, shield.y});
    Frames(2);
    EXPECT_FALSE(Shown(tip->title));
    EXPECT_EQ(status->shield, stock) << "held to read: not used";
    // A tap uses it.
    gameEngine->input().TouchEvent(2, engine::TouchPhase::Began, {shield.x, shield.y});
    // Three frames are a twentieth of a second, well inside a tap, so here the release spends one
    // shield.
    Frames(3);
    gameEngine->input().TouchEvent(2, engine::TouchPhase::Ended, {shield.x, shield.y});
    Frames(2);
    EXPECT_EQ(status->shield, stock - 1);
}

TEST_F(GameSceneTest, AFirstPositionWithoutAMapPlaysTheFirstMap)
{
    Open();
    backend.reset();
    Restart();
    GameStatus& progress = GameStatus::share();
    progress.currentLand = 13;
    progress.currentArea = 9;
    progress.currentLevel = 7; // lands below 50 have one level per area
    backend = std::make_unique<engine::HeadlessBackend>(*gameEngine, engine::BackendOptions{.audio = false});
    SceneBuilders::RegisterAll();
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kGameScene));
    Frames(3);
    ASSERT_NE(GameSceneControl::share(), nullptr);
    EXPECT_TRUE(GameSceneControl::share()->hasMap());
    // The fallback also rewrites the position in the progress, so that the progress and the map
    // being played agree.
    EXPECT_EQ(progress.currentLand, 0);
    EXPECT_EQ(progress.currentArea, 0);
    EXPECT_EQ(progress.currentLevel, 0);
}

TEST_F(GameSceneTest, ABattleSetUpWithAMapOfItsOwnPlaysThatMapAtItsPosition)
{
    backend = std::make_unique<engine::HeadlessBackend>(*gameEngine, engine::BackendOptions{.audio = false});
    SceneBuilders::RegisterAll();
    std::optional<MapData> own = MapData::Load(7, 0);
    const std::optional<MapData> campaign = MapData::Load(2, 0);
    ASSERT_TRUE(own && campaign);
    // Both maps must differ in their ground, or the comparison at the end would pass whichever of
    // them was played.
    ASSERT_NE(own->ground, campaign->ground);
    BattleSetup setup = CampaignProgress::NewBattle(0, 2, false);
    setup.map = own;
    CampaignProgress::Begin(setup);
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kGameScene));
    Frames(3);
    ASSERT_NE(BattleControl::share(), nullptr);
    ASSERT_NE(BattleControl::share()->map, nullptr);
    EXPECT_EQ(BattleControl::share()->map->mapData.ground, own->ground);
    EXPECT_EQ(GameStatus::share().currentArea, 2) << "the battle keeps the position it was given";
}

TEST_F(GameSceneTest, WithoutAnyMapTheSceneGoesBackToTheMainScene)
{
    // The asset path is shared by the whole process. It is remembered here and pointed at an empty
    // folder, so that not even the first map can be loaded as a fallback.
    const std::string assets = engine::Application::assetPath();
    const std::filesystem::path empty = dataFolder / "no-assets";
    std::filesystem::create_directories(empty);
    engine::Application::SetAssetPath(empty.string());
    backend = std::make_unique<engine::HeadlessBackend>(*gameEngine, engine::BackendOptions{.audio = false});
    SceneBuilders::RegisterAll();
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kGameScene));
    Frames(4);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), SceneBuilders::kMainScene);
    // The check above is an EXPECT, which does not leave the test when it fails, so the path is
    // put back either way and later tests find their assets.
    engine::Application::SetAssetPath(assets);
}

// ---------------------------------------------------------------------------------------------------------
// The screen

TEST_F(GameSceneTest, TheCameraFitsTheBoardAndNothingCoversIt)
{
    // 1136 x 640 is a hair narrower than 16:9: the UI fits its width, which shows the same board height.
    const struct {
        int width;
        int height;
        bool fitWidth;
        // For 960 x 720 the UI is 1136 units wide and 1136 / 1.3333 = 852 high. Half of that is
        // 426, against 320 for the board, so the camera shows 426 / 320 = 1.33 board heights. At
        // 1136 x 640 the same sum gives 320 / 320 = 1.
        float visibleBoards; // screen heights per board height
    } shapes[] = {{1136, 640, true, 1.0f},
                  {1280, 720, false, 1.0f},
                  {960, 720, true, 1136.0f / (960.0f / 720.0f) * 0.5f / 320.0f},
                  {1280, 592, false, 1.0f}};
    // Each shape gets a run of its own, as the screen's size is fixed when the backend is made;
    // the reset and Restart at the end of the loop clear the way for the next.
    for (const auto& shape : shapes) {
        Open(shape.width, shape.height);
        Frames(2);
        const MapDisplay* map = scene->battleControl->map;
        // World units for one of the 320 units the board's height is divided into. The board's
        // sideways shift is 36 of them, whatever the shape of the screen.
        const float s = map->boardHeight / 320.0f;
        // The orthographic size is half the height the camera sees, hence the doubling here and
        // for the background.
        EXPECT_NEAR(scene->mainCam->orthographicSize * 2, map->boardHeight * shape.visibleBoards, 0.05f)
            << shape.width << " x " << shape.height;
        EXPECT_EQ(scene->root->fitWidth, shape.fitWidth);
        EXPECT_FLOAT_EQ(map->transform().position().x, s * 36);
        EXPECT_FLOAT_EQ(scene->background->size.y, scene->mainCam->orthographicSize * 2);

        // Every button of the pads and the heads-up display lies beside the board.
        const engine::Rect board = scene->uiControl->capture->BoardRectOnScreen();
        std::vector<engine::UIButton*> buttons;
        for (PlayerInputControl* pad : {scene->mainPlayer, scene->helperPlayer}) {
            // These runs have one player, so the helper's pad is null and adds no buttons.
            if (pad) {
                for (TankControlButton* button : pad->buttons) {
                    buttons.push_back(button->GetComponent<engine::UIButton>());
                }
                buttons.push_back(pad->fireButton->GetComponent<engine::UIButton>());
            }
        }
        for (ControlButton* button : {ui->escButton, ui->captureButton, ui->levelupButton, ui->shieldButton,
                                      ui->repairButton, ui->radiationButton, ui->timeStopButton, ui->helperButton}) {
            buttons.push_back(button->box());
        }
        for (engine::UIButton* button : buttons) {
            // A button that is switched off covers nothing, so its place does not matter.
            if (!button->sceneObject().activeInHierarchy()) {
                continue;
            }
            const engine::UIRoot& root = *engine::UIRoot::Of(button->sceneObject());
            // The touch area is measured, not the picture, because a larger touch area could reach
            // over the board unseen. It is relative to the button, so its corners are added to the
            // button's position before they are turned into screen points.
            const engine::Rect box = button->touchRect();
            const engine::Vector3 low = root.WorldToScreenPoint(button->transform().position() + engine::Vector3(box.x, box.y));
            const engine::Vector3 high = root.WorldToScreenPoint(
                button->transform().position() + engine::Vector3(box.x + box.width, box.y + box.height));
            // Two rectangles are apart when one lies wholly beyond a side of the other. Sharing an
            // edge is allowed.
            const bool apart = high.x <= board.x || low.x >= board.x + board.width || high.y <= board.y ||
                               low.y >= board.y + board.height;
            EXPECT_TRUE(apart) << button->sceneObject().name() << " covers the board at " << shape.width << " x "
                               << shape.height;
            EXPECT_GE(low.x, 0);
            EXPECT_LE(high.x, shape.width);
        }
        backend.reset();
        Restart();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Pause and resume

TEST_F(GameSceneTest, EscapeAndTheNamedMessagesPauseAndResume)
{
    Open();
    UntilPlaying();
    TankControl* tank = scene->battleControl->mainTank;
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown(scene->optionMenu));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(ui->isGamePause);
    EXPECT_FALSE(ui->escButton->canPress);
    EXPECT_FALSE(ui->shieldButton->canPress);
    Tap(KeyCode::Alpha2);
    EXPECT_EQ(status->shield, 2) << "greyed while paused";

    // The battle stands still under the menu, though the player holds a direction.
    const engine::Vector3 before = tank->transform().position();
    // The key is held down for half a second while the time scale is 0. The position is compared
    // exactly, so even a tiny step would fail.
    gameEngine->input().KeyEvent(KeyCode::RightArrow, true);
    Frames(30);
    EXPECT_EQ(tank->transform().position(), before);
    gameEngine->input().KeyEvent(KeyCode::RightArrow, false);

    // Messages are sent by the name of the method, the way the menus' buttons do it, so a renamed
    // handler shows up here.
    scene->sceneObject().SendMessage("LoadQuitGameMenu");
    EXPECT_TRUE(Shown(scene->quitMenu));
    EXPECT_FALSE(Shown(scene->optionMenu));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    scene->sceneObject().SendMessage("BackFromQuitGameMenu");
    EXPECT_TRUE(Shown(scene->optionMenu));
    EXPECT_FALSE(Shown(scene->quitMenu));
    scene->sceneObject().SendMessage("BackFromOptionMenu");
    EXPECT_FALSE(Shown(scene->optionMenu));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(ui->isGamePause);
    EXPECT_TRUE(ui->escButton->canPress);
    EXPECT_TRUE(ui->shieldButton->canPress);
    EXPECT_FALSE(ui->radiationButton->canPress) << "resumed by the stock rules";

    // The escape button toggles the menu; Escape also closes it, and its release does not open it again.
    Click(*ui->escButton->image);
    EXPECT_TRUE(Shown(scene->optionMenu));
    // Asking for the pause menu while it is open closes it. That is what makes the escape button a
    // toggle.
    scene->LoadOptionMenu();
    EXPECT_FALSE(Shown(scene->optionMenu));
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown(scene->optionMenu));
    Tap(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Shown(scene->optionMenu));
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // Opened again after the focus was moved away, Return still resumes at once.
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown(scene->optionMenu));
    Tap(KeyCode::UpArrow);
    Tap(KeyCode::UpArrow);
    Tap(KeyCode::UpArrow);
    // Makes sure that the three steps up did not lead back round to the first button. If they had,
    // the check after reopening would pass without the focus having been reset.
    EXPECT_NE(scene->optionMenu->focused(), scene->optionMenu->firstFocus);
    Tap(KeyCode::Escape);
    Frames(2);
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown(scene->optionMenu));
    EXPECT_EQ(scene->optionMenu->focused(), scene->optionMenu->firstFocus);
    Tap(KeyCode::Return);
    EXPECT_FALSE(Shown(scene->optionMenu));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameSceneTest, ThePauseMenusSoundSwitchSilencesTheBattleAtOnceAndBringsItBack)
{
    // A battle started with sound off: its effects, tanks and hum were all made silent.
    GameControl::share().SetIsSoundOn(false);
    Open();
    UntilPlaying();
    BattleControl* battle = scene->battleControl;
    Tank* tank = battle->mainTank->tank;
    SoundManager* sounds = SoundManager::share();
    auto* hum = engine::FindObject("Engine Hum")->GetComponent<EngineHum>();
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(sounds, nullptr);
    // While sound is off an effect reports no sound at all. It is played anyway, so that an effect
    // is already out when the switch is turned.
    EffectControl* made = battle->GetExplosionEffect(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sound(), nullptr);
    made->Play(nullptr);
    Frames(20);
    // Gear -1 means the hum is silent; 0 and above are the gears it sounds in.
    EXPECT_EQ(hum->gear(), -1);

    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown(scene->optionMenu));
    auto* menu = dynamic_cast<GameOptionMenu*>(scene->optionMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->soundButton->label->text(), "Sound Off");
    // Clicks still work at time scale 0: frames and input go on, and only game time stands still.
    Click(*menu->soundButton->image);
    EXPECT_EQ(menu->soundButton->label->text(), "Sound On");
    EXPECT_TRUE(GameControl::share().IsSoundOn());
    // The preference is stored the other way round from the switch: 0 under SoundOff is sound on,
    // 1 is sound off.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOff"), 0) << "the stored switch keeps its meaning";

    // On again in the same battle: effects taken from the pool and the ones already out, the numbered
    // sounds, the shot and, once play resumes, the engine.
    EffectControl* next = battle->GetExplosionEffect(0);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->sound(), nullptr) << "an effect made while sound was off sounds now";
    next->Play(nullptr);
    EXPECT_TRUE(next->sound()->isPlaying());
    sounds->PlaySound(SoundManager::kHardElementHit);
    EXPECT_TRUE(sounds->sound[SoundManager::kHardElementHit]->isPlaying());
    tank->PlayFireSound();
    EXPECT_TRUE(tank->sound->isPlaying());
    // The hum follows play and not just the switch, so it is checked after the menu has closed and
    // the battle runs again.
    Click(*menu->backButton->image);
    Frames(2);
    EXPECT_GE(hum->gear(), 0);

    // Off mid-sound: everything playing stops at once and nothing new sounds.
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown(scene->optionMenu));
    next->Play(nullptr);
    tank->PlayFireSound();
    sounds->PlaySound(SoundManager::kHardElementHit);
    Click(*menu->soundButton->image);
    EXPECT_EQ(menu->soundButton->label->text(), "Sound Off");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOff"), 1);
    EXPECT_EQ(next->sound(), nullptr);
    // With sound off sound() gives null, so the audio source is fetched from the object itself to
    // see that it really stopped.
    EXPECT_FALSE(next->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(tank->sound->isPlaying());
    EXPECT_FALSE(sounds->sound[SoundManager::kHardElementHit]->isPlaying());
    tank->PlayFireSound();
    sounds->PlaySound(SoundManager::kHardElementHit);
    EXPECT_FALSE(tank->sound->isPlaying());
    EXPECT_FALSE(sounds->sound[SoundManager::kHardElementHit]->isPlaying());
    Click(*menu->backButton->image);
    Frames(2);
    EXPECT_EQ(hum->gear(), -1);
    EXPECT_FALSE(hum->source->isPlaying());
}

TEST_F(GameSceneTest, AtMostOneBattleMenuIsOpenAndTheBattleRunsOnlyWhenNoneIs)
{
    Open();
    UntilPlaying();
    auto* capture = dynamic_cast<CaptureMenu*>(scene->captureMenu);
    ASSERT_NE(capture, nullptr);
    // Counts the menus that pause a running battle. The result menus are left out, since the game
    // clock keeps running under them.
    const auto shownMenus = [this] {
        int shown = 0;
        for (const CCMenu* menu : {scene->optionMenu, scene->captureMenu, scene->quitMenu}) {
            shown += Shown(menu) ? 1 : 0;
        }
        return shown;
    };
    // The rule in three parts: no more than one of these menus is open, time stands still exactly
    // when one is, and the buttons' pause flag says the same. The name passed in marks which step
    // failed.
    const auto expectOneRule = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_LE(shownMenus(), 1);
        EXPECT_EQ(engine::Time::timeScale() == 0, shownMenus() == 1);
        EXPECT_EQ(ui->isGamePause, shownMenus() == 1);
    };

    // C, then Escape while the picture is still being taken.
    Tap(KeyCode::C);
    Tap(KeyCode::Escape);
    Frames(4);
    expectOneRule("capture and pause asked for together");
    ASSERT_TRUE(Shown(scene->optionMenu)) << "the pause came first";
    // Answering No normally resumes the battle. Here the capture menu never opened, so the answer
    // must not start the battle again beneath the pause menu.
    capture->OnClickNoButton();
    expectOneRule("No of a capture menu that never opened");
    EXPECT_TRUE(Shown(scene->optionMenu));
    scene->sceneObject().SendMessage("BackFromOptionMenu");
    expectOneRule("back from the pause menu");
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // Share, Escape back to the battle, Escape again before the delayed way back after Share.
    Tap(KeyCode::C);
    Frames(4);
    ASSERT_TRUE(Shown(capture));
    // Share plans a return to the battle for a moment later. Escape gets there first, and the late
    // return must not then close the pause menu that has been opened since.
    capture->OnClickShareButton();
    Tap(KeyCode::Escape);
    expectOneRule("Escape out of the capture menu");
    EXPECT_FALSE(Shown(capture));
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown(scene->optionMenu));
    Frames(60); // a second: the delayed way back would have come
    expectOneRule("the pause menu after Share");
    EXPECT_TRUE(Shown(scene->optionMenu));
    EXPECT_EQ(engine::Time::timeScale(), 0);

    // The quit menu takes the pause menu's place; the capture's way back does not reach past it.
    scene->sceneObject().SendMessage("LoadQuitGameMenu");
    scene->sceneObject().SendMessage("BackFromCaptureMenu");
    // Called straight on the scene, so it is the scene's own rule that keeps the quit menu in
    // place.
    scene->LoadCaptureMenu();
    expectOneRule("quit menu");
    EXPECT_TRUE(Shown(scene->quitMenu));

    // A result replaces whatever is open, and nothing opens over it.
    scene->LoadGameOverMenu();
    EXPECT_EQ(shownMenus(), 0);
    EXPECT_TRUE(Shown(scene->gameOverMenu));
    // Both requests come after the battle has ended. Either one would stop the clock that the
    // result's reveal needs.
    scene->LoadOptionMenu();
    scene->LoadCaptureMenu();
    EXPECT_EQ(shownMenus(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the result's reveal runs on game time";
}

TEST_F(GameSceneTest, LeavingTheWindowSavesAndPausesTheBattle)
{
    Open();
    UntilPlaying();
    // A value that has not been saved yet, so finding it in the stored progress shows that leaving
    // the window wrote it.
    status->coins = 77;
    gameEngine->Pause(true);
    EXPECT_EQ(FlushedInt("coins"), 77);
    EXPECT_TRUE(Shown(scene->optionMenu));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    gameEngine->Pause(false);
    Frames(2);
    EXPECT_TRUE(Shown(scene->optionMenu)) << "coming back changes nothing: the battle waits for Return";

    // Left during the count-down (the window keeps running): play does not begin without the player, it
    // begins in the pause menu. Back before the count-down ends, the player finds it going on.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back in the count-down" : "still away");
        backend.reset();
        Restart();
        Open();
        // About one second into the count-down, so the window is left well before play begins.
        Frames(60);
        gameEngine->Pause(true);
        if (back) {
            Frames(30);
            gameEngine->Pause(false);
        }
        // Runs a full count-down's length although part of it has passed, so play has begun in
        // both cases. Then the pause menu is open, with time at 0, just when the player is still
        // away.
        UntilPlaying();
        EXPECT_TRUE(scene->battleControl->isGameStart);
        EXPECT_EQ(Shown(scene->optionMenu), !back);
        EXPECT_EQ(engine::Time::timeScale(), back ? 1 : 0);
    }

    // A new player who leaves under the controls card finds the card again, not the pause menu, and
    // it still closes at a press.
    backend.reset();
    Restart();
    // The earlier runs stored the card as seen. It takes both steps to bring it back: wiping the
    // preferences and telling Open not to set the flag again.
    engine::PlayerPrefs::DeleteAll();
    newPlayer = true;
    Open();
    // One frame past the grace time, so the tap at the end is not ignored as a leftover key.
    Frames(static_cast<int>(ControlsCard::kGraceSeconds * 60) + 1);
    ASSERT_TRUE(Shown(scene->controlsCard));
    gameEngine->Pause(true);
    gameEngine->Pause(false);
    Frames(2);
    EXPECT_TRUE(Shown(scene->controlsCard));
    EXPECT_EQ(scene->openMenu(), scene->controlsCard);
    EXPECT_FALSE(Shown(scene->optionMenu));
    Tap(KeyCode::Space);
    EXPECT_FALSE(Shown(scene->controlsCard));
    EXPECT_TRUE(Shown(scene->startupMenu));
}

TEST_F(GameSceneTest, YesInTheQuitMenuSavesAndGoesBackToTheMainScene)
{
    Open();
    UntilPlaying();
    // Switched on so that the check below can see QuitGame switch it off.
    GameControl::share().SetIsResume(true);
    status->coins = 31;
    Tap(KeyCode::Escape);
    scene->sceneObject().SendMessage("LoadQuitGameMenu");
    scene->sceneObject().SendMessage("QuitGame");
    // Quitting happens from a paused battle, so the clock has to be started again before the main
    // scene takes over.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(FlushedInt("coins"), 31);
    EXPECT_FALSE(GameControl::share().isResume());
    Frames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), SceneBuilders::kMainScene);
}

// ---------------------------------------------------------------------------------------------------------
// The heads-up display

TEST_F(GameSceneTest, StockButtonsSpendWhatTheBattleUses)
{
    Open();
    UntilPlaying();
    Frames(60); // the tanks are on the field
    Tap(KeyCode::Alpha2);
    EXPECT_EQ(status->shield, 1);
    EXPECT_TRUE(scene->battleControl->mainTank->isShield());
    EXPECT_EQ(ui->shieldButton->amountLabel->text(), "1");
    Click(*ui->repairButton->image);
    EXPECT_EQ(status->repair, 0);
    EXPECT_FALSE(ui->repairButton->canPress);
    EXPECT_EQ(ui->repairButton->amountLabel->text(), "");
    // The stock is used up, and a further press of its key must leave it at 0 and not take it to
    // -1.
    Tap(KeyCode::Alpha3);
    EXPECT_EQ(status->repair, 0);

    // The helper from stock: the button gives way to the helper's hold/move switch.
    Tap(KeyCode::Alpha6);
    EXPECT_EQ(status->helper, 0);
    // The helper needs a moment to arrive; two seconds later the switch has taken the button's
    // place.
    Frames(120);
    ASSERT_TRUE(Shown(ui->helperControlButton));
    EXPECT_FALSE(Shown(ui->helperButton));
    EXPECT_TRUE(ui->helperControlButton->canPress) << "usable as soon as the helper is there";
    // The same key as before, now answered by the helper's switch since the stock button is gone.
    Tap(KeyCode::Alpha6);
    EXPECT_TRUE(scene->battleControl->helperStopMove());

    // After the end nothing is spent.
    scene->LoadGameOverMenu();
    EXPECT_FALSE(Shown(scene->mainPlayer));
    EXPECT_FALSE(ui->shieldButton->canPress);
    // Called directly, without the greyed button in between, to show that the operation itself
    // refuses after the end. One shield is left, so an empty stock is not the reason.
    ui->ShieldButton();
    EXPECT_EQ(status->shield, 1);
}

TEST_F(GameSceneTest, EveryStockIsCheckedAndSpentInOneStep)
{
    // Two presses handled in one frame (a hot key and a touch, say) with one unit in stock: one use.
    Open();
    UntilPlaying();
    Frames(60); // the tanks are on the field
    BattleControl* battle = scene->battleControl;
    ASSERT_TRUE(std::any_of(battle->enemyTank().begin(), battle->enemyTank().end(),
                            [](const TankControl* enemy) { return !enemy->isDead; }));
    // The timer can stand below zero once a shield has run out, and a new shield counts from 0.
    // From -0.02, for example, one use must give 15, and two uses would give 30.
    const float shieldBefore = std::max(battle->mainTank->shieldTimer, 0.0f);
    // Each button sends its operation's name when released.
    const std::pair<const char*, int GameStatus::*> stocks[] = {
        {"LevelupButton", &GameStatus::levelup},     {"ShieldButton", &GameStatus::shield},
        {"RepairButton", &GameStatus::repair},       {"RadiationButton", &GameStatus::radiation},
        {"TimeStopButton", &GameStatus::timeStop},   {"HelperButton", &GameStatus::helper},
    };
    for (const auto& [press, stock] : stocks) {
        SCOPED_TRACE(press);
        status->*stock = 1;
        ui->sceneObject().SendMessage(press);
        // No frame runs between the two messages, so the second cannot rely on a button having
        // been greyed in the meantime. The stock itself has to be checked at the moment of use: 1
        // becomes 0 and stays there.
        ui->sceneObject().SendMessage(press);
        EXPECT_EQ(status->*stock, 0);
    }
    EXPECT_EQ(battle->mainTank->level, 1) << "one level-up";
    EXPECT_FLOAT_EQ(battle->mainTank->shieldTimer, shieldBefore + 15) << "one shield";
    // Open left the helper without lives, so 3 is what a single use gives.
    EXPECT_EQ(status->helperLife, 3) << "one helper";
}

TEST_F(GameSceneTest, CoinsAtTheTopOfTheirRangeStayThereWhenABattleEnds)
{
    // Adding the 7 earned coins to this would overflow an int, so the sum has to stop at the top.
    // Both ways a battle can end are tried, as each pays out through its own menu.
    constexpr int kTop = std::numeric_limits<int>::max();
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "victory" : "defeat");
        Open();
        UntilPlaying();
        status->coins = kTop;
        status->SetEarnedCoins(7);
        if (won) {
            scene->LoadGameCompletedMenu();
        } else {
            scene->LoadGameOverMenu();
        }
        // The value is checked in memory, through LoadValue and in what was flushed, so a sum that
        // wrapped on its way to storage would be caught too.
        EXPECT_EQ(status->coins, kTop);
        EXPECT_EQ(status->LoadValue("coins"), kTop);
        EXPECT_EQ(FlushedInt("coins"), kTop);
        // Gives the second pass a fresh fixture, as the first has used up its battle and progress.
        // The framework's own TearDown closes the last one.
        TearDown();
        SetUp();
    }
}

TEST_F(GameSceneTest, OneShieldCoversBothPlayersOfTwo)
{
    Open(1136, 640, true);
    // Replaces the two shields from Open with one, so that covering both tanks from a single unit
    // is really put to the test.
    status->shield = 1;
    UntilPlaying();
    Frames(60);
    Tap(KeyCode::Alpha2);
    EXPECT_TRUE(scene->battleControl->mainTank->isShield());
    EXPECT_TRUE(scene->battleControl->helperTank->isShield());
    EXPECT_EQ(status->shield, 0) << "two uses from one unit never leave a debt";
    EXPECT_FALSE(ui->shieldButton->canPress);
}

// ---------------------------------------------------------------------------------------------------------
// Capture

TEST_F(GameSceneTest, CaptureWritesTheBoardAsDrawnAndPreviewsIt)
{
    Open();
    UntilPlaying();
    Tap(KeyCode::C);
    // The picture is taken over the next few frames, and the menu opens once it is there.
    Frames(4);
    auto* menu = dynamic_cast<CaptureMenu*>(scene->captureMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Shown(menu));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(ui->escButton->canPress);

    const std::filesystem::path file = dataFolder / "BattleMap.jpg";
    ASSERT_EQ(ui->capture->filename, file.string());
    const std::vector<unsigned char> first = ReadFile(file);
    // The screen is 640 pixels high and the board is square, so the picture is 640 each way.
    EXPECT_EQ(JpegSize(first), std::make_pair(640, 640)) << "a 16:9 screen shows the board at its full height";
    ASSERT_NE(menu->preview(), nullptr);
    EXPECT_EQ(menu->preview()->width(), 300);
    EXPECT_EQ(menu->preview()->height(), 300);

    // No: back to the battle with the buttons by their rules.
    menu->OnClickNoButton();
    EXPECT_FALSE(Shown(menu));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(ui->escButton->canPress);

    // A write that fails keeps the last good picture whole.
    std::signal(SIGXFSZ, SIG_IGN);
    // Writing past the file size limit normally ends the process with SIGXFSZ. With the signal
    // ignored the write just fails, which is what a full disk looks like to the game.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // 512 bytes are far too few for the picture. Only the soft limit is lowered, so the old one
    // can be set again afterwards.
    tiny.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &tiny);
    Tap(KeyCode::C);
    Frames(4);
    // The limit holds for the whole process, so it is lifted before anything else, such as the
    // test's own report, has to write a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(ReadFile(file), first);
    // The failed attempt must not leave its temporary file behind either.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) {
        EXPECT_EQ(entry.path().filename().string().find("BattleMap.jpg.tmp"), std::string::npos) << entry.path();
    }
    menu->OnClickNoButton();

    // Share on a desktop, which has no share sheet: the player is told where the picture is, for a few
    // seconds, over the battle they are back in.
    Tap(KeyCode::C);
    Frames(4);
    ASSERT_TRUE(Shown(menu));
    ASSERT_NE(menu->notice, nullptr);
    EXPECT_FALSE(menu->notice->isShown());
    menu->OnClickShareButton();
    // Forty frames are two thirds of a second: past the half second after which Share returns to
    // the battle, and still within the time the notice stays up.
    Frames(40);
    EXPECT_FALSE(Shown(menu)) << "back to the battle half a second after Share";
    EXPECT_TRUE(menu->notice->isShown());
    EXPECT_NE(menu->notice->label->text().find(file.string()), std::string::npos) << menu->notice->label->text();
    // By now the notice has had its full time plus the frames already run, so it must be gone.
    Frames(static_cast<int>(BattleNotice::kSeconds * 60));
    EXPECT_FALSE(menu->notice->isShown());
}

TEST_F(GameSceneTest, OnAFourByThreeScreenThePictureIsTheBoardsSizeOnScreen)
{
    Open(960, 720);
    UntilPlaying();
    Tap(KeyCode::C);
    Frames(4);
    const engine::Rect board = ui->capture->BoardRectOnScreen();
    const auto size = JpegSize(ReadFile(dataFolder / "BattleMap.jpg"));
    // The board's size on the screen can have a fraction, which is cut off to whole pixels here.
    EXPECT_EQ(size.first, static_cast<int>(board.width));
    EXPECT_EQ(size.second, static_cast<int>(board.height));
    // The board takes 320 of the 426 units seen at this shape, so 720 * 320 / 426 is 540 in whole
    // numbers. Two pixels either way allow for rounding.
    EXPECT_NEAR(size.second, 720 * 320 / 426, 2);
}

} // namespace
} // namespace game
