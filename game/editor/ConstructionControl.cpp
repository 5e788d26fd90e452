/*
 * Runs the screen on which a player builds a board: it turns mouse, touch, keys and buttons into
 * edits of one shared editor session and redraws the sprites from that session's map. Update gives
 * an open panel the input first, then the keyboard, then touch or mouse. Pointer input passes
 * through Press, Drag and Release, which bracket a stroke, while buttons reach their handlers by
 * name. The session outlives the scene, so the board is still there after a trial battle, and
 * strokes must be closed before the scene goes.
 */
#include "game/editor/ConstructionControl.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/Clipboard.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocusGroup.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/CCButton.h"
#include "game/core/MapCore.h"
#include "game/device/DeviceCallManager.h"
#include "game/editor/BoardLink.h"
#include "game/editor/BoardThumbnail.h"
#include "game/editor/PlayCheck.h"
#include "game/editor/SaveSlots.h"
#include "game/editor/ShareCode.h"
#include "game/main_scene/MainStageMenu.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"

namespace game {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

constexpr const char* kMainScene = "MainScene";
constexpr const char* kGameScene = "GameScene";
/// The order the difficulty button steps through: easy first, as a builder tries a board.
constexpr std::array<int, 5> kDifficulties{4, 0, 1, 2, 3};
// The largest magnification a pinch can reach; 1 shows the board at its plain size.
constexpr float kLongestZoom = 3;
// A held arrow waits 0.3 seconds before it repeats, then steps at most once every 0.07 seconds.
constexpr int64_t kRepeatDelayUs = 300'000;
constexpr int64_t kRepeatStepUs = 70'000;

constexpr MainText kWelcome{"Paint with the mouse or a finger; arrows and Space for the cursor",
                            "用滑鼠或手指繪製；方向鍵與空白鍵移動游標", "用鼠标或手指绘制；方向键与空格键移动光标"};
// Texts that end in a blank or a colon are completed by ShowStatus, which joins the slot number or
// the code on directly.
constexpr MainText kSaved{"Saved in slot ", "已儲存至欄位 ", "已保存至栏位 "};
constexpr MainText kLoaded{"Loaded slot ", "已載入欄位 ", "已载入栏位 "};
constexpr MainText kEmptySlot{"That slot is empty", "這個欄位是空的", "这个栏位是空的"};
constexpr MainText kDamagedSlot{"That slot was damaged and has been put aside", "這個欄位已損壞並被移開",
                                "这个栏位已损坏并被移开"};
constexpr MainText kNotSaved{"The board could not be saved", "地圖無法儲存", "地图无法保存"};
constexpr MainText kShared{"Code copied: ", "代碼已複製：", "代码已复制："};
constexpr MainText kNoCode{"This board has no code", "這個地圖沒有代碼", "这个地图没有代码"};
constexpr MainText kImported{"Board imported from the code", "已從代碼匯入地圖", "已从代码导入地图"};
constexpr MainText kVictory{"Victory! The board is as you left it", "勝利！地圖保持原樣", "胜利！地图保持原样"};
constexpr MainText kDefeat{"Defeat. The board is as you left it", "失敗。地圖保持原樣", "失败。地图保持原样"};
constexpr MainText kNothingToUndo{"Nothing to undo", "沒有可復原的步驟", "没有可撤销的步骤"};
constexpr MainText kNothingToRedo{"Nothing to redo", "沒有可重做的步驟", "没有可重做的步骤"};
constexpr MainText kSaveTitle{"Save in which slot?", "儲存到哪個欄位？", "保存到哪个栏位？"};
constexpr MainText kLoadTitle{"Load which slot?", "載入哪個欄位？", "载入哪个栏位？"};
constexpr MainText kSlot{"Slot ", "欄位 ", "栏位 "};
constexpr MainText kEmpty{"(empty)", "（空）", "（空）"};
constexpr MainText kImportTitle{"Type or paste a board code", "輸入或貼上地圖代碼", "输入或粘贴地图代码"};
/// The import line shows the end of what is typed: a code is longer than the line is wide.
constexpr std::size_t kShownTyped = 44;
/// Longer typing is not a code (ShareCode refuses it anyway); the line stops taking more.
constexpr std::size_t kLongestTyped = ShareCode::kLongestCode + 8;

const engine::Color kTint{1, 0.15f, 0.1f, 0.45f};

/// The name of the picture that shows a cell's floor, ground element or cover ("" for none).
std::string_view FloorPicture(int code)
{
    switch (code) {
    case MapCore::ELEMENT_GROUND_SEA: return "sea";
    case MapCore::ELEMENT_GROUND_LAVA: return "lava";
    case MapCore::ELEMENT_GROUND_SNOW: return "snow";
    case MapCore::ELEMENT_GROUND_SAND_0: return "sand0";
    case MapCore::ELEMENT_GROUND_SAND_1: return "sand1";
    case MapCore::ELEMENT_GROUND_SAND_2: return "sand2";
    case MapCore::ELEMENT_GROUND_ROAD: return "road";
    // The base's floor code ends up here too: its cells get no floor picture, and the base is
    // shown by its block mark.
    default: return "";
    }
}

// A brick with some quarters missing is named by its bits shifted down, so 0x300 gives "brick-3"
// and the look is not shown. A whole brick is named by its look, with kind 3 giving "brick2-15";
// the clamp keeps an unknown kind within the four looks.
std::string GroundPicture(int code)
{
    const int kind = code & MapCore::ELEMENT_MASK;
    const int quarters = code & MapCore::ELEMENT_PARAMETER;
    switch (kind) {
    case MapCore::ELEMENT_EMPTY: return "";
    case MapCore::ELEMENT_ICE: return "ice-0";
    case MapCore::ELEMENT_ROCK: return "rock-0";
    case MapCore::ELEMENT_METAL: return "metal-0";
    case MapCore::ELEMENT_GOLD: return "gold-0";
    default:
        if (quarters != 0 && quarters != MapCore::ELEMENT_PARAMETER) {
            return "brick-" + std::to_string(quarters >> 8);
        }
        return "brick" + std::to_string(std::clamp(kind - 1, 0, 3)) + "-15";
    }
}

std::string_view SkyPicture(int code)
{
    switch (code) {
    case MapCore::ELEMENT_SKY_GRASS_0: return "leaf0";
    case MapCore::ELEMENT_SKY_GRASS_1: return "leaf1";
    case MapCore::ELEMENT_SKY_GRASS_2: return "leaf2";
    case MapCore::ELEMENT_SKY_FOG: return "fog";
    case MapCore::ELEMENT_SKY_SMOKE: return "smoke";
    default: return "";
    }
}

/// Held, or let go in this very frame: a quick Ctrl+Z may bring Control's release with the Z.
bool ControlHeld()
{
    return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
           Input::GetKeyUp(KeyCode::LeftControl) || Input::GetKeyUp(KeyCode::RightControl);
}
bool ShiftHeld() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }

} // namespace

