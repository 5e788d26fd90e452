// Nothing a warm battle scene does from frame to frame allocates: the whole scene as a player has it,
// drawn, with music and sound on and two players, counted through a replaced operator new while power-ups
// of every kind are picked up and used from the stock (the radiation bomb, time stop, the helper called
// back), tanks go up and down a level and blow up (the player's too: the screen shakes, the tank comes
// back), the base's ring is struck (the alarm; the music turns tense and calm again) and the counters on
// the heads-up display change. The frame that decides the battle allocates nothing either.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "game/battle/BattleControl.h"
#include "game/battle/Item.h"
#include "game/battle/TankControl.h"
#include "game/battle/TankSequence.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/MusicPlayer.h"
#include "game/battlefield/ScreenShake.h"
#include "game/battlefield/StarBase.h"
#include "game/core/MapCore.h"
#include "game/core/MapData.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"
#include "engine/platform/PreferenceStore.h"
#include "game/battle_scene/menu/GameCompleteMenu.h"
#include "game/core/CCMenu.h"
#include "tests/game/progress/ProgressTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace game {
namespace {

constexpr int kSecond = 60; // frames
constexpr int kBoard = 32;

/// An open board with a few short walls; gold before the base's brick ring keeps the enemies' shots off
/// it, so the music turns tense only when the test strikes the ring.
MapData OpenBoard()
{
    MapData map(kBoard);
    map.others = {{10, 0}, {20, 0}, {0, 30}, {15, 30}, {30, 30}, {15, 1}};
    auto put = [&map](int x, int y, int code) { map.ground[static_cast<size_t>(y * kBoard + x)] = code; };
    for (int x = 4; x < 28; x += 8) {
        for (int y = 12; y < 16; ++y) {
            put(x, y, y == 12 ? MapCore::ELEMENT_ROCK : MapCore::ELEMENT_BRICK_0);
        }
    }
    for (int x = 14; x <= 17; ++x) {
        put(x, 3, MapCore::ELEMENT_BRICK_0);
    }
    for (int y = 1; y <= 2; ++y) {
        put(14, y, MapCore::ELEMENT_BRICK_0);
        put(17, y, MapCore::ELEMENT_BRICK_0);
    }
    for (int x = 12; x <= 19; ++x) {
        put(x, 5, MapCore::ELEMENT_GOLD);
    }
    for (int y = 0; y <= 4; ++y) {
        put(12, y, MapCore::ELEMENT_GOLD);
        put(19, y, MapCore::ELEMENT_GOLD);
    }
    return map;
}

class FrameAllocationTest : public testing::ProgressTest {
protected:
    void TearDown() override
    {
        backend.reset();
        ProgressTest::TearDown();
    }

    void Open()
    {
        GameControl::share().SetIsSoundOn(true);
        GameControl::share().SetIsMusicOn(true);
        backend = std::make_unique<engine::HeadlessBackend>(
            *gameEngine, engine::BackendOptions{.width = 568, .height = 320, .software = true, .audio = true});
        SceneBuilders::RegisterAll();
        BattleSetup setup = CampaignProgress::NewBattle(1, 1, true);
        setup.level = 9;      // with a 32 board and crazy: a long wave
        setup.difficulty = 3; // crazy: every enemy slot on the field
        setup.map = OpenBoard();
        setup.lives = 1000;
        setup.helperLives = 1000;
        setup.autoplay = true;
        setup.seed = 7;
        CampaignProgress::Begin(setup);
        engine::SceneManager::LoadScene(std::string(SceneBuilders::kGameScene));
        Frames(1);
        ASSERT_NE(GameSceneControl::share(), nullptr);
        battle = GameSceneControl::share()->battleControl;
        ASSERT_NE(battle, nullptr);
    }

    void Frames(int count) { backend->Run(count); }

    bool InPlay() const { return battle->isGameStart && !battle->isGameOver() && !battle->isGameComplete(); }

