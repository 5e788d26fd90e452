#include "game/scenes/MainScene.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/CCAmount.h"
#include "game/core/CCButton.h"
#include "game/core/GameConfig.h"
#include "game/core/UIShift.h"
#include "game/main_scene/MainCityButton.h"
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
#include "game/device/PrivacyButton.h"
#include "game/promote/OtherGamesButton.h"
#include "game/promote/PromoteIcon.h"
#include "game/promote/PromoteIconMenu.h"
#include "game/promote/PromoteLink.h"
#include "game/progress/GameControl.h"
#include "engine/render/Sprite.h"
#include "game/core/MenuFactory.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

constexpr Vector2 kWide{240, 64};
constexpr Color kGold = MenuFactory::kTitleColor;
/// Menus sit above the titles and the land map's header; pictures inside buttons above their button.
constexpr int kMenuDepth = 10;
// The default depth of a picture over the element it belongs to. Ribbons use 2 to stay below such
// pictures, and marks on buttons use 5 to lie above them.
constexpr int kAbove = 3;

/// Lays out one menu after the other under the UI root, in the look of every menu of the game; each
/// starts hidden, the controller shows them.
class Layout {
public:
    // The two objects are the parent of every menu and the receiver that menus report to. Neither
    // is owned here, and the helper itself is needed only while the scene is being built.
    Layout(SceneObject* rootObject, SceneObject* controlObject)
        : root_(rootObject), control_(controlObject), ui_(engine::SpriteAtlas::Load("UI"), kMenuDepth)
    {
    }

    /// A menu with a panel of `panelSize` (none when zero) over a shade (or not).
    template <class Menu>
    Menu* NewMenu(const char* name, SceneObject*& object, Vector2 panelSize, float panelY = 0, bool shade = true)
    {
        // The width alone decides: {0, 0} gives a bare menu without panel or shade, and then
        // panelY and shade have no effect. The object goes back through the reference, as the
        // parent for the menu's widgets.
        if (panelSize.x > 0) {
            object = ui_.Menu(root_, name, panelSize, {0, panelY}, shade);
        } else {
            object = engine::CreateObject(name, root_);
            object->SetActive(false);
        }
        auto* menu = object->AddComponent<Menu>();
        menu->mainControl = control_;
        return menu;
    }

    engine::UILabel* Heading(SceneObject* menu, float y, int fontSize = 34)
    {
        return ui_.Label(menu, "Title", {0, y}, fontSize, kGold, 640);
    }

    engine::UILabel* Label(SceneObject* parent, Vector2 at, int fontSize, Color color = MenuFactory::kTextColor,
                           float maxWidth = 0)
    {
        return ui_.Label(parent, "Label", at, fontSize, color, maxWidth);
    }

    /// A picture at its own size in the atlas, or at `size`.
    engine::UISprite* Picture(SceneObject* parent, const char* sprite, Vector2 at, Vector2 size = {0, 0},
                              int depthAbove = kAbove)
    {
        engine::UISprite* picture = ui_.Picture(parent, sprite, sprite, at, size, depthAbove);
        // Again the width alone decides, so a size with a zero width takes the sprite's own size
        // even if a height was given.
        if (size.x <= 0) {
            picture->MakePixelPerfect();
        }
        return picture;
    }

    /// A panel or ribbon stretched to `size` (9-sliced).
    engine::UISprite* Ribbon(SceneObject* parent, Vector2 at, Vector2 size)
    {
        engine::UISprite* ribbon = Picture(parent, "panel-header", at, size, 2);
        // The outer 14 pixels keep their shape and the middle stretches, so the ribbon can take
        // sizes unlike the sprite's without distorting its corners.
        ribbon->SetBorder({14, 14, 14, 14});
        return ribbon;
    }

    /// A wide button whose click calls `handler` on the menu `menu`.
    CCButton* Wide(SceneObject* menu, Vector2 at, const char* handler, const char* sprite = "button",
                   Vector2 size = kWide, int fontSize = 26, SceneObject* parent = nullptr)
    {
        // The handler's name also becomes the name of the button's object. With `parent` the
        // button may hang under another object while its clicks still go to `menu`.
        CCButton* button = ui_.Button(parent ? parent : menu, handler, at, sprite, size, fontSize);
        button->ConfigButton(menu, handler, 0);
        return button;
    }

