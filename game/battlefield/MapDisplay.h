#pragma once
// The battlefield: a stored map laid out as pictures on three layers, the element and speed grids the
// battle rules consult, the conversions between cells, blocks and positions, and the factories of the
// tank views and the star base. Also draws the static preview of a map for the map exchange tool.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battlefield/Grid2D.h"
#include "game/core/Location.h"
#include "game/core/MapData.h"

namespace game {

class Element;
class StarBase;
class TankView;

class MapDisplay : public engine::Component {
public:
    // Drawing orders
    static constexpr int kGroundOrder = 1;
    static constexpr int kTankOrder = 3;
    static constexpr int kItemOrder = 4;
    static constexpr int kSkyOrder = 5;
    /// Kinds of the preview's player and helper tanks: their level-0 pictures.
    static constexpr int kPreviewPlayerKind = 21;
    static constexpr int kPreviewHelperKind = 31;

    /// The battlefield of the current scene, or null.
    static MapDisplay* share() { return _share; }

    // Set up with the scene
    engine::Template elementTemplate; ///< an Element with its sprite renderer
    engine::Template tankTemplate;    ///< a tank view (TankView) with its sprite renderer
    engine::Template itemTemplate;    ///< an item view (ItemView) with a trigger collider; also the star base
    std::shared_ptr<engine::SpriteAtlas> atlas;
    engine::SceneObject* sky = nullptr;
    engine::SceneObject* ground = nullptr;
    engine::SceneObject* underGround = nullptr;
    engine::SceneObject* items = nullptr;
    engine::SceneObject* others = nullptr;
    engine::SpriteRenderer* outline = nullptr;

    // State
    /// Edge of the board frame in map units: cells x 12 + 6.
    float boardHeight = 0;
    MapData mapData;
    /// [x, y]: the ground element of each cell, or null. Empty in a preview.
    Grid2D<Element*> elementMap;
    /// [x, y]: the floor speed factor of each cell, 0 impassable. Empty in a preview.
    Grid2D<float> speedMap;
    StarBase* starBase = nullptr;

    // Cells and positions (map-local, z = 0)
    engine::Vector3 GetMapPosition(int x, int y) const;
    engine::Vector3 GetMapPosition(GameDefine::Location location) const { return GetMapPosition(location.x, location.y); }
    /// Centre of the 2 x 2 block whose lower-left cell is (x, y).
    engine::Vector3 GetItemMapPosition(int x, int y) const;
    engine::Vector3 GetItemMapPosition(GameDefine::Location location) const
    {
        return GetItemMapPosition(location.x, location.y);
    }
    /// The block whose centre is nearest; halfway goes to the even coordinate.
    GameDefine::Location GetLocation(engine::Vector3 mapPosition) const;

    // Grid queries. Off the board (or in a preview) every query reads as empty.
    Element* GetElement(int x, int y) const;
    int GetElementType(int x, int y) const;
    bool HasElement(int x, int y) const { return GetElementType(x, y) != 0; }
    int GetElementParameter(int x, int y) const;
    const engine::Sprite* GetSprite(std::string_view spriteName) const;

    // Building
    void AdjustBoard(int boardSize);
    /// The battle map. A record that is not a playable map (see MapData::FindFault) is refused with a log line.
    bool CreateGameMap(const MapData& data);
    /// The preview with placeholder tanks.
    bool DrawMap(const MapData& data);
    void ClearMap();
    void AddToSky(const std::vector<int>& sequence);
    void AddToGround(const std::vector<int>& sequence);
    void AddToUnderGround(const std::vector<int>& sequence);
    Element* CreateElement(engine::SceneObject* layer, std::string_view spriteName);

    // Views
    TankView* CreateTank(int tankIndex);
    TankView* AddPlayerTank(int level, GameDefine::Location location);
    TankView* AddHelperTank(int level, GameDefine::Location location);
    TankView* AddEnemyTank(int type, GameDefine::Location location);
    StarBase* AddStarBase(GameDefine::Location location, bool isGameMode);

    /// Position of the centre of cell (0, 0).
    engine::Vector3 offset() const { return _offset; }
    /// Speed factor of a floor code.
    static float FloorSpeed(int floorCode);

    // Lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    bool CheckMap(const MapData& data, const char* purpose) const;
    void CacheLayers();
    TankView* PlaceTank(TankView* tank, std::string name, GameDefine::Location location);

    static inline MapDisplay* _share = nullptr;
    engine::Vector3 _offset;
    std::vector<engine::SceneObject*> tmp;
};

} // namespace game