    /// A second of battle with one of every effect: the player's tank takes the power-up `item`, is shot
    /// (down a level, or blown up at the lowest: lives counted down, the screen shaken, the tank back at
    /// its place), the helper is shielded, an enemy is shot down (its explosion, maybe a power-up left),
    /// and the base's ring is struck when asked (the alarm, and the music turns tense).
    void SecondWithEffects(int item, bool strikeTheBase)
    {
        TankControl* player = battle->mainTank;
        if (!player->isDead) {
            Item* pickUp = battle->GetItem(item);
            pickUp->isUnused = true;
            battle->ItemCapture(player->tank, pickUp);
        }
        Frames(kSecond / 4);
        if (!player->isDead) {
            player->shieldTimer = 0; // a shield power-up would turn the shot
            const bool lowest = player->level == 0;
            player->OnBulletHit(GameDefine::TankSide::ENEMY, 1);
            died = died || (lowest && player->isDead);
            Frames(1);
            shook = shook || (ScreenShake::share() && ScreenShake::share()->isShaking());
        }
        Frames(kSecond / 8);
        battle->UseItem(MapCore::ITEM_SHIELD, battle->helperTank);
        for (TankControl* enemy : battle->enemyTank()) {
            if (!enemy->isDead && !enemy->isShield()) {
                while (!enemy->isDead) {
                    enemy->OnBulletHit(GameDefine::TankSide::PLAYER, 1);
                }
                break;
            }
        }
        StarBase* base = battle->map->starBase;
        if (strikeTheBase && base && !base->elements.empty()) {
            base->RingHit(base->elements.front());
        }
        Frames(kSecond / 2);
        respawned = respawned || (died && !player->isDead);
    }

    /// Every power-up in stock used from its button on the heads-up display; the helper tank falls with
    /// its last life and is called back from the stock.
    void UseTheStock()
    {
        BattleUIControl* display = GameSceneControl::share()->uiControl;
        for (auto use : {&BattleUIControl::LevelupButton, &BattleUIControl::ShieldButton, &BattleUIControl::RepairButton,
                         &BattleUIControl::RadiationButton, &BattleUIControl::TimeStopButton}) {
            (display->*use)();
            Frames(kSecond / 4);
        }
        TankControl* helper = battle->helperTank;
        if (!helper->isDead) {
            GameStatus::share().helperLife = 1;
            helper->shieldTimer = 0;
            while (!helper->isDead) {
                helper->OnBulletHit(GameDefine::TankSide::ENEMY, 1);
            }
        }
        Frames(kSecond / 4);
        const bool helperDown = helper->isDead;
        display->HelperButton();
        Frames(kSecond / 4);
        helperCalled = helperCalled || (helperDown && !helper->isDead);
    }

    /// What the effects were seen to do.
    bool died = false;
    bool respawned = false;
    bool shook = false;
    bool helperCalled = false;