    /// A picture button at its own size ("btn-back", "stage-open" ...), without a caption.
    CCButton* Round(SceneObject* menu, const char* sprite, Vector2 at, const char* handler, int index = 0)
    {
        // The size comes from the sprite's rectangle in the atlas. If the atlas or the sprite is
        // missing, 72 by 72 stands in, so the button still has an area to click.
        const engine::Sprite* picture = ui_.atlas() ? ui_.atlas()->GetSprite(sprite) : nullptr;
        const Vector2 size = picture ? Vector2{static_cast<float>(picture->rect.width),
                                               static_cast<float>(picture->rect.height)}
                                     : Vector2{72, 72};
        CCButton* button = ui_.Button(menu, handler, at, sprite, size);
        // An empty border turns slicing off, since these are whole pictures and not stretchable
        // frames.
        button->image->SetBorder({});
        // The index lets several buttons share one handler, as the area buttons of the stage menu
        // do.
        button->ConfigButton(menu, handler, index);
        return button;
    }

    /// A sheet over the whole screen with a panel of `panelSize`, hidden, for a view that is no CCMenu.
    SceneObject* Sheet(const char* name, Vector2 panelSize) const { return ui_.Menu(root_, name, panelSize); }

    /// A picture button of `size` whose picture is chosen later, its click calling `handler` on `target`.
    CCButton* Icon(SceneObject* parent, Vector2 at, Vector2 size, SceneObject* target, const char* handler)
    {
        CCButton* button = ui_.Button(parent, "Icon", at, "", size);
        button->image->SetBorder({});
        button->ConfigButton(target, handler, 0);
        return button;
    }

    /// A count label ("12 x "), its right end at `at`.
    CCAmount* Amount(SceneObject* parent, Vector2 at, int fontSize)
    {
        engine::UILabel* label = Label(parent, at, fontSize, {1, 0.92f, 0.55f, 1});
        label->alignment = engine::TextAlignment::Right;
        // With the right end fixed, 5 and 500 both end at `at` and the longer one reaches further
        // left, so an icon placed to the right is never covered.
        label->pivot = {1, 0.5f};
        auto* amount = label->sceneObject().AddComponent<CCAmount>();
        amount->amount = label;
        return amount;
    }

private:
    SceneObject* root_;
    SceneObject* control_;
    MenuFactory ui_;
};

// ---------------------------------------------------------------------------------------------------------
// The menus

MainFirstMenu* BuildFirstMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainFirstMenu>("First Menu", object, {0, 0});
    menu->startButton = layout.Wide(object, {0, -56}, "OnClickStartButton", "button-green", {300, 76}, 34);
    // Under Start, clear of its focus ring: the map builder, and two players for this run (chosen before
    // the land map).
    menu->constructionButton = layout.Wide(object, {-135, -138}, "OnClickConstructionButton", "button", {250, 48}, 24);
    menu->twoPlayersButton = layout.Wide(object, {135, -138}, "OnClickTwoPlayersButton", "button-gold", {250, 48}, 22);
    // The bottom row keeps 30 units from the row above: on a 19.5:9 phone that is room for a thumb's
    // 44 px target on each, their touch boxes meeting half way.
    constexpr float kBottomRow = -224;
    menu->optionButton = layout.Wide(object, {-390, kBottomRow}, "OnClickOptionButton");
    menu->rateButton = layout.Wide(object, {-130, kBottomRow}, "OnClickReviewButton");
    menu->moreGameButton = layout.Wide(object, {130, kBottomRow}, "OnClickMoreGameButton");
    CCButton* social = layout.Wide(object, {390, kBottomRow}, "OnClickFaceBookButton");
    social->label->SetLocalizedText("Follow Us", "關注我們", "关注我们");
    // The back key (Escape, Backspace, a pad's B) asks whether to quit.
    menu->onBack = [menu] { menu->CallFunction("ShowQuitMenu"); };
    return menu;
}

