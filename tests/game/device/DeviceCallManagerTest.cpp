// The device services of the desktop build: the window watch and its corrections, reward videos that
// never come on the desktop and their answers by name, pages in the browser, sharing to the clipboard,
// the game's log, the consent button, the configuration they read, and the real window the watch changes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "engine/backend/Clipboard.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameConfig.h"
#include "game/core/GameLog.h"
#include "game/device/AdPrivacy.h"
#include "game/device/DeviceCallManager.h"
#include "game/device/PrivacyButton.h"
#include "game/device/PrivacyPolicy.h"
#include "game/device/ShareManager.h"
#include "game/progress/GameStatus.h"

namespace {

using game::DeviceCallManager;

/// A desktop whose facts the test sets; it writes down each window change and the frame it came in.
class PretendDesktop : public game::DesktopWindow {
public:
    // The size asked for and the runner's frame count at that moment, which lets a test check when
    // a correction came as well as what it was.
    struct Change {
        int width;
        int height;
        int64_t frame;
    };

    // The starting facts describe a window that needs no correction: 1136 x 640 fits in 1920 x
    // 1020, with a mouse, neither full screen nor maximised.
    bool mouse = true;
    bool full = false;
    bool maximised = false;
    engine::Vector2 room{1920, 1020};
    engine::Vector2 window{1136, 640};
    // May stay null; changes are then recorded with frame 0.
    const engine::HeadlessRunner* runner = nullptr;
    std::vector<Change> changes;

    bool mousePresent() const override { return mouse; }
    bool fullScreen() const override { return full; }
    bool maximized() const override { return maximised; }
    engine::Vector2 windowSize() const override { return window; }
    engine::Vector2 usableRoom() const override { return room; }
    // Takes on the new size as well as recording it, so the watch's next look finds the corrected
    // window. If the old size stayed, a window that is too large would look too large for ever.
    void SetWindow(int width, int height) override
    {
        changes.push_back({width, height, runner ? runner->framesRun() : 0});
        window = {static_cast<float>(width), static_cast<float>(height)};
    }
};

/// Hears a reward video's outcome, as the free-coin menu does.
class RewardListener : public engine::Component {
public:
    std::vector<std::string> heard;
    RewardListener()
    {
        // These names are the outcomes the manager sends to the waiting menu; one that is not
        // registered here would never show up in heard.
        On("GetReward", &RewardListener::GetReward);
        On("CanNotGetReward", &RewardListener::CanNotGetReward);
        On("NoReward", &RewardListener::NoReward);
    }
    void GetReward() { heard.push_back("GetReward"); }
    void CanNotGetReward() { heard.push_back("CanNotGetReward"); }
    void NoReward() { heard.push_back("NoReward"); }
};

class DeviceServices : public game::testing::ProgressTest {
protected:
    void SetUp() override
    {
        // The base class provides gameEngine, which the runner is built on, so it has to go first.
        // TearDown works in the opposite order and drops the runner before the base class cleans
        // up.
        ProgressTest::SetUp();
        runner = std::make_unique<engine::HeadlessRunner>(*gameEngine);
    }
    void TearDown() override
    {
        runner.reset();
        ProgressTest::TearDown();
    }

    /// The shared manager watching a pretend desktop.
    PretendDesktop& WatchPretendDesktop()
    {
        auto desktop = std::make_unique<PretendDesktop>();
        desktop->runner = runner.get();
        // The reference is taken before the pointer is moved. Moving a unique_ptr does not move
        // the object, so the reference stays good for as long as the manager keeps this window.
        PretendDesktop& pretend = *desktop;
        DeviceCallManager::share().window = std::move(desktop);
        return pretend;
    }