// Built on the first call and kept until the program ends, so the board, its history and the
// chosen terrain and brush survive scene changes.
MapEditor& ConstructionControl::session()
{
    static MapEditor editor;
    return editor;
}

// Ties each message name to its handler. The names are plain strings, so one that differs from
// what a button sends is not caught by the compiler.
ConstructionControl::ConstructionControl()
{
    On("OnPickTerrain", &ConstructionControl::OnPickTerrain);
    On("OnPickBrush", &ConstructionControl::OnPickBrush);
    On("OnUndo", &ConstructionControl::OnUndo);
    On("OnRedo", &ConstructionControl::OnRedo);
    On("OnClear", &ConstructionControl::OnClear);
    On("OnMirror", &ConstructionControl::OnMirror);
    On("OnSave", &ConstructionControl::OnSave);
    On("OnLoad", &ConstructionControl::OnLoad);
    On("OnShare", &ConstructionControl::OnShare);
    On("OnImport", &ConstructionControl::OnImport);
    On("OnPlay", &ConstructionControl::OnPlay);
    On("OnDifficulty", &ConstructionControl::OnDifficulty);
    On("OnBack", &ConstructionControl::OnBack);
    On("OnSlot", &ConstructionControl::OnSlot);
    On("OnCloseSlots", &ConstructionControl::OnCloseSlots);
    On("OnPasteCode", &ConstructionControl::OnPasteCode);
    On("OnImportTyped", &ConstructionControl::OnImportTyped);
    On("OnCloseImport", &ConstructionControl::OnCloseImport);
}

int ConstructionControl::language() const { return GameControl::share().language(); }

// Notes that a key press was already used in this frame. Update and HandleTyping compare the
// number with the current frame, so that one press of Return on a button does not also act on the
// board or the panel just opened.
void ConstructionControl::TookKeys() { keysTakenFrame_ = engine::Time::frameCount(); }

bool ConstructionControl::inTools() const { return tools && tools->enabled(); }

// Hands the keyboard to the tool buttons. An open stroke is ended first, because HandleKeys does
// not run while the tools are enabled, and focus starts on the button of the terrain in use.
void ConstructionControl::EnterTools()
{
    if (!tools) {
        return;
    }
    Release();
    const auto& kinds = TerrainPalette::Kinds();
    for (std::size_t i = 0; i < kinds.size() && i < paletteButtons.size(); ++i) {
        if (kinds[i].terrain == session().terrain && paletteButtons[i]) {
            tools->firstFocus = paletteButtons[i]->button;
        }
    }
    tools->SetEnabled(true);
    tools->Focus(tools->firstFocus);
}

// Gives the keyboard back to the board. The key that made the choice is marked as taken, or
// HandleKeys could read it again in the same frame.
void ConstructionControl::LeaveTools()
{
    if (tools) {
        tools->SetEnabled(false);
    }
    TookKeys();
}

// ---------------------------------------------------------------------------------------------------------
// Set-up

void ConstructionControl::Awake() { _share = this; }

void ConstructionControl::Start()
{
    // The way back from a battle on this board tells how it went.
    if (const std::optional<bool> won = CampaignProgress::lastBuiltVictory()) {
        ShowStatus(*won ? kVictory : kDefeat);
        CampaignProgress::ForgetBuiltVictory();
    } else if (status_.empty()) {
        ShowStatus(kWelcome);
    }
    // A code waiting from outside is imported after the greeting, so its own message is the one
    // that remains. It is cleared before the import, and so is tried once even if it is refused.
    if (!pendingCode.empty()) {
        const std::string code = std::move(pendingCode);
        pendingCode.clear();
        ImportCode(code);
    }
    Refresh();
}