/// The maker's other games beside the title (a column of icons on the right with their detail view, one
/// button on the left) and the ad consent button in the top left corner. Each hides itself while it has
/// nothing to show: no other game in the shipped list, no consent asked of this user.
void BuildPromotion(Layout& layout, MainFirstMenu* menu)
{
    SceneObject* first = &menu->sceneObject();
    constexpr Vector2 kIcon{72, 72};

    SceneObject* viewObject = layout.Sheet("Promote Menu", {640, 420});
    auto* view = viewObject->AddComponent<PromoteIconMenu>();
    view->currentGame = PromoteLink::AppNameOf(PromoteLink::currentGame());
    view->title = layout.Label(viewObject, {0, 120}, 30, kGold, 560);
    engine::UILabel* ad = layout.Label(viewObject, {-280, 180}, 18);
    ad->SetText("AD");
    view->adLabel = &ad->sceneObject();
    view->downloadTitle = layout.Wide(viewObject, {-140, -140}, "OnClickDownload", "button-green")->label;
    view->notDownloadTitle = layout.Wide(viewObject, {140, -140}, "OnClickNotDownload", "button-red")->label;

    SceneObject* panelObject = engine::CreateObject("Promote Panel", first);
    panelObject->transform().SetLocalPosition({470, 130, 0});
    auto* panel = panelObject->AddComponent<PromoteIcon>();
    SceneObject* icons = engine::CreateObject("Icons", panelObject);
    for (int i = 0; i < 3; ++i) {
        layout.Icon(icons, {0, 90.0f - 90.0f * static_cast<float>(i)}, kIcon, nullptr, "");
    }
    panel->iconLocation = icons;
    panel->LoadIcon();
    panel->promoteMenu = view;
    panel->parent = first;

    SceneObject* otherObject = engine::CreateObject("Other Games", first);
    otherObject->transform().SetLocalPosition({-470, 130, 0});
    auto* other = otherObject->AddComponent<OtherGamesButton>();
    other->button = layout.Icon(otherObject, {0, 0}, kIcon, otherObject, "OnClickButton")->button;
    // Without other games the maker's page stays reachable through the first menu's own button.
    other->label = &menu->moreGameButton->sceneObject();

    SceneObject* consentObject = engine::CreateObject("Consent", first);
    auto* consent = consentObject->AddComponent<PrivacyButton>();
    CCButton* change = layout.Wide(consentObject, {-448, 280}, "OnClickChangePrivacy", "button", {220, 48}, 22);
    change->label->SetLocalizedText("Ad Consent", "廣告同意", "广告同意");
    consent->button = &change->sceneObject();
}

MainQuitMenu* BuildQuitMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainQuitMenu>("Quit Menu", object, {560, 300});
    menu->title = layout.Heading(object, 60, 40);
    menu->yesButton = layout.Wide(object, {-120, -60}, "OnClickYesButton", "button-red", {200, 64});
    menu->noButton = layout.Wide(object, {120, -60}, "OnClickNoButton", "button-green", {200, 64});
    menu->backButton = menu->noButton->button;
    menu->firstFocus = menu->noButton->button;
    return menu;
}

MainStartupSelectMenu* BuildStartupSelectMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainStartupSelectMenu>("Startup Select Menu", object, {700, 420});
    menu->title = layout.Heading(object, 150);
    // One row for each way to steer: the x of its column, the picture, the shared handler, and the
    // caption in English, traditional and simplified Chinese.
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
        // The picture and the caption under it both choose.
        layout.Round(object, choice.picture, {choice.x, 20}, choice.handler);
        CCButton* caption = layout.Wide(object, {choice.x, -120}, choice.handler, "button-gold", {220, 64});
        // Picture and caption button are both named after the handler when they are made. The new
        // name keeps the two objects apart when one is searched by name.
        caption->sceneObject().SetName(std::string(choice.handler) + " Caption");
        caption->label->SetLocalizedText(choice.en, choice.zht, choice.zhs);
    }
    return menu;
}

