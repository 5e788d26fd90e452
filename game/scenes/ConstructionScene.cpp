/*
 * Builds the board editor's screen from code: a grid of layered pictures in the middle, tool
 * panels pinned to the left and right sides, and two pop-up menus over the board. The controller
 * is created first, and each builder then stores the pictures, labels and buttons it makes in the
 * controller's fields. After that, control runs through the buttons, which carry the name of a
 * controller handler and an index. Nothing here paints terrain or reacts to a click. Depth numbers
 * decide what covers what, so a new picture has to fit between the existing layers.
 */
#include "game/scenes/ConstructionScene.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIFocusGroup.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/CCButton.h"
#include "game/core/MenuFactory.h"
#include "game/editor/ConstructionControl.h"
#include "game/editor/TerrainPalette.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

using Control = ConstructionControl;

// The board's own pictures use depths 0 to 8, so panels starting at 10 are drawn over all of them.
constexpr int kPanelDepth = 10;
// Far enough above the side panels that both pop-up menus cover the panels' pictures and texts as
// well as the board.
constexpr int kSlotDepth = 100;
/// The side panels' width: what the board leaves of the 1136-pixel design on each side.
constexpr float kSide = (1136 - Control::kBoardPixels) / 2;
// The default size of a tool button; the column and row steps below are chosen around it.
constexpr Vector2 kTool{128, 50};
// Half the distance between a panel's two columns: centres at -66 and 66 lie 132 apart, which
// leaves 4 units between buttons 128 wide.
constexpr float kColumn = 66;
/// From one row of tools to the next: room for a thumb's 44 CSS pixels on a phone 390 high, each
/// button's touch box meeting its neighbours' half way.
constexpr float kRow = 72;
// The height of the first row in both side panels. Row r lies at 236 - 72 * r, so the third row (r
// = 2) is at 92.
constexpr float kTopRow = 236;
constexpr Color kBoardFloor{0.09f, 0.1f, 0.09f, 1};
constexpr Color kBoardEdge{0.85f, 0.66f, 0.3f, 1};
// The marks are partly transparent so that the terrain under a spawn block can still be seen.
constexpr Color kPlayerMark{0.3f, 0.95f, 0.4f, 0.4f};
constexpr Color kEnemyMark{1, 0.3f, 0.25f, 0.4f};
constexpr Color kCursor{1, 0.95f, 0.3f, 0.35f};
constexpr Color kCursorEdge{1, 0.97f, 0.55f, 1};
constexpr Color kCursorShadow{0.05f, 0.05f, 0.08f, 1};
/// What is wrong shows in a colour no terrain and no mark has; the controller makes it pulse.
constexpr Color kFaultTint{1, 0.1f, 0.85f, 0.55f};

// Each text holds English, Traditional Chinese and Simplified Chinese, in that order; swapping the
// last two would show the wrong script without any compile error.
constexpr MainText kUndo{"Undo", "復原", "撤销"};
constexpr MainText kRedo{"Redo", "重做", "重做"};
constexpr MainText kClear{"Clear", "清空", "清空"};
constexpr MainText kMirror{"Mirror", "鏡像", "镜像"};
constexpr MainText kSave{"Save", "儲存", "保存"};
constexpr MainText kLoad{"Load", "載入", "载入"};
constexpr MainText kShare{"Share", "分享", "分享"};
constexpr MainText kImport{"Import", "匯入", "导入"};
constexpr MainText kPlay{"Play", "開始戰鬥", "开始战斗"};
constexpr MainText kBack{"Main Menu", "主選單", "主菜单"};
constexpr MainText kClose{"Close", "關閉", "关闭"};
constexpr MainText kPaste{"Paste", "貼上", "粘贴"};
constexpr MainText kOk{"Import", "匯入", "导入"};
constexpr MainText kCancel{"Cancel", "取消", "取消"};
constexpr MainText kBrush{"Brush", "筆刷", "笔刷"};
constexpr MainText kKeys{"Tab: terrain  1 2 3: brush\nCtrl+Z / Ctrl+Y", "Tab：地形  1 2 3：筆刷\nCtrl+Z / Ctrl+Y",
                         "Tab：地形  1 2 3：笔刷\nCtrl+Z / Ctrl+Y"};