void ConstructionControl::OnDestroy()
{
    // The session lives on after this object, so a stroke left open here would still be open in
    // the next scene.
    session().EndStroke();
    // Another control may have registered itself in the meantime, and its entry must not be wiped.
    if (_share == this) {
        _share = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Drawing the board

void ConstructionControl::Refresh()
{
    RefreshCells();
    RefreshBlocks();
    RefreshTools();
}

// Writes the picture names of the whole board, not just of the painted cell, since moving the base
// or undoing a step can change cells far from the pointer. Cells without a sprite are skipped.
void ConstructionControl::RefreshCells()
{
    const MapData& map = session().map();
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            const auto i = static_cast<std::size_t>(y * kCells + x);
            if (floorCells[i]) {
                floorCells[i]->SetSpriteName(FloorPicture(map.CodeAt(map.underGround, x, y)));
            }
            if (groundCells[i]) {
                groundCells[i]->SetSpriteName(GroundPicture(map.CodeAt(map.ground, x, y)));
            }
            if (skyCells[i]) {
                skyCells[i]->SetSpriteName(SkyPicture(map.CodeAt(map.sky, x, y)));
            }
        }
    }
}

// Places the marks of the spawns and the base, then fits the cursor to the brush. It is needed
// after a block moves, the cursor moves or the brush changes.
void ConstructionControl::RefreshBlocks()
{
    const MapData& map = session().map();
    for (int slot = 0; slot < MapData::kSlotCount; ++slot) {
        engine::UISprite* mark = blockMarks[static_cast<std::size_t>(slot)];
        if (!mark) {
            continue;
        }
        const GameDefine::Location at = map.others[static_cast<std::size_t>(slot)];
        const float half = kBoardPixels / 2;
        // Positions count from the board's middle, and a block's centre lies one cell in from its
        // lower left corner. On 26 columns, a block at column 12 gets 13 - 13 = 0 and sits in the
        // middle.
        mark->transform().SetLocalPosition(
            {(static_cast<float>(at.x) + 1) * kCellPixels - half, (static_cast<float>(at.y) + 1) * kCellPixels - half, 0});
    }
    if (cursor) {
        const int bits = ConstructionBoard::BrushQuarters(session().brush, cursorX, cursorY);
        // The cursor covers the brush's quarters of the cell under it.
        const int cellX = cursorX / 2;
        const int cellY = cursorY / 2;
        // Each mask joins the two quarters of one side. A half brush on the lower row has bits
        // 0x300, which touch left, right and bottom but not top, so the cursor becomes a
        // full-width strip over the lower half.
        const bool left = bits & 0x500;
        const bool right = bits & 0xA00;
        const bool bottom = bits & 0x300;
        const bool top = bits & 0xC00;
        const float quarter = kCellPixels / 2;
        const float x0 = static_cast<float>(cellX) * kCellPixels + (left ? 0 : quarter);
        const float x1 = static_cast<float>(cellX) * kCellPixels + (right ? kCellPixels : quarter);
        const float y0 = static_cast<float>(cellY) * kCellPixels + (bottom ? 0 : quarter);
        const float y1 = static_cast<float>(cellY) * kCellPixels + (top ? kCellPixels : quarter);
        cursor->size = {x1 - x0, y1 - y0};
        cursor->transform().SetLocalPosition(
            {(x0 + x1) / 2 - kBoardPixels / 2, (y0 + y1) / 2 - kBoardPixels / 2, 0});
        PlaceCursorFrame(x0, y0, x1, y1);
    }
}

// Lays two nested frames of four thin sprites each around the given rectangle, in the order top,
// bottom, left, right. With x0 = 0, the left edge of ring 0 covers 0 to 2 and that of ring 1
// covers -2 to 0, so the rings touch without overlapping.
void ConstructionControl::PlaceCursorFrame(float x0, float y0, float x1, float y1)
{
    constexpr float kEdge = 2;
    const float half = kBoardPixels / 2;
    for (std::size_t ring = 0; ring < 2; ++ring) {
        // Ring 0 lies on the cursor's own sides, ring 1 just outside them.
        const float grow = static_cast<float>(ring) * kEdge;
        const float left = x0 - grow;
        const float right = x1 + grow;
        const float bottom = y0 - grow;
        const float top = y1 + grow;
        const std::array<engine::Vector2, 4> centres{{{(left + right) / 2, top - kEdge / 2},
                                                      {(left + right) / 2, bottom + kEdge / 2},
                                                      {left + kEdge / 2, (bottom + top) / 2},
                                                      {right - kEdge / 2, (bottom + top) / 2}}};
        const std::array<engine::Vector2, 4> sizes{{{right - left, kEdge},
                                                    {right - left, kEdge},
                                                    {kEdge, top - bottom},
                                                    {kEdge, top - bottom}}};
        for (std::size_t side = 0; side < 4; ++side) {
            // Entries 0 to 3 belong to the inner ring and 4 to 7 to the outer one, so the order of
            // the sides must match the two arrays above.
            engine::UISprite* edge = cursorFrame[ring * 4 + side];
            if (edge) {
                edge->size = sizes[side];
                edge->transform().SetLocalPosition({centres[side].x - half, centres[side].y - half, 0});
            }
        }
    }
}

