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
    // One recorded SetWindow call. The frame is the runner's count at that moment, or 0 when the
    // desktop was given no runner.
    struct Change {
        int width;
        int height;
        int64_t frame;
    };

    bool mouse = true;
    bool full = false;
    bool camera = true;
    int display = 1080;
    int windowWidth = 1000;
    int windowHeightNow = 1000;
    // Not owned. The fixture sets it, and it must outlive the calls to SetWindow that read it.
    const engine::HeadlessRunner* runner = nullptr;
    std::vector<Change> changes;

    bool mousePresent() const override { return mouse; }
    bool fullScreen() const override { return full; }
    bool hasMainCamera() const override { return camera; }
    // Derived from the window size, so a correction also changes what the next check sees. The
    // cast is needed: as integers 1280 / 720 would give 1, not 1.78.
    float cameraAspect() const override { return static_cast<float>(windowWidth) / windowHeightNow; }
    int displayHeight() const override { return display; }
    int windowHeight() const override { return windowHeightNow; }
    // Writes the change down and then takes the new size over, as a real window would, so later
    // readings start from the corrected size.
    void SetWindow(int width, int height) override
    {
        changes.push_back({width, height, runner ? runner->framesRun() : 0});
        windowWidth = width;
        windowHeightNow = height;
    }
};

/// Hears a reward video's outcome, as the free-coin menu does.
class RewardListener : public engine::Component {
public:
    std::vector<std::string> heard;
    // Binds the handlers by name, because the manager answers a menu with named messages and knows
    // nothing of this type.
    RewardListener()
    {
        On("GetReward", &RewardListener::GetReward);
        On("CanNotGetReward", &RewardListener::CanNotGetReward);
        On("NoReward", &RewardListener::NoReward);
    }
    void GetReward() { heard.push_back("GetReward"); }
    void CanNotGetReward() { heard.push_back("CanNotGetReward"); }
    void NoReward() { heard.push_back("NoReward"); }
};

// Adds a frame runner to the progress fixture. The runner is built on the engine that the base
// SetUp makes, so it comes after it.
class DeviceServices : public game::testing::ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        runner = std::make_unique<engine::HeadlessRunner>(*gameEngine);
    }
    void TearDown() override
    {
        // The runner works on the engine, so it goes before the base class tears its own things
        // down.
        runner.reset();
        ProgressTest::TearDown();
    }

    /// The shared manager watching a pretend desktop.
    PretendDesktop& WatchPretendDesktop()
    {
        auto desktop = std::make_unique<PretendDesktop>();
        desktop->runner = runner.get();
        // The reference is taken before the move, since the pointer is null afterwards. The object
        // itself stays where it is and now belongs to the manager, so the reference holds until
        // the manager goes or gets another window.
        PretendDesktop& pretend = *desktop;
        DeviceCallManager::share().window = std::move(desktop);
        return pretend;
    }

    std::unique_ptr<engine::HeadlessRunner> runner;
};

TEST_F(DeviceServices, TheSharedManagerIsOnePersistentObjectThatSetsTheDeviceUp)
{
    // Set to 1 first, so the 0 expected below can only come from the manager's own setup.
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

    // The next scene creates nothing but a plain object, so a manager found after the load must be
    // the earlier one.
    engine::SceneManager::Register("Next", [] { engine::CreateObject("Next Scene Thing"); });
    manager.ChangeScene("Next");
    runner->Run(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Next");
    EXPECT_EQ(&DeviceCallManager::share(), &manager) << "the manager survives the scene load";

    // A pause hands the screen's sleep back to the system and a resume takes it again. Quitting
    // must hand it back too, here straight from the running state.
    gameEngine->Pause(true);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);
    gameEngine->Pause(false);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    gameEngine->Quit();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);
}

TEST_F(DeviceServices, GameLinesGoThroughTheDeviceLogOnceTheManagerRuns)
{
    // Made before the manager, so the sink already listens when the manager takes over the route.
    // The count of 1 also rules out a line written twice, once by the device and once directly.
    game::testing::LogLines log;
    DeviceCallManager::share();
    game::GameLog::Print("No this Sound");
    EXPECT_EQ(log.Count("No this Sound"), 1);
    // The route goes with the manager: lines still reach the engine log afterwards.
    game::GameLog::Print("before the end");
    // The manager lives in the engine and ends with it. A route left pointing at its device would
    // be used by the next Print.
    gameEngine.reset();
    game::GameLog::Print("after the end");
    EXPECT_EQ(log.Count("after the end"), 1);
}

