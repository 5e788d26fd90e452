#pragma once
// The map exchange tool's controller: converts maps of the older format into stored maps, previews them on
// the battlefield (also maps a battle would refuse, with the reason on screen), shows stored maps one after
// the other and takes thumbnails of the map on screen. Keys: C convert, N next map, L load the stored map,
// P thumbnail, B the ten maps from here, A every map of the campaign with thumbnails, Esc quits.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/battlefield/MapDisplay.h"
#include "game/core/MapCapture.h"
#include "game/core/MapData.h"
#include "tools/map_exchange/MapExchangePlugin.h"

namespace mapexchange {

class MapExchange : public engine::Component {
public:
    /// Maps of the campaign: fourteen lands of ten areas.
    static constexpr int kCampaignMaps = 140;
    /// Levels the whole-campaign batch looks for under each index.
    static constexpr int kMaxLevels = 10;

    // Set up with the scene
    engine::Camera* cam = nullptr;
    game::MapDisplay* display = nullptr;
    game::MapCapture* capture = nullptr;
    engine::SceneObject* convertButton = nullptr;
    /// The assets folder of the source tree: older maps are read from its "exchange/", stored maps written
    /// to its "MapData/".
    std::string assetsFolder;
    /// Where the tool says what it did and what is wrong with the map on screen; may be null.
    engine::TextMesh* status = nullptr;
    /// The key help on the other side of the board; may be null.
    engine::TextMesh* keys = nullptr;

    // State
    int index = 0;
    int subIndex = 0;

    // Names
    /// "Map-00023-1": the map's name in the older format.
    std::string filename() const { return LegacyName(index, subIndex); }
    static std::string LegacyName(int mapIndex, int level);
    /// The stored map's file in the source tree.
    std::string StoredMapPath(int mapIndex, int level) const;
    /// The older map's file in the source tree ("<assets>/exchange/Map-00023-1.txt").
    std::string LegacyMapPath(int mapIndex, int level) const;

    // Operations
    void OnClickStartConvert();
    void OnClickTestConvert() {}
    /// Converts `filename`: reads it through the library, previews it and writes it as a stored map; true
    /// when written. A name the library has no map for is previewed as nothing and writes nothing; a map the
    /// battle or the campaign would refuse is previewed with its faults and writes nothing either (counted
    /// in refusedCount, its reasons in the log).
    bool Convert();
    /// Shows the stored map of `index` and `subIndex` from the source tree; false when there is none.
    bool TryLoad();
    void NextMap();
    void CaptureMap();
    /// Ten indices from `index`, levels 0 to 2 each; levels without an older map are skipped.
    engine::Sequence ConvertSequence();
    /// Every map of the campaign with its levels, and a thumbnail of each index's level 0.
    engine::Sequence ConvertAllSequence();
    void StartConvertAll();
    /// The whole-campaign batch has ended.
    bool batchDone() const { return batchFinished; }
    int convertedCount() const { return converted; }
    /// Maps the last whole-campaign batch (or the conversions since it) would not write.
    int refusedCount() const { return refused; }
    /// What the tool last said on screen, before it was broken into the column's lines.
    const std::string& statusText() const { return statusLine; }
    int thumbnailCount() const { return thumbnails; }

    /// The map the library has loaded, as a stored map.
    static game::MapData ReadLoadedMap(const MapExchangePlugin& plugin);
    /// Draws `map` whatever a battle thinks of it; the reasons it would be refused go on screen.
    void ShowMap(const game::MapData& map, const std::string& headline);

    // Lifecycle
    MapExchange();
    void Start() override;
    void Update() override;

private:
    void ClearPreview();
    void DrawRefused(const game::MapData& map);
    void FitCamera();
    /// Puts the two text columns beside the board at a steady size on screen, whatever the board's size.
    void PlaceColumns();
    void SetStatus(const std::string& text);
    bool SaveConverted(std::string& outcome) const;
    bool AssetsFolderExists() const;

    MapExchangePlugin plugin;
    game::MapData mapData;
    int boardSize = 26;
    /// Placeholder tanks of a refused map's preview, which the battlefield does not keep.
    std::vector<engine::ObjectHandle> extras;
    engine::SequenceHandle batch;
    bool batchFinished = false;
    int converted = 0;
    int refused = 0;
    int thumbnails = 0;
    std::string statusLine;
};

} // namespace mapexchange