// Brings buttons and texts in line with the session and the current language. Palette and brush
// buttons are matched by index to the tables of TerrainPalette, so they must be stored in the same
// order.
void ConstructionControl::RefreshTools()
{
    const MapEditor& editor = session();
    const int lang = language();
    for (std::size_t i = 0; i < paletteButtons.size(); ++i) {
        if (paletteButtons[i] && paletteButtons[i]->button) {
            const bool chosen = TerrainPalette::Kinds()[i].terrain == editor.terrain;
            paletteButtons[i]->button->SetNormalSpriteName(chosen ? "button-gold" : "button");
            paletteButtons[i]->ChangeText(TerrainPalette::Kinds()[i].name.In(lang));
        }
    }
    for (std::size_t i = 0; i < brushButtons.size(); ++i) {
        if (brushButtons[i] && brushButtons[i]->button) {
            const bool chosen = TerrainPalette::kBrushes[i] == editor.brush;
            brushButtons[i]->button->SetNormalSpriteName(chosen ? "button-gold" : "button");
            brushButtons[i]->ChangeText(TerrainPalette::BrushName(TerrainPalette::kBrushes[i]).In(lang));
        }
    }
    // The history decides whether the two buttons can be clicked, which is why Release calls this
    // method after a stroke.
    if (undoButton) {
        undoButton->ClickEnable(editor.history().canUndo());
    }
    if (redoButton) {
        redoButton->ClickEnable(editor.history().canRedo());
    }
    for (const auto& [button, text] : captions) {
        if (button) {
            button->ChangeText(text.In(lang));
        }
    }
    if (difficultyButton) {
        difficultyButton->ChangeText(MainStageMenu::DifficultText(lang, GameControl::share().difficulty()));
    }
    if (title) {
        title->SetText(MainText{"Construction", "建造模式", "建造模式"}.In(lang));
    }
    if (statusLine) {
        statusLine->SetText(status_);
    }
}

void ConstructionControl::ShowStatus(const MainText& text, const std::string& extra)
{
    ShowStatusLine(std::string(text.In(language())) + extra);
}

// Keeps the line even when there is no label yet, so that RefreshTools can write it later and
// Start can tell that a message is already waiting.
void ConstructionControl::ShowStatusLine(std::string line)
{
    status_ = std::move(line);
    if (statusLine) {
        statusLine->SetText(status_);
    }
}

// Hides the marks of a failed play check. Edits and imports call it because the marks describe the
// board as it was when it was checked.
void ConstructionControl::ClearTint()
{
    for (engine::UISprite* tint : tintCells) {
        if (tint) {
            tint->sceneObject().SetActive(false);
        }
    }
    tinted_ = false;
}

