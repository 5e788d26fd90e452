/*
 * Drives the board editor through simulated mouse, keyboard and text input, then checks the
 * session's map, its undo history and the status texts. Each test calls Open first, because the
 * input helpers need the engine's screen and the scene's control; they queue input and step frames
 * so that the scene can react. Boards are read from the session, which is shared and outlives a
 * scene, so it is reset around every test. Pointer and cursor positions are counted in quarters,
 * two to a cell side, while map lookups take cells: quarter (4, 20) lies in cell (2, 10).
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/Clipboard.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/battle/BattleControl.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/core/CCButton.h"
#include "game/core/MapCore.h"
#include "game/editor/ConstructionControl.h"
#include "game/editor/SaveSlots.h"
#include "game/editor/ShareCode.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

using engine::KeyCode;
using engine::Vector2;

/// The construction scene as the game builds it, on a headless screen, driven by clicks, drags and keys.
class ConstructionSceneTest : public testing::ProgressTest {
protected:
    // The session is static state that survives scene loads, so a board or undo history from an
    // earlier test would leak in without this reset.
    void SetUp() override
    {
        ProgressTest::SetUp();
        ConstructionControl::session() = MapEditor();
    }

    void TearDown() override
    {
        // The time scale is global too, and a battle played in a test may have left it changed.
        engine::Time::SetTimeScale(1);
        // The backend was built on the engine, so it goes before the base class tears its own
        // state down.
        backend.reset();
        ConstructionControl::session() = MapEditor();
        ProgressTest::TearDown();
    }

    void Open(int width = 1136, int height = 640)
    {
        // The backend must exist before the scene loads, since clicks are later aimed through its
        // screen size. The control is fetched after two frames, once the requested scene has come
        // up.
        backend = std::make_unique<engine::HeadlessBackend>(
            *gameEngine, engine::BackendOptions{.width = width, .height = height, .audio = false});
        SceneBuilders::RegisterAll();
        engine::SceneManager::LoadScene(std::string(SceneBuilders::kConstructionScene));
        Frames(2);
        control = ConstructionControl::share();
        ASSERT_NE(control, nullptr);
    }

    // Each frame passes the engine the same fixed step rather than measured time, so the frame
    // counts in the tests do not depend on the speed of the machine.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            gameEngine->Step(16'667);
        }
    }

    /// The screen point of the centre of quarter (qx, qy) of the board.
    Vector2 QuarterOnScreen(int qx, int qy) const
    {
        // The board's transform is its centre, so half the board is taken off to reach the lower
        // left corner. The added 0.5 aims at the middle of a quarter: qx = 4 gives 4.5 quarters
        // from the left edge, well clear of the borders with 3 and 5.
        const engine::Vector3 centre = control->board->transform().position();
        const float quarter = ConstructionControl::kCellPixels / 2;
        const engine::Vector3 at{centre.x - ConstructionControl::kBoardPixels / 2 + (static_cast<float>(qx) + 0.5f) * quarter,
                                 centre.y - ConstructionControl::kBoardPixels / 2 + (static_cast<float>(qy) + 0.5f) * quarter, 0};
        const engine::Vector3 screen = control->root->WorldToScreenPoint(at);
        return {screen.x, screen.y};
    }

    void Click(CCButton* button)
    {
        ASSERT_NE(button, nullptr);
        const engine::Vector3 at = control->root->WorldToScreenPoint(button->sceneObject().transform().position());
        // The pointer is moved before the press so that the press lands on the button. Press and
        // release get a frame each, so the scene sees them as separate events.
        gameEngine->input().MouseMove({at.x, at.y});
        gameEngine->input().MouseButtonEvent(0, true);
        Frames(1);
        gameEngine->input().MouseButtonEvent(0, false);
        Frames(1);
    }

    /// Presses `button` of the mouse on the first quarter, drags over the others, releases on the last.
    void Drag(int button, std::initializer_list<std::pair<int, int>> quarters)
    {
        bool first = true;
        for (const auto& [qx, qy] : quarters) {
            // Moving comes before the press, so the stroke begins on the first quarter and not
            // where the pointer was last. Each quarter gets its own frame, and the release happens
            // on the last one; a single quarter makes a plain click.
            gameEngine->input().MouseMove(QuarterOnScreen(qx, qy));
            if (first) {
                gameEngine->input().MouseButtonEvent(button, true);
                first = false;
            }
            Frames(1);
        }
        gameEngine->input().MouseButtonEvent(button, false);
        Frames(1);
    }

    // The parameter hides the member of the same name here. Control goes down before the key and
    // comes up after it, so the frame that sees the key also sees Control held.
    void Key(KeyCode key, bool control = false)
    {
        if (control) {
            gameEngine->input().PressKey(KeyCode::LeftControl);
        }
        gameEngine->input().PressKey(key);
        Frames(1);
        gameEngine->input().ReleaseKey(key);
        if (control) {
            gameEngine->input().ReleaseKey(KeyCode::LeftControl);
        }
        Frames(1);
    }

    // Finds a captioned button by its scene object's name. An unknown name gives null, which Click
    // reports as a failure.
    CCButton* Named(const char* handler) const
    {
        for (const auto& [button, text] : control->captions) {
            if (button->sceneObject().name() == handler) {
                return button;
            }
        }
        return nullptr;
    }

    // Takes cells, not quarters, and reads the ground layer; sea is kept in underGround, so tests
    // of it look there directly.
    int Ground(int x, int y) const
    {
        const MapData& map = ConstructionControl::session().map();
        return map.CodeAt(map.ground, x, y);
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
    // Not owned. It belongs to the loaded scene, so it must be fetched again after a scene change,
    // as the test does when the battle returns.
    ConstructionControl* control = nullptr;
};

TEST_F(ConstructionSceneTest, APaintedBoardIsUndoneSavedReloadedAndPlayedThenComesBackUnchanged)
{
    Open();
    // Metal from the palette, dragged along row 10 over three cells.
    Click(control->paletteButtons[1]);
    EXPECT_EQ(ConstructionControl::session().terrain, Terrain::Metal);
    Drag(0, {{4, 20}, {8, 20}}); // a fast drag: two frames two cells apart, the cell between painted too
    EXPECT_EQ(Ground(2, 10), MapCore::ELEMENT_METAL);
    EXPECT_EQ(Ground(3, 10), MapCore::ELEMENT_METAL);
    EXPECT_EQ(Ground(4, 10), MapCore::ELEMENT_METAL);
    EXPECT_EQ(ConstructionControl::session().history().undoCount(), 1u) << "one drag, one step";
    // The right button rubs one out; Ctrl+Z puts it back.
    Drag(1, {{6, 20}});
    EXPECT_EQ(Ground(3, 10), 0);
    Key(KeyCode::Z, true);
    EXPECT_EQ(Ground(3, 10), MapCore::ELEMENT_METAL);
    // The keyboard's cursor: Tab back to bricks... and on through the palette, Space paints.
    for (int i = 0; i < TerrainPalette::kCount - 1; ++i) {
        Key(KeyCode::Tab);
    }
    // Metal is entry 1, so kCount - 1 steps forward reach kCount, which wraps round to entry 0,
    // brick.
    EXPECT_EQ(ConstructionControl::session().terrain, Terrain::Brick);
    control->cursorX = 24;
    control->cursorY = 20;
    Key(KeyCode::RightArrow); // a whole brush steps a cell: quarter 26, cell 13
    // The cursor's frame follows it: bright edges on its sides, dark ones just outside.
    {
        // Frame pieces 0, 3 and 6 are the top, right and outer left edges. Bright ones are centred
        // 1 unit inside the cursor's side and dark ones 1 unit outside, hence the same - 1 for
        // both right and outer left.
        const engine::Vector3 at = control->cursor->transform().localPosition();
        const engine::Vector2 size = control->cursor->size;
        const engine::Vector3 top = control->cursorFrame[0]->transform().localPosition();
        const engine::Vector3 right = control->cursorFrame[3]->transform().localPosition();
        const engine::Vector3 outerLeft = control->cursorFrame[6]->transform().localPosition();
        EXPECT_FLOAT_EQ(top.x, at.x);
        EXPECT_FLOAT_EQ(top.y, at.y + size.y / 2 - 1);
        EXPECT_FLOAT_EQ(right.x, at.x + size.x / 2 - 1);
        EXPECT_FLOAT_EQ(outerLeft.x, at.x - size.x / 2 - 1);
        EXPECT_FLOAT_EQ(control->cursorFrame[0]->size.x, size.x);
    }
    Key(KeyCode::Space);
    EXPECT_EQ(Ground(13, 10), MapCore::ELEMENT_BRICK_0);
    // Back from quarter 26 to 24, so the next Space paints cell 12.
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Space);
    EXPECT_EQ(Ground(12, 10), MapCore::ELEMENT_BRICK_0);
    // A copy, so clearing and loading the session's map cannot change what later checks compare
    // with.
    const MapData built = ConstructionControl::session().map();

    // Kept in slot 3, the board cleared, then loaded back.
    Click(Named("OnSave"));
    ASSERT_TRUE(control->slotMenu->activeSelf());
    // Buttons count from 0 and slots from 1, so index 2 writes Slot-3.json.
    Click(control->slotButtons[2]);
    EXPECT_FALSE(control->slotMenu->activeSelf());
    EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder / "custom" / "Slot-3.json"));
    // Without the clear, a load that did nothing would still pass the comparison below.
    Click(Named("OnClear"));
    EXPECT_EQ(Ground(2, 10), 0);
    Click(Named("OnLoad"));
    Click(control->slotButtons[2]);
    EXPECT_EQ(ConstructionControl::session().map(), built);

    // Played at the chosen difficulty; the battle is on this board, and a victory comes back to it.
    const int coins = GameStatus::share().coins;
    GameControl::share().SetDifficulty(4);
    Click(Named("OnPlay"));
    Frames(3);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), SceneBuilders::kGameScene);
    ASSERT_NE(BattleControl::share(), nullptr);
    EXPECT_EQ(BattleControl::share()->map->mapData.ground, built.ground);
    EXPECT_TRUE(CampaignProgress::current().builtBoard);
    Frames(300); // past the count-down
    // A nonzero amount, so that any payout into the campaign would show in the coin total compared
    // below.
    GameStatus::share().SetEarnedCoins(25);
    GameSceneControl::share()->LoadGameCompletedMenu();
    Frames(130);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), SceneBuilders::kConstructionScene);
    control = ConstructionControl::share();
    ASSERT_NE(control, nullptr);
    Frames(1);
    EXPECT_EQ(ConstructionControl::session().map(), built);
    EXPECT_EQ(control->status(), "Victory! The board is as you left it");
    EXPECT_EQ(GameStatus::share().coins, coins) << "a built board earns nothing in the campaign";
    // Difficulty 4 is the one the battle was played at, so a victory wrongly credited to the
    // campaign would show up here.
    EXPECT_EQ(GameStatus::share().LoadStarAtLandArea(0, 0, 4), 0);
    EXPECT_EQ(GameStatus::share().LoadLastLandArea(0, 4), 0);
}

TEST_F(ConstructionSceneTest, PlayOnABrokenBoardTintsTheFaultAndSaysWhatIsWrong)
{
    Open();
    // A brick on the main tank's spawn.
    Click(control->paletteButtons[0]);
    // Quarter (16, 0) is cell (8, 0).
    Drag(0, {{16, 0}});
    Click(Named("OnPlay"));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), SceneBuilders::kConstructionScene);
    // Tints are stored row by row, 26 to a row: cell (8, 0) is 0 * 26 + 8 = 8, and the untouched
    // cell (20, 20) is 540.
    EXPECT_TRUE(control->tintCells[8]->sceneObject().activeSelf()) << "cell (8, 0), the spawn";
    EXPECT_FALSE(control->tintCells[20 * 26 + 20]->sceneObject().activeSelf());
    EXPECT_NE(control->status().find("Player 1's start is walled in"), std::string::npos) << control->status();
    // Play is pressed again because the message is made at that moment, in the language then set.
    GameControl::share().SaveGameLanguage(2);
    Click(Named("OnPlay"));
    EXPECT_NE(control->status().find("玩家一的起点"), std::string::npos) << control->status();
}

TEST_F(ConstructionSceneTest, TheBaseIsDraggedAlongItsRowAndAnImportedCodeReplacesTheBoard)
{
    Open();
    // A stroke that starts on the base moves it instead of painting, and the whole move is one
    // undo step. Quarter 8 is column 4.
    Drag(0, {{24, 2}, {20, 2}, {8, 2}}); // grabbed on its cell (12, 1), dropped at column 4
    EXPECT_EQ(ConstructionControl::session().map().others[MapData::kStarBaseSlot], (GameDefine::Location{4, 1}));
    EXPECT_EQ(ConstructionControl::session().history().undoCount(), 1u);

    const std::optional<MapData> campaign = MapData::Load(5, 0);
    ASSERT_TRUE(campaign);
    // The spaces and line break around the code check that pasting tolerates them.
    engine::Clipboard::SetText("  " + *ShareCode::Encode(*campaign) + "\n");
    Key(KeyCode::V, true);
    EXPECT_EQ(ConstructionControl::session().map(), *campaign);
    // The import panel: pasted, refused; then typed by hand (the text the keyboard sends), taken.
    engine::Clipboard::SetText("not a code at all");
    Click(Named("OnImport"));
    ASSERT_TRUE(control->importMenu->activeSelf());
    Click(Named("OnPasteCode"));
    EXPECT_EQ(control->typedCode(), "not a code at all");
    Click(Named("OnImportTyped"));
    EXPECT_FALSE(control->importMenu->activeSelf());
    EXPECT_EQ(control->status(), "That is not a board code");
    EXPECT_EQ(ConstructionControl::session().map(), *campaign) << "a refused code leaves the board alone";
    const std::optional<MapData> other = MapData::Load(6, 0);
    ASSERT_TRUE(other);
    const std::string code = *ShareCode::Encode(*other);
    Click(Named("OnImport"));
    // The code arrives in two pieces on separate frames, so typed text has to be appended, not
    // replaced.
    gameEngine->input().TextEvent(code.substr(0, 10));
    Frames(1);
    gameEngine->input().TextEvent(code.substr(10) + "x");
    Frames(1);
    Key(KeyCode::Backspace); // the stray last letter
    EXPECT_EQ(control->typedCode(), code);
    Key(KeyCode::Return);
    EXPECT_EQ(ConstructionControl::session().map(), *other);
    Click(Named("OnShare"));
    EXPECT_EQ(ShareCode::Decode(engine::Clipboard::GetText()).map, other);
}

TEST_F(ConstructionSceneTest, AQuickCtrlZWhoseControlIsLetGoWithTheZStillUndoes)
{
    Open();
    Drag(0, {{10, 10}});
    ASSERT_TRUE(ConstructionControl::session().history().canUndo());
    gameEngine->input().PressKey(KeyCode::LeftControl);
    Frames(1);
    gameEngine->input().PressKey(KeyCode::Z);
    // Control is released before any frame runs with Z down, which Key cannot produce because it
    // lets Control go a frame later. The stroke above was the sole undo step, so an empty history
    // proves the undo ran.
    gameEngine->input().ReleaseKey(KeyCode::LeftControl);
    Frames(1);
    gameEngine->input().ReleaseKey(KeyCode::Z);
    Frames(1);
    EXPECT_FALSE(ConstructionControl::session().history().canUndo());
}

TEST_F(ConstructionSceneTest, TheKeyboardStepsIntoThePaletteAndBackWithoutPaintingOnTheWay)
{
    Open();
    const MapData fresh = ConstructionControl::session().map();
    Key(KeyCode::Return); // into the side panels, on the terrain in hand (brick)
    ASSERT_TRUE(control->inTools());
    Key(KeyCode::DownArrow); // the sea, below the brick
    Key(KeyCode::Space);
    EXPECT_EQ(ConstructionControl::session().terrain, Terrain::Sea);
    EXPECT_FALSE(control->inTools()) << "a pick goes back to the board";
    EXPECT_EQ(ConstructionControl::session().map(), fresh) << "the Space that picked did not paint";
    // Quarter (10, 30) is cell (5, 15). The cursor stays there, so a Backspace that reached the
    // board would erase this sea.
    control->cursorX = 10;
    control->cursorY = 30;
    Key(KeyCode::Space);
    EXPECT_EQ(ConstructionControl::session().map().CodeAt(ConstructionControl::session().map().underGround, 5, 15),
              MapCore::ELEMENT_GROUND_SEA);
    Key(KeyCode::Return);
    Key(KeyCode::Backspace); // out again, and the key does not erase
    EXPECT_FALSE(control->inTools());
    EXPECT_EQ(ConstructionControl::session().map().CodeAt(ConstructionControl::session().map().underGround, 5, 15),
              MapCore::ELEMENT_GROUND_SEA);
}

} // namespace
} // namespace game