    std::unique_ptr<engine::HeadlessRunner> runner;
};

TEST_F(DeviceServices, TheSharedManagerIsOnePersistentObjectThatSetsTheDeviceUp)
{
    // Starts from 1 so that the 0 read below can only come from the manager setting itself up.
    engine::Screen::SetVSyncCount(1);
    DeviceCallManager& manager = DeviceCallManager::share();
    EXPECT_EQ(&manager, &DeviceCallManager::share());
    EXPECT_EQ(manager.sceneObject().name(), "DeviceCall Manager");
    EXPECT_EQ(engine::Screen::vSyncCount(), 0);
    EXPECT_EQ(engine::Screen::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    ASSERT_NE(manager.status, nullptr);
    EXPECT_EQ(manager.status, &game::GameStatus::share());
    EXPECT_EQ(manager.device->GetPackageName(), "com.brackenfold.tankbattle");

    // The scene is a name with a function that builds it; the manager asks for it by that name,
    // and two frames are run for the change to take place.
    engine::SceneManager::Register("Next", [] { engine::CreateObject("Next Scene Thing"); });
    manager.ChangeScene("Next");
    runner->Run(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Next");
    EXPECT_EQ(&DeviceCallManager::share(), &manager) << "the manager survives the scene load";

    gameEngine->Pause(true);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);
    // Resuming puts NeverSleep back before Quit, so the last check shows what quitting does and
    // not what the pause left behind.
    gameEngine->Pause(false);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    gameEngine->Quit();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);
}

TEST_F(DeviceServices, GameLinesGoThroughTheDeviceLogOnceTheManagerRuns)
{
    // Listens before the manager exists, so a line that went out twice, by the old route and the
    // new one, would be counted as 2.
    game::testing::LogLines log;
    DeviceCallManager::share();
    game::GameLog::Print("No this Sound");
    EXPECT_EQ(log.Count("No this Sound"), 1);
    // The route goes with the manager: lines still reach the engine log afterwards.
    game::GameLog::Print("before the end");
    // Ends the engine, and the manager with it, in the middle of the test. The next line must not
    // be sent to a manager that is gone.
    gameEngine.reset();
    game::GameLog::Print("after the end");
    EXPECT_EQ(log.Count("after the end"), 1);
}

// The window watch leaves every window the player or the window manager sized alone: it used to compare
// the display's height with its own bound and snap a window back every 5.5 s, flip a window on a small
// display between two sizes for ever, and ask for a negative size on a display of no height.
struct WatchCase {
    const char* name;
    engine::Vector2 room;
    engine::Vector2 window;
    bool maximised;
    bool full;
    bool mouse;
    int width; ///< the one change asked for; 0: none
    int height;
};

// Adds the WatchCase parameter to the device fixture, so each case runs with its own engine,
// runner and progress store.
class WindowWatch : public DeviceServices, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WindowWatch, OnlyAWindowOpenedLargerThanTheDisplayIsBroughtInsideItOnce)
{
    const WatchCase& c = GetParam();
    PretendDesktop& desktop = WatchPretendDesktop();
    // The facts are set before the first frame runs, so the watch never sees the defaults.
    desktop.room = c.room;
    desktop.window = c.window;
    desktop.maximised = c.maximised;
    desktop.full = c.full;
    desktop.mouse = c.mouse;
    // 1,200 frames, or 20 seconds at 60 a second: far beyond the first check at one second, so a
    // second correction would have time to appear.
    runner->Run(60 * 20);
    if (c.width == 0) {
        // The text after << is built only if the check fails, that is, when there is at least one
        // change, so front() is not called on an empty list.
        EXPECT_TRUE(desktop.changes.empty()) << desktop.changes.size() << " changes, the first to "
                                             << desktop.changes.front().width << " x " << desktop.changes.front().height;
        // A window left alone must not use up the one correction: the key stays at 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(DeviceCallManager::kInitialResetResolutionKey), 0);
        return;
    }
    // Stops the test when the count is wrong, since the lines below read changes[0].
    ASSERT_EQ(desktop.changes.size(), 1u) << "once, and never again";
    // The manager's first frame is frame 1; one second later is frame 61.
    EXPECT_EQ(desktop.changes[0].frame, 61);
    EXPECT_EQ(desktop.changes[0].width, c.width);
    EXPECT_EQ(desktop.changes[0].height, c.height);
    // The usable height of the display is kept as the bound, for example 540 for a room of 1024 x
    // 540.
    EXPECT_EQ(DeviceCallManager::share().maxHeight, static_cast<int>(c.room.y));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeviceCallManager::kInitialResetResolutionKey), 1);
    EXPECT_EQ(FlushedInt(std::string(DeviceCallManager::kInitialResetResolutionKey)), 1) << "saved at once";
}

