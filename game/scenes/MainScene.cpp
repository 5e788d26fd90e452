#include "game/scenes/MainScene.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/CCAmount.h"
#include "game/core/CCButton.h"
#include "game/core/GameLog.h"
#include "game/main_scene/MainFirstMenu.h"
#include "game/main_scene/MainFreeCoinMenu.h"
#include "game/main_scene/MainLanguageMenu.h"
#include "game/main_scene/MainMapLand.h"
#include "game/main_scene/MainMapLandSelectMenu.h"
#include "game/main_scene/MainOptionMenu.h"
#include "game/main_scene/MainQuitMenu.h"
#include "game/main_scene/MainSceneControl.h"
#include "game/main_scene/MainStageButton.h"
#include "game/main_scene/MainStageMenu.h"
#include "game/main_scene/MainStartupSelectMenu.h"
#include "game/main_scene/MainUseCoinMenu.h"
#include "game/progress/GameControl.h"
#include "game/scenes/UiFactory.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

// Depths: panels under their contents, the modal shade under every panel.
constexpr int kShade = 5;
constexpr int kPanel = 10;
constexpr int kContent = 14;

constexpr Vector2 kWide{240, 64};
constexpr Color kGold{1, 0.86f, 0.45f, 1};

/// Lays out one menu after the other under the UI root; each starts hidden, the controller shows them.
class Layout {
public:
    Layout(SceneObject* rootObject, SceneObject* controlObject)
        : root_(rootObject), control_(controlObject), ui_(engine::SpriteAtlas::Load("UI"))
    {
    }

    template <class Menu>
    Menu* NewMenu(const char* name, SceneObject*& object)
    {
        object = engine::CreateObject(name, root_);
        auto* menu = object->AddComponent<Menu>();
        menu->mainControl = control_;
        object->SetActive(false);
        return menu;
    }

    void Frame(SceneObject* menu, Vector2 size, float y = 0, bool shade = true)
    {
        if (shade) {
            ui_.Panel(menu, "shade", {0, 0}, {2400, 1600}, kShade)->color = {1, 1, 1, 0.7f};
        }
        ui_.Panel(menu, "panel", {0, y}, size, kPanel);
    }

    engine::UILabel* Heading(SceneObject* menu, float y, int fontSize = 34)
    {
        return ui_.Label(menu, {0, y}, fontSize, kContent, kGold, 640);
    }

    CCButton* Wide(SceneObject* menu, Vector2 at, const char* handler, const char* sprite = "button",
                   Vector2 size = kWide)
    {
        return ui_.Button(menu, sprite, at, menu, handler, kContent, size);
    }

    CCButton* Round(SceneObject* menu, const char* sprite, Vector2 at, const char* handler)
    {
        return ui_.Button(menu, sprite, at, menu, handler, kContent);
    }

    const UiFactory& ui() const { return ui_; }

private:
    SceneObject* root_;
    SceneObject* control_;
    UiFactory ui_;
};

// ---------------------------------------------------------------------------------------------------------
// The menus

MainFirstMenu* BuildFirstMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainFirstMenu>("First Menu", object);
    menu->startButton = layout.Wide(object, {0, -70}, "OnClickStartButton", "button-green", {300, 76});
    menu->startButton->label->fontSize = 34;
    menu->optionButton = layout.Wide(object, {-390, -200}, "OnClickOptionButton");
    menu->rateButton = layout.Wide(object, {-130, -200}, "OnClickReviewButton");
    menu->moreGameButton = layout.Wide(object, {130, -200}, "OnClickMoreGameButton");
    CCButton* social = layout.Wide(object, {390, -200}, "OnClickFaceBookButton");
    social->label->SetLocalizedText("Follow Us", "關注我們", "关注我们");
    menu->openPage = [](std::string_view page) { GameLog::Print("first menu: " + std::string(page)); };
    return menu;
}

MainQuitMenu* BuildQuitMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainQuitMenu>("Quit Menu", object);
    layout.Frame(object, {560, 300});
    menu->title = layout.Heading(object, 60, 40);
    menu->yesButton = layout.Wide(object, {-120, -60}, "OnClickYesButton", "button-red", {200, 64});
    menu->noButton = layout.Wide(object, {120, -60}, "OnClickNoButton", "button-green", {200, 64});
    return menu;
}

