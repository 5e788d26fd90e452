// The construction scene's pages of the tour: a board under construction, a board "Play" refused with
// its fault tinted, the import panel with a code pasted, and the slot picker with kept boards.
#include <string>

#include "engine/backend/Clipboard.h"
#include "game/editor/ConstructionControl.h"
#include "game/editor/SaveSlots.h"
#include "game/editor/ShareCode.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/Tour.h"

namespace game {

namespace {

/// A board a player might be building: a campaign map, a little changed.
void BuildingBoard()
{
    MapEditor& editor = ConstructionControl::session();
    editor = MapEditor();
    if (std::optional<MapData> map = MapData::Load(23, 0)) {
        editor.Replace(std::move(*map));
    }
    editor.terrain = Terrain::Metal;
    editor.brush = BrushSize::Whole;
    for (int qx = 10; qx < 18; qx += 2) {
        editor.PaintAt(qx, 30);
    }
}

} // namespace

void Tour::AddConstructionScenePages()
{
    const std::string scene(SceneBuilders::kConstructionScene);
    AddPage({"construction", scene, nullptr, 10, false, BuildingBoard});
    AddPage({"construction-fault", scene,
             [] {
                 if (ConstructionControl* control = ConstructionControl::share()) {
                     control->OnPlay();
                 }
             },
             5, false,
             [] {
                 BuildingBoard();
                 MapEditor& editor = ConstructionControl::session();
                 editor.terrain = Terrain::Sea;
                 editor.PaintAt(1, 49); // the first enemy gate stands in the sea
             }});
    AddPage({"construction-import", scene,
             [] {
                 if (ConstructionControl* control = ConstructionControl::share()) {
                     control->OnImport();
                     engine::Clipboard::SetText(ShareCode::Encode(ConstructionControl::session().map()).value_or(""));
                     control->OnPasteCode();
                 }
             },
             5, false, BuildingBoard});
    AddPage({"construction-slots", scene,
             [] {
                 if (ConstructionControl* control = ConstructionControl::share()) {
                     control->OnLoad();
                 }
             },
             5, false,
             [] {
                 BuildingBoard();
                 SaveSlots::Save(1, ConstructionControl::session().map());
                 if (std::optional<MapData> map = MapData::Load(77, 0)) {
                     SaveSlots::Save(4, *map);
                 }
             }});
}

} // namespace game