// The first eight windows are to be left alone, the last two scaled to fit with their proportions
// kept. 1136 x 640 in 1024 x 540: the height is the tighter limit, 540 / 640 = 0.84375, and 1136 x
// 0.84375 = 958.5, cut to 958. 1600 x 900 in 1200 x 1000: the width is tighter, 1200 / 1600 =
// 0.75, giving 1200 x 675. NoMouse has the same sizes as the first of these two, so the missing
// mouse alone makes the difference.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowWatch,
    ::testing::Values(
        WatchCase{"SixteenByNineOnAnyDisplay", {1920, 1020}, {1280, 720}, false, false, true, 0, 0},
        WatchCase{"SizedByThePlayer", {1920, 1020}, {1500, 600}, false, false, true, 0, 0},
        WatchCase{"Maximised", {1280, 770}, {1280, 770}, true, false, true, 0, 0},
        WatchCase{"MaximisedLargerThanTheRoom", {1024, 540}, {1024, 576}, true, false, true, 0, 0},
        WatchCase{"FullScreen", {1024, 540}, {1024, 576}, false, true, true, 0, 0},
        WatchCase{"NoMouse", {1024, 540}, {1136, 640}, false, false, false, 0, 0},
        WatchCase{"DisplayOfNoHeight", {0, 0}, {1136, 640}, false, false, true, 0, 0},
        WatchCase{"WindowOfNoSize", {1024, 540}, {0, 0}, false, false, true, 0, 0},
        WatchCase{"TooLargeForASmallDisplay", {1024, 540}, {1136, 640}, false, false, true, 958, 540},
        WatchCase{"TooWide", {1200, 1000}, {1600, 900}, false, false, true, 1200, 675}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceServices, TheDesktopHasNoRewardVideosAndAnswersOnlyAVisibleWaitingMenu)
{
    DeviceCallManager& manager = DeviceCallManager::share();
    EXPECT_TRUE(game::AdPrivacy::IsInitialized());
    EXPECT_FALSE(manager.isRewardAdAvaialble()) << "no provider, no video";

    engine::SceneObject* menuObject = engine::CreateObject("Free Coin Menu");
    auto* menu = menuObject->AddComponent<RewardListener>();
    manager.ShowRewardAd(); // no waiting menu yet: dropped
    manager.ConfigAdRewardMenu(menuObject);
    // The answer arrives within the call: no frame is run before the list is checked.
    manager.ShowRewardAd();
    EXPECT_EQ(menu->heard, (std::vector<std::string>{"GetReward"})) << "exactly once";

    // Both outcomes sent while the menu is off must be lost, not saved up: after it is switched on
    // again the count is still 1.
    menuObject->SetActive(false);
    manager.ShowRewardAd();
    manager.FailToCompletedViewAd("0");
    menuObject->SetActive(true);
    EXPECT_EQ(menu->heard.size(), 1u) << "a hidden menu's outcomes are dropped";

    // The same entry points reached by name with a text argument, instead of by a direct call.
    // FailToCompletedViewAd reaches the menu as CanNotGetReward, and NoRewardAdCanPlay as
    // NoReward.
    manager.sceneObject().SendMessage("FailToCompletedViewAd", std::string("0"));
    manager.sceneObject().SendMessage("NoRewardAdCanPlay", std::string("0"));
    EXPECT_EQ(menu->heard, (std::vector<std::string>{"GetReward", "CanNotGetReward", "NoReward"}));

    // The menu is visible and waiting here, so the switch in the game status is the one thing that
    // keeps ShowRewardAd silent.
    manager.status->SetHasRewardAd(false);
    manager.ShowRewardAd();
    EXPECT_FALSE(manager.isRewardAdAvaialble());
    EXPECT_EQ(menu->heard.size(), 3u) << "reward videos switched off play nothing";
}

TEST_F(DeviceServices, PagesOpenInTheBrowserByTheirConfiguredAddresses)
{
    game::testing::FakeBrowser browser(dataFolder);
    DeviceCallManager& manager = DeviceCallManager::share();
    manager.OpenFacebookLink();
    // The argument is a package name; the address expected below is the store detail page with
    // that name added at the end.
    manager.OpenOtherGameLink("com.brackenfold.othergame");
    manager.OpenAllOtherGameLinks();
    manager.OpenStoreReview();
    game::PrivacyPolicy::Open();
    manager.OpenGameCenterLeaderBoard(); // nothing on this device
    // Waits until five addresses are recorded, or gives up after 500 tries 10 ms apart, about five
    // seconds.
    const std::vector<std::string> opened = browser.Opened(5);
    ASSERT_EQ(opened.size(), 5u);
    // The browser is started detached, so only the set of addresses is certain, not their order.
    const std::vector<std::string> expected = {
        game::GameConfig::socialPage(), game::GameConfig::storeDetailPage() + "com.brackenfold.othergame",
        game::GameConfig::developerPage(), game::GameConfig::storeDetailPage() + "com.brackenfold.tankbattle",
        game::GameConfig::privacyPolicyPage()};
    for (const std::string& address : expected) {
        // A value missing from the configuration reads as an empty text, so this keeps an empty
        // address from counting as a page opened.
        EXPECT_FALSE(address.empty());
        EXPECT_NE(std::find(opened.begin(), opened.end(), address), opened.end()) << address;
    }
}