MainStartupSelectMenu* BuildStartupSelectMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainStartupSelectMenu>("Startup Select Menu", object);
    layout.Frame(object, {700, 420});
    menu->title = layout.Heading(object, 150);
    const struct {
        float x;
        const char* picture;
        const char* handler;
        const char* en;
        const char* zht;
        const char* zhs;
    } choices[] = {{-160, "control-keypad", "OnClickSelectKeyPad", "Keypad", "方向鍵", "方向键"},
                   {160, "control-joystick", "OnClickSelectJoystick", "Joystick", "操縱桿", "操纵杆"}};
    for (const auto& choice : choices) {
        CCButton* button = layout.Round(object, choice.picture, {choice.x, 20}, choice.handler);
        (void)button;
        CCButton* caption = layout.Wide(object, {choice.x, -120}, choice.handler, "button-gold", {220, 64});
        caption->label->SetLocalizedText(choice.en, choice.zht, choice.zhs);
    }
    return menu;
}

MainOptionMenu* BuildOptionMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainOptionMenu>("Option Menu", object);
    layout.Frame(object, {860, 600});
    const UiFactory& ui = layout.ui();
    // Difficulty and game speed: a label between its lower and raise buttons.
    menu->difficultLabel = ui.Label(object, {0, 230}, 28, kContent, kGold, 400);
    layout.Round(object, "btn-arrow-left", {-270, 230}, "OnClickSubDifficultButton");
    layout.Round(object, "btn-arrow-right", {270, 230}, "OnClickAddDifficultButton");
    menu->gameSpeedLabel = ui.Label(object, {0, 140}, 28, kContent, kGold, 400);
    layout.Round(object, "btn-arrow-left", {-270, 140}, "OnClickSubGameSpeedButton");
    layout.Round(object, "btn-arrow-right", {270, 140}, "OnClickAddGameSpeedButton");
    // Two columns of switches.
    const Vector2 size{330, 64};
    menu->controlButton = layout.Wide(object, {-180, 50}, "OnClickControlButton", "button", size);
    menu->soundButton = layout.Wide(object, {180, 50}, "OnClickSoundButton", "button", size);
    menu->shootButton = layout.Wide(object, {-180, -30}, "OnClickChangeShootButton", "button", size);
    menu->moveDelayButton = layout.Wide(object, {180, -30}, "OnClickMoveDelayButton", "button", size);
    menu->privacyButton = layout.Wide(object, {-180, -110}, "OnClickPrivacyPolicy", "button", size);
    menu->languageButton = layout.Wide(object, {180, -110}, "OnClickLanguageButton", "button-gold", size);
    menu->playModeButton = layout.Wide(object, {-180, -190}, "OnClickPlayModeButton", "button", size);
    menu->rewardAdButton = layout.Wide(object, {180, -190}, "OnClickRewardAdButton", "button", size);
    menu->returnButton = layout.Wide(object, {0, -220}, "OnClickReturnButton", "button-red");
    menu->openPrivacyPolicy = [] { GameLog::Print("options: privacy policy page"); };
    return menu;
}

MainLanguageMenu* BuildLanguageMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainLanguageMenu>("Language Menu", object);
    layout.Frame(object, {520, 420});
    const struct {
        float y;
        const char* handler;
        const char* caption;
    } languages[] = {{110, "OnClickEnglish", "English"}, {0, "OnClickTri", "繁體中文"}, {-110, "OnClickSim", "简体中文"}};
    for (const auto& language : languages) {
        layout.Wide(object, {0, language.y}, language.handler, "button", {320, 76})->ChangeText(language.caption);
    }
    return menu;
}

MainMapLandSelectMenu* BuildLandMenu(Layout& layout, MainMapLand* land)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainMapLandSelectMenu>("Land Menu", object);
    layout.ui().Panel(object, "panel-header", {0, 280}, {420, 60}, kPanel);
    menu->title = layout.ui().Label(object, {0, 282}, 30, kContent, kGold, 380);
    menu->land = land;
    layout.Round(object, "btn-back", {-510, 250}, "OnClickReturnButton");
    layout.Round(object, "btn-coin", {510, 250}, "OnClickCoinButton");
    land->menu = [menu](int index) { menu->SelectLand(index); };
    return menu;
}

