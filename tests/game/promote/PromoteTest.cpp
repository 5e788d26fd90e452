/*
 * Follows the promotion of other games from the parsed list through the icon panel, the detail
 * view and the single button to the store page that gets opened. SetUp fills the shared list in
 * PromoteLink from a test file and puts a recorder in place of the device, so a click ends as a
 * text in `opened`. A test that reads another list replaces the shared one, and the next SetUp
 * fills it again. Where a component needs fields, it is added to an inactive object and activated
 * once they are set, because activation is when it uses them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/device/DeviceCallManager.h"
#include "game/device/DeviceInterface.h"
#include "game/promote/OtherGamesButton.h"
#include "game/promote/PromoteIcon.h"
#include "game/promote/PromoteIconMenu.h"
#include "game/promote/PromoteLink.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

/// Writes down the store pages it is asked to open.
class StoreRecorder : public DeviceInterface {
public:
    // Keeps a reference to the test's list, which therefore has to outlive the recorder.
    explicit StoreRecorder(std::vector<std::string>& opened) : opened_(opened) {}
    void PrintLog(std::string_view) override {}
    void InitParamater(std::string_view) override {}
    void SendGameObjectName(std::string_view) override {}
    void InitSetup() override {}
    void LoadRewardAd(int) override {}
    bool isRewardAdAvailable(int) override { return false; }
    void PlayRewardAd(int) override {}
    void OpenFacebookLink() override {}
    void OpenStoreReview() override {}
    // The prefix keeps the page of one game apart from the maker's page, recorded as "all".
    void OpenOtherGameLink(std::string_view link) override { opened_.push_back("game:" + std::string(link)); }
    void OpenAllOtherGameLinks() override { opened_.push_back("all"); }
    std::string GetPackageName() override { return "test"; }
    void SaveGameCenterValue(std::string_view, int) override {}
    void OpenGameCenterLeaderBoard() override {}

private:
    std::vector<std::string>& opened_;
};

class PromoteTest : public testing::ProgressTest {
protected:
    void SetUp() override
    {
        // Must come first: it creates the engine, which the shared device manager used below goes
        // with.
        ProgressTest::SetUp();
        const char* root = std::getenv("TANKBATTLE_TEST_DATA");
        // Without the variable the path is relative, so the tests must then run from the project's
        // root folder.
        std::ifstream file(std::string(root ? root : "tests/data") + "/promote/PromotedGames.json");
        std::stringstream text;
        text << file.rdbuf();
        ASSERT_TRUE(PromoteLink::ReadFrom(text.str()));
        DeviceCallManager::share().device = std::make_unique<StoreRecorder>(opened);
    }

    void TearDown() override
    {
        // Put back so that a test that changed the language does not pass it on to the next one.
        engine::Localization::SetLanguage(engine::Localization::kEnglish);
        ProgressTest::TearDown();
    }

    std::vector<std::string> opened;
};

TEST_F(PromoteTest, TheListIsReadInOrderWithoutKeylessOrRepeatedGames)
{
    std::vector<std::string> keys;
    for (const auto& game : PromoteLink::games()) {
        keys.push_back(game.key);
    }
    // Entries without a key or with a repeated one are dropped, and the rest keep their order in
    // the file.
    EXPECT_EQ(keys, (std::vector<std::string>{"TankBattle", "SkyRace", "BlockTown", "DeepSea"}));
    // Numbers count from 1 along the list: SkyRace is the second game and gets 2.
    EXPECT_EQ(PromoteLink::AppNameOf("SkyRace"), 2);
    EXPECT_EQ(PromoteLink::AppNameText(2), "SkyRace");
    EXPECT_EQ(PromoteLink::AppNameText(PromoteLink::NONE), "NONE");
    PromoteLink::Initial();
    EXPECT_EQ(PromoteLink::GetLink("SkyRace"), "com.example.sky");
    EXPECT_EQ(PromoteLink::GetLargeImage("DeepSea"), "deep-large");
    EXPECT_EQ(PromoteLink::GetLink("Unknown"), std::nullopt);
    // Titles are indexed by language; 2 is simplified Chinese, the number the detail view reports
    // in a later test.
    EXPECT_EQ(PromoteIconMenu::gameTitle().at("BlockTown")[2], "方块小镇");

    EXPECT_FALSE(PromoteLink::ReadFrom("{ not json"));
    // A failed read empties the list and does not leave the earlier games in place.
    EXPECT_TRUE(PromoteLink::games().empty());
}

TEST_F(PromoteTest, IconsAreDrawnWithoutRepeatsAndNeverThisGame)
{
    // A fixed seed makes the twenty rounds draw the same icons on every run.
    engine::Random::InitState(7);
    for (int round = 0; round < 20; ++round) {
        const std::vector<std::string> two = PromoteLink::DrawIcons(2, "TankBattle");
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        EXPECT_EQ(std::count(two.begin(), two.end(), "TankBattle"), 0);
    }
    // Asks for five although only three of the four games are left without this one. The draw then
    // returns those three and does not repeat any to reach the number.
    std::vector<std::string> all = PromoteLink::DrawIcons(5, "TankBattle");
    // The order of the draw is random, so the names are sorted before comparing.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"BlockTown", "DeepSea", "SkyRace"}));
}

TEST_F(PromoteTest, StorePagesOpenByPackageOrFallBackToTheMakersPage)
{
    PromoteLink::OpenGameLinkUsingName("SkyRace");
    PromoteLink::OpenGameLinkUsingName("BlockTown"); // no package: the maker's page
    PromoteLink::OpenGameLinkUsingName("Unknown");   // nothing
    // Three calls but two entries: an unknown name opens nothing, not even the maker's page.
    EXPECT_EQ(opened, (std::vector<std::string>{"game:com.example.sky", "all"}));
}

TEST_F(PromoteTest, IconPanelOpensTheDetailViewInTheUILanguageAndComesBack)
{
    engine::SceneObject* panelObject = engine::CreateObject("Promote Panel");
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<PromoteIcon>();
    engine::SceneObject* location = engine::CreateObject("Icons", panelObject);
    // Each child is one slot with the sprite and button that LoadIcon collects from below
    // iconLocation, so two children give two icons.
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* icon = engine::CreateObject("Icon", location);
        icon->AddComponent<engine::UISprite>();
        icon->AddComponent<engine::UIButton>();
    }
    panel->iconLocation = location;
    panel->LoadIcon();
    ASSERT_EQ(panel->icons.size(), 2u);

    engine::SceneObject* viewObject = engine::CreateObject("Promote Menu");
    viewObject->SetActive(false);
    auto* view = viewObject->AddComponent<PromoteIconMenu>();
    view->currentGame = PromoteLink::AppNameOf("TankBattle");
    view->title = engine::CreateObject("Title", viewObject)->AddComponent<engine::UILabel>();
    view->downloadTitle = engine::CreateObject("Download", viewObject)->AddComponent<engine::UILabel>();
    panel->promoteMenu = view;

    // Set before the panel and the detail view are activated, so that both come up in this
    // language.
    engine::Localization::SetLanguage(engine::Localization::kChineseSimplified);
    panelObject->SetActive(true);
    ASSERT_EQ(panel->shownGames().size(), 2u);
    EXPECT_EQ(std::count(panel->shownGames().begin(), panel->shownGames().end(), "TankBattle"), 0);

    // The draw is not seeded here, so the test remembers which game came first and compares with
    // that.
    const std::string picked = panel->shownGames()[0];
    // Calls the handler as a tap would: it passes the game to the detail view, shows that view and
    // hides the panel.
    panel->icons[0]->onClick();
    EXPECT_TRUE(viewObject->activeSelf());
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_EQ(view->language, 2);
    EXPECT_EQ(view->selectedGame, picked);
    EXPECT_EQ(view->title->text(), PromoteIconMenu::gameTitle().at(picked)[2]);
    EXPECT_EQ(view->downloadTitle->text(), "下载");

    view->OnClickDownload();
    // Only the count is checked, because the entry depends on the game drawn: its own page or,
    // without a package, the maker's.
    EXPECT_EQ(opened.size(), 1u);
    // Closing the view must bring the panel back, or the player would be left with neither.
    view->OnClickNotDownload();
    EXPECT_FALSE(viewObject->activeSelf());
    EXPECT_TRUE(panelObject->activeSelf());
}

TEST_F(PromoteTest, TheShippedListIsEmptySoThePromotionHidesItself)
{
    // The game's own assets: the maker has no other games to list yet.
    ASSERT_TRUE(PromoteLink::ReadFrom(engine::Resources::LoadText(PromoteLink::kResourceName).value_or("")));
    EXPECT_TRUE(PromoteLink::games().empty());

    engine::SceneObject* label = engine::CreateObject("More Games Label");
    label->SetActive(false);
    engine::SceneObject* buttonObject = engine::CreateObject("Other Games");
    buttonObject->SetActive(false);
    // The label is set while the object is inactive, since activation already decides whether to
    // show it.
    buttonObject->AddComponent<OtherGamesButton>()->label = label;
    buttonObject->SetActive(true);
    // With no games to offer, the button switches its own object off and the label on in its
    // place.
    EXPECT_FALSE(buttonObject->activeSelf());
    EXPECT_TRUE(label->activeSelf());

    engine::SceneObject* panelObject = engine::CreateObject("Promote Panel");
    panelObject->AddComponent<PromoteIcon>();
    // The panel hides itself once a frame has run, so one step is needed before the check.
    gameEngine->Step(16'667);
    EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(PromoteTest, TheSingleButtonNeverShowsThisGame)
{
    engine::Random::InitState(3);
    engine::SceneObject* buttonObject = engine::CreateObject("Other Games");
    buttonObject->SetActive(false);
    auto* button = buttonObject->AddComponent<OtherGamesButton>();
    button->currentGameName = "TankBattle";
    // This game is entry 0, so 1 is the only index that may be drawn. Unlike the numbers of
    // AppNameOf, this index counts from 0.
    button->gameLink = {{"TankBattle", "com.example.tank"}, {"SkyRace", "com.example.sky"}};
    for (int i = 0; i < 10; ++i) {
        // Each activation draws again, so ten rounds give ten chances to pick the wrong entry.
        buttonObject->SetActive(true);
        EXPECT_EQ(button->index, 1);
        buttonObject->SetActive(false);
    }
    // The object is inactive by now; the click uses the index from the last draw.
    button->OnClickButton();
    EXPECT_EQ(opened, std::vector<std::string>{"game:com.example.sky"});

    // A list of this game alone shows nothing rather than drawing for ever.
    button->gameLink = {{"TankBattle", "com.example.tank"}};
    buttonObject->SetActive(true);
    // Reaching this line shows that the draw ended. The object stays active here, unlike with the
    // empty shipped list.
    EXPECT_TRUE(buttonObject->activeSelf());
}

} // namespace
} // namespace game