// One row of the table: the display height and the window size go in, and the height limit and
// corrected size are expected out.
struct CorrectionCase {
    const char* name;
    int display;
    int windowWidth;
    int windowHeight;
    int maxHeight;
    int width;
    int height;
};

// Each row runs as a test of its own with a fresh SetUp, so no saved key or recorded change
// carries over.
class WindowCorrections : public DeviceServices, public ::testing::WithParamInterface<CorrectionCase> {};

TEST_P(WindowCorrections, AWindowIsSetTo16By9WithinItsLimits)
{
    const CorrectionCase& c = GetParam();
    PretendDesktop& desktop = WatchPretendDesktop();
    // Facts can be set after the manager exists, because it asks the desktop again at each check.
    desktop.display = c.display;
    desktop.windowWidth = c.windowWidth;
    desktop.windowHeightNow = c.windowHeight;
    DeviceCallManager& manager = DeviceCallManager::share();
    // True even for the 1280 by 720 row: its display height of 1080 is above the limit of 880, and
    // that alone is enough.
    EXPECT_TRUE(manager.isNotSupportResolution());
    manager.CorrectResolution();
    EXPECT_EQ(manager.maxHeight, c.maxHeight);
    // No frames run here, so the single change comes from the direct call and not from the timed
    // watch. It is made even when the size stays the same.
    ASSERT_EQ(desktop.changes.size(), 1u);
    EXPECT_EQ(desktop.changes[0].width, c.width);
    EXPECT_EQ(desktop.changes[0].height, c.height);
    // GetInt reads the value in memory, while FlushedInt below reads what has reached the disk.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DeviceCallManager::kInitialResetResolutionKey), 1);
    EXPECT_EQ(FlushedInt(std::string(DeviceCallManager::kInitialResetResolutionKey)), 1) << "saved at once";
}

// The expected widths are sixteen times the whole ninths of the height: 880 / 9 gives 97, and 97 *
// 16 is 1552, where an exact ratio would give 1564. Likewise 400 gives 44 and 704, and 950 gives
// 105 and 1680. A window of 300 is raised to 400, while one of 1000 is lowered to the limit of 880
// or 950.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowCorrections,
    ::testing::Values(CorrectionCase{"TooTall", 1080, 1000, 1000, 880, 1552, 880},
                      CorrectionCase{"TooSmall", 1080, 300, 300, 880, 704, 400},
                      CorrectionCase{"AlreadyRight", 1080, 1280, 720, 880, 1280, 720},
                      CorrectionCase{"HugeDisplay", 2160, 2000, 1000, 950, 1680, 950}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceServices, TheWatchCorrectsFirstAfterTwoAndAHalfSecondsThenEveryFiveAndAHalf)
{
    PretendDesktop& desktop = WatchPretendDesktop();
    desktop.windowWidth = 1280;
    desktop.windowHeightNow = 720; // already 16:9, but the display is always taller than maxHeight
    // 840 frames have room for three corrections; a fourth would come at frame 1141.
    runner->Run(60 * 14);
    ASSERT_EQ(desktop.changes.size(), 3u);
    // The manager's first frame is frame 1; 2.5 s later is frame 151, then 5.5 s (330 frames) apart.
    EXPECT_EQ(desktop.changes[0].frame, 151);
    EXPECT_EQ(desktop.changes[1].frame, 481);
    EXPECT_EQ(desktop.changes[2].frame, 811);
    // 720 / 9 is exactly 80, and 80 * 16 is 1280, so repeated corrections do not make the window
    // creep.
    for (const PretendDesktop::Change& change : desktop.changes) {
        EXPECT_EQ(change.width, 1280);
        EXPECT_EQ(change.height, 720) << "a correct window is left as it is";
    }
}