MainStageMenu* BuildStageMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainStageMenu>("Stage Menu", object);
    layout.Frame(object, {780, 460}, -20, false);
    const UiFactory& ui = layout.ui();
    ui.Panel(object, "panel-header", {0, 200}, {420, 60}, kPanel + 1);
    menu->difficultLabel = ui.Label(object, {0, 202}, 28, kContent, kGold, 380);
    for (int i = 0; i < MainStageMenu::kAreaCount; ++i) {
        const Vector2 at{-280.0f + static_cast<float>(i % 5) * 140, i < 5 ? 70.0f : -90.0f};
        CCButton* picture = ui.Button(object, "stage-open", at, object, "OnClickMapButton", kContent, {0, 0}, 26, i);
        auto* button = picture->sceneObject().AddComponent<MainStageButton>();
        button->stage = menu;
        button->button = picture->button;
        button->image = picture->button;
        button->stageLabel = ui.Label(&picture->sceneObject(), {0, -62}, 20, kContent + 1, Color::white(), 130);
        engine::UISprite* mark = ui.Picture(&picture->sceneObject(), "stage-mark", {34, 38}, kContent + 2);
        button->currentMark = &mark->sceneObject();
        menu->stageButtons[static_cast<size_t>(i)] = button;
    }
    menu->returnButton = layout.Wide(object, {0, -200}, "OnClickReturnButtton", "button-red", {200, 60});
    return menu;
}

MainUseCoinMenu* BuildCoinMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainUseCoinMenu>("Use Coin Menu", object);
    layout.Frame(object, {900, 600});
    const UiFactory& ui = layout.ui();
    menu->containLabel = ui.Label(object, {-250, 240}, 30, kContent, kGold);
    ui.Picture(object, "coin-icon", {-40, 240}, kContent);
    menu->coins = ui.Amount(object, {-70, 240}, 30, kContent);
    menu->freeButton = layout.Wide(object, {240, 240}, "OnClickFreeButton", "button-green", {240, 76});
    menu->freeButton->label->fontSize = 22;

    struct Article {
        const char* icon;
        const char* handler;
        int price;
        CCButton* MainUseCoinMenu::*button;
        CCAmount* MainUseCoinMenu::*stock;
    };
    const Article articles[] = {
        {"icon-levelup", "OnClickBuyLevelUp", 20, &MainUseCoinMenu::levelUpButton, &MainUseCoinMenu::levelUp},
        {"icon-shield", "OnClickBuyshield", 20, &MainUseCoinMenu::shieldButton, &MainUseCoinMenu::shield},
        {"icon-repair", "OnClickBuyRepair", 30, &MainUseCoinMenu::repairButton, &MainUseCoinMenu::repair},
        {"icon-radiation", "OnClickBuyRadiation", 30, &MainUseCoinMenu::radiationButton, &MainUseCoinMenu::radiation},
        {"icon-help", "OnClickBuyHelper", 60, &MainUseCoinMenu::helperButton, &MainUseCoinMenu::helper},
        {"icon-timeStop", "OnClickBuyTimeStop", 25, &MainUseCoinMenu::timeStopButton, &MainUseCoinMenu::timeStop},
    };
    for (size_t i = 0; i < std::size(articles); ++i) {
        const Article& article = articles[i];
        const float x = i % 2 == 0 ? -220.0f : 220.0f;
        const float y = 130.0f - static_cast<float>(i / 2) * 90;
        ui.Picture(object, article.icon, {x - 170, y}, kContent)->size = {48, 48};
        menu->*article.stock = ui.Amount(object, {x - 30, y}, 28, kContent);
        CCButton* buy = layout.Wide(object, {x + 100, y}, article.handler, "button-gold", {170, 60});
        buy->ChangeText(std::to_string(article.price));
        ui.Picture(&buy->sceneObject(), "coin-icon", {-52, 0}, kContent + 2);
        menu->*article.button = buy;
    }
    ui.Picture(object, "icon-1up", {-390, -140}, kContent)->size = {48, 48};
    menu->maxLifeMessage = ui.Label(object, {-60, -140}, 26, kContent, Color::white(), 560);
    menu->maxLifeButton = layout.Wide(object, {320, -140}, "OnClickBuyMaxLife", "button-gold", {170, 60});
    menu->maxLifeButton->ChangeText("2000");
    ui.Picture(&menu->maxLifeButton->sceneObject(), "coin-icon", {-60, 0}, kContent + 2);
    menu->returnButton = layout.Wide(object, {0, -240}, "OnClickReturnButton", "button-red", {200, 60});
    return menu;
}