void ConstructionControl::PulseTint()
{
    if (!tinted_) {
        return;
    }
    // The opacity swings between 0.15 and 0.65, about once a second. Unscaled time keeps it moving
    // when the game's clock is slowed or stopped.
    const float alpha = 0.4f + 0.25f * std::sin(static_cast<float>(engine::Time::unscaledTime()) * 6.0f);
    for (engine::UISprite* tint : tintCells) {
        if (tint && tint->sceneObject().activeSelf()) {
            tint->color.a = alpha;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Input

void ConstructionControl::Update()
{
    // An open panel takes the whole frame, so neither keys nor pointer reach the board behind it.
    // The import panel comes first, as it needs letters that would otherwise be shortcuts.
    if (importMenu && importMenu->activeSelf()) {
        HandleTyping();
        return;
    }
    if (slotMenu && slotMenu->activeSelf()) {
        if (Input::GetKeyDown(KeyCode::Escape)) {
            OnCloseSlots();
        }
        return;
    }
    PulseTint();
    // Skips the board's keys while the tools hold the keyboard, and also in the frame in which a
    // handler has just used a press.
    if (!inTools() && keysTakenFrame_ != engine::Time::frameCount()) {
        HandleKeys();
    }
    // The second test keeps the touch path in charge for the frame after a finger has vanished, so
    // that HandleTouches can end its stroke and forget the finger.
    if (Input::touchCount() > 0 || touchFinger_ >= 0) {
        HandleTouches();
    } else {
        HandleMouse();
    }
}

// Turns a screen point into a quarter of the board, or nothing when it lies outside. The board's
// own position already holds the pan, so only the zoom has to be applied to its size.
std::optional<std::pair<int, int>> ConstructionControl::QuarterAt(Vector2 screen) const
{
    if (!root || !board) {
        return std::nullopt;
    }
    const Vector2 ui = root->ScreenToUI(screen);
    const engine::Vector3 centre = board->transform().localPosition();
    const float quarter = kCellPixels / 2 * zoom;
    const float left = centre.x - kBoardPixels / 2 * zoom;
    const float bottom = centre.y - kBoardPixels / 2 * zoom;
    // Rounding down matters at the left and lower edges: a point half a quarter outside gives -1
    // and is refused, where a plain cast would give 0 and paint the edge.
    const int qx = static_cast<int>(std::floor((ui.x - left) / quarter));
    const int qy = static_cast<int>(std::floor((ui.y - bottom) / quarter));
    if (qx < 0 || qy < 0 || qx >= ConstructionBoard::kQuarters || qy >= ConstructionBoard::kQuarters) {
        return std::nullopt;
    }
    return std::pair{qx, qy};
}

// The search starts at the first enemy slot, so the two player spawns cannot be grabbed. It
// returns -1 when no enemy spawn or base covers the cell.
int ConstructionControl::MovableBlockAt(int x, int y) const
{
    const MapData& map = session().map();
    for (int slot = MapData::kFirstEnemySlot; slot < MapData::kSlotCount; ++slot) {
        const GameDefine::Location at = map.others[static_cast<std::size_t>(slot)];
        if (x >= at.x && x <= at.x + 1 && y >= at.y && y <= at.y + 1) {
            return slot;
        }
    }
    return -1;
}

// Begins a stroke at a quarter. Painting on an enemy spawn or the base grabs that block instead,
// while erasing never does. A grabbed block stays where it is until Drag is called.
void ConstructionControl::Press(int qx, int qy, bool erase)
{
    MapEditor& editor = session();
    ClearTint();
    editor.BeginStroke();
    grabbedSlot_ = erase ? -1 : MovableBlockAt(qx / 2, qy / 2);
    if (grabbedSlot_ >= 0) {
        grab_ = Grab::Block;
        return;
    }
    grab_ = erase ? Grab::Erase : Grab::Paint;
    // Drag draws its line from this quarter, so it must be set even when the first dab changes
    // nothing.
    lastX_ = qx;
    lastY_ = qy;
    if (editor.PaintAt(qx, qy, erase)) {
        RefreshCells();
    }
}

void ConstructionControl::Drag(int qx, int qy)
{
    MapEditor& editor = session();
    if (grab_ == Grab::Block) {
        // A block follows the pointer along its row, its left cell under the pointer.
        const int x = std::clamp(qx / 2, 0, kCells - 2);
        // The edit refuses columns the block may not take, and the block then waits at its last
        // good column until the pointer reaches another free one.
        const bool moved = grabbedSlot_ == MapData::kStarBaseSlot
                               ? editor.MoveBase(x)
                               : editor.MoveEnemySpawn(grabbedSlot_ - MapData::kFirstEnemySlot, x);
        if (moved) {
            // Moving the base also moves its ring of bricks and its floor, so the cells are
            // redrawn along with the marks.
            RefreshCells();
            RefreshBlocks();
        }
        return;
    }
    if (grab_ == Grab::None) {
        return;
    }
    // A fast drag jumps several quarters between two frames: the line between them is painted too.
    const int steps = std::max({std::abs(qx - lastX_), std::abs(qy - lastY_), 1});
    bool changed = false;
    for (int step = 1; step <= steps; ++step) {
        const int x = lastX_ + static_cast<int>(std::lround(static_cast<double>((qx - lastX_) * step) / steps));
        const int y = lastY_ + static_cast<int>(std::lround(static_cast<double>((qy - lastY_) * step) / steps));
        // The paint call has to stand first: with the operands swapped, the first change would
        // short-circuit the rest of the line and leave it unpainted.
        changed = editor.PaintAt(x, y, grab_ == Grab::Erase) || changed;
    }
    lastX_ = qx;
    lastY_ = qy;
    if (changed) {
        RefreshCells();
    }
}

// Ends the stroke, whether it painted or moved a block. It does nothing when none is under way, so
// callers may use it freely, as HandleMouse does in each frame without a button held.
void ConstructionControl::Release()
{
    if (grab_ == Grab::None) {
        return;
    }
    grab_ = Grab::None;
    grabbedSlot_ = -1;
    session().EndStroke();
    RefreshTools();
}

void ConstructionControl::HandleMouse()
{
    const bool left = Input::GetMouseButton(0);
    const bool right = Input::GetMouseButton(1);
    if (!left && !right) {
        Release();
        return;
    }
    const std::optional<std::pair<int, int>> at = QuarterAt(Input::mousePosition());
    const bool pressed = Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1);
    if (pressed) {
        // A press on a button belongs to the button.
        if (at && !Input::IsMouseClaimed()) {
            // The left button paints and the right one erases; with both held, the left wins.
            Press(at->first, at->second, !left);
        }
        return;
    }
    // Off the board the stroke stays open but paints nothing. When the pointer comes back, Drag
    // joins the last quarter to the new one with a line.
    if (at) {
        Drag(at->first, at->second);
    }
}

void ConstructionControl::HandleTouches()
{
    const int count = Input::touchCount();
    if (count >= 2) {
        // Two fingers pan and zoom the board; a stroke the first finger began ends where it was.
        Release();
        touchFinger_ = -1;
        const engine::Touch& a = Input::GetTouch(0);
        const engine::Touch& b = Input::GetTouch(1);
        const Vector2 pa = root ? root->ScreenToUI(a.position) : a.position;
        const Vector2 pb = root ? root->ScreenToUI(b.position) : b.position;
        const float distance = std::hypot(pa.x - pb.x, pa.y - pb.y);
        const Vector2 mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
        // Records where the gesture began. The last test covers a pinch first seen after both
        // fingers were already down, when neither reports Began any more.
        if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began || pinchStart_ <= 0) {
            // At least 1, because the distance is divided by it in the frames that follow.
            pinchStart_ = std::max(distance, 1.0f);
            zoomStart_ = zoom;
            panStart_ = pan;
            midStart_ = mid;
            return;
        }
        // Zoom and pan are worked out from the recorded start and not from the last frame, so
        // rounding does not pile up. Fingers spread from 100 to 150 turn zoom 1 into 1.5; from
        // zoom 2.5 the result 3.75 is held at 3.
        zoom = std::clamp(zoomStart_ * distance / pinchStart_, 1.0f, kLongestZoom);
        pan = {panStart_.x + mid.x - midStart_.x, panStart_.y + mid.y - midStart_.y};
        ApplyZoom();
        return;
    }
    // With fewer than two fingers the gesture is over, and zero makes the next pinch record a new
    // start.
    pinchStart_ = 0;
    if (count == 0) {
        touchFinger_ = -1;
        Release();
        return;
    }
    const engine::Touch& touch = Input::GetTouch(0);
    const std::optional<std::pair<int, int>> at = QuarterAt(touch.position);
    if (touch.phase == engine::TouchPhase::Began) {
        if (at && !Input::IsTouchClaimed(touch.fingerId)) {
            touchFinger_ = touch.fingerId;
            Press(at->first, at->second, false);
        }
        return;
    }
    // Ignores a finger that did not start a stroke: one that came down on a button or off the
    // board, or the one left over from a pinch, which must be lifted before it can paint.
    if (touch.fingerId != touchFinger_) {
        return;
    }
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        touchFinger_ = -1;
        Release();
    } else if (at) {
        Drag(at->first, at->second);
    }
}