TEST_F(DeviceServices, FullScreenOrMouselessDevicesAreNeverChanged)
{
    // Each round spoils one condition and leaves the other two good: 0 is full screen, 1 has no
    // mouse, 2 has no main camera.
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        // A new desktop replaces the one from the round before, so its list of changes starts
        // empty.
        PretendDesktop& desktop = WatchPretendDesktop();
        desktop.full = mode == 0;
        desktop.mouse = mode != 1;
        desktop.camera = mode != 2;
        EXPECT_FALSE(DeviceCallManager::share().isNotSupportResolution());
        // Seven seconds are longer than both the first wait of 2.5 s and the interval of 5.5 s, so
        // the watch has had its turn in the round.
        runner->Run(60 * 7);
        // Full screen is also tried by a direct call, which shows that CorrectResolution itself
        // holds back and does not rely on the watch to ask first.
        if (mode == 0) {
            DeviceCallManager::share().CorrectResolution();
        }
        EXPECT_TRUE(desktop.changes.empty());
    }
}

TEST_F(DeviceServices, TheDesktopHasNoRewardVideosAndAnswersOnlyAVisibleWaitingMenu)
{
    DeviceCallManager& manager = DeviceCallManager::share();
    // Creating the manager is enough to set up the ad privacy; the test makes no call of its own
    // for it.
    EXPECT_TRUE(game::AdPrivacy::IsInitialized());
    EXPECT_FALSE(manager.isRewardAdAvaialble()) << "no provider, no video";

    engine::SceneObject* menuObject = engine::CreateObject("Free Coin Menu");
    auto* menu = menuObject->AddComponent<RewardListener>();
    manager.ShowRewardAd(); // no waiting menu yet: dropped
    manager.ConfigAdRewardMenu(menuObject);
    manager.ShowRewardAd();
    // The desktop grants the reward without a video, although none is available. A single entry
    // also shows that the call made before the menu was known was not kept for later.
    EXPECT_EQ(menu->heard, (std::vector<std::string>{"GetReward"})) << "exactly once";

    menuObject->SetActive(false);
    manager.ShowRewardAd();
    manager.FailToCompletedViewAd("0");
    // Shown again before the check, so an outcome that had merely been held back would have a
    // visible menu to reach.
    menuObject->SetActive(true);
    EXPECT_EQ(menu->heard.size(), 1u) << "a hidden menu's outcomes are dropped";

    // Outcomes can also reach the manager as named messages with a text argument. It passes them
    // on under other names: FailToCompletedViewAd becomes CanNotGetReward, and NoRewardAdCanPlay
    // becomes NoReward.
    manager.sceneObject().SendMessage("FailToCompletedViewAd", std::string("0"));
    manager.sceneObject().SendMessage("NoRewardAdCanPlay", std::string("0"));
    EXPECT_EQ(menu->heard, (std::vector<std::string>{"GetReward", "CanNotGetReward", "NoReward"}));

    // The menu is still visible and waiting here, so the switch alone is what stops the reward.
    manager.status->SetHasRewardAd(false);
    manager.ShowRewardAd();
    EXPECT_FALSE(manager.isRewardAdAvaialble());
    EXPECT_EQ(menu->heard.size(), 3u) << "reward videos switched off play nothing";
}

TEST_F(DeviceServices, PagesOpenInTheBrowserByTheirConfiguredAddresses)
{
    // Must come before the first page is opened, because a started process takes its PATH from the
    // environment at that moment.
    game::testing::FakeBrowser browser(dataFolder);
    DeviceCallManager& manager = DeviceCallManager::share();
    manager.OpenFacebookLink();
    manager.OpenOtherGameLink("com.brackenfold.othergame");
    manager.OpenAllOtherGameLinks();
    // Takes no package name; the page expected below is the store page of this game's own package.
    manager.OpenStoreReview();
    game::PrivacyPolicy::Open();
    manager.OpenGameCenterLeaderBoard(); // nothing on this device
    // Waits until five addresses are recorded, or gives up after 500 tries of 10 ms and returns
    // what there is.
    const std::vector<std::string> opened = browser.Opened(5);
    ASSERT_EQ(opened.size(), 5u);
    // The browser is started detached, so only the set of addresses is certain, not their order.
    const std::vector<std::string> expected = {
        game::GameConfig::socialPage(), game::GameConfig::storeDetailPage() + "com.brackenfold.othergame",
        game::GameConfig::developerPage(), game::GameConfig::storeDetailPage() + "com.brackenfold.tankbattle",
        game::GameConfig::privacyPolicyPage()};
    for (const std::string& address : expected) {
        // Without this check, a missing configuration value could match an empty line in the
        // record.
        EXPECT_FALSE(address.empty());
        EXPECT_NE(std::find(opened.begin(), opened.end(), address), opened.end()) << address;
    }
}

