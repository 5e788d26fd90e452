// Every menu of the main scene as a player sees it, at 16:9, 4:3, 21:9, 16:10 and 19.5:9 in each language:
// every text inside its menu's panel (or the screen, for the menus without one), no two texts on top of each
// other, and no text where the focus ring of a button is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/CCMenu.h"
#include "game/main_scene/MainSceneControl.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"
#include "tests/game/progress/ProgressTestSupport.h"
#include "tests/support/WidgetLayout.h"

namespace game {
namespace {

// One window size to lay the menus out in; `name` ends up both in the test's name and in the trace
// of a failure.
struct Shape {
    const char* name;
    int width;
    int height;
};

using widgetlayout::Inside;
using widgetlayout::Overlap;
using widgetlayout::PlacedRect;

class MainMenuLayout : public testing::ProgressTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(MainMenuLayout, TextsStayInsideTheirPanelAndApartInEveryLanguage)
{
    const Shape& shape = GetParam();
    // The window size goes in before the scene is loaded, so the menus are laid out for this shape
    // from their first frame.
    engine::HeadlessBackend backend(*gameEngine, engine::BackendOptions{.width = shape.width, .height = shape.height,
                                                                        .software = true, .audio = false});
    ASSERT_TRUE(backend.ok());
    SceneBuilders::RegisterAll();
    GameStatus& status = GameStatus::share();
    status.coins = 12345; // the longest balance a player is likely to see
    // Lands 0 to 13 get 100, the longest figure a percentage can show, so texts that print it are
    // measured at full width.
    for (int land = 0; land < 14; ++land) {
        status.SaveLandCompletePercentage(land, 0, 100);
    }
    const char* messages[] = {"BackFromOptionMenu", "ShowQuitMenu",   "ShowOptionMenu",  "ShowLanguageMenu",
                              "ShowMapLandSelectMenu", "ShowUseCoinMenu", "ShowFreeCoinMenu", "ShowGameStageMenu"};
    for (int language = 0; language < 3; ++language) {
        GameControl::share().SaveGameLanguage(language);
        // With the flag off the scene opens on the control choice, with it on the first menu.
        // Language 1 takes the first way, languages 0 and 2 the second.
        GameControl::share().SetHasInitialControlSelection(language != 1); // the control choice once
        engine::SceneManager::LoadScene(std::string(SceneBuilders::kMainScene));
        // A load replaces the scene's objects once frames run, so the controller is looked up
        // again for each language.
        backend.Run(3);
        auto* control = engine::FindObject("Main Scene Control")->GetComponent<MainSceneControl>();
        for (const char* message : messages) {
            // Language 1 skips the first message and so measures the control choice still on
            // screen. Its failures are traced under "BackFromOptionMenu" all the same.
            if (std::string(message) != "BackFromOptionMenu" || language != 1) {
                control->sceneObject().SendMessage(message);
            }
            // The free-coin message comes after 0.4 s; every other menu is whole in its first frame.
            backend.Run(std::string(message) == "ShowFreeCoinMenu" ? 30 : 2);
            SCOPED_TRACE(std::string(shape.name) + " language " + std::to_string(language) + " " + message);
            engine::SceneObject& menu = control->currentMenu->sceneObject();
            engine::Rect frame;
            if (engine::SceneObject* panel = menu.Find("Panel")) {
                frame = PlacedRect(*panel->GetComponent<engine::UISprite>());
            } else {
                const engine::Vector2 screen = control->root->size();
                // Positions count from the middle of the screen: a root 1000 wide spans x from
                // -500 to 500.
                frame = {-screen.x / 2, -screen.y / 2, screen.x, screen.y};
            }
            std::vector<engine::UILabel*> labels;
            menu.GetComponentsInChildren(labels);
            std::vector<engine::UILabel*> shown;
            for (engine::UILabel* label : labels) {
                // Hidden or blank labels draw nothing, and counting them would report overlaps no
                // player sees.
                if (label->isActiveAndEnabled() && !label->text().empty()) {
                    shown.push_back(label);
                }
            }
            // With no label found the checks below would pass without testing anything.
            EXPECT_FALSE(shown.empty());
            for (size_t i = 0; i < shown.size(); ++i) {
                const engine::Rect a = PlacedRect(*shown[i]);
                EXPECT_TRUE(Inside(a, frame)) << "\"" << shown[i]->text() << "\" leaves its panel";
                // Starting at i + 1 compares each pair once and no label with itself: four labels
                // make six pairs.
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    EXPECT_FALSE(Overlap(a, PlacedRect(*shown[j])))
                        << "\"" << shown[i]->text() << "\" over \"" << shown[j]->text() << "\"";
                }
            }
            for (const std::string& crossed : widgetlayout::TextsUnderFocusRings(menu)) {
                ADD_FAILURE() << crossed;
            }
        }
    }
}

// 1248 by 576 is 19.5:9, named "19x9" because a test name may hold no dot.
INSTANTIATE_TEST_SUITE_P(Screens, MainMenuLayout,
                         ::testing::Values(Shape{"16x9", 1136, 640}, Shape{"4x3", 960, 720}, Shape{"21x9", 1260, 540},
                                           Shape{"16x10", 1152, 720}, Shape{"19x9", 1248, 576}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