MainOptionMenu* BuildOptionMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainOptionMenu>("Option Menu", object, {860, 600});
    // Difficulty and game speed: a label between its lower and raise buttons.
    menu->difficultLabel = layout.Label(object, {0, 230}, 28, kGold, 400);
    layout.Round(object, "btn-arrow-left", {-270, 230}, "OnClickSubDifficultButton");
    layout.Round(object, "btn-arrow-right", {270, 230}, "OnClickAddDifficultButton");
    menu->gameSpeedLabel = layout.Label(object, {0, 140}, 28, kGold, 400);
    layout.Round(object, "btn-arrow-left", {-270, 140}, "OnClickSubGameSpeedButton");
    layout.Round(object, "btn-arrow-right", {270, 140}, "OnClickAddGameSpeedButton");
    // Two columns of switches; the two of the hidden row (behind privacy and language) stay hidden in
    // this edition.
    const Vector2 size{330, 64};
    menu->soundButton = layout.Wide(object, {-180, 50}, "OnClickSoundButton", "button", size);
    menu->musicButton = layout.Wide(object, {180, 50}, "OnClickMusicButton", "button", size);
    menu->controlButton = layout.Wide(object, {-180, -25}, "OnClickControlButton", "button", size);
    menu->shakeButton = layout.Wide(object, {180, -25}, "OnClickShakeButton", "button", size);
    menu->shootButton = layout.Wide(object, {-180, -100}, "OnClickChangeShootButton", "button", size);
    menu->moveDelayButton = layout.Wide(object, {180, -100}, "OnClickMoveDelayButton", "button", size);
    menu->privacyButton = layout.Wide(object, {-180, -175}, "OnClickPrivacyPolicy", "button", size);
    menu->languageButton = layout.Wide(object, {180, -175}, "OnClickLanguageButton", "button-gold", size);
    menu->playModeButton = layout.Wide(object, {-180, -175}, "OnClickPlayModeButton", "button", size);
    menu->rewardAdButton = layout.Wide(object, {180, -175}, "OnClickRewardAdButton", "button", size);
    menu->returnButton = layout.Wide(object, {0, -252}, "OnClickReturnButton", "button-red");
    menu->backButton = menu->returnButton->button;
    return menu;
}

MainLanguageMenu* BuildLanguageMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainLanguageMenu>("Language Menu", object, {520, 420});
    const struct {
        float y;
        const char* handler;
        const char* caption;
    } languages[] = {{110, "OnClickEnglish", "English"}, {0, "OnClickTri", "繁體中文"}, {-110, "OnClickSim", "简体中文"}};
    for (const auto& language : languages) {
        layout.Wide(object, {0, language.y}, language.handler, "button", {320, 76}, 30)->ChangeText(language.caption);
    }
    // No button of its own leads back: the back key returns to the first menu with the language kept.
    menu->onBack = [menu] { menu->CallFunction("BackFromLanguageMenu"); };
    return menu;
}

/// Pins a button to a corner of the screen, `offset` UI pixels in; `aside` moves it clear of a cut-out.
void Corner(CCButton* button, engine::UIAnchorSide side, Vector2 offset, bool aside)
{
    auto* anchor = button->sceneObject().AddComponent<engine::UIAnchor>();
    anchor->side = side;
    anchor->pixelOffset = offset;
    if (aside) {
        // As in the battle scene, UIShift holds the complete shifted offset: {58, -70} becomes
        // {102, -70}.
        button->sceneObject().AddComponent<UIShift>()->shift = offset + Vector2{44, 0};
    }
}

MainMapLandSelectMenu* BuildLandMenu(Layout& layout, MainMapLand* land)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainMapLandSelectMenu>("Land Menu", object, {0, 0});
    // The heading keeps to the top of any screen, as the corner buttons do.
    SceneObject* header = engine::CreateObject("Header", object);
    auto* top = header->AddComponent<engine::UIAnchor>();
    top->side = engine::UIAnchorSide::Top;
    top->pixelOffset = {0, -40};
    layout.Ribbon(header, {0, 0}, {420, 60});
    menu->title = layout.Label(header, {0, 2}, 30, kGold, 380);
    menu->land = land;
    // In the top corners of any screen; the left one steps aside for a cut-out.
    CCButton* back = layout.Round(object, "btn-back", {-510, 250}, "OnClickReturnButton");
    Corner(back, engine::UIAnchorSide::TopLeft, {58, -70}, true);
    menu->backButton = back->button;
    Corner(layout.Round(object, "btn-coin", {510, 250}, "OnClickCoinButton"), engine::UIAnchorSide::TopRight,
           {-58, -70}, false);
    land->menu = [menu](int index) { menu->SelectLand(index); };
    // The cities for the keyboard and a game pad, in land order; the focus starts on the first.
    for (int i = 0; i < MainMapLand::kRegionCount; ++i) {
        engine::UISprite* area = layout.Picture(object, "city-area", {0, 0}, {50, 50});
        area->color = {1, 1, 1, 0};
        SceneObject& city = area->sceneObject();
        city.SetName("City " + std::to_string(i));
        auto* button = city.AddComponent<engine::UIButton>();
        button->target = area;
        auto* pin = city.AddComponent<MainCityButton>();
        pin->land = i;
        pin->map = land;
        pin->menu = menu;
        pin->button = button;
        pin->area = area;
        if (i == 0) {
            menu->firstFocus = button;
        }
    }
    return menu;
}

