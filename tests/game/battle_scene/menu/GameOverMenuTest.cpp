// The defeat menu: the coins kept and saved at once, the run no longer resumable, the unfinished
// position, the reveal with the invite button ready from the start, and the invitation shared.
#include <gtest/gtest.h>

#include "BattleMenuFixture.h"
#include "engine/backend/Clipboard.h"
#include "engine/ui/UILabel.h"
#include "game/battle_scene/BattleNotice.h"
#include "game/battle_scene/menu/GameOverMenu.h"
#include "game/core/CCButton.h"
#include "game/core/GameConfig.h"

namespace {

using game::testing::BattleMenuTest;

// Shows the defeat menu for a position and earned coins set in the shared status, then checks what
// Show settles at once and what the buttons do once the timed reveal has brought them in. Tests
// that need a reason for the defeat or a notice set them on the menu itself.
class DefeatMenu : public BattleMenuTest {
protected:
    // Only land, area and earned coins are set here. A test that cares about the level, the lives
    // or the tank level must set them in the status before calling this, as the menu is already
    // shown on return.
    game::GameOverMenu* Lose(int land, int area, int earned = 0)
    {
        status->currentLand = land;
        status->currentArea = area;
        status->SetEarnedCoins(earned);
        auto* menu = game::GameOverMenu::Create(kit, rootObject);
        menu->Show();
        return menu;
    }
};

TEST_F(DefeatMenu, CoinsAreSavedAndTheRunEndsBeforeAnyPress)
{
    control->SetIsResume(true);
    status->coins = 5;
    game::GameOverMenu* menu = Lose(0, 2, 9);
    EXPECT_EQ(menu->numberOfCoin->text(), "x 9");
    // The 5 coins held and the 9 earned make 14, and the earned count is cleared so that the 9
    // cannot be paid in twice.
    EXPECT_EQ(status->coins, 14);
    EXPECT_EQ(status->earnedCoins(), 0);
    EXPECT_EQ(FlushedInt("coins"), 14);
    EXPECT_FALSE(control->isResume());
    Restart();
    EXPECT_FALSE(game::GameControl::share().isResume()) << "the resume flag is stored";
    EXPECT_EQ(game::GameStatus::share().coins, 14);
}

// Every case loses at land 0, area 2. The area counts from 0 and is written from 1, so the line
// reads "0 - 3" in each language.
struct DefeatTextCase {
    int language;
    const char* title;
    const char* earned;
    const char* line;
    const char* confirm;
    const char* invite;
};

class DefeatTexts : public DefeatMenu, public ::testing::WithParamInterface<DefeatTextCase> {};

TEST_P(DefeatTexts, TheUnfinishedPositionIsWrittenInTheLanguage)
{
    const DefeatTextCase& c = GetParam();
    control->SaveGameLanguage(c.language);
    game::GameOverMenu* menu = Lose(0, 2);
    EXPECT_EQ(menu->labels[0]->text(), c.title);
    EXPECT_EQ(menu->labels[1]->text(), c.earned);
    EXPECT_EQ(menu->labels[2]->text(), c.line);
    EXPECT_EQ(menu->confirmButton->label->text(), c.confirm);
    EXPECT_EQ(menu->inviteButton->label->text(), c.invite);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DefeatTexts,
    ::testing::Values(
        DefeatTextCase{0, "Defeat", "Earned :", "Cannot Finish ( Area 0 - 3 )", "Confirm", "Invite Friend Play"},
        DefeatTextCase{1, "戰敗...", "得到 :", "未能完成 ( 地區 0 - 3 )", "知道了", "邀請朋友玩"},
        DefeatTextCase{2, "战败...", "得到 :", "未能完成 ( 地区 0 - 3 )", "知道了", "邀请朋友玩"}),
    [](const auto& info) { return "Language" + std::to_string(info.param.language); });

TEST_F(DefeatMenu, TheInviteIsReadyAtOnceAndConfirmComesLastAndLeadsHome)
{
    game::GameOverMenu* menu = Lose(4, 0);
    // The flags stand for title, coins, unfinished position, Confirm, Invite, reason and Retry, in
    // that order; the expected rows below use the same columns.
    auto visible = [&] {
        return std::vector<bool>{Shown(*menu->labels[0]), menu->coinGroup->activeInHierarchy(),
                                 Shown(*menu->labels[2]), Shown(*menu->confirmButton), Shown(*menu->inviteButton),
                                 Shown(*menu->labels[3]), Shown(*menu->retryButton)};
    };
    std::vector<std::vector<bool>> seconds{visible()};
    for (int second = 1; second <= 4; ++second) {
        runner->Run(60);
        seconds.push_back(visible());
    }
    // The reason comes with the title, Retry with Confirm.
    using V = std::vector<bool>;
    EXPECT_EQ(seconds, (std::vector<V>{V{false, false, false, false, true, false, false},
                                       V{true, false, false, false, true, true, false},
                                       V{true, true, false, false, true, true, false},
                                       V{true, true, true, false, true, true, false},
                                       V{true, true, true, true, true, true, true}}));
    Click(*menu->confirmButton->image);
    runner->Run(1);
    EXPECT_EQ(*loadedScenes, (std::vector<std::string>{"MainScene"}));
}

struct ReasonCase {
    int language;
    bool baseFallen;
    const char* reason;
    const char* retry;
};

class DefeatReasons : public DefeatMenu, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(DefeatReasons, TheMenuSaysWhyTheBattleWasLost)
{
    const ReasonCase& c = GetParam();
    control->SaveGameLanguage(c.language);
    // Lose would show the menu too early: isBaseFallen has to be set between Create and Show for
    // the reason to follow it.
    auto* menu = game::GameOverMenu::Create(kit, rootObject);
    menu->isBaseFallen = c.baseFallen;
    menu->Show();
    EXPECT_EQ(menu->labels[3]->text(), c.reason);
    EXPECT_EQ(menu->retryButton->label->text(), c.retry);
}

// Without a name function GoogleTest numbers these cases 0 to 5 by their place in the list, so
// moving a case changes its test name.
INSTANTIATE_TEST_SUITE_P(Languages, DefeatReasons,
                         ::testing::Values(ReasonCase{0, true, "The base has fallen", "Retry"},
                                           ReasonCase{0, false, "No tanks left", "Retry"},
                                           ReasonCase{1, true, "基地已被摧毀", "再試一次"},
                                           ReasonCase{1, false, "沒有坦克了", "再試一次"},
                                           ReasonCase{2, true, "基地已被摧毁", "再试一次"},
                                           ReasonCase{2, false, "没有坦克了", "再试一次"}));

TEST_F(DefeatMenu, RetryPlaysTheSameAreaFromItsFirstLevelWithFullLives)
{
    // Lost on the second level of a land with several levels an area, the lives gone, tanks levelled.
    status->currentLevel = 1;
    status->playerLife = 0;
    status->playerTankLevel = 2;
    // Lose leaves the level alone, so the menu opens with level 1 still in the status and the
    // later 0 can only come from Retry.
    game::GameOverMenu* menu = Lose(60, 4);
    runner->Run(4 * 60);
    Click(*menu->retryButton->image);
    runner->Run(1);
    EXPECT_EQ(*loadedScenes, (std::vector<std::string>{"GameScene"}));
    EXPECT_EQ(status->currentLand, 60);
    EXPECT_EQ(status->currentArea, 4);
    EXPECT_EQ(status->currentLevel, 0);
    EXPECT_EQ(status->playerLife, status->maxLife);
    EXPECT_EQ(status->playerTankLevel, 0);
}

TEST_F(DefeatMenu, ReturnOnTheWholeMenuRetriesAndNeverInvites)
{
    // The invite is the only button for the first seconds, so it took the focus; a player who waits for
    // the whole menu and presses Return wants the battle again, not a share sheet.
    game::GameOverMenu* menu = Lose(2, 3);
    runner->Run(4 * 60);
    EXPECT_EQ(menu->focused(), menu->retryButton->button);
    // The clipboard is set before the key press, so that the check at the end can tell whether the
    // press wrote an invitation.
    engine::Clipboard::SetText("");
    Tap(engine::KeyCode::Return);
    runner->Run(1);
    EXPECT_EQ(*loadedScenes, (std::vector<std::string>{"GameScene"}));
    EXPECT_EQ(engine::Clipboard::GetText(), "");
}

TEST_F(DefeatMenu, TheFireKeyOfTheBattleJustLostInvitesNobody)
{
    // Space fires in a battle and presses the focused button in a menu: a player still firing as the
    // battle is lost must not share an invitation from the half-shown menu.
    engine::Clipboard::SetText("");
    game::GameOverMenu* menu = Lose(2, 3);
    // Each Tap runs two frames, so two taps and 56 frames make one second. The keys therefore land
    // at the start of each of the four seconds, from the menu's first frame on, and the last pair
    // comes right after the third second, ahead of the full menu.
    for (int second = 0; second < 4; ++second) {
        Tap(engine::KeyCode::Space);
        Tap(engine::KeyCode::Return);
        runner->Run(56);
    }
    EXPECT_EQ(engine::Clipboard::GetText(), "");
    // Retry and Confirm would each have asked for a scene, so an empty list shows that the early
    // keys pressed neither of them.
    EXPECT_TRUE(loadedScenes->empty());
    // One more second without keys shows that the ignored presses did not upset the reveal: the
    // focus still ends on Retry.
    runner->Run(60);
    EXPECT_EQ(menu->focused(), menu->retryButton->button);
}

TEST_F(DefeatMenu, InvitingPutsTheInvitationOnTheClipboard)
{
    control->SaveGameLanguage(2);
    game::GameOverMenu* menu = Lose(0, 0);
    engine::SceneObject* holder = engine::CreateObject("Notice", rootObject);
    auto* notice = holder->AddComponent<game::BattleNotice>();
    notice->label = kit.Label(holder, "Text", {0, 0}, 20);
    // The notice starts hidden, so finding it shown after the click means that inviting brought it
    // up.
    holder->SetActive(false);
    menu->notice = notice;
    // No frames are run first, because Invite is the one button already visible when the menu
    // opens.
    Click(*menu->inviteButton->image);
    // The invitation is the text in the chosen language, then a line break, then the configured
    // link.
    EXPECT_EQ(engine::Clipboard::GetText(), "邀请你一齐玩 Ironhollow\n" + game::GameConfig::invitationLink());
    EXPECT_TRUE(loadedScenes->empty()) << "inviting stays in the menu";
    EXPECT_TRUE(notice->isShown()) << "the player is told where the invitation went";
    EXPECT_EQ(notice->label->text(), "邀请已复制，粘贴发给朋友");
}

} // namespace
