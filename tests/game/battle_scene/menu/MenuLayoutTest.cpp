// Every battle menu drawn as a player sees it, at 16:9, 4:3, 21:9, 16:10 and 19.5:9 in each language, once
// fully revealed: every text inside the menu's panel, no two texts on top of each other, and no text where
// the focus ring of a button is drawn. With
// TANKBATTLE_MENU_SHOTS set to a folder, the pictures are written there to look at.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"
#include "game/battle_scene/menu/GameCompleteMenu.h"
#include "game/battle_scene/menu/GameOptionMenu.h"
#include "game/battle_scene/menu/GameOverMenu.h"
#include "game/battle_scene/menu/GameQuitMenu.h"
#include "game/battle_scene/menu/GameStartupMenu.h"
#include "game/core/MenuFactory.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/progress/ProgressTestSupport.h"
#include "tests/support/WidgetLayout.h"

namespace {

// One display shape to test; `name` ends up both in the picture file names and in the name of the
// generated test, so two entries must not share one.
struct Screen {
    const char* name;
    int width;
    int height;
};

// `create` returns every menu class as a plain CCMenu pointer, which lets one test body build,
// show and measure them without knowing their types.
struct MenuKind {
    const char* name;
    std::function<game::CCMenu*(const game::MenuFactory&, engine::SceneObject*)> create;
};

// The list is built on the first call and kept, so the reference handed out stays valid for the
// whole run.
const std::vector<MenuKind>& Menus()
{
    static const std::vector<MenuKind> menus = {
        {"startup", [](auto& kit, auto* parent) { return game::GameStartupMenu::Create(kit, parent); }},
        {"victory", [](auto& kit, auto* parent) { return game::GameCompleteMenu::Create(kit, parent); }},
        {"defeat", [](auto& kit, auto* parent) { return game::GameOverMenu::Create(kit, parent); }},
        {"option", [](auto& kit, auto* parent) { return game::GameOptionMenu::Create(kit, parent); }},
        {"quit", [](auto& kit, auto* parent) { return game::GameQuitMenu::Create(kit, parent); }},
    };
    return menus;
}

using widgetlayout::Inside;
using widgetlayout::Overlap;
using widgetlayout::PlacedRect;

// Joins the progress fixture, which supplies `gameEngine`, with a screen shape as the parameter,
// so one body runs once per shape.
class MenuLayout : public game::testing::ProgressTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(MenuLayout, TextsStayInsideTheirPanelAndApartInEveryLanguage)
{
    const Screen& screen = GetParam();
    // getenv returns null when the variable is unset, and that null is what switches the picture
    // writing off further down.
    const char* shots = std::getenv("TANKBATTLE_MENU_SHOTS");
    engine::BackendOptions options;
    options.width = screen.width;
    options.height = screen.height;
    options.software = true;
    options.audio = false;
    // Quarter-second frames (game time takes at most a third of a second a frame): the menus reveal on
    // whole seconds, and every frame drawn costs time.
    engine::HeadlessBackend backend(*gameEngine, options, 0.25);
    // The backend draws the frames measured below, so the test stops here if it could not be set
    // up.
    ASSERT_TRUE(backend.ok());

    game::GameStatus& status = game::GameStatus::share();
    // The progress values are set before the first menu is created, because the victory menu fills
    // its lines from them.
    status.currentLand = 55; // two levels: every line of the victory menu is filled
    status.currentArea = 9;
    status.currentLevel = 1;
    status.score = 3;
    status.SetEarnedCoins(1250);
    const game::MenuFactory kit(engine::SpriteAtlas::Load("UI"));
    ASSERT_NE(kit.atlas(), nullptr);

    for (int language = 0; language < 3; ++language) {
        // The language is saved before the menus are created, so each one is built and shown with
        // it already in force.
        game::GameControl::share().SaveGameLanguage(language);
        for (const MenuKind& kind : Menus()) {
            // A failure inside this block is reported with the menu and language, for example
            // "victory in language 1"; the shape is already in the test's name.
            SCOPED_TRACE(std::string(kind.name) + " in language " + std::to_string(language));
            engine::SceneObject* rootObject = engine::CreateObject("UI Root");
            auto* root = rootObject->AddComponent<engine::UIRoot>();
            // As the battle scene does: a screen narrower than 16:9 fits the design's width.
            const bool narrow = static_cast<float>(screen.width) / screen.height < 1136.0f / 640.0f;
            // Exactly one of the two flags is set. The design is 1136 by 640, a ratio of 1.775:
            // 960x720 gives 1.33 and 1152x720 gives 1.6, so both fit the width, while 1260x540
            // gives 2.33 and fits the height. 1136x640 itself is not below the limit and fits the
            // height too.
            root->fitWidth = narrow;
            root->fitHeight = !narrow;
            game::CCMenu* menu = kind.create(kit, rootObject);
            menu->Show();
            // Twenty frames of a quarter second are five seconds of game time, enough for the
            // reveal to end before anything is measured.
            backend.Run(5 * 4);
            if (shots) {
                std::filesystem::create_directories(shots);
                // The name joins menu, shape and language, as in "startup-16x9-0.png", so no
                // picture of one run overwrites another.
                backend.SavePng(std::string(shots) + "/" + kind.name + "-" + screen.name + "-" +
                                std::to_string(language) + ".png");
            }

            // The check relies on each menu having an object named "Panel" that carries a sprite;
            // its placed rectangle is the boundary for the texts.
            const engine::UISprite* panel = menu->sceneObject().Find("Panel")->GetComponent<engine::UISprite>();
            const engine::Rect panelRect = PlacedRect(*panel);
            std::vector<engine::UILabel*> labels;
            menu->sceneObject().GetComponentsInChildren(labels);
            std::vector<engine::Rect> drawn;
            for (const engine::UILabel* label : labels) {
                // Empty labels put no text on the screen, so they are kept out of the overlap
                // checks and out of the count below.
                if (label->text().empty()) {
                    continue;
                }
                const engine::Rect rect = PlacedRect(*label);
                EXPECT_GT(rect.width, 0) << label->text();
                EXPECT_TRUE(Inside(rect, panelRect)) << label->text() << " leaves the panel";
                // A text is compared with those accepted before it, so each pair is tested once:
                // four texts make six comparisons.
                for (const engine::Rect& other : drawn) {
                    EXPECT_FALSE(Overlap(rect, other)) << label->text() << " overlaps another text";
                }
                drawn.push_back(rect);
            }
            // Without this lower bound a menu that shows no text at all would pass the loop above.
            EXPECT_GE(drawn.size(), 3u);
            for (const std::string& crossed : widgetlayout::TextsUnderFocusRings(menu->sceneObject())) {
                ADD_FAILURE() << crossed;
            }
            engine::Destroy(rootObject);
            // A frame runs between destroying this root and creating the next, so two menus are
            // not swapped within a single frame.
            backend.Run(1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(Screen{"16x9", 1136, 640}, Screen{"4x3", 960, 720},
                                           Screen{"21x9", 1260, 540}, Screen{"16x10", 1152, 720},
                                           Screen{"19x9", 1248, 576}),
                         [](const auto& info) {
                             // GoogleTest wants letters, digits and underscores in these names.
                             // "16x9" becomes "Wide", "4x3" becomes "Square", and the others get a
                             // prefix, as in "Shape21x9".
                             const std::string name = info.param.name;
                             return name == "16x9" ? std::string("Wide") : name == "4x3" ? std::string("Square")
                                                                                          : "Shape" + name;
                         });

} // namespace
