/*
 * Turns a stored map into scene objects, either as a battle board or as a still preview. The three
 * layer sequences become elements under the sky, ground and underGround containers, and a star
 * base is added last. Only the battle path gives elementMap and speedMap a size; the preview
 * leaves them empty, which makes the same building methods skip their grid writes. Later queries
 * read those grids, and damage done in between shows through each element's current presence bits.
 * Cell positions rest on _offset, which AdjustBoard sets, and ClearMap empties the containers, the
 * preview tanks and the grids.
 */
#include "game/battlefield/MapDisplay.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/StaticLayer.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/ItemView.h"
#include "game/battlefield/StarBase.h"
#include "game/battlefield/TankView.h"
#include "game/core/MapCore.h"

namespace game {

using GameDefine::Location;

namespace {

constexpr int kCell = MapCore::displayScale;

struct GroundKind {
    int code;
    const char* sprite;
    const char* objectName;
    int life; ///< -1: the template's
};
// Codes here carry no presence bits; AddToGround strips them before the lookup and puts them back
// into Element::data.
constexpr std::array<GroundKind, 8> kGroundKinds{{
    {MapCore::ELEMENT_BRICK_0, "brick0-15", "brick0", -1},
    {MapCore::ELEMENT_BRICK_1, "brick1-15", "brick1", -1},
    {MapCore::ELEMENT_BRICK_2, "brick2-15", "brick2", -1},
    {MapCore::ELEMENT_BRICK_3, "brick3-15", "brick3", -1},
    {MapCore::ELEMENT_ICE, "ice-0", "ice-0", MapCore::ELEMENT_ICE_LIFE},
    {MapCore::ELEMENT_ROCK, "rock-0", "rock-0", MapCore::ELEMENT_ROCK_LIFE},
    {MapCore::ELEMENT_METAL, "metal-0", "metal-0", MapCore::ELEMENT_METAL_LIFE},
    {MapCore::ELEMENT_GOLD, "gold-0", "gold-0", MapCore::ELEMENT_GOLD_LIFE},
}};

struct SkyKind {
    int code;
    const char* sprite;
    float alpha;
};
constexpr std::array<SkyKind, 5> kSkyKinds{{
    {MapCore::ELEMENT_SKY_GRASS_0, "leaf0", 0.65f},
    {MapCore::ELEMENT_SKY_GRASS_1, "leaf1", 0.65f},
    {MapCore::ELEMENT_SKY_GRASS_2, "leaf2", 0.6f},
    {MapCore::ELEMENT_SKY_FOG, "fog", 0.8f},
    {MapCore::ELEMENT_SKY_SMOKE, "smoke", 0.8f},
}};

struct FloorKind {
    int code;
    const char* sprite; ///< null: no picture
    float speed;
};
// Speed counts even where there is no picture: the eagle floor draws nothing yet still gives 0.
constexpr std::array<FloorKind, 8> kFloorKinds{{
    {MapCore::ELEMENT_GROUND_SEA, "sea", 0.0f},
    {MapCore::ELEMENT_GROUND_LAVA, "lava", 0.0f},
    {MapCore::ELEMENT_GROUND_SNOW, "snow", 0.3f},
    {MapCore::ELEMENT_GROUND_SAND_0, "sand0", 1.2f},
    {MapCore::ELEMENT_GROUND_SAND_1, "sand1", 0.8f},
    {MapCore::ELEMENT_GROUND_SAND_2, "sand2", 0.6f},
    {MapCore::ELEMENT_GROUND_ROAD, "road", 2.0f},
    {MapCore::ELEMENT_GROUND_EAGLE, nullptr, 0.0f},
}};

// Linear search; a code the table lacks yields null, which the callers take as nothing to draw or,
// in FloorSpeed, as normal speed.
template <class Kind, std::size_t N>
const Kind* FindKind(const std::array<Kind, N>& kinds, int code)
{
    for (const Kind& kind : kinds) {
        if (kind.code == code) {
            return &kind;
        }
    }
    return nullptr;
}

/// The twelve cells around a 2 x 2 block at (0, 0), in the order the star base keeps them.
constexpr std::array<Location, 12> kRing{{{-1, -1}, {-1, 0}, {-1, 1}, {-1, 2}, {0, -1}, {0, 2},
                                          {1, -1}, {1, 2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}}};

/// Terrain changes only when hit, so each layer is drawn from one cached picture; the cache compares what
/// it holds every frame, so a hit element's new picture shows at once.
void CacheLayer(engine::SceneObject* container, int sortingOrder)
{
    if (!container) {
        return;
    }
    engine::StaticLayer* layer = container->GetComponent<engine::StaticLayer>();
    if (!layer) {
        layer = container->AddComponent<engine::StaticLayer>();
    }
    layer->sortingOrder = sortingOrder;
}

void DestroyChildren(engine::SceneObject* container)
{
    if (!container) {
        return;
    }
    // A copy, so the loop does not walk the container's own list while its children are being
    // destroyed.
    const std::vector<engine::SceneObject*> children = container->children();
    for (engine::SceneObject* child : children) {
        engine::Destroy(child);
    }
}

} // namespace

// Lifecycle -----------------------------------------------------------------------------------------

void MapDisplay::Awake() { _share = this; }

void MapDisplay::OnDestroy()
{
    // Only the current holder clears the shared pointer; a display that has since been replaced by
    // a newer one must leave it alone.
    if (_share == this) {
        _share = nullptr;
    }
}

// Cells and positions -------------------------------------------------------------------------------

engine::Vector3 MapDisplay::GetMapPosition(int x, int y) const
{
    return {_offset.x + static_cast<float>(x * kCell), _offset.y + static_cast<float>(y * kCell), 0};
}

engine::Vector3 MapDisplay::GetItemMapPosition(int x, int y) const
{
    // Half a cell further on each axis than GetMapPosition, which gives the centre of one cell:
    // this is the corner shared by cells (x, y) to (x + 1, y + 1), the centre of the 2 x 2 block
    // the star base covers.
    return {_offset.x + (static_cast<float>(x) + 0.5f) * kCell, _offset.y + (static_cast<float>(y) + 0.5f) * kCell, 0};
}

Location MapDisplay::GetLocation(engine::Vector3 mapPosition) const
{
    // Single precision, ties to even (the default rounding mode of nearbyint).
    const float cell = static_cast<float>(kCell);
    // Undoes GetItemMapPosition: x = 3 was placed at offset + 3.5 cells, so dividing and taking
    // off 0.5 gives 3 again. A position in between goes to the nearest cell, and 2.5 rounds to 2
    // while 3.5 rounds to 4.
    const float x = (mapPosition.x - _offset.x) / cell - 0.5f;
    const float y = (mapPosition.y - _offset.y) / cell - 0.5f;
    return {static_cast<int32_t>(std::nearbyint(x)), static_cast<int32_t>(std::nearbyint(y))};
}

// Grid queries --------------------------------------------------------------------------------------

Element* MapDisplay::GetElement(int x, int y) const { return elementMap.Get(x, y, nullptr); }

int MapDisplay::GetElementType(int x, int y) const
{
    // A destroyed element can stay in the grid with its ground code intact, so the presence bits
    // decide: without them the cell reads as 0, like an empty or off-board one.
    const Element* element = GetElement(x, y);
    return element && element->presenceBits() != 0 ? element->groundCode() : 0;
}

int MapDisplay::GetElementParameter(int x, int y) const
{
    const Element* element = GetElement(x, y);
    return element ? element->presenceBits() : 0;
}

const engine::Sprite* MapDisplay::GetSprite(std::string_view spriteName) const
{
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

float MapDisplay::FloorSpeed(int floorCode)
{
    const FloorKind* kind = FindKind(kFloorKinds, floorCode);
    return kind ? kind->speed : 1.0f;
}

// Building ------------------------------------------------------------------------------------------

void MapDisplay::AdjustBoard(int boardSize)
{
    // Puts the middle of an even board at the origin. With 26 cells and an even kCell this is
    // -12.5 cells, so the centres run from -12.5 to +12.5 cells. Both divisions are on integers.
    const int a = kCell / 2 - (boardSize / 2) * kCell;
    _offset = {static_cast<float>(a), static_cast<float>(a), 0};
    boardHeight = static_cast<float>(kCell * boardSize + kCell / 2);
    if (outline) {
        outline->size = {boardHeight, boardHeight};
    }
}

bool MapDisplay::CheckMap(const MapData& data, const char* purpose) const
{
    // An empty text means the map passed. Both builders ask before changing anything, so a refused
    // map leaves the present board as it was.
    const std::string fault = data.FindFault();
    if (!fault.empty()) {
        engine::Log::Warning(std::string("the battlefield cannot ") + purpose + " this map: " + fault);
        return false;
    }
    return true;
}

bool MapDisplay::CreateGameMap(const MapData& data)
{
    if (!CheckMap(data, "build")) {
        return false;
    }
    // mapData comes first because the AddTo methods take the board size and codes through it, and
    // the grids are sized before they are filled. _offset is used as it stands, so AdjustBoard
    // must already have run for this board size. Elements of an earlier map are not removed here;
    // that is ClearMap's work.
    mapData = data;
    elementMap.Reset(mapData.boardSize, nullptr);
    speedMap.Reset(mapData.boardSize, 0.0f);
    AddToSky(mapData.sky);
    AddToGround(mapData.ground);
    AddToUnderGround(mapData.underGround);
    CacheLayers();
    // Last, because it overwrites floor speeds set by AddToUnderGround and looks up ground
    // elements that AddToGround entered.
    AddStarBase(mapData.others[MapData::kStarBaseSlot], true);
    return true;
}

bool MapDisplay::DrawMap(const MapData& data)
{
    if (!CheckMap(data, "preview")) {
        return false;
    }
    mapData = data;
    // With size 0 every InRange test fails, so AddToGround and AddToUnderGround draw without
    // recording anything.
    elementMap.Clear();
    speedMap.Clear();
    AdjustBoard(mapData.boardSize);
    AddToSky(mapData.sky);
    AddToGround(mapData.ground);
    AddToUnderGround(mapData.underGround);
    CacheLayers();
    const auto& at = mapData.others;
    // The player's and the helper's own level-0 pictures (kinds 21 and 31), as they enter a battle.
    const std::array<TankView*, 5> tanks{PlaceTank(CreateTank(kPreviewPlayerKind), "PlayerTank", at[MapData::kMainTankSlot]),
                                         PlaceTank(CreateTank(kPreviewHelperKind), "HelperTank", at[MapData::kSecondTankSlot]),
                                         AddEnemyTank(4, at[MapData::kFirstEnemySlot]),
                                         AddEnemyTank(4, at[MapData::kFirstEnemySlot + 1]),
                                         AddEnemyTank(4, at[MapData::kFirstEnemySlot + 2])};
    // The index is compared with kFirstEnemySlot, so the array has to stay in slot order with the
    // enemies last.
    for (std::size_t slot = 0; slot < tanks.size(); ++slot) {
        if (!tanks[slot]) {
            continue; // no tank template: CreateTank has said so
        }
        if (slot >= MapData::kFirstEnemySlot) {
            tanks[slot]->transform().SetLocalRotation(180); // enemies face down the board
        }
        // Tanks hang under the display itself, not under a container that ClearMap empties, so
        // they are listed here for it to destroy.
        tmp.push_back(&tanks[slot]->sceneObject());
    }
    AddStarBase(at[MapData::kStarBaseSlot], false);
    return true;
}

void MapDisplay::CacheLayers()
{
    // The floor keeps the element template's order.
    int floorOrder = 0;
    // Read from the first floor element, so this has to run after AddToUnderGround; a floor with
    // no elements gets 0.
    if (underGround && underGround->childCount() > 0) {
        if (auto* image = underGround->GetChild(0)->GetComponent<engine::SpriteRenderer>()) {
            floorOrder = image->sortingOrder;
        }
    }
    CacheLayer(underGround, floorOrder);
    CacheLayer(ground, kGroundOrder);
    CacheLayer(sky, kSkyOrder);
}

void MapDisplay::ClearMap()
{
    for (engine::SceneObject* container : {sky, ground, underGround, items, others}) {
        DestroyChildren(container);
    }
    while (!tmp.empty()) {
        engine::Destroy(tmp.front());
        tmp.erase(tmp.begin());
    }
    // The grids named the elements just destroyed.
    elementMap.Clear();
    speedMap.Clear();
    starBase = nullptr;
}

void MapDisplay::AddToSky(const std::vector<int>& sequence)
{
    for (int y = 0; y < mapData.boardSize; ++y) {
        for (int x = 0; x < mapData.boardSize; ++x) {
            // Sky elements go into no grid, so the element and speed queries never see them.
            const SkyKind* kind = FindKind(kSkyKinds, mapData.CodeAt(sequence, x, y));
            if (!kind) {
                continue;
            }
            if (Element* element = CreateElement(sky, kind->sprite)) {
                element->ConfigAlpha(kind->alpha);
                if (element->image) {
                    element->image->sortingOrder = kSkyOrder;
                }
                element->transform().SetLocalPosition(GetMapPosition(x, y));
            }
        }
    }
}

void MapDisplay::AddToGround(const std::vector<int>& sequence)
{
    for (int y = 0; y < mapData.boardSize; ++y) {
        for (int x = 0; x < mapData.boardSize; ++x) {
            const int stored = mapData.CodeAt(sequence, x, y);
            const GroundKind* kind = FindKind(kGroundKinds, stored & ~MapCore::ELEMENT_PARAMETER);
            if (!kind) {
                continue;
            }
            // A stored brick may keep only some of its quarters (a built map's fine brickwork); no
            // quarter bits, or a hard kind, is a whole element.
            const int quarters = MapCore::IsHardElement(kind->code) ? 0 : stored & MapCore::ELEMENT_PARAMETER;
            // All four bits mean a whole brick just as none does. Quarters 0x300 give picture
            // brick-3 and data 0x300 plus the code; 0 and 0xF00 both give the kind's own picture
            // and data 0xF00 plus the code.
            const bool partial = quarters != 0 && quarters != MapCore::ELEMENT_PARAMETER;
            Element* element = CreateElement(ground, partial ? std::string_view(Element::BrickPictureName(quarters)) : kind->sprite);
            if (!element) {
                continue;
            }
            element->sceneObject().SetName(kind->objectName);
            element->data = (partial ? quarters : MapCore::ELEMENT_PARAMETER) | kind->code;
            if (kind->life >= 0) {
                element->life = kind->life;
            }
            if (element->image) {
                element->image->sortingOrder = kGroundOrder;
            }
            element->transform().SetLocalPosition(GetMapPosition(x, y));
            if (elementMap.InRange(x, y)) {
                elementMap(x, y) = element;
            }
        }
    }
}

void MapDisplay::AddToUnderGround(const std::vector<int>& sequence)
{
    for (int y = 0; y < mapData.boardSize; ++y) {
        for (int x = 0; x < mapData.boardSize; ++x) {
            const int code = mapData.CodeAt(sequence, x, y);
            // Stored before the picture test, since cells with an unknown code or no picture still
            // need their speed.
            if (speedMap.InRange(x, y)) {
                speedMap(x, y) = FloorSpeed(code);
            }
            const FloorKind* kind = FindKind(kFloorKinds, code);
            if (!kind || !kind->sprite) {
                continue;
            }
            if (Element* element = CreateElement(underGround, kind->sprite)) {
                element->transform().SetLocalPosition(GetMapPosition(x, y));
            }
        }
    }
}

Element* MapDisplay::CreateElement(engine::SceneObject* layer, std::string_view spriteName)
{
    engine::SceneObject* object = engine::Instantiate(elementTemplate, layer);
    if (!object) {
        engine::Log::Warning("the battlefield has no element template");
        return nullptr;
    }
    Element* element = object->GetComponent<Element>();
    if (!element) {
        engine::Log::Warning("the element template has no Element");
        engine::Destroy(object);
        return nullptr;
    }
    object->transform().SetLocalScale(engine::Vector3::one());
    object->SetName(std::string(spriteName));
    if (!element->image) {
        element->image = object->GetComponent<engine::SpriteRenderer>();
    }
    // Borrowed, not owned: the element fetches its worn and broken pictures through this pointer
    // later, so the atlas must outlive it.
    element->atlas = atlas.get();
    element->ConfigImage(GetSprite(spriteName));
    return element;
}

// Views ---------------------------------------------------------------------------------------------

TankView* MapDisplay::CreateTank(int tankIndex)
{
    engine::SceneObject* object = engine::Instantiate(tankTemplate, &sceneObject());
    TankView* tank = object ? object->GetComponent<TankView>() : nullptr;
    if (!tank) {
        engine::Log::Warning("the tank template has no tank view");
        if (object) {
            engine::Destroy(object);
        }
        return nullptr;
    }
    object->transform().SetLocalScale(engine::Vector3::one());
    tank->index = tankIndex;
    if (engine::SpriteRenderer* image = tank->image()) {
        image->sortingOrder = kTankOrder;
        // With -1 the template's own picture stays; otherwise the index names the sprite, so 21
        // shows Tank21.
        if (tankIndex != -1) {
            image->SetSprite(GetSprite("Tank" + std::to_string(tankIndex)));
        }
    }
    return tank;
}

TankView* MapDisplay::PlaceTank(TankView* tank, std::string name, Location location)
{
    if (tank) {
        tank->sceneObject().SetName(std::move(name));
        tank->transform().SetLocalPosition(GetItemMapPosition(location));
    }
    return tank;
}

TankView* MapDisplay::AddPlayerTank(int level, Location location)
{
    // Player kinds start at 1 and helper kinds at 11: level 0 gives Tank1 here and Tank11 in
    // AddHelperTank, while enemy types are used unchanged.
    return PlaceTank(CreateTank(level + 1), "PlayerTank", location);
}

TankView* MapDisplay::AddHelperTank(int level, Location location)
{
    return PlaceTank(CreateTank(level + 11), "HelperTank", location);
}

TankView* MapDisplay::AddEnemyTank(int type, Location location)
{
    return PlaceTank(CreateTank(type), "EnemyTank" + std::to_string(type), location);
}

StarBase* MapDisplay::AddStarBase(Location location, bool isGameMode)
{
    engine::SceneObject* object = engine::Instantiate(itemTemplate, others);
    if (!object) {
        engine::Log::Warning("the battlefield has no item template for the star base");
        return nullptr;
    }
    object->transform().SetLocalScale(engine::Vector3::one());
    object->SetName("StarBase");
    starBase = object->AddComponent<StarBase>();
    if (ItemView* item = object->GetComponent<ItemView>()) {
        item->index = MapCore::ITEM_STAR_BASE;
    }
    if (auto* image = object->GetComponent<engine::SpriteRenderer>()) {
        image->SetSprite(GetSprite("star"));
    }
    object->transform().SetLocalPosition(GetItemMapPosition(location));
    // A preview needs only the picture. What follows writes the speed grid and reads the element
    // grid, both empty there.
    if (!isGameMode) {
        return starBase;
    }
    // The base covers its location and the cells one further on each axis: at (12, 0) the speeds
    // of (12, 0), (13, 0), (12, 1) and (13, 1) become 0, whatever floor lies there.
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            if (speedMap.InRange(location.x + dx, location.y + dy)) {
                speedMap(location.x + dx, location.y + dy) = 0.0f;
            }
        }
    }
    starBase->map = this;
    starBase->location = location;
    // The wreck waits beside the base, drawn where the base stood once it falls.
    starBase->wreck = engine::CreateObject("StarBaseWreck", others);
    auto* wreckImage = starBase->wreck->AddComponent<engine::SpriteRenderer>();
    wreckImage->SetSprite(GetSprite("star-broken"));
    wreckImage->sortingOrder = kItemOrder;
    starBase->wreck->SetActive(false);
    starBase->elements.clear();
    starBase->elementData.clear();
    // Each cell is a copy, so adding the location leaves kRing untouched. Cells off the board are
    // not skipped: for a base at (12, 0) the first is (11, -1), where GetElement gives null, and
    // that null is passed on in its turn.
    for (Location cell : kRing) {
        cell.Add(location);
        starBase->ConfigElement(GetElement(cell.x, cell.y));
    }
    return starBase;
}

} // namespace game