/// The smallest text, in UI units: 11 CSS pixels on a phone held sideways (390 high).
constexpr int kSmallText = 19;

/// One white picture, tinted for the board's floor, its edge, the marks, the tint and the cursor.
std::shared_ptr<const engine::Sprite> PlainSprite()
{
    // Any small size would do, since every picture made from it is stretched to its own size and
    // tinted; white leaves the tint unchanged.
    engine::Texture2D white(4, 4);
    for (int i = 0; i < 16; ++i) {
        white.SetPixel(i % 4, i / 4, Color::white());
    }
    white.Apply();
    // Without a texture the result is null, and Plain hands that null on to SetSprite, so the
    // scene is still built with all its objects.
    return white.texture() ? engine::Sprite::Create(white.texture()) : nullptr;
}

// Makes a tinted rectangle centred on a place in its parent. The depth is used exactly as given,
// so a rectangle in a pop-up must include kSlotDepth itself, or it would lie under the menu's
// panel.
engine::UISprite* Plain(SceneObject* parent, const char* name, const std::shared_ptr<const engine::Sprite>& sprite,
                        Vector2 at, Vector2 size, Color color, int depth)
{
    SceneObject* object = engine::CreateObject(name, parent);
    object->transform().SetLocalPosition({at.x, at.y, 0});
    auto* picture = object->AddComponent<engine::UISprite>();
    picture->SetSprite(sprite);
    picture->size = size;
    picture->color = color;
    picture->depth = depth;
    return picture;
}

// Makes an empty parent held to one side of the screen, so a whole panel follows that side when
// the screen's shape changes. Its children are placed relative to it.
SceneObject* Pinned(SceneObject* parent, const char* name, engine::UIAnchorSide side, Vector2 offset)
{
    SceneObject* object = engine::CreateObject(name, parent);
    auto* anchor = object->AddComponent<engine::UIAnchor>();
    anchor->side = side;
    anchor->pixelOffset = offset;
    return object;
}

/// A tool button whose click sends `handler` (with `index`) to the controller.
CCButton* Tool(const MenuFactory& ui, SceneObject* parent, Control* control, const char* handler, Vector2 at,
               Vector2 size = kTool, const char* sprite = "button", int index = 0, int fontSize = 22)
{
    CCButton* button = ui.Button(parent, handler, at, sprite, size, fontSize);
    // The handler is found by its name as text, so renaming a method of the controller means
    // changing the string here too; the compiler does not notice a mismatch.
    button->ConfigButton(&control->sceneObject(), handler, index);
    return button;
}