TEST_F(DeviceServices, SharingPutsThePictureOrTheInvitationOnTheClipboardWithALogLine)
{
    game::testing::LogLines log;
    game::ShareManager::ShareImage("/tmp/BattleMap.jpg");
    EXPECT_EQ(engine::Clipboard::GetText(), "/tmp/BattleMap.jpg");
    // The title is passed with blanks at both ends, as the configuration holds it. The result has
    // one blank before the title and none before the line break.
    game::ShareManager::ShareLink("Invite you to play game", " Ironhollow ", "https://example.test/tank");
    EXPECT_EQ(engine::Clipboard::GetText(), "Invite you to play game Ironhollow\nhttps://example.test/tank");
    EXPECT_EQ(log.Count("clipboard"), 2);
}

TEST_F(DeviceServices, TheConsentButtonStaysHiddenOutsideTheEuropeanUnion)
{
    EXPECT_FALSE(game::AdPrivacy::IsEU());
    // The holder is inactive while the component is added and its button assigned, so it becomes
    // active only once the field is set.
    engine::SceneObject* holder = engine::CreateObject("Options", nullptr);
    holder->SetActive(false);
    engine::SceneObject* button = engine::CreateObject("Privacy", holder);
    holder->AddComponent<game::PrivacyButton>()->button = button;
    holder->SetActive(true);
    // Asks for the button's own flag: the holder is active by now, so the button itself must have
    // been switched off.
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(DeviceServices, TheConfigurationCarriesEveryValueAndReportsWhatIsMissing)
{
    ASSERT_TRUE(game::GameConfig::Reload()) << "the shipped file has every value";
    EXPECT_EQ(game::GameConfig::packageIdentifier(), "com.brackenfold.tankbattle");
    // The blanks around the title belong to the value, and reading must not trim them.
    EXPECT_EQ(game::GameConfig::gameTitle(), " Ironhollow ");
    for (const std::string* value :
         {&game::GameConfig::firstAdUnit(), &game::GameConfig::secondAdUnit(), &game::GameConfig::adServiceKey(),
          &game::GameConfig::adNetworkApplicationId(), &game::GameConfig::invitationLink()}) {
        EXPECT_FALSE(value->empty());
    }

    game::testing::LogLines log;
    // One good text and one number where a text is needed: the good value is taken, the wrong one
    // becomes empty, and the result is false.
    EXPECT_FALSE(game::GameConfig::ReadFrom(R"({"packageIdentifier": "com.example.x", "socialPage": 3})"));
    EXPECT_EQ(game::GameConfig::packageIdentifier(), "com.example.x");
    EXPECT_EQ(game::GameConfig::socialPage(), "");
    EXPECT_EQ(log.Count("no text for \"socialPage\""), 1);
    // Text that cannot be parsed also clears what an earlier read left, so the package identifier
    // from above is gone.
    EXPECT_FALSE(game::GameConfig::ReadFrom("not json"));
    EXPECT_EQ(game::GameConfig::packageIdentifier(), "");
    // The configuration is shared by the whole process, so the shipped values are put back for
    // whatever runs next.
    game::GameConfig::Reload();
}

TEST_F(DeviceServices, TheDesktopWindowReadsAndSetsTheRealWindow)
{
    engine::BackendOptions options;
    options.software = true;
    options.audio = false;
    engine::HeadlessBackend backend(*gameEngine, options);
    ASSERT_TRUE(backend.ok());
    // Made after the backend, whose window it reads and changes.
    game::DesktopWindow window;
    EXPECT_FALSE(window.fullScreen());
    EXPECT_TRUE(window.mousePresent());
    // This test creates no camera, and the aspect then reads as 0.
    EXPECT_FALSE(window.hasMainCamera());
    EXPECT_EQ(window.cameraAspect(), 0);
    EXPECT_GT(window.displayHeight(), 0);
    // The size that the correction gives a window that is too small. The height is read back
    // through DesktopWindow and the width through Screen, so both must see the same change.
    window.SetWindow(704, 400);
    EXPECT_EQ(window.windowHeight(), 400);
    EXPECT_EQ(engine::Screen::width(), 704);
}

} // namespace