// Limits the pan, then applies it and the zoom to the board. The limited value is stored back, so
// the next gesture starts from where the board really is.
void ConstructionControl::ApplyZoom()
{
    if (!board) {
        return;
    }
    // The board never leaves a gap at the side it is dragged from.
    const float slack = kBoardPixels * (zoom - 1) / 2;
    pan = {std::clamp(pan.x, -slack, slack), std::clamp(pan.y, -slack, slack)};
    const engine::Vector3 at = board->transform().localPosition();
    board->transform().SetLocalScale({zoom, zoom, 1});
    // The pan is measured from the board's resting place, which has a height of its own, while the
    // depth is left unchanged.
    board->transform().SetLocalPosition({pan.x, pan.y + kBoardCentreY, at.z});
}

// Moves by what the brush covers: one quarter each way for the smallest, a whole cell sideways but
// one quarter up or down for the half, and a whole cell both ways for the largest. The clamp holds
// the cursor on quarters 0 to 51.
void ConstructionControl::MoveCursor(int dx, int dy)
{
    const BrushSize brush = session().brush;
    const int stepX = brush == BrushSize::Quarter ? 1 : 2;
    const int stepY = brush == BrushSize::Whole ? 2 : 1;
    cursorX = std::clamp(cursorX + dx * stepX, 0, ConstructionBoard::kQuarters - 1);
    cursorY = std::clamp(cursorY + dy * stepY, 0, ConstructionBoard::kQuarters - 1);
    if (grab_ != Grab::None) {
        Drag(cursorX, cursorY);
    }
    RefreshBlocks();
}

void ConstructionControl::HandleKeys()
{
    MapEditor& editor = session();
    // Shortcuts come first and end the method, so that a letter pressed with Control has no second
    // meaning. With Shift, Z redoes instead of undoing.
    if (ControlHeld()) {
        if (Input::GetKeyDown(KeyCode::Z)) {
            ShiftHeld() ? OnRedo() : OnUndo();
        } else if (Input::GetKeyDown(KeyCode::Y)) {
            OnRedo();
        } else if (Input::GetKeyDown(KeyCode::S)) {
            OnSave();
        } else if (Input::GetKeyDown(KeyCode::O)) {
            OnLoad();
        } else if (Input::GetKeyDown(KeyCode::C)) {
            OnShare();
        } else if (Input::GetKeyDown(KeyCode::V)) {
            ImportCode(engine::Clipboard::GetText()); // straight from the clipboard
        }
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        OnBack();
        return;
    }
    const int count = TerrainPalette::kCount;
    const int current = static_cast<int>(editor.terrain);
    if (Input::GetKeyDown(KeyCode::Tab) || Input::GetKeyDown(KeyCode::PageDown) || Input::GetKeyDown(KeyCode::PageUp)) {
        const bool back = Input::GetKeyDown(KeyCode::PageUp) || (Input::GetKeyDown(KeyCode::Tab) && ShiftHeld());
        // Adding count - 1 steps back without going below zero, and both directions wrap around at
        // the ends. The terrain's number serves as its index here, so the enumeration and the
        // palette table must share one order.
        OnPickTerrain((current + (back ? count - 1 : 1)) % count);
    }
    for (int brush = 0; brush < 3; ++brush) {
        // The keys 1, 2 and 3 are reached by counting up from Alpha1, which relies on their codes
        // being consecutive.
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + brush))) {
            OnPickBrush(brush);
        }
    }
    // Leaves at once, as a board that passes the check has already asked for another scene.
    if (Input::GetKeyDown(KeyCode::F5)) {
        OnPlay();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        EnterTools();
        return;
    }
    // The cursor: a step on each press, then repeating while the arrow is held.
    const std::array<std::pair<KeyCode, std::pair<int, int>>, 4> arrows{{{KeyCode::LeftArrow, {-1, 0}},
                                                                         {KeyCode::RightArrow, {1, 0}},
                                                                         {KeyCode::UpArrow, {0, 1}},
                                                                         {KeyCode::DownArrow, {0, -1}}}};
    // One time mark serves the four arrows, so pressing a second arrow also puts off the repeat of
    // the first. An arrow pressed at 0 steps then, again at 0.3 seconds and next at 0.37, as far
    // as the frame rate allows.
    const int64_t now = engine::Time::unscaledTimeUs();
    for (const auto& [key, step] : arrows) {
        if (Input::GetKeyDown(key)) {
            MoveCursor(step.first, step.second);
            repeatAtUs_ = now + kRepeatDelayUs;
        } else if (Input::GetKey(key) && now >= repeatAtUs_) {
            MoveCursor(step.first, step.second);
            repeatAtUs_ = now + kRepeatStepUs;
        }
    }
    // Space (the pad's A) paints while held, Delete or Backspace erases; on a spawn or the base it grabs.
    const bool paintDown = Input::GetKeyDown(KeyCode::Space);
    const bool eraseDown = Input::GetKeyDown(KeyCode::Delete) || Input::GetKeyDown(KeyCode::Backspace);
    if (paintDown || eraseDown) {
        Press(cursorX, cursorY, eraseDown);
    }
    const bool held = Input::GetKey(KeyCode::Space) || Input::GetKey(KeyCode::Delete) || Input::GetKey(KeyCode::Backspace);
    if (!held && (Input::GetKeyUp(KeyCode::Space) || Input::GetKeyUp(KeyCode::Delete) ||
                  Input::GetKeyUp(KeyCode::Backspace))) {
        Release();
    }
}