// Builds the board from the bottom layer up: floor 0, edge and cell floors 1, ground 2, block
// marks 3, cover 4, fault tint 6, cursor 7, labels and cursor frame 8. The gaps in the numbers are
// free.
void BuildBoard(const MenuFactory& cells, SceneObject* root, Control* control,
                const std::shared_ptr<const engine::Sprite>& plain)
{
    SceneObject* board = engine::CreateObject("Board", root);
    board->transform().SetLocalPosition({0, Control::kBoardCentreY, 0});
    control->board = board;
    const float side = Control::kBoardPixels;
    Plain(board, "Board Floor", plain, {0, 0}, {side, side}, kBoardFloor, 0);
    const float edge = 3;
    // The strips lie wholly outside the board, their centres 1.5 units beyond its border, so they
    // cover no cell. The top and bottom ones are 6 units longer than the side, which closes the
    // four corners.
    const struct {
        Vector2 at;
        Vector2 size;
    } edges[] = {{{0, side / 2 + edge / 2}, {side + 2 * edge, edge}}, {{0, -side / 2 - edge / 2}, {side + 2 * edge, edge}},
                 {{-side / 2 - edge / 2, 0}, {edge, side}}, {{side / 2 + edge / 2, 0}, {edge, side}}};
    for (const auto& strip : edges) {
        Plain(board, "Board Edge", plain, strip.at, strip.size, kBoardEdge, 1);
    }
    const Vector2 size{Control::kCellPixels, Control::kCellPixels};
    for (int y = 0; y < Control::kCells; ++y) {
        for (int x = 0; x < Control::kCells; ++x) {
            // Cells are stored row by row from the bottom left, and the four cell arrays share
            // this index. With x = 3 and y = 2 it is 2 * kCells + 3.
            const auto i = static_cast<std::size_t>(y * Control::kCells + x);
            // The half cell gives the centre, and taking off half the side moves the origin to the
            // board's middle: cell 0 begins exactly at the left and bottom borders.
            const Vector2 at{(static_cast<float>(x) + 0.5f) * Control::kCellPixels - side / 2,
                             (static_cast<float>(y) + 0.5f) * Control::kCellPixels - side / 2};
            control->floorCells[i] = cells.Picture(board, "Floor", "", at, size, 1);
            control->groundCells[i] = cells.Picture(board, "Ground", "", at, size, 2);
            control->skyCells[i] = cells.Picture(board, "Cover", "", at, size, 4);
            control->skyCells[i]->color = {1, 1, 1, 0.7f}; // the blocks below stay in sight
            control->tintCells[i] = Plain(board, "Fault", plain, at, size, kFaultTint, 6);
            // Each cell has its tint from the start, switched off; marking a fault then needs no
            // new object, only this one made active.
            control->tintCells[i]->sceneObject().SetActive(false);
        }
    }
    // Indexed by slot number, so the order must match MapData's slots. The star base shows a
    // picture and never reads its name.
    const char* names[] = {"P1", "P2", "E1", "E2", "E3", ""};
    // A spawn or base covers two cells each way. The marks all start at the board's centre, and
    // this function does not move them to their blocks.
    const Vector2 block{2 * Control::kCellPixels, 2 * Control::kCellPixels};
    for (int slot = 0; slot < MapData::kSlotCount; ++slot) {
        engine::UISprite* mark = nullptr;
        // No label is made for the star base, so code that goes through blockLabels must expect
        // that entry not to have been filled here.
        if (slot == MapData::kStarBaseSlot) {
            mark = cells.Picture(board, "Base", "star", {0, 0}, block, 3);
        } else {
            mark = Plain(board, "Spawn", plain, {0, 0}, block, slot <= MapData::kSecondTankSlot ? kPlayerMark : kEnemyMark, 3);
            // The label is a child of its mark and so moves and hides with it; depth 8 keeps the
            // name readable over the fault tint and the cursor.
            control->blockLabels[static_cast<std::size_t>(slot)] = cells.Label(&mark->sceneObject(), "Name", {0, 0}, kSmallText);
            control->blockLabels[static_cast<std::size_t>(slot)]->depth = 8;
            control->blockLabels[static_cast<std::size_t>(slot)]->SetText(names[slot]);
        }
        control->blockMarks[static_cast<std::size_t>(slot)] = mark;
    }
    control->cursor = Plain(board, "Cursor", plain, {0, 0}, size, kCursor, 7);
    // The first four pieces are the bright edge and the rest its dark shadow. All share one depth,
    // so they should not be laid over each other in the hope of a fixed order.
    for (std::size_t i = 0; i < control->cursorFrame.size(); ++i) {
        control->cursorFrame[i] = Plain(board, "CursorFrame", plain, {0, 0}, size, i < 4 ? kCursorEdge : kCursorShadow, 8);
    }
}

