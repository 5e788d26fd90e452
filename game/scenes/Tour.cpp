#include "game/scenes/Tour.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"

namespace game {

namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};
// From the squarest screen to the widest: a tablet, a laptop, a television, a phone on its side, a wide
// monitor. Every language at every shape, as a longer text is what a narrow or a wide layout cuts first.
constexpr Shape kShapes[] = {{"16x9", 1136, 640}, {"4x3", 960, 720}, {"16x10", 1152, 720}, {"19.5x9", 1248, 576},
                             {"21x9", 1260, 540}};
// Run passes the index to SaveGameLanguage and puts the name in the file name, so the order must
// match the game's language numbers: index 1 gives zht.
constexpr const char* kLanguages[] = {"en", "zht", "zhs"};

/// Sends `message` to the main scene's controller, as a menu's button would.
std::function<void()> Tell(const char* message)
{
    // The controller is looked up when the function runs, not when the page is added, because the
    // page's scene is loaded only later; without a controller the message is dropped.
    return [message] {
        if (engine::SceneObject* control = engine::FindObject("Main Scene Control")) {
            control->SendMessage(message);
        }
    };
}

} // namespace

std::vector<Tour::Page>& Tour::pages()
{
    static std::vector<Page> list;
    return list;
}

void Tour::AddPage(Page page) { pages().push_back(std::move(page)); }

void Tour::AddMainScenePages()
{
    const std::string main(SceneBuilders::kMainScene);
    AddPage({"title", std::string(SceneBuilders::kStartupScene), nullptr, 110});
    AddPage({"first", main, nullptr, 5});
    // Same scene and frame count as the page before; only firstStart differs, which makes Run save
    // that no control has been chosen.
    AddPage({"startup-select", main, nullptr, 5, true});
    AddPage({"quit", main, Tell("ShowQuitMenu")});
    AddPage({"option", main, Tell("ShowOptionMenu")});
    AddPage({"language", main, Tell("ShowLanguageMenu")});
    AddPage({"land", main, [] {
                 // A campaign under way, so the completion labels show.
                 GameStatus& status = GameStatus::share();
                 const int percentages[] = {100, 100, 80, 40, 10, 0, 60};
                 for (int land = 0; land < 7; ++land) {
                     status.SaveLandCompletePercentage(land, 0, percentages[land]);
                 }
                 Tell("ShowMapLandSelectMenu")();
             }});
    AddPage({"stage", main, [] {
                 // A land half won: stars on the won areas, the marker on the next, the rest locked.
                 GameStatus& status = GameStatus::share();
                 const int stars[] = {3, 2, 1, 3};
                 for (int area = 0; area < 4; ++area) {
                     status.SaveStarAtLandArea(stars[area], 3, area, 0, false);
                 }
                 // Areas 0 to 3 have just been given 3, 2, 1 and 3 stars, so the marker goes on
                 // area 4.
                 status.SaveLastLandArea(3, 0, 4);
                 Tell("ShowMapLandSelectMenu")();
                 if (engine::SceneObject* menu = engine::FindObject("Land Menu")) {
                     menu->SendMessage("SelectLand", 3);
                 }
             }});
    AddPage({"coin", main, [] {
                 // Enough for some articles and not others: both looks, and the time stop that waits
                 // for 60 coins although it costs 25.
                 GameStatus& status = GameStatus::share();
                 status.coins = 45;
                 status.shield = 2;
                 status.radiation = 1;
                 Tell("ShowUseCoinMenu")();
             }});
    AddPage({"free-coin", main, Tell("ShowFreeCoinMenu"), 60});
}

int Tour::Run(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The tour's settings and progress are its own, never the player's.
    const std::filesystem::path data = std::filesystem::path(folder) / ".tour-data";
    int written = 0;
    for (const Shape& shape : kShapes) {
        for (int language = 0; language < static_cast<int>(std::size(kLanguages)); ++language) {
            for (const Page& page : pages()) {
                // The last page's store is closed before its folder goes: flushed afterwards, it would find
                // its file gone and write everything it held into the next page's fresh folder.
                engine::PlayerPrefs::Reset();
                std::filesystem::remove_all(data, error);
                std::filesystem::create_directories(data, error);
                engine::Application::SetPersistentDataPath(data.string());
                engine::Engine engine;
                engine::HeadlessBackend backend(
                    engine, engine::BackendOptions{.width = shape.width, .height = shape.height, .audio = false,
                                                   .touchSupported = page.touchScreen});
                SceneBuilders::RegisterAll();
                GameControl& control = GameControl::share();
                control.SaveGameLanguage(language);
                control.SetHasInitialControlSelection(!page.firstStart);
                if (page.setup) {
                    page.setup();
                }
                engine::SceneManager::LoadScene(page.scene);
                backend.Run(page.scene == std::string(SceneBuilders::kStartupScene) ? 1 : 3);
                if (page.prepare) {
                    page.prepare();
                }
                backend.Run(std::max(1, page.frames));
                const std::string path =
                    folder + "/" + page.name + "-" + shape.name + "-" + kLanguages[language] + ".png";
                if (!backend.SavePng(path)) {
                    return -1;
                }
                ++written;
            }
        }
    }
    engine::PlayerPrefs::Reset();
    std::filesystem::remove_all(data, error);
    return written;
}

} // namespace game