TEST_F(DeviceServices, SharingPutsThePictureOrTheInvitationOnTheClipboardWithALogLine)
{
    game::testing::LogLines log;
    // Nothing on a desktop shows that it happened, so the player gets a note to read.
    EXPECT_EQ(game::ShareManager::ShareImage("/tmp/BattleMap.jpg"),
              "Picture saved, its place copied: /tmp/BattleMap.jpg");
    EXPECT_EQ(engine::Clipboard::GetText(), "/tmp/BattleMap.jpg");
    EXPECT_EQ(game::ShareManager::ShareLink("Invite you to play game", " Ironhollow ", "https://example.test/tank"),
              "Invitation copied: paste it to a friend");
    // The title comes with a space on each side. The leading one separates it from the invitation;
    // the trailing one is gone before the line break.
    EXPECT_EQ(engine::Clipboard::GetText(), "Invite you to play game Ironhollow\nhttps://example.test/tank");
    // One line for the picture and one for the invitation.
    EXPECT_EQ(log.Count("clipboard"), 2);
}

TEST_F(DeviceServices, TheConsentButtonStaysHiddenOutsideTheEuropeanUnion)
{
    EXPECT_FALSE(game::AdPrivacy::IsEU());
    engine::SceneObject* holder = engine::CreateObject("Options", nullptr);
    // The holder is switched off while it is put together, so PrivacyButton has its button field
    // set before it becomes active.
    holder->SetActive(false);
    engine::SceneObject* button = engine::CreateObject("Privacy", holder);
    holder->AddComponent<game::PrivacyButton>()->button = button;
    holder->SetActive(true);
    // Reads the button's own flag. The holder is on by now, so the button must have been switched
    // off itself.
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(DeviceServices, TheConfigurationCarriesEveryValueAndReportsWhatIsMissing)
{
    ASSERT_TRUE(game::GameConfig::Reload()) << "the shipped file has every value";
    EXPECT_EQ(game::GameConfig::packageIdentifier(), "com.brackenfold.tankbattle");
    EXPECT_EQ(game::GameConfig::gameTitle(), " Ironhollow ");
    // The accessors return references, so the list can hold addresses of the stored values without
    // copying them.
    for (const std::string* value :
         {&game::GameConfig::firstAdUnit(), &game::GameConfig::secondAdUnit(), &game::GameConfig::adServiceKey(),
          &game::GameConfig::adNetworkApplicationId(), &game::GameConfig::invitationLink()}) {
        EXPECT_FALSE(value->empty());
    }

    game::testing::LogLines log;
    // One bad value makes the result false but does not stop the reading: packageIdentifier is
    // still taken, while the number 3 for socialPage is not turned into text and leaves it empty.
    EXPECT_FALSE(game::GameConfig::ReadFrom(R"({"packageIdentifier": "com.example.x", "socialPage": 3})"));
    EXPECT_EQ(game::GameConfig::packageIdentifier(), "com.example.x");
    EXPECT_EQ(game::GameConfig::socialPage(), "");
    EXPECT_EQ(log.Count("no text for \"socialPage\""), 1);
    EXPECT_FALSE(game::GameConfig::ReadFrom("not json"));
    // Text that cannot be parsed clears the earlier values too: "com.example.x" does not survive.
    EXPECT_EQ(game::GameConfig::packageIdentifier(), "");
    // The configuration is shared by the whole program, so the shipped values are put back for the
    // tests that follow.
    game::GameConfig::Reload();
}

TEST_F(DeviceServices, TheDesktopWindowReadsAndSetsTheRealWindow)
{
    engine::BackendOptions options;
    options.software = true;
    options.audio = false;
    engine::HeadlessBackend backend(*gameEngine, options);
    // The window calls below act on the window this backend opens, so the test stops if it could
    // not start.
    ASSERT_TRUE(backend.ok());
    // The real class this time, the one PretendDesktop replaces in the other tests.
    game::DesktopWindow window;
    EXPECT_FALSE(window.fullScreen());
    EXPECT_TRUE(window.mousePresent());
    EXPECT_FALSE(window.maximized());
    EXPECT_GT(window.usableRoom().y, 0);
    window.SetWindow(704, 400);
    EXPECT_EQ(window.windowSize().y, 400);
    EXPECT_EQ(engine::Screen::width(), 704);
    window.SetWindow(-352, -200); // never a size of nothing
    // The width is still the 704 set before, so the negative request was ignored and not turned
    // into some smallest size.
    EXPECT_EQ(engine::Screen::width(), 704);
}

} // namespace