// ---------------------------------------------------------------------------------------------------------
// The tools

void ConstructionControl::OnPickTerrain(int index)
{
    LeaveTools(); // a pick goes back to painting
    if (index >= 0 && index < TerrainPalette::kCount) {
        session().terrain = TerrainPalette::Kinds()[static_cast<std::size_t>(index)].terrain;
        RefreshTools();
    }
}

void ConstructionControl::OnPickBrush(int index)
{
    LeaveTools();
    if (index >= 0 && index < 3) {
        session().brush = TerrainPalette::kBrushes[static_cast<std::size_t>(index)];
        RefreshTools();
        // The cursor shows the area of the brush, so it has to be fitted again.
        RefreshBlocks();
    }
}

// Steps the session back and redraws everything, since one step may hold paint, a moved block or a
// whole-board edit. With nothing to undo, the player is told and the board stays the same.
void ConstructionControl::OnUndo()
{
    TookKeys();
    ClearTint();
    if (!session().Undo()) {
        ShowStatus(kNothingToUndo);
    }
    Refresh();
}

void ConstructionControl::OnRedo()
{
    TookKeys();
    ClearTint();
    if (!session().Redo()) {
        ShowStatus(kNothingToRedo);
    }
    Refresh();
}

void ConstructionControl::OnClear()
{
    TookKeys();
    ClearTint();
    session().Clear();
    Refresh();
}

void ConstructionControl::OnMirror()
{
    TookKeys();
    ClearTint();
    session().Mirror();
    Refresh();
}

void ConstructionControl::OnDifficulty()
{
    TookKeys();
    GameControl& control = GameControl::share();
    const auto at = std::find(kDifficulties.begin(), kDifficulties.end(), control.difficulty());
    // Steps through the table and wraps: 4, 0, 1, 2, 3, then 4 again. A difficulty that is not in
    // the table starts over at the first entry.
    const std::size_t next = at == kDifficulties.end() ? 0 : (static_cast<std::size_t>(at - kDifficulties.begin()) + 1) % kDifficulties.size();
    control.SetDifficulty(kDifficulties[next]);
    RefreshTools();
}

void ConstructionControl::OnBack()
{
    session().EndStroke();
    DeviceCallManager::share().ChangeScene(kMainScene);
}

// Checks the board before a battle. A board that fails stays on screen with its faulty cells
// tinted and the reason in the status line; one that passes is handed to CampaignProgress together
// with the difficulty.
void ConstructionControl::OnPlay()
{
    MapEditor& editor = session();
    editor.EndStroke();
    const PlayCheck check(editor.map());
    if (!check.passed()) {
        for (std::size_t i = 0; i < tintCells.size() && i < check.tinted().size(); ++i) {
            if (tintCells[i]) {
                // Sets each tint on or off, which also removes marks from an earlier check that no
                // longer apply.
                tintCells[i]->sceneObject().SetActive(check.tinted()[i]);
            }
        }
        tinted_ = true;
        ShowStatusLine(check.Line(language()));
        // Reading the first fault relies on a failed check naming at least one.
        engine::Log::Info("construction: the board cannot be played: " + check.faults().front().ToString());
        return;
    }
    ClearTint();
    // The battle must be registered before the scene change is asked for, since the game scene is
    // entered to play it.
    CampaignProgress::Begin(CampaignProgress::BuiltBattle(editor.map(), GameControl::share().difficulty()));
    DeviceCallManager::share().ChangeScene(kGameScene);
}

// ---------------------------------------------------------------------------------------------------------
// Kept and shared

void ConstructionControl::OnSave() { ShowSlots(true); }

void ConstructionControl::OnLoad() { ShowSlots(false); }

// Fills the slot panel and opens it for saving or loading. The choice is kept in slotsForSaving,
// because the later click brings just a slot number to OnSlot.
void ConstructionControl::ShowSlots(bool saving)
{
    TookKeys();
    Release();
    slotsForSaving = saving;
    if (!slotMenu) {
        return;
    }
    const int lang = language();
    if (slotTitle) {
        slotTitle->SetText((saving ? kSaveTitle : kLoadTitle).In(lang));
    }
    // The pictures are drawn afresh at each opening, so a slot saved since the last time shows its
    // new board.
    thumbnails_.clear();
    for (int i = 0; i < kSlotsShown; ++i) {
        const int slot = i + 1;
        // A damaged slot is put aside here (and named in the log) and shows as empty.
        std::optional<MapData> kept = SaveSlots::IsUsed(slot) ? SaveSlots::Load(slot) : std::nullopt;
        if (CCButton* button = slotButtons[static_cast<std::size_t>(i)]) {
            button->ChangeText(std::string(kSlot.In(lang)) + std::to_string(slot) + (kept ? "" : "\n" + std::string(kEmpty.In(lang))));
            // Any slot may be saved into, but an empty one cannot be chosen for loading.
            button->ClickEnable(saving || kept.has_value());
        }
        engine::UISprite* picture = slotPictures[static_cast<std::size_t>(i)];
        if (!picture) {
            continue;
        }
        picture->sceneObject().SetActive(kept.has_value());
        if (kept) {
            engine::Texture2D drawn = BoardThumbnail::Draw(*kept);
            // Apply comes before the texture is asked for, as the pixels were only set until then.
            // If there is still no texture, the sprite keeps the picture it had.
            drawn.Apply();
            if (drawn.texture()) {
                thumbnails_.push_back(engine::Sprite::Create(drawn.texture()));
                picture->SetSprite(thumbnails_.back());
            }
        }
    }
    slotMenu->SetActive(true);
}