void BuildPalette(const MenuFactory& ui, const MenuFactory& icons, SceneObject* root, Control* control)
{
    SceneObject* panel = Pinned(root, "Palette", engine::UIAnchorSide::Left, {kSide / 2, 0});
    control->title = ui.Label(panel, "Title", {0, 290}, 30, MenuFactory::kTitleColor, kSide - 16);
    const auto& kinds = TerrainPalette::Kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Terrains fill the two columns from left to right, then downwards: number 5 is odd and in
        // row 5 / 2 = 2, so it goes to (66, 92).
        const Vector2 at{(i % 2 == 0 ? -kColumn : kColumn), kTopRow - static_cast<float>(i / 2) * kRow};
        // The index sent on a click is the place in Kinds(), and the buttons are stored in that
        // same order. A terrain added to the list therefore gets its button here, and pushes the
        // brushes down when it opens a new row.
        CCButton* button = Tool(ui, panel, control, "OnPickTerrain", at, kTool, "button", static_cast<int>(i), 20);
        if (!kinds[i].picture.empty()) {
            // The icon spans -57 to -27 across the button. The caption is moved to 16 and held to
            // 78 units, so it starts at about -23 and stays clear of the icon.
            icons.Picture(&button->sceneObject(), "Icon", kinds[i].picture, {-42, 0}, {30, 30}, 3);
            button->label->transform().SetLocalPosition({16, 2, 0});
            button->label->maxWidth = 78;
        }
        control->paletteButtons.push_back(button);
    }
    // The brushes' heading in the place after the last terrain, their row under it: the rows of a phone
    // held sideways have no room for a line of its own.
    const std::size_t next = kinds.size();
    // With nine terrains the heading would take the right place of row 4, at -52, and the brushes
    // -124; with ten it would open row 5 on the left.
    const float headingRow = kTopRow - static_cast<float>(next / 2) * kRow;
    engine::UILabel* brush = ui.Label(panel, "Brush", {next % 2 == 0 ? -kColumn : kColumn, headingRow}, 22,
                                      MenuFactory::kTitleColor, kTool.x);
    brush->SetLocalizedText(std::string(kBrush.english), std::string(kBrush.chineseT), std::string(kBrush.chineseS));
    for (int i = 0; i < 3; ++i) {
        // Three buttons 84 wide and 88 apart span 260 units, the same width as the two columns
        // above them.
        control->brushButtons[static_cast<std::size_t>(i)] = Tool(ui, panel, control, "OnPickBrush",
            {static_cast<float>(i - 1) * 88, headingRow - kRow}, {84, 48}, "button", i, 22);
    }
}

