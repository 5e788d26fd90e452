#pragma once
// The controller of the construction scene: the player's board drawn cell by cell, painted with the mouse
// (left paints, right erases), one finger (two pan and zoom), or a cursor moved by the arrows or the pad
// (Space / A paints); the palette, the brushes, undo and redo, clear and mirror, the ten kept slots, share
// codes, and "Play", which checks the board first and shows what is wrong on it. The board lives in the
// session, so a battle on it comes back to it unchanged.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "game/editor/MapEditor.h"
#include "game/main_scene/MainText.h"

namespace engine {
class SceneObject;
class UIFocusGroup;
class UILabel;
class UIRoot;
class UISprite;
} // namespace engine

namespace game {

class CCButton;

class ConstructionControl : public engine::Component {
public:
    static constexpr int kCells = ConstructionBoard::kSize;
    /// A cell's edge on screen, UI pixels at zoom 1.
    static constexpr float kCellPixels = 22;
    static constexpr float kBoardPixels = kCells * kCellPixels;
    static constexpr int kSlotsShown = 10;
    /// The board's centre sits this far below the screen's centre, clear of the line of text above it.
    static constexpr float kBoardCentreY = -14;

    /// The board being built: kept between scenes for the whole run of the game.
    static MapEditor& session();
    /// The running controller, or null.
    static ConstructionControl* share() { return _share; }
    /// A code the scene imports when it opens (a link the page was opened with); emptied then.
    static inline std::string pendingCode;

    ConstructionControl();

    // Set up with the scene
    engine::UIRoot* root = nullptr;
    /// The board's object: its centre is the board's centre, scaled by the zoom.
    engine::SceneObject* board = nullptr;
    std::shared_ptr<engine::SpriteAtlas> battleAtlas;
    /// Per cell [y * 26 + x]: the floor, the ground element, the cover, and the tint of a fault.
    std::array<engine::UISprite*, kCells * kCells> floorCells{};
    std::array<engine::UISprite*, kCells * kCells> groundCells{};
    std::array<engine::UISprite*, kCells * kCells> skyCells{};
    std::array<engine::UISprite*, kCells * kCells> tintCells{};
    /// The six blocks' marks: two player spawns, three enemy spawns, the base.
    std::array<engine::UISprite*, MapData::kSlotCount> blockMarks{};
    std::array<engine::UILabel*, MapData::kSlotCount> blockLabels{};
    engine::UISprite* cursor = nullptr;
    /// The cursor's frame: four bright edges along its sides, then four dark ones just outside them,
    /// so the cursor reads on every terrain (a tinted square alone vanished on foliage and sand).
    std::array<engine::UISprite*, 8> cursorFrame{};
    /// The palette and the commands as the keyboard and the pad reach them: switched on by Return (the
    /// pad's X) and off again by its back keys or a pick, so that the arrows otherwise move the cursor.
    engine::UIFocusGroup* tools = nullptr;
    std::vector<CCButton*> paletteButtons;
    std::array<CCButton*, 3> brushButtons{};
    CCButton* undoButton = nullptr;
    CCButton* redoButton = nullptr;
    CCButton* difficultyButton = nullptr;
    /// The captions that follow the language, with their texts.
    std::vector<std::pair<CCButton*, MainText>> captions;
    engine::UILabel* title = nullptr;
    engine::UILabel* statusLine = nullptr;
    // The slot picker
    engine::SceneObject* slotMenu = nullptr;
    engine::UILabel* slotTitle = nullptr;
    std::array<CCButton*, kSlotsShown> slotButtons{};
    std::array<engine::UISprite*, kSlotsShown> slotPictures{};
    // The import panel: a line to type or paste a code into
    engine::SceneObject* importMenu = nullptr;
    engine::UILabel* importField = nullptr;
    engine::UILabel* importTitle = nullptr;

    // State
    /// The cursor of the keyboard and the pad, in quarter cells.
    int cursorX = 24;
    int cursorY = 24;
    float zoom = 1;
    engine::Vector2 pan{0, 0};
    bool slotsForSaving = false;
    std::string status() const { return status_; }

    // Named messages of the buttons
    void OnPickTerrain(int index);
    void OnPickBrush(int index);
    void OnUndo();
    void OnRedo();
    void OnClear();
    void OnMirror();
    void OnSave();
    void OnLoad();
    void OnShare();
    void OnImport();
    void OnPlay();
    void OnDifficulty();
    void OnBack();
    void OnSlot(int slot);
    void OnCloseSlots();
    void OnPasteCode();
    void OnImportTyped();
    void OnCloseImport();
    /// What is typed in the import panel's line.
    const std::string& typedCode() const { return typed_; }

    void EnterTools();
    void LeaveTools();
    bool inTools() const;

    /// Takes `text` as a code to import (the clipboard's, a link's); false with the reason shown.
    bool ImportCode(const std::string& text);
    /// The quarter under a point of the screen, or nothing off the board.
    std::optional<std::pair<int, int>> QuarterAt(engine::Vector2 screen) const;
    /// Redraws the board and the buttons from the session (after any change).
    void Refresh();

    // Lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Grab { None, Paint, Erase, Block };

    void HandleKeys();
    void HandleTyping();
    void ShowTyped();
    void HandleMouse();
    void HandleTouches();
    void MoveCursor(int dx, int dy);
    void PlaceCursorFrame(float x0, float y0, float x1, float y1);
    /// A press at quarter (qx, qy): grabs a movable block under it, or starts a stroke.
    void Press(int qx, int qy, bool erase);
    void Drag(int qx, int qy);
    void Release();
    void ApplyZoom();
    void ShowStatus(const MainText& text, const std::string& extra = {});
    void ShowStatusLine(std::string line);
    void ClearTint();
    void PulseTint();
    void ShowSlots(bool saving);
    void RefreshCells();
    void RefreshBlocks();
    void RefreshTools();
    int language() const;
    /// A button's handler ran this frame: the keys that pressed it are not the board's as well.
    void TookKeys();
    /// The movable block (3..5 enemy spawns, 5 the base: slot of MapData::others) at a cell, or -1.
    int MovableBlockAt(int x, int y) const;

    static inline ConstructionControl* _share = nullptr;

    Grab grab_ = Grab::None;
    int grabbedSlot_ = -1;
    /// Where the stroke last painted, in quarters.
    int lastX_ = 0;
    int lastY_ = 0;
    std::string status_;
    std::string typed_;
    bool tinted_ = false;
    // Two-finger pan and zoom
    float pinchStart_ = 0;
    float zoomStart_ = 1;
    engine::Vector2 panStart_{0, 0};
    engine::Vector2 midStart_{0, 0};
    int touchFinger_ = -1;
    // Key repeat of the cursor
    int64_t repeatAtUs_ = 0;
    int64_t keysTakenFrame_ = -1;
    std::vector<std::shared_ptr<const engine::Sprite>> thumbnails_;
    std::shared_ptr<const engine::Sprite> plain_;
};

} // namespace game
