// The victory menu's bookkeeping: coins kept and saved before any press, stars and the unlocked area
// recorded only when they improve, lives for the next battle, and the move of the campaign on.
#include <gtest/gtest.h>

#include "BattleMenuFixture.h"
#include "engine/ui/UILabel.h"
#include "game/battle_scene/menu/GameCompleteMenu.h"
#include "game/core/CCButton.h"

namespace {

using game::testing::BattleMenuTest;

// Each test sets the campaign position and score in the shared status, shows the menu, then reads
// its labels, the status, the stored values or the scene asked for. What is checked straight after
// Win was done by Create or Show themselves, since no frame has run by then.
class VictoryMenu : public BattleMenuTest {
protected:
    // The status is filled before the menu is made, because the menu takes its position, score and
    // earned coins from there. The menu comes back unrevealed, so callers must run frames before
    // they press a button.
    game::GameCompleteMenu* Win(int land, int area, int level, int score = 2, int earned = 0)
    {
        status->currentLand = land;
        status->currentArea = area;
        status->currentLevel = level;
        status->score = score;
        status->SetEarnedCoins(earned);
        auto* menu = game::GameCompleteMenu::Create(kit, rootObject);
        menu->Show();
        return menu;
    }

    /// The position after pressing Next, once the battle scene has been asked for.
    std::tuple<int, int, int> PositionAfterNext(game::GameCompleteMenu& menu)
    {
        // Four seconds of 60 frames bring both buttons in; an earlier click would find Next still
        // hidden. Click runs two frames itself, and one more is left for the scene request.
        runner->Run(4 * 60);
        Click(*menu.nextButton->image);
        runner->Run(1);
        EXPECT_EQ(*loadedScenes, (std::vector<std::string>{"GameScene"}));
        return {status->currentLand, status->currentArea, status->currentLevel};
    }

    int difficulty() const { return control->difficulty(); }
};

// Area and level count from 0 but are written from 1, while the land is written as it is: land 55,
// area 2, level 0 reads "55 - 3 : 1/2". The level part is missing where the area is a single
// battle.
struct MoveCase {
    const char* name;
    int land, area, level;
    const char* result;
    const char* next;
    bool nextArea;
    int toLand, toArea, toLevel;
};

class CampaignMoves : public VictoryMenu, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CampaignMoves, TheResultLineAndNextButtonLeadToTheNextBattle)
{
    const MoveCase& c = GetParam();
    game::GameCompleteMenu* menu = Win(c.land, c.area, c.level);
    EXPECT_EQ(menu->label[0]->text(), c.result);
    EXPECT_EQ(menu->nextButton->label->text(), c.next);
    EXPECT_EQ(menu->exitButton->label->text(), "Re-Play");
    EXPECT_EQ(menu->isNextArea, c.nextArea);
    EXPECT_EQ(PositionAfterNext(*menu), std::make_tuple(c.toLand, c.toArea, c.toLevel));
}