MainStageMenu* BuildStageMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    // No shade: the picked land stays in sight behind the panel.
    auto* menu = layout.NewMenu<MainStageMenu>("Stage Menu", object, {780, 490}, -5, false);
    layout.Ribbon(object, {0, 196}, {420, 60});
    menu->difficultLabel = layout.Label(object, {0, 198}, 28, kGold, 380);
    for (int i = 0; i < MainStageMenu::kAreaCount; ++i) {
        // The caption under each area sits clear of the focus ring round the area and round Return.
        const Vector2 at{-280.0f + static_cast<float>(i % 5) * 140, i < 5 ? 72.0f : -76.0f};
        CCButton* picture = layout.Round(object, "stage-open", at, "OnClickMapButton", i);
        picture->sceneObject().SetName("Area " + std::to_string(i));
        auto* button = picture->sceneObject().AddComponent<MainStageButton>();
        button->stage = menu;
        button->button = picture->button;
        button->image = picture->button;
        button->stageLabel = layout.Label(&picture->sceneObject(), {0, -70}, 20, MenuFactory::kTextColor, 130);
        engine::UISprite* mark = layout.Picture(&picture->sceneObject(), "stage-mark", {34, 38}, {0, 0}, 5);
        button->currentMark = &mark->sceneObject();
        menu->stageButtons[static_cast<size_t>(i)] = button;
    }
    menu->returnButton = layout.Wide(object, {0, -200}, "OnClickReturnButtton", "button-red", {200, 60});
    menu->backButton = menu->returnButton->button;
    return menu;
}

MainUseCoinMenu* BuildCoinMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    // As wide as a 4:3 screen leaves room for: the line under each article reads on a phone.
    auto* menu = layout.NewMenu<MainUseCoinMenu>("Use Coin Menu", object, {1060, 620});
    // "You Have:" then the balance, both ending where the next begins: a long balance pushes left.
    menu->containLabel = layout.Label(object, {-210, 250}, 30, kGold);
    menu->containLabel->pivot = {1, 0.5f};
    menu->containLabel->alignment = engine::TextAlignment::Right;
    menu->coins = layout.Amount(object, {-14, 250}, 30);
    layout.Picture(object, "coin-icon", {10, 250});
    menu->freeButton = layout.Wide(object, {285, 250}, "OnClickFreeButton", "button-green", {240, 76}, 22);

    struct Article {
        const char* icon;
        const char* handler;
        int price;
        CCButton* MainUseCoinMenu::*button;
        CCAmount* MainUseCoinMenu::*stock;
        int item; ///< the code of the power-up it sells
    };
    const Article articles[] = {
        {"icon-levelup", "OnClickBuyLevelUp", 20, &MainUseCoinMenu::levelUpButton, &MainUseCoinMenu::levelUp, 2},
        {"icon-shield", "OnClickBuyshield", 20, &MainUseCoinMenu::shieldButton, &MainUseCoinMenu::shield, 3},
        {"icon-repair", "OnClickBuyRepair", 30, &MainUseCoinMenu::repairButton, &MainUseCoinMenu::repair, 4},
        {"icon-radiation", "OnClickBuyRadiation", 30, &MainUseCoinMenu::radiationButton, &MainUseCoinMenu::radiation, 5},
        {"icon-help", "OnClickBuyHelper", 60, &MainUseCoinMenu::helperButton, &MainUseCoinMenu::helper, 7},
        {"icon-timeStop", "OnClickBuyTimeStop", 25, &MainUseCoinMenu::timeStopButton, &MainUseCoinMenu::timeStop, 8},
    };
    for (size_t i = 0; i < std::size(articles); ++i) {
        const Article& article = articles[i];
        const float x = i % 2 == 0 ? -265.0f : 265.0f;
        // The line under a row clears the focus ring of its price, and sits nearer its own row than
        // the next.
        const float y = 150.0f - static_cast<float>(i / 2) * 115;
        layout.Picture(object, article.icon, {x - 170, y}, {48, 48});
        menu->*article.stock = layout.Amount(object, {x - 30, y}, 28);
        CCButton* buy = layout.Wide(object, {x + 100, y}, article.handler, "button-gold", {170, 60});
        buy->ChangeText(std::to_string(article.price));
        layout.Picture(&buy->sceneObject(), "coin-icon", {-52, 0}, {0, 0}, 5);
        menu->*article.button = buy;
        // 19 units are 11 CSS pixels on a phone held sideways (390 high).
        menu->aboutLabels[i] = layout.Label(object, {x - 5, y - 51}, 19, MenuFactory::kTextColor, 500);
        menu->aboutItems[i] = article.item;
    }
    layout.Picture(object, "icon-1up", {-435, -185}, {48, 48});
    menu->maxLifeMessage = layout.Label(object, {-35, -185}, 26, MenuFactory::kTextColor, 600);
    menu->maxLifeButton = layout.Wide(object, {365, -185}, "OnClickBuyMaxLife", "button-gold", {170, 60});
    menu->maxLifeButton->ChangeText("2000");
    layout.Picture(&menu->maxLifeButton->sceneObject(), "coin-icon", {-60, 0}, {0, 0}, 5);
    menu->returnButton = layout.Wide(object, {0, -255}, "OnClickReturnButton", "button-red", {200, 60});
    menu->backButton = menu->returnButton->button;
    return menu;
}

