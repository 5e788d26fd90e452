#include "game/scenes/GameScene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/battle/BattleBuilder.h"
#include "game/battle/BattleControl.h"
#include "game/battle_scene/BattleMusic.h"
#include "game/battle_scene/BattleNotice.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/battle_scene/BesideBoard.h"
#include "game/battle_scene/CaptureBattle.h"
#include "game/battle_scene/EngineHum.h"
#include "game/battle_scene/ControlButton.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battle_scene/HelperControlButton.h"
#include "game/battle_scene/JoyStick.h"
#include "game/battle_scene/PlayerInputControl.h"
#include "game/battle_scene/StockTip.h"
#include "game/battle_scene/TankControlButton.h"
#include "game/battle_scene/menu/CaptureMenu.h"
#include "game/battle_scene/menu/ControlsCard.h"
#include "game/battle_scene/menu/GameCompleteMenu.h"
#include "game/battle_scene/menu/GameOptionMenu.h"
#include "game/battle_scene/menu/GameOverMenu.h"
#include "game/battle_scene/menu/GameQuitMenu.h"
#include "game/battle_scene/menu/GameStartupMenu.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/ScreenShake.h"
#include "game/battlefield/TankLabel.h"
#include "game/core/MapCore.h"
#include "game/core/MenuFactory.h"
#include "game/core/UIShift.h"
#include "game/progress/GameControl.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::UIAnchorSide;
using engine::Vector2;