    std::unique_ptr<engine::HeadlessBackend> backend;
    BattleControl* battle = nullptr;
};

TEST_F(FrameAllocationTest, AWarmDrawnBattleWithMusicAndSoundAllocatesNothing)
{
    Open();
    Frames(5 * kSecond); // the count-down, then the first tanks in
    ASSERT_TRUE(InPlay());
    // A wave four times as long: the tanks shot down in the test must not end the battle.
    std::vector<int>& wave = battle->sequence->tanks;
    const std::vector<int> once = wave;
    for (int more = 0; more < 3; ++more) {
        wave.insert(wave.end(), once.begin(), once.end());
    }
    GameStatus& status = GameStatus::share();
    for (int* stock : {&status.levelup, &status.shield, &status.repair, &status.radiation, &status.timeStop, &status.helper}) {
        *stock = 50; // enough for every use
    }
    const std::vector<int> items{MapCore::ITEM_SHIELD,    MapCore::ITEM_LEVELUP, MapCore::ITEM_REPAIR,
                                 MapCore::ITEM_RADIATION, MapCore::ITEM_1UP,     MapCore::ITEM_HELP,
                                 MapCore::ITEM_TIMESTOP,  MapCore::ITEM_COIN};
    for (size_t i = 0; i < items.size(); ++i) { // every effect once, and the music's switches, before counting
        SecondWithEffects(items[i], i == 0);
    }
    UseTheStock();
    Frames(10 * kSecond); // calm again
    MusicPlayer& music = MusicPlayer::share();
    ASSERT_EQ(music.wanted(), MusicPlayer::kBattleCalm);

    died = respawned = shook = helperCalled = false;
    int made = 0;
    bool turnedTense = false;
    bool playing = true;
    {
        test_support::AllocationScope counted;
        for (size_t i = 0; i < items.size(); ++i) {
            SecondWithEffects(items[i], i == 0);
            turnedTense = turnedTense || music.wanted() == MusicPlayer::kBattleTense;
            playing = playing && music.isPlaying();
        }
        UseTheStock();
        // The helper's stock button comes back, key caption and all, for the first time mid-battle (as
        // when the helper tank falls).
        BattleUIControl* display = GameSceneControl::share()->uiControl;
        display->DisableHelpControlButton();
        Frames(kSecond / 2);
        display->EnableHelpControlButton();
        Frames(10 * kSecond);
        made = counted.count();
    }
    EXPECT_TRUE(died && respawned) << "the player's tank blown up and back";
    EXPECT_TRUE(shook);
    EXPECT_TRUE(helperCalled) << "the helper tank back from the stock";
    EXPECT_TRUE(InPlay());
    EXPECT_TRUE(turnedTense);
    EXPECT_TRUE(playing);
    EXPECT_EQ(music.wanted(), MusicPlayer::kBattleCalm) << "calm again once the base is left alone";
    EXPECT_EQ(made, 0);
}

/// Takes every enemy on the field down to its last hit, the wave ending with the tanks already in; the
/// last is left standing, so the battle is won by the next hit.
TankControl* LeaveOneEnemy(BattleControl& battle)
{
    battle.sequence->tanks.resize(static_cast<size_t>(battle.enemyTankIndex()));
    TankControl* last = nullptr;
    for (TankControl* enemy : battle.enemyTank()) {
        if (enemy->isDead) {
            continue;
        }
        enemy->shieldTimer = 0;
        while (enemy->level > 0) {
            enemy->OnBulletHit(GameDefine::TankSide::PLAYER, 1);
        }
        if (last) {
            enemy->OnBulletHit(GameDefine::TankSide::PLAYER, 1);
        } else {
            last = enemy;
        }
    }
    return last;
}

// The frame that decides a battle opens the result menu and saves the campaign (this victory finishes an
// area: its stars, the land's progress and the best score are recorded too). The texts, the store's entries
// and the menu's reveal are made when the battle starts.
class DecidingFrameTest : public FrameAllocationTest {
protected:
    /// The allocations of the frame in which the battle is won (the last enemy falls) or lost (the base).
    int DecidingFrame(bool victory)
    {
        Open();
        Frames(5 * kSecond);
        EXPECT_TRUE(InPlay());
        for (int item : {MapCore::ITEM_SHIELD, MapCore::ITEM_COIN}) {
            SecondWithEffects(item, false);
        }
        TankControl* last = victory ? LeaveOneEnemy(*battle) : nullptr;
        StarBase* base = battle->map->starBase;
        if ((victory && !last) || !base || !InPlay()) {
            ADD_FAILURE() << "no battle to decide";
            return -1;
        }
        test_support::AllocationScope counted;
        if (victory) {
            last->OnBulletHit(GameDefine::TankSide::PLAYER, 1);
        } else {
            base->OnBulletHit();
        }
        Frames(1);
        return counted.count();
    }
    /// The result menu, whole once it has revealed itself.
    void ExpectShown(const CCMenu* menu)
    {
        Frames(5 * kSecond);
        EXPECT_EQ(GameSceneControl::share()->openMenu(), menu);
        EXPECT_TRUE(menu->sceneObject().activeInHierarchy());
    }
};

TEST_F(DecidingFrameTest, WinningAllocatesNothing)
{
    EXPECT_EQ(DecidingFrame(true), 0);
    EXPECT_TRUE(battle->isGameComplete());
    ExpectShown(GameSceneControl::share()->gameCompleteMenu);
    const auto* menu = dynamic_cast<const GameCompleteMenu*>(GameSceneControl::share()->gameCompleteMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->points, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BestScore-1-1"), menu->points) << "saved in that frame";
}

TEST_F(DecidingFrameTest, LosingAllocatesNothing)
{
    EXPECT_EQ(DecidingFrame(false), 0);
    EXPECT_TRUE(battle->isGameOver());
    ExpectShown(GameSceneControl::share()->gameOverMenu);
}

} // namespace
} // namespace game