void BuildCommands(const MenuFactory& ui, SceneObject* root, Control* control)
{
    SceneObject* panel = Pinned(root, "Commands", engine::UIAnchorSide::Right, {-kSide / 2, 0});
    const struct {
        const char* handler;
        MainText text;
        Vector2 at;
    } pairs[] = {{"OnUndo", kUndo, {-kColumn, kTopRow}},  {"OnRedo", kRedo, {kColumn, kTopRow}},
                 {"OnClear", kClear, {-kColumn, kTopRow - kRow}}, {"OnMirror", kMirror, {kColumn, kTopRow - kRow}},
                 {"OnSave", kSave, {-kColumn, kTopRow - 2 * kRow}},  {"OnLoad", kLoad, {kColumn, kTopRow - 2 * kRow}},
                 {"OnShare", kShare, {-kColumn, kTopRow - 3 * kRow}}, {"OnImport", kImport, {kColumn, kTopRow - 3 * kRow}}};
    for (const auto& entry : pairs) {
        CCButton* button = Tool(ui, panel, control, entry.handler, entry.at);
        // The list pairs a button with its text in all three languages; the texts are not written
        // on the buttons here.
        control->captions.emplace_back(button, entry.text);
        // Compared as string_view because comparing two char pointers would compare addresses, not
        // letters. Undo and redo are also kept by themselves, so the controller can reach them
        // without searching the captions.
        if (std::string_view(entry.handler) == "OnUndo") {
            control->undoButton = button;
        } else if (std::string_view(entry.handler) == "OnRedo") {
            control->redoButton = button;
        }
    }
    // Play is 20 units taller than the rest, and keeps that much more from its neighbours.
    const float difficultyRow = kTopRow - 4 * kRow;
    // The rows come to -52, -134 and -216. Ordinary rows leave 72 - 50 = 22 units between buttons,
    // and the extra 10 on each side keeps that same 22 around Play's height of 70.
    const float playRow = difficultyRow - kRow - 10;
    const float backRow = playRow - kRow - 10;
    // Kept in its own field and left out of captions, unlike Play and Back, so its text has to be
    // set separately.
    control->difficultyButton = Tool(ui, panel, control, "OnDifficulty", {0, difficultyRow}, {260, 50}, "button", 0, 20);
    control->captions.emplace_back(Tool(ui, panel, control, "OnPlay", {0, playRow}, {260, 70}, "button-green", 0, 30),
                                   kPlay);
    control->captions.emplace_back(Tool(ui, panel, control, "OnBack", {0, backRow}, {260, 50}), kBack);
    engine::UILabel* keys = ui.Label(panel, "Keys", {0, backRow - 58}, kSmallText, {0.85f, 0.85f, 0.8f, 1}, kSide - 20);
    keys->SetLocalizedText(std::string(kKeys.english), std::string(kKeys.chineseT), std::string(kKeys.chineseS));
}

void BuildSlotPicker(const MenuFactory& ui, SceneObject* root, Control* control)
{
    // Places inside the menu add kBoardCentreY themselves, as the panel's own centre does; leaving
    // it out of one would shift that item against the panel.
    SceneObject* menu = ui.Menu(root, "Slots", {600, 520}, {0, Control::kBoardCentreY});
    control->slotMenu = menu;
    control->slotTitle = ui.Label(menu, "Title", {0, Control::kBoardCentreY + 216}, 30, MenuFactory::kTitleColor, 560);
    for (int i = 0; i < Control::kSlotsShown; ++i) {
        // Slots stand in two rows of five. Slot index 7 gives 7 % 5 - 2 = 0, the middle of the
        // lower row. There is room for ten: an eleventh would land on the sixth.
        const float x = static_cast<float>(i % 5 - 2) * 112;
        const float y = Control::kBoardCentreY + (i < 5 ? 110.0f : -72.0f);
        // Pictures and buttons are stored from 0, but the button sends i + 1, so the handler
        // receives slot numbers that start at 1.
        control->slotPictures[static_cast<std::size_t>(i)] = ui.Picture(menu, "Thumbnail", "", {x, y + 26}, {96, 96}, 4);
        // Two lines ("Slot 3", "(empty)"), large enough to read on a phone, on a button a thumb can take.
        control->slotButtons[static_cast<std::size_t>(i)] =
            Tool(ui, menu, control, "OnSlot", {x, y - 52}, {108, 60}, "button", i + 1, kSmallText);
    }
    CCButton* close = Tool(ui, menu, control, "OnCloseSlots", {0, Control::kBoardCentreY - 226}, {200, 48});
    control->captions.emplace_back(close, kClose);
    auto* keys = menu->AddComponent<engine::UIFocusGroup>();
    // Going back from the keyboard or pad presses the Close button itself, so both ways of leaving
    // run the same handler.
    keys->backButton = close->button;
}