namespace {

// The heads-up display is laid out in UI pixels around the 640-pixel board of a 16:9 screen, which
// leaves 320 pixels on the left and 176 on the right; a 4:3 screen keeps the same width and gains
// room above and below, so nothing moves onto the board.
constexpr int kHudDepth = 10;
/// Above every battle menu (their pictures and texts reach a few steps over the HUD's depth).
constexpr int kNoticeDepth = kHudDepth + 10;
constexpr float kCommandSize = 80;
// The distance between the centres of neighbouring buttons; with buttons of 80 it leaves a gap of
// 10.
constexpr float kCommandStep = 90;
/// A notch on the left moves the left-hand groups this far aside.
constexpr Vector2 kNotchShift{60, 0};
constexpr Color kKeyColor{1, 0.9f, 0.45f, 1};
constexpr Color kCountColor{1, 1, 1, 1};
constexpr Color kBoardFloor{0.09f, 0.1f, 0.09f, 1};
constexpr Color kBoardEdge{0.85f, 0.66f, 0.3f, 1};
/// The board's edge, as a part of the board's side.
constexpr float kEdge = 0.01f;

// The factories that draw the heads-up display. They differ in the atlas their sprite names are
// looked up in: ui and hud both use the "UI" atlas, battle the "Battle" atlas, which supplies the
// tank icons.
struct Kits {
    MenuFactory ui;
    MenuFactory hud;
    MenuFactory battle;
};

/// An object pinned to a side or corner of the screen, moved aside by a left cut-out when `notch`.
SceneObject* Pinned(SceneObject* parent, const char* name, UIAnchorSide side, Vector2 offset, bool notch)
{
    SceneObject* object = engine::CreateObject(name, parent);
    auto* anchor = object->AddComponent<engine::UIAnchor>();
    anchor->side = side;
    anchor->pixelOffset = offset;
    if (notch) {
        // UIShift gets the whole shifted offset, not the difference: an offset of {168, 158} is
        // stored as {228, 158}.
        object->AddComponent<UIShift>()->shift = offset + kNotchShift;
    }
    return object;
}

/// A small key caption in a button's upper-left corner.
engine::UILabel* KeyLabel(const MenuFactory& kit, SceneObject* button, std::string text, Vector2 at)
{
    engine::UILabel* label = kit.Label(button, "Key", at, 18, kKeyColor);
    label->SetText(text);
    // Its picture is made now: a caption first shows with its button, which may be mid-battle (the
    // helper's stock button comes back when the helper tank falls).
    label->SetCounter(text);
    label->sceneObject().SetActive(false);
    return label;
}

// ---------------------------------------------------------------------------------------------------------
// Heads-up display

template <class Button = ControlButton>
Button* Command(const Kits& kits, SceneObject* parent, const char* name, const char* sprite, Vector2 at,
                engine::KeyCode key, const char* keyText, bool withStock, BattleUIControl* display)
{
    engine::UISprite* image = kits.hud.Picture(parent, name, sprite, at, {kCommandSize, kCommandSize});
    SceneObject& object = image->sceneObject();
    object.AddComponent<engine::UIButton>(); // the button binds its press and release itself
    auto* button = object.AddComponent<Button>();
    button->image = image;
    button->key = key;
    button->uiControl = display;
    button->keyLabel = KeyLabel(kits.hud, &object, keyText, {-26, 27});
    if (withStock) {
        engine::UILabel* count = kits.hud.Label(&object, "Amount", {34, -26}, 22, kCountColor);
        count->alignment = engine::TextAlignment::Right;
        count->pivot = {1, 0.5f};
        count->SetCounter("88");
        button->amountLabel = count;
    }
    return button;
}

TankLabel* Counter(const Kits& kits, const MenuFactory& icons, SceneObject* parent, const char* sprite, Vector2 at)
{
    // The icon hangs under the number, so a counter at zero hides both.
    SceneObject* object = kits.hud.Group(parent, std::string("Counter ") + sprite, at);
    auto* counter = object->AddComponent<TankLabel>();
    engine::UILabel* amount = kits.hud.Label(object, "Amount", {22, 0}, 24, kCountColor);
    amount->alignment = engine::TextAlignment::Left;
    amount->pivot = {0, 0.5f};
    amount->SetCounter("888");
    counter->amount = amount;
    counter->image = icons.Picture(&amount->sceneObject(), "Icon", sprite, {-22, 0}, {30, 30});
    return counter;
}

/// The tip over the stock: the hovered or held button's power-up, its name and what it does.
void BuildStockTip(const Kits& kits, SceneObject* left, SceneObject* root, BattleUIControl* display)
{
    auto* tip = engine::CreateObject("Stock Tip", left)->AddComponent<StockTip>();
    tip->root = root->GetComponent<engine::UIRoot>();
    tip->buttons = {display->levelupButton, display->shieldButton,    display->repairButton,
                    display->radiationButton, display->timeStopButton, display->helperButton};
    tip->items = {MapCore::ITEM_LEVELUP,   MapCore::ITEM_SHIELD,   MapCore::ITEM_REPAIR,
                  MapCore::ITEM_RADIATION, MapCore::ITEM_TIMESTOP, MapCore::ITEM_HELP};
    for (ControlButton* button : tip->buttons) {
        button->holdToRead = true;
    }
    // Above the stock, over the escape and capture buttons while it shows: a thumb holding a stock
    // button covers what lies under it. Its use line is at least 11 CSS pixels on a phone (19 units at
    // 390 high), on two lines where one would have to shrink.
    tip->panel = kits.hud.Group(&tip->sceneObject(), "Panel", {146, -58});
    engine::UISprite* back = kits.hud.Picture(tip->panel, "Back", "panel", {0, 0}, {292, 104}, 20);
    back->SetBorder({12, 12, 12, 12});
    tip->title = kits.hud.Label(tip->panel, "Name", {0, 28}, 22, kKeyColor, 270);
    tip->line = kits.hud.Label(tip->panel, "Use", {0, -16}, 19, kCountColor, 270);
    // Above the back and the buttons under it.
    tip->title->depth = back->depth + 1;
    tip->line->depth = back->depth + 1;
    tip->panel->SetActive(false);
}

BattleUIControl* BuildHeadsUp(const Kits& kits, SceneObject* root, GameSceneControl* control, CaptureBattle* capture)
{
    SceneObject* object = engine::CreateObject("Battle UI", root);
    auto* display = object->AddComponent<BattleUIControl>();
    display->sceneControl = control;
    display->capture = capture;
    display->battle = control->battleControl;

    // Left: escape and capture along the top, the stock in two rows of three below them.
    SceneObject* left = Pinned(object, "Commands", UIAnchorSide::TopLeft, {0, 0}, true);
    display->escButton = Command(kits, left, "EscButton", "hud-esc", {56, -56}, GameScene::kEscKey, "Esc", false,
                                 display);
    display->captureButton = Command(kits, left, "CaptureButton", "hud-capture", {56 + kCommandStep, -56},
                                     GameScene::kCaptureKey, "C", false, display);
    const float row1 = -56 - 104;
    const float row2 = row1 - kCommandStep;
    auto column = [](int i) { return 56 + kCommandStep * static_cast<float>(i); };
    display->levelupButton = Command(kits, left, "LevelupButton", "hud-levelup", {column(0), row1},
                                     GameScene::kLevelupKey, "1", true, display);
    display->shieldButton = Command(kits, left, "ShieldButton", "hud-shield", {column(1), row1},
                                    GameScene::kShieldKey, "2", true, display);
    display->repairButton = Command(kits, left, "RepairButton", "hud-repair", {column(2), row1},
                                    GameScene::kRepairKey, "3", true, display);
    display->radiationButton = Command(kits, left, "RadiationButton", "hud-radiation", {column(0), row2},
                                       GameScene::kRadiationKey, "4", true, display);
    display->timeStopButton = Command(kits, left, "TimeStopButton", "hud-timestop", {column(1), row2},
                                      GameScene::kTimeStopKey, "5", true, display);
    display->helperButton = Command(kits, left, "HelperButton", "hud-helper", {column(2), row2},
                                    GameScene::kHelperKey, "6", true, display);
    auto* helperControl = Command<HelperControlButton>(kits, left, "HelperControlButton", "hud-helper-on",
                                                       {column(2), row2}, GameScene::kHelperKey, "6", false, display);
    helperControl->onImage = "hud-helper-on";
    helperControl->offImage = "hud-helper-off";
    // Shown when the first helper enters: it enables itself then (its first activation).
    helperControl->sceneObject().SetActive(false);
    display->helperControlButton = helperControl;
    BuildStockTip(kits, left, root, display);
    // Two players have no computer helper to call in or to hold.
    if (GameControl::share().IsTwoPlayMode()) {
        display->helperButton->sceneObject().SetActive(false);
    }

    // Right: the enemies still to come by kind, then the lives of both tanks.
    SceneObject* right = Pinned(object, "Counters", UIAnchorSide::TopRight, {0, 0}, false);
    const MenuFactory& tanks = kits.battle;
    static constexpr std::array<const char*, 6> enemyIcons{"Tank1", "Tank2", "Tank3", "Tank4", "Tank5", "Tank6"};
    for (size_t i = 0; i < enemyIcons.size(); ++i) {
        const float x = i % 2 == 0 ? -150.0f : -70.0f;
        const float y = -40.0f - 44.0f * static_cast<float>(i / 2);
        display->enemyTankLabel[i] = Counter(kits, tanks, right, enemyIcons[i], {x, y});
    }
    display->mainTankLabel = Counter(kits, kits.ui, right, "hud-icon-player", {-150, -200});
    display->helperTankLabel = Counter(kits, kits.ui, right, "hud-icon-helper", {-70, -200});
    return display;
}

// ---------------------------------------------------------------------------------------------------------
// Game pads

struct PadLayout {
    int playerIndex;
    UIAnchorSide crossSide;
    Vector2 crossCentre;
    float buttonSize;
    UIAnchorSide fireSide;
    Vector2 fireCentre;
    float fireSize;
    std::array<const char*, 5> keys;
    const char* playerText;
    bool withJoystick;
    /// Centred in the room right of the board, and scaled down where it is narrower (BesideBoard).
    bool besideBoard = false;
};

constexpr PadLayout kSinglePad{0,     UIAnchorSide::BottomLeft, {168, 158}, 96, UIAnchorSide::BottomRight,
                               {-88, 100}, 128, {"↑", "↓", "←", "→", "Space"}, "", true};
constexpr PadLayout kFirstPad{1,     UIAnchorSide::BottomLeft, {150, 120}, 72, UIAnchorSide::BottomLeft,
                              {150, 270}, 80, {"W", "S", "A", "D", "L-Shift"}, "P1", false};
// The second player's buttons are as large as the first player's where the right side has the room (a
// phone held sideways), smaller only where it has not (a 4:3 tablet's right side is its narrow one).
constexpr PadLayout kSecondPad{2,     UIAnchorSide::BottomRight, {-124, 112}, 72, UIAnchorSide::BottomRight,
                               {-124, 275}, 80, {"↑", "↓", "←", "→", "R-Shift"}, "P2", false, true};

TankControlButton* PadButton(const MenuFactory& kit, SceneObject* parent, PlayerInputControl* pad, int index,
                             const char* sprite, Vector2 at, float size, const char* keyText)
{
    engine::UISprite* image = kit.Picture(parent, std::string("Pad ") + sprite, sprite, at, {size, size});
    SceneObject& object = image->sceneObject();
    object.AddComponent<engine::UIButton>();
    auto* button = object.AddComponent<TankControlButton>();
    button->index = index;
    button->manager = pad;
    button->image = image;
    button->normalImage = sprite;
    // Every pad sprite needs a second one in the atlas with this ending, such as "pad-up-pressed"
    // for "pad-up".
    button->pressedImage = std::string(sprite) + "-pressed";
    // The offset grows with the button: a size of 100 puts the caption at (-30, 32), in the
    // upper-left corner.
    button->keyLabel = KeyLabel(kit, &object, keyText, {-size * 0.3f, size * 0.32f});
    return button;
}

JoyStick* BuildJoystick(const MenuFactory& kit, SceneObject* parent, Vector2 centre)
{
    engine::UISprite* base = kit.Picture(parent, "JoyStick", "joystick-base", centre, {280, 280});
    SceneObject& object = base->sceneObject();
    auto* joystick = object.AddComponent<JoyStick>();
    auto* touch = object.AddComponent<engine::UIButton>();
    // The closures hold a plain pointer to a component on the same object as the button, so the
    // two share one lifetime.
    touch->onPress = [joystick] { joystick->OnJoyStickTouched(); };
    touch->onRelease = [joystick] { joystick->OnJoyStickReleased(); };
    SceneObject* rim = engine::CreateObject("Rim", &object);
    // A child on the rim moves and scales with the base, so the distance between the two positions
    // gives the radius in world units at any scale of the UI.
    rim->transform().SetLocalPosition({JoyStick::kBaseRadius, 0, 0});
    joystick->testPoint = &rim->transform();
    joystick->pointer = &kit.Picture(&object, "Pointer", "joystick-pointer", {0, 0}, {40, 40}, 3)->sceneObject().transform();
    // The depths 3 and 4 keep the knob over the pointer where they overlap at the centre.
    joystick->headPointer = &kit.Picture(&object, "Knob", "joystick-knob", {0, 0}, {112, 112}, 4)->sceneObject().transform();
    return joystick;
}

void BuildPad(SceneObject& object, const PadLayout& layout)
{
    const MenuFactory kit(engine::SpriteAtlas::Load("UI"), kHudDepth);
    auto* pad = object.AddComponent<PlayerInputControl>();
    pad->playerIndex = layout.playerIndex;

    SceneObject* cross = Pinned(&object, "Pad", layout.crossSide, layout.crossCentre, layout.crossSide == UIAnchorSide::BottomLeft);
    SceneObject* keys = engine::CreateObject("KeyPad", cross);
    pad->keyPad = keys;
    const float step = layout.buttonSize;
    const std::array<Vector2, 4> places{Vector2{0, step}, Vector2{0, -step}, Vector2{-step, 0}, Vector2{step, 0}};
    const std::array<const char*, 4> sprites{"pad-up", "pad-down", "pad-left", "pad-right"};
    for (int i = 0; i < 4; ++i) {
        pad->buttons[static_cast<size_t>(i)] = PadButton(kit, keys, pad, i, sprites[static_cast<size_t>(i)],
                                                         places[static_cast<size_t>(i)], step, layout.keys[static_cast<size_t>(i)]);
    }
    if (layout.withJoystick) {
        pad->joystick = BuildJoystick(kit, cross, {0, 0});
    }
    if (layout.playerText[0] != '\0') {
        pad->playerLabel = kit.Label(keys, "Player", {0, 0}, 26, MenuFactory::kTitleColor);
        pad->playerLabel->SetText(layout.playerText);
    }

    SceneObject* fire = Pinned(&object, "Fire", layout.fireSide, layout.fireCentre, layout.fireSide == UIAnchorSide::BottomLeft);
    if (layout.besideBoard) {
        for (auto [group, width] : {std::pair{cross, 3 * step + 8}, std::pair{fire, layout.fireSize + 8}}) {
            auto* fit = group->AddComponent<BesideBoard>();
            fit->width = width;
            fit->farthest = -layout.crossCentre.x;
        }
    }
    pad->fireButton = PadButton(kit, fire, pad, PlayerInputControl::FIRE, "pad-fire", {0, 0}, layout.fireSize,
                                layout.keys[PlayerInputControl::FIRE]);
    // Above the button: below it lies the screen's edge or another button.
    pad->fireButton->keyLabel->sceneObject().transform().SetLocalPosition({0, layout.fireSize * 0.5f + 14, 0});
}

// ---------------------------------------------------------------------------------------------------------
// Menus

/// The line at the top of the board that tells the player what a button did, over every menu.
BattleNotice* BuildNotice(const MenuFactory& menuKit, SceneObject* menus)
{
    const MenuFactory kit(menuKit.atlas(), kNoticeDepth);
    SceneObject* object = kit.Group(menus, "Notice", {0, 290});
    auto* notice = object->AddComponent<BattleNotice>();
    notice->strip = kit.Picture(object, "Strip", "shade", {0, 0}, {640, 44}, 0);
    notice->label = kit.Label(object, "Text", {0, 0}, 20, MenuFactory::kTitleColor, 610);
    object->SetActive(false);
    return notice;
}

void BuildMenus(const MenuFactory& kit, SceneObject* root, GameSceneControl* control, CaptureBattle* capture)
{
    SceneObject* controller = &control->sceneObject();
    auto wire = [controller](CCMenu* menu) {
        menu->mainControl = controller;
        return menu;
    };
    // The menus sit over the board, which lies right of the screen's centre, so their panels stay clear
    // of the stock buttons beside it (their shade still covers the whole screen). Board units are two UI
    // units: the design board of kDesignBoard units fills the UI's 640 units of height.
    SceneObject* menus = engine::CreateObject("Menus", root);
    menus->transform().SetLocalPosition({GameSceneControl::kBoardShift * 2, 0, 0});
    // A menu that stops the battle is modal: a touch on its shade reaches only the menu, never the pads
    // or buttons of the battle under it. The count-down is no such menu: a finger may rest on a pad.
    auto modal = [&wire](CCMenu* menu) {
        menu->modal = true;
        return wire(menu);
    };
    control->startupMenu = wire(GameStartupMenu::Create(kit, menus));
    control->optionMenu = modal(GameOptionMenu::Create(kit, menus));
    control->quitMenu = modal(GameQuitMenu::Create(kit, menus));
    control->gameCompleteMenu = modal(GameCompleteMenu::Create(kit, menus));
    auto* gameOverMenu = GameOverMenu::Create(kit, menus);
    control->gameOverMenu = modal(gameOverMenu);
    auto* captureMenu = CaptureMenu::Create(kit, menus);
    captureMenu->battle = capture;
    control->captureMenu = modal(captureMenu);
    control->controlsCard = modal(ControlsCard::Create(kit, menus));
    // Last, so it is drawn over them all.
    BattleNotice* notice = BuildNotice(kit, menus);
    captureMenu->notice = notice;
    gameOverMenu->notice = notice;
}

// ---------------------------------------------------------------------------------------------------------
// The board

/// Plain ground has no picture of its own: a dark floor sets the board off the backdrop, and a thin gold
/// edge frames it. One square unit under the map, scaled to the board by the controller; the edges are
/// opaque strips, far cheaper to draw than a framed picture as large as the board.
engine::Transform* BuildBoardFloor(MapDisplay* map)
{
    engine::Texture2D white(4, 4);
    for (int i = 0; i < 16; ++i) {
        white.SetPixel(i % 4, i / 4, Color::white());
    }
    white.Apply();
    const std::shared_ptr<const engine::Sprite> plain =
        white.texture() ? engine::Sprite::Create(white.texture()) : nullptr;
    auto paint = [&plain](SceneObject* object, Color color, int order) {
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(plain);
        renderer->size = {1, 1};
        renderer->color = color;
        renderer->sortingOrder = order;
    };
    SceneObject* floor = engine::CreateObject("Board Floor", &map->sceneObject());
    paint(floor, kBoardFloor, -10);
    floor->GetComponent<engine::SpriteRenderer>()->backdrop = true;
    const struct {
        Vector2 at;
        Vector2 scale;
    } edges[] = {{{0, 0.5f}, {1 + kEdge, kEdge}}, {{0, -0.5f}, {1 + kEdge, kEdge}},
                 {{-0.5f, 0}, {kEdge, 1 + kEdge}}, {{0.5f, 0}, {kEdge, 1 + kEdge}}};
    for (const auto& edge : edges) {
        SceneObject* strip = engine::CreateObject("Board Edge", floor);
        strip->transform().SetLocalPosition({edge.at.x, edge.at.y, 0});
        strip->transform().SetLocalScale({edge.scale.x, edge.scale.y, 1});
        paint(strip, kBoardEdge, MapDisplay::kSkyOrder + 1);
    }
    return &floor->transform();
}

} // namespace