// Finishing area 9 leads to area 0 of the next land, 3 to 4, but land 13 returns to its own area
// 0. The last level of an area resets the level, so 55, 2, 1 leads to 55, 3, 0. Before that only
// the level rises: 92, 0, 1 leads to 92, 0, 2.
INSTANTIATE_TEST_SUITE_P(
    Positions, CampaignMoves,
    ::testing::Values(MoveCase{"LastAreaOfALand", 3, 9, 0, "Completed 3 - 10", "Next Area", true, 4, 0, 0},
                      MoveCase{"LastAreaOfTheLastLand", 13, 9, 0, "Completed 13 - 10", "Next Area", true, 13, 0, 0},
                      MoveCase{"MiddleArea", 0, 4, 0, "Completed 0 - 5", "Next Area", true, 0, 5, 0},
                      MoveCase{"FirstOfTwoLevels", 55, 2, 0, "Completed 55 - 3 : 1/2", "Next Level", false, 55, 2, 1},
                      MoveCase{"LastOfTwoLevels", 55, 2, 1, "Completed 55 - 3 : 2/2", "Next Area", true, 55, 3, 0},
                      MoveCase{"SecondOfThreeLevels", 92, 0, 1, "Completed 92 - 1 : 2/3", "Next Level", false, 92, 0,
                               2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictoryMenu, CoinsAreKeptAndSavedBeforeAnyPressAndReplayKeepsThem)
{
    status->coins = 10;
    game::GameCompleteMenu* menu = Win(0, 2, 0, 2, 7);
    EXPECT_EQ(menu->coinLabel->text(), "x 7");
    EXPECT_EQ(status->coins, 17);
    // The earned count drops to zero as the 7 are added to the 10, so paying in again could not
    // count them twice.
    EXPECT_EQ(status->earnedCoins(), 0);
    EXPECT_EQ(FlushedInt("coins"), 17) << "written to storage the moment the menu shows";
    EXPECT_FALSE(Shown(*menu->nextButton)) << "nothing can be pressed yet";

    runner->Run(4 * 60);
    Click(*menu->exitButton->image);
    runner->Run(1);
    EXPECT_EQ(*loadedScenes, (std::vector<std::string>{"GameScene"}));
    // Re-Play asks for the same scene as Next, so only the position tells them apart: it stays at
    // area 2, where Next would have moved to area 3.
    EXPECT_EQ(std::make_tuple(status->currentLand, status->currentArea, status->currentLevel),
              std::make_tuple(0, 2, 0));

    Restart();
    // The status is fetched again through share(), because the fixture's own pointer was taken in
    // SetUp, before the restart.
    EXPECT_EQ(game::GameStatus::share().coins, 17) << "a new run reads the coins back";
}

// The shown stars are the score held within 0 to 3, and the kept ones are the larger of stored and
// shown. A score of 5 shows 3, -4 shows 0, and 1 against a stored 3 shows 1 but keeps 3.
struct StarCase {
    const char* name;
    int stored;
    int score;
    int shown;
    int kept;
};

class StarRecords : public VictoryMenu, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarRecords, ABetterResultReplacesTheStoredOne)
{
    const StarCase& c = GetParam();
    if (c.stored > 0) {
        status->SaveStarAtLandArea(c.stored, 2, 6, difficulty(), true);
    }
    game::GameCompleteMenu* menu = Win(2, 6, 0, c.score);
    EXPECT_EQ(menu->label[2]->text(), "Score : ");
    EXPECT_EQ(menu->starLabel->text(), "x " + std::to_string(c.shown));
    EXPECT_EQ(status->LoadStarAtLandArea(2, 6, difficulty()), c.kept);
    // The land's percentage is worked out again only when the record changed.
    const bool replaced = c.stored == 0 || c.stored < c.shown;
    // Three kept stars give 2 * (3 + 2) = 10. With nothing stored, even a result without stars
    // counts as a change and gives 2 * (0 + 2) = 4. When the stored 3 stand against a 1, the
    // percentage stays 0, as storing the stars beforehand did not work it out.
    EXPECT_EQ(status->LoadLandCompletePercentage(2, difficulty()), replaced ? 2 * (c.kept + 2) : 0);
}

INSTANTIATE_TEST_SUITE_P(Stars, StarRecords,
                         ::testing::Values(StarCase{"ScoreFiveShowsThree", 0, 5, 3, 3},
                                           StarCase{"TwoStarsBeatenByThree", 2, 3, 3, 3},
                                           StarCase{"ThreeStarsKeptOverOne", 3, 1, 1, 3},
                                           StarCase{"NegativeScoreIsNoStar", 0, -4, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictoryMenu, TheNextAreaBecomesPlayableAndTheStoredFrontierNeverGoesBack)
{
    status->SaveLastLandArea(1, difficulty(), 4);
    Win(1, 4, 0);
    EXPECT_EQ(status->LoadLastLandArea(1, difficulty()), 5);
    // Winning area 2 would open only area 3, which is behind the stored 5, so the record must
    // stay.
    Win(1, 2, 0);
    EXPECT_EQ(status->LoadLastLandArea(1, difficulty()), 5);
    // A level that does not finish its area records nothing.
    Win(60, 0, 0, 3);
    EXPECT_EQ(status->LoadLastLandArea(60, difficulty()), 0);
    // This win scored 3, so a zero here shows that stars wait for the area's last level.
    EXPECT_EQ(status->LoadStarAtLandArea(60, 0, difficulty()), 0);
}

// Lives are given only when nobody who plays has one left. In two-player mode 0 and 2 stay as they
// are, while 0 and -1 both become 1, so a count below zero is out as well. A single player goes
// from 0 to 1 and the helper's 0 is left alone.
struct LifeCase {
    const char* name;
    bool twoPlayers;
    int player, helper;
    int playerAfter, helperAfter;
};

class NextBattleLives : public VictoryMenu, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(NextBattleLives, ARunNeverStartsABattleWithoutATank)
{
    const LifeCase& c = GetParam();
    control->SetIsTwoPlayMode(c.twoPlayers);
    status->playerLife = c.player;
    status->helperLife = c.helper;
    Win(0, 0, 0);
    EXPECT_EQ(status->playerLife, c.playerAfter);
    EXPECT_EQ(status->helperLife, c.helperAfter);
}

INSTANTIATE_TEST_SUITE_P(Lives, NextBattleLives,
                         ::testing::Values(LifeCase{"SingleOut", false, 0, 0, 1, 0},
                                           LifeCase{"SingleAlive", false, 2, 0, 2, 0},
                                           LifeCase{"TwoOneOut", true, 0, 2, 0, 2},
                                           LifeCase{"TwoBothOut", true, 0, -1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VictoryMenu, ReturnOnTheWholeMenuGoesOnToTheNextArea)
{
    // A keyboard or pad player who won presses Return to go on, as a tap on the green button does.
    Win(1, 4, 0);
    runner->Run(4 * 60);
    Tap(engine::KeyCode::Return);
    runner->Run(1);
    EXPECT_EQ(*loadedScenes, (std::vector<std::string>{"GameScene"}));
    // Both buttons load the battle scene; area 5 instead of 4 proves that Return pressed Next and
    // not Re-Play.
    EXPECT_EQ(std::make_tuple(status->currentLand, status->currentArea), std::make_tuple(1, 5));
}

TEST_F(VictoryMenu, TheResultIsRevealedLineByLineThenTheButtons)
{
    game::GameCompleteMenu* menu = Win(0, 0, 0);
    // The flags stand for title, coins, stars, Next and Re-Play, in that order, which is also the
    // order of the columns in the expected rows.
    auto visible = [&] {
        return std::vector<bool>{Shown(*menu->label[0]), menu->coinGroup->activeInHierarchy(),
                                 menu->starGroup->activeInHierarchy(), Shown(*menu->nextButton),
                                 Shown(*menu->exitButton)};
    };
    std::vector<std::vector<bool>> seconds{visible()};
    for (int second = 1; second <= 4; ++second) {
        runner->Run(60);
        seconds.push_back(visible());
    }
    using V = std::vector<bool>;
    EXPECT_EQ(seconds, (std::vector<V>{V{false, false, false, false, false}, V{true, false, false, false, false},
                                       V{true, true, false, false, false}, V{true, true, true, false, false},
                                       V{true, true, true, true, true}}));

    // A level that does not finish the area has no stars and its buttons come a second sooner.
    game::GameCompleteMenu* level = Win(70, 0, 0);
    runner->Run(3 * 60);
    EXPECT_FALSE(level->starGroup->activeInHierarchy());
    EXPECT_TRUE(Shown(*level->nextButton));
}

TEST_F(VictoryMenu, ShowsThePointsAndTheAreasBestWhichNeverGoesDown)
{
    struct Battle {
        int enemyPoints;
        int score;
        const char* shown;
    };
    // 3 stars are 1500 points on top of the enemies'; a lower result leaves the best where it was.
    const Battle battles[] = {{1200, 3, "Points : 2700     Best : 2700"},
                              {400, 1, "Points : 900     Best : 2700"},
                              {2000, 5, "Points : 3500     Best : 3500"}};
    for (const Battle& battle : battles) {
        SCOPED_TRACE(battle.shown);
        status->currentLand = 3;
        status->currentArea = 7;
        status->currentLevel = 0;
        status->score = battle.score;
        // Win is not used here because enemyPoints has to be set between Create and Show, and Win
        // does both in one go.
        auto* menu = game::GameCompleteMenu::Create(kit, rootObject);
        menu->enemyPoints = battle.enemyPoints;
        menu->Show();
        EXPECT_EQ(menu->pointsLabel->text(), battle.shown);
    }
    EXPECT_EQ(FlushedInt("BestScore-3-7"), 3500) << "stored at once";
    EXPECT_FALSE(FlushedInt("BestScore-3-6")) << "each area keeps its own";
}

TEST_F(VictoryMenu, TextsFollowTheLanguage)
{
    // The language is chosen before each menu is made, so the test does not depend on an open menu
    // changing its texts.
    control->SaveGameLanguage(1);
    game::GameCompleteMenu* menu = Win(3, 9, 0);
    EXPECT_EQ(menu->label[0]->text(), "完成 3 - 10");
    EXPECT_EQ(menu->label[1]->text(), "得到 :");
    EXPECT_EQ(menu->label[2]->text(), "評分 :");
    EXPECT_EQ(menu->nextButton->label->text(), "下一地區");
    control->SaveGameLanguage(2);
    menu = Win(55, 0, 0);
    EXPECT_EQ(menu->nextButton->label->text(), "下一阶段");
    EXPECT_EQ(menu->exitButton->label->text(), "重玩");
}

} // namespace