void BuildImportPanel(const MenuFactory& ui, SceneObject* root, Control* control,
                      const std::shared_ptr<const engine::Sprite>& plain)
{
    SceneObject* menu = ui.Menu(root, "Import", {600, 260}, {0, Control::kBoardCentreY});
    control->importMenu = menu;
    const float y = Control::kBoardCentreY;
    control->importTitle = ui.Label(menu, "Title", {0, y + 80}, 28, MenuFactory::kTitleColor, 560);
    // The typing line's border is a rectangle 4 units larger each way behind the dark one, which
    // leaves 2 units showing all round. The text lies above both, at kSlotDepth + 5.
    Plain(menu, "Line Edge", plain, {0, y + 16}, {544, 56}, kBoardEdge, kSlotDepth + 2);
    Plain(menu, "Line", plain, {0, y + 16}, {540, 52}, kBoardFloor, kSlotDepth + 3);
    // A plain label shows the code; its 510 units keep 15 clear at either end of the dark line.
    control->importField = ui.Label(menu, "Typed", {0, y + 16}, 20, MenuFactory::kTextColor, 510);
    control->importField->depth = kSlotDepth + 5;
    const struct {
        const char* handler;
        MainText text;
        float x;
        const char* sprite;
    } buttons[] = {{"OnPasteCode", kPaste, -180, "button"},
                   {"OnImportTyped", kOk, 0, "button-green"},
                   {"OnCloseImport", kCancel, 180, "button"}};
    for (const auto& entry : buttons) {
        control->captions.emplace_back(Tool(ui, menu, control, entry.handler, {entry.x, y - 70}, {160, 52}, entry.sprite),
                                       entry.text);
    }
}

} // namespace

// The order matters: the controller must exist before any builder runs, since each of them writes
// into it, and the atlases and the white sprite must be ready before the pictures that use them.
void ConstructionScene::Build()
{
    SceneObject* cameraObject = engine::CreateObject("Main Camera");
    // The camera stands back from the plane z = 0, where the scene's objects are placed.
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.06f, 0.07f, 0.08f, 1};

    SceneObject* rootObject = engine::CreateObject("UI Root");
    auto* root = rootObject->AddComponent<engine::UIRoot>();
    // The whole design stays on screen at any shape: a narrow screen gains room above and below.
    root->fitWidth = true;
    root->fitHeight = true;

    SceneObject* controlObject = engine::CreateObject("Construction Control");
    auto* control = controlObject->AddComponent<Control>();
    control->root = root;
    const auto uiAtlas = engine::SpriteAtlas::Load("UI");
    const auto battleAtlas = engine::SpriteAtlas::Load("Battle");
    control->battleAtlas = battleAtlas;
    const std::shared_ptr<const engine::Sprite> plain = PlainSprite();

    BuildBoard(MenuFactory(battleAtlas, 0), rootObject, control, plain);
    const MenuFactory ui(uiAtlas, kPanelDepth);
    // Both side panels hang under one parent, so a single focus group can lead the keys through
    // all their buttons. The pop-ups hang under the root instead and stay out of that group.
    SceneObject* tools = engine::CreateObject("Tools", rootObject);
    BuildPalette(ui, MenuFactory(battleAtlas, kPanelDepth), tools, control);
    BuildCommands(ui, tools, control);
    // The side panels take the keys only when the player steps into them (Return, the pad's X).
    auto* toolKeys = tools->AddComponent<engine::UIFocusGroup>();
    // The callback holds a plain pointer to the controller, so it must not be called once the
    // controller has been destroyed.
    toolKeys->onBack = [control] { control->LeaveTools(); };
    toolKeys->SetEnabled(false);
    // The group starts disabled, and this pointer is how the controller can enable it later.
    control->tools = toolKeys;
    // Placed 16 units above the board's top border and held to the board's width, so a long
    // message does not run into the side panels.
    control->statusLine = ui.Label(rootObject, "Status", {0, Control::kBoardCentreY + Control::kBoardPixels / 2 + 16},
                                   19, {1, 1, 1, 1}, Control::kBoardPixels);
    BuildSlotPicker(MenuFactory(uiAtlas, kSlotDepth), rootObject, control);
    BuildImportPanel(MenuFactory(uiAtlas, kSlotDepth), rootObject, control, plain);
}

} // namespace game