void GameScene::Build()
{
    SceneObject* cameraObject = engine::CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.06f, 0.07f, 0.08f, 1};
    cameraObject->AddComponent<ScreenShake>();

    const auto uiAtlas = engine::SpriteAtlas::Load("UI");
    SceneObject* backdrop = engine::CreateObject("Background");
    auto* background = backdrop->AddComponent<engine::SpriteRenderer>();
    if (uiAtlas) {
        background->SetSprite(uiAtlas->GetSprite("bg-battle"));
    }
    background->drawMode = engine::SpriteDrawMode::Tiled;
    background->sortingOrder = -20;
    background->backdrop = true;

    const BattleObjects battle = BattleBuilder::Build();
    const auto battleAtlas = engine::SpriteAtlas::Load("Battle");
    engine::Transform* boardFloor = BuildBoardFloor(battle.map);
    SceneObject* rootObject = engine::CreateObject("UI Root");
    auto* root = rootObject->AddComponent<engine::UIRoot>();

    SceneObject* controlObject = engine::CreateObject("GameScene Control");
    auto* control = controlObject->AddComponent<GameSceneControl>();
    control->root = root;
    control->uiCam = root;
    control->mainCam = camera;
    control->background = background;
    control->boardFloor = boardFloor;
    control->battleControl = battle.battle;
    battle.battle->sceneControl = control;

    auto* music = controlObject->AddComponent<BattleMusic>();
    music->battle = battle.battle;
    control->music = music;
    auto* hum = engine::CreateObject("Engine Hum", controlObject)->AddComponent<EngineHum>();
    hum->battle = battle.battle;
    hum->source = hum->sceneObject().AddComponent<engine::AudioSource>();
    for (std::size_t gear = 0; gear < hum->gears.size(); ++gear) {
        hum->gears[gear] = engine::AudioClip::Load("engine-hum" + std::to_string(gear));
    }

    auto* capture = controlObject->AddComponent<CaptureBattle>();
    capture->cam = camera;
    capture->map = battle.map;

    const Kits kits{MenuFactory(uiAtlas, kHudDepth), MenuFactory(uiAtlas, kHudDepth),
                    MenuFactory(battleAtlas, kHudDepth)};
    BattleUIControl* display = BuildHeadsUp(kits, rootObject, control, capture);
    control->uiControl = display;
    battle.battle->uiControl = display;

    control->playerInputTemplate = {
        engine::Template{"Player Pad", [](SceneObject& pad) { BuildPad(pad, kSinglePad); }},
        engine::Template{"First Player Pad", [](SceneObject& pad) { BuildPad(pad, kFirstPad); }},
        engine::Template{"Second Player Pad", [](SceneObject& pad) { BuildPad(pad, kSecondPad); }},
    };
    BuildMenus(MenuFactory(uiAtlas), rootObject, control, capture);
}

} // namespace game