void ConstructionControl::OnCloseSlots()
{
    TookKeys();
    if (slotMenu) {
        slotMenu->SetActive(false);
    }
}

// Finishes what ShowSlots began. The panel closes and the tools let go of the keyboard first, so
// the player is back at the board whether or not the slot could be used.
void ConstructionControl::OnSlot(int slot)
{
    OnCloseSlots();
    LeaveTools();
    MapEditor& editor = session();
    if (slotsForSaving) {
        const bool saved = SaveSlots::Save(slot, editor.map());
        ShowStatus(saved ? kSaved : kNotSaved, saved ? std::to_string(slot) : "");
        return;
    }
    // Asked before loading, because Load puts a damaged slot aside and it would count as empty
    // afterwards. The answer picks between the two messages.
    const bool present = SaveSlots::IsUsed(slot);
    std::optional<MapData> kept = SaveSlots::Load(slot);
    if (!kept) {
        ShowStatus(present ? kDamagedSlot : kEmptySlot);
        return;
    }
    ClearTint();
    editor.Replace(std::move(*kept));
    ShowStatus(kLoaded, std::to_string(slot));
    Refresh();
}

// Encodes the board and copies what BoardLink makes of it, which is a link in the browser and the
// bare code elsewhere. A board that cannot be encoded leaves the clipboard alone.
void ConstructionControl::OnShare()
{
    TookKeys();
    const std::optional<std::string> code = ShareCode::Encode(session().map());
    if (!code) {
        ShowStatus(kNoCode);
        return;
    }
    const std::string shared = BoardLink::Share(*code);
    engine::Clipboard::SetText(shared);
    engine::Log::Info("construction: share code " + *code);
    // The line shows the code's start; the whole of it is on the clipboard.
    ShowStatus(kShared, code->size() > 24 ? code->substr(0, 24) + "…" : *code);
}

// Opens the import panel with an empty line. Tools and stroke are ended first, because typed keys
// belong to the panel from now on.
void ConstructionControl::OnImport()
{
    TookKeys();
    LeaveTools();
    Release();
    typed_.clear();
    if (importTitle) {
        importTitle->SetText(kImportTitle.In(language()));
    }
    ShowTyped();
    if (importMenu) {
        importMenu->SetActive(true);
    }
}

void ConstructionControl::ShowTyped()
{
    if (!importField) {
        return;
    }
    // Whole characters only: the cut never falls inside a character of several bytes.
    std::size_t from = typed_.size() > kShownTyped ? typed_.size() - kShownTyped : 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves forward past them.
    // The length is counted in bytes: of 50 typed ones the first 6 are hidden, or a few more if
    // the cut fell inside a character.
    while (from > 0 && from < typed_.size() && (static_cast<unsigned char>(typed_[from]) & 0xC0) == 0x80) {
        ++from;
    }
    importField->SetText((from > 0 ? "…" : "") + typed_.substr(from) + "_");
}

void ConstructionControl::HandleTyping()
{
    if (keysTakenFrame_ == engine::Time::frameCount()) {
        return; // the press that opened the panel
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        OnCloseImport();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        OnImportTyped();
        return;
    }
    if (ControlHeld() && Input::GetKeyDown(KeyCode::V)) {
        OnPasteCode();
        return;
    }
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::Backspace) && !typed_.empty()) {
        // Back over one whole character.
        std::size_t end = typed_.size() - 1;
        // Walks back to the byte that starts the character. For "a" followed by a three-byte
        // character, the end moves from 3 to 1, and erasing from there leaves "a".
        while (end > 0 && (static_cast<unsigned char>(typed_[end]) & 0xC0) == 0x80) {
            --end;
        }
        typed_.erase(end);
        changed = true;
    }
    const std::string& text = Input::inputString();
    // Text that would pass the limit is dropped as a whole, not cut. Letters typed with Control
    // are left out, since they belong to shortcuts.
    if (!text.empty() && !ControlHeld() && typed_.size() + text.size() <= kLongestTyped) {
        typed_ += text;
        changed = true;
    }
    if (changed) {
        ShowTyped();
    }
}

// Replaces what was typed instead of adding to it, and cuts an overlong text so that the line
// stays within the typing limit.
void ConstructionControl::OnPasteCode()
{
    TookKeys();
    const std::string pasted = engine::Clipboard::GetText();
    typed_ = pasted.substr(0, kLongestTyped);
    ShowTyped();
}

// Closes the panel before reading the code, so that a refusal appears in the status line of the
// open board. The typed text stays until OnImport clears it.
void ConstructionControl::OnImportTyped()
{
    TookKeys();
    OnCloseImport();
    ImportCode(typed_);
}

void ConstructionControl::OnCloseImport()
{
    TookKeys();
    if (importMenu) {
        importMenu->SetActive(false);
    }
}

// The common end of the three ways in: a pending code, the Control+V shortcut and the panel. The
// text is decoded completely before anything is touched, so a refused code leaves the board and
// its tint as they were and only changes the status line.
bool ConstructionControl::ImportCode(const std::string& text)
{
    ShareCode::Reading reading = ShareCode::Decode(text);
    if (!reading.map) {
        ShowStatusLine(ShareCode::Message(reading.refusal, language()));
        engine::Log::Info("construction: a code was refused: " + reading.detail);
        return false;
    }
    ClearTint();
    session().Replace(std::move(*reading.map));
    ShowStatus(kImported);
    Refresh();
    return true;
}

} // namespace game