MainFreeCoinMenu* BuildFreeCoinMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainFreeCoinMenu>("Free Coin Menu", object);
    layout.Frame(object, {700, 360});
    layout.ui().Picture(object, "btn-video", {0, 110}, kContent);
    menu->message = layout.ui().Label(object, {0, 10}, 28, kContent, Color::white(), 620);
    menu->okButton = layout.Wide(object, {0, -110}, "OnClickOkButton", "button-green", {200, 64});
    // No reward-video service on this platform: the menu says so and offers OK.
    menu->device.isRewardAdAvaialble = [] { return false; };
    return menu;
}

// ---------------------------------------------------------------------------------------------------------
// The world: backdrop, titles and the land map

MainMapLand* BuildLandMap(engine::Camera* camera)
{
    SceneObject* mapObject = engine::CreateObject("Land Map");
    auto* land = mapObject->AddComponent<MainMapLand>();
    land->cam = camera;
    land->atlas = engine::SpriteAtlas::Load("Land");
    land->labelTemplate = {"Land Label", [](SceneObject& label) {
                               auto* text = label.AddComponent<engine::TextMesh>();
                               text->size = 11;
                               text->color = {1, 1, 0.85f, 1};
                               text->anchor = engine::TextAnchor::UpperCenter;
                               text->sortingOrder = -3;
                           }};
    // The whole continent under the regions, dim: lands not yet open read as country still to come,
    // not as holes in the map.
    SceneObject* silhouette = engine::CreateObject("Continent", mapObject);
    for (int region = 0; region < MainMapLand::kRegionCount; ++region) {
        auto* shape = engine::CreateObject("shadow-" + std::to_string(region), silhouette)
                          ->AddComponent<engine::SpriteRenderer>();
        shape->SetSprite(land->GetSprite("land-" + std::to_string(region)));
        shape->color = {0.22f, 0.25f, 0.3f, 1};
        shape->sortingOrder = -6;
    }
    mapObject->SetActive(false);
    return land;
}

/// The titles belong to the first menu: they show and hide with it.
void BuildTitles(Layout& layout, SceneObject* firstMenu, MainSceneControl* control)
{
    const char* names[] = {"Tank Battle", "坦克大戰", "坦克大战"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* title = engine::CreateObject("Title", firstMenu);
        title->transform().SetLocalPosition({0, 160, 0});
        layout.ui().Picture(title, "title", {0, 0}, 2)->size = {560, 210};
        engine::UILabel* name = layout.ui().Label(title, {0, -96}, 30, 3, {1, 0.95f, 0.8f, 1});
        name->SetText(names[i]);
        control->title[static_cast<size_t>(i)] = title;
    }
}

} // namespace

void MainScene::Build()
{
    SceneObject* cameraObject = engine::CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 160;
    camera->backgroundColor = {0.05f, 0.09f, 0.14f, 1};

    SceneObject* backdrop = engine::CreateObject("Background");
    auto* background = backdrop->AddComponent<engine::SpriteRenderer>();
    if (auto atlas = engine::SpriteAtlas::Load("UI")) {
        background->SetSprite(atlas->GetSprite("bg-main"));
    }
    background->drawMode = engine::SpriteDrawMode::Tiled;
    background->sortingOrder = -20;

    SceneObject* rootObject = engine::CreateObject("UI Root");
    auto* root = rootObject->AddComponent<engine::UIRoot>();

    // The controller is set up before its Awake fits the screen: it is created last.
    SceneObject* controlObject = engine::CreateObject("Main Scene Control");
    auto* control = controlObject->AddComponent<MainSceneControl>();
    control->root = root;
    control->mainCam = camera;
    control->background = background;

    Layout layout(rootObject, controlObject);
    MainMapLand* land = BuildLandMap(camera);
    control->firstMenu = BuildFirstMenu(layout);
    BuildTitles(layout, &control->firstMenu->sceneObject(), control);
    control->quitMenu = BuildQuitMenu(layout);
    control->startupSelectMenu = BuildStartupSelectMenu(layout);
    control->optionMenu = BuildOptionMenu(layout);
    control->languageMenu = BuildLanguageMenu(layout);
    control->landMenu = BuildLandMenu(layout, land);
    control->gameStageMenu = BuildStageMenu(layout);
    control->useCoinMenu = BuildCoinMenu(layout);
    control->freeCoinMenu = BuildFreeCoinMenu(layout);
    // The title in the language of the settings from the first frame on.
    const int language = GameControl::share().language();
    for (int i = 0; i < 3; ++i) {
        control->title[static_cast<size_t>(i)]->SetActive(i == (language >= 0 && language <= 2 ? language : 0));
    }
}

} // namespace game