MainFreeCoinMenu* BuildFreeCoinMenu(Layout& layout)
{
    SceneObject* object = nullptr;
    auto* menu = layout.NewMenu<MainFreeCoinMenu>("Free Coin Menu", object, {700, 360});
    layout.Picture(object, "btn-video", {0, 110});
    menu->message = layout.Label(object, {0, 10}, 28, MenuFactory::kTextColor, 620);
    menu->okButton = layout.Wide(object, {0, -110}, "OnClickOkButton", "button-green", {200, 64});
    menu->backButton = menu->okButton->button;
    return menu;
}

// ---------------------------------------------------------------------------------------------------------
// The world: backdrop, titles and the land map

MainMapLand* BuildLandMap(engine::Camera* camera)
{
    SceneObject* mapObject = engine::CreateObject("Land Map");
    auto* land = mapObject->AddComponent<MainMapLand>();
    land->cam = camera;
    // Set before the loop below asks the map for its region sprites.
    land->atlas = engine::SpriteAtlas::Load("Land");
    // A recipe for labels made later by the map. It captures nothing, so it stays valid after this
    // function has returned. Order -3 puts the text above the silhouette at -6.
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
        // The same picture as the region itself, darkened by the renderer's colour, so the
        // silhouette needs no art of its own and matches the outline of the region.
        shape->SetSprite(land->GetSprite("land-" + std::to_string(region)));
        shape->color = {0.22f, 0.25f, 0.3f, 1};
        shape->sortingOrder = -6;
    }
    // Hidden once it is complete: the scene opens on the first menu.
    mapObject->SetActive(false);
    return land;
}

/// The titles belong to the first menu: they show and hide with it.
void BuildTitles(Layout& layout, SceneObject* firstMenu, MainSceneControl* control)
{
    for (int i = 0; i < 3; ++i) {
        SceneObject* title = engine::CreateObject("Title", firstMenu);
        title->transform().SetLocalPosition({0, 160, 0});
        layout.Picture(title, "title", {0, 0}, {560, 210}, 0);
        layout.Label(title, {0, -96}, 30, {1, 0.95f, 0.8f, 1})->SetText(GameConfig::gameName(i));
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
    MainFirstMenu* firstMenu = BuildFirstMenu(layout);
    control->firstMenu = firstMenu;
    BuildTitles(layout, &firstMenu->sceneObject(), control);
    BuildPromotion(layout, firstMenu);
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
