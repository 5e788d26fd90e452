// The battlefield grid: board placement, cell and block positions, the layers, grids and views it builds.
#include <tuple>

#include "tests/game/battlefield/BattlefieldFixture.h"

#include "game/core/MapCore.h"

using battlefield_test::Battlefield;
using game::Element;
using game::MapCore;
using game::MapData;
using game::MapDisplay;
using game::GameDefine::Location;

namespace {

/// 6 x 6: a brick ring around the base at (2, 2) with one rock, one metal and one empty ring cell.
MapData RingMap()
{
    // A layer is one list stored row by row, so cell (x, y) of this board is at y * 6 + x: the
    // metal at (4, 4) is entry 28. Later calls overwrite earlier ones, which is how the solid
    // block of brick is turned into a ring.
    MapData map(6);
    auto set = [&map](std::vector<int>& layer, int x, int y, int code) { layer[static_cast<std::size_t>(y * 6 + x)] = code; };
    for (int y = 1; y <= 4; ++y) {
        for (int x = 1; x <= 4; ++x) {
            set(map.ground, x, y, MapCore::ELEMENT_BRICK_2);
        }
    }
    set(map.ground, 1, 1, MapCore::ELEMENT_ROCK);
    set(map.ground, 4, 4, MapCore::ELEMENT_METAL);
    set(map.ground, 2, 1, 0);  // an empty ring cell
    set(map.ground, 2, 2, 0);  // the base block itself
    set(map.ground, 3, 2, 0);
    set(map.ground, 2, 3, 0);
    set(map.ground, 3, 3, 0);
    set(map.ground, 0, 5, MapCore::ELEMENT_GOLD);
    set(map.ground, 5, 5, 99); // unknown: no element
    set(map.underGround, 0, 0, MapCore::ELEMENT_GROUND_SEA);
    set(map.underGround, 1, 0, MapCore::ELEMENT_GROUND_ROAD);
    set(map.underGround, 2, 0, 9); // unknown: plain floor
    set(map.underGround, 3, 0, MapCore::ELEMENT_GROUND_SNOW);
    set(map.sky, 5, 0, MapCore::ELEMENT_SKY_GRASS_2);
    set(map.sky, 5, 1, MapCore::ELEMENT_SKY_FOG);
    set(map.sky, 5, 2, 17);
    // The order carries the meaning: five tank places come first and the base is last, at index 5.
    // The base covers the four cells from (2, 2) to (3, 3).
    map.others = {{0, 0}, {4, 0}, {0, 4}, {2, 4}, {4, 4}, {2, 2}};
    return map;
}

} // namespace

TEST(MapDisplayGeometry, AdjustBoardCentresEvenBoards)
{
    struct Case { int size; float offset; float boardHeight; };
    // Cells are 12 units wide. For 26 cells the first centre is at -(26 - 1) * 6 = -150, and the
    // height is 26 * 12 + 6 = 318. An odd board takes the offset of the even size below it, so 27
    // also starts at -150, while its height still grows to 330.
    const Case cases[] = {{26, -150, 318}, {27, -150, 330}, {32, -186, 390}, {4, -18, 54}};
    for (const Case& c : cases) {
        MapDisplay display;
        display.AdjustBoard(c.size);
        EXPECT_EQ(display.offset(), (engine::Vector3{c.offset, c.offset, 0})) << c.size;
        EXPECT_EQ(display.boardHeight, c.boardHeight) << c.size;
    }
    MapDisplay display;
    display.AdjustBoard(26);
    EXPECT_EQ(display.GetMapPosition(0, 0), (engine::Vector3{-150, -150, 0}));
    // Cell 25 is 25 * 12 = 300 units from the first, so the board runs from -150 to 150, evenly
    // around the origin.
    EXPECT_EQ(display.GetMapPosition(Location(25, 25)), (engine::Vector3{150, 150, 0}));
    // An item covers two by two cells, so its centre lies half a cell, 6 units, further along both
    // axes than the centre of its first cell.
    EXPECT_EQ(display.GetItemMapPosition(0, 0), (engine::Vector3{-144, -144, 0}));
}

TEST(MapDisplayGeometry, GetLocationRoundsHalfwayToTheEvenBlock)
{
    MapDisplay display;
    display.AdjustBoard(26);
    // Gives the point exactly between two neighbouring blocks in row 3, where the rounding rule
    // decides alone.
    const auto halfway = [&display](int a, int b) {
        const engine::Vector3 p = display.GetItemMapPosition(a, 3);
        const engine::Vector3 q = display.GetItemMapPosition(b, 3);
        return engine::Vector3{(p.x + q.x) / 2, (p.y + q.y) / 2, 0};
    };
    struct Case { engine::Vector3 position; Location block; };
    // Halves go to the even neighbour: 7.5 becomes 8, 8.5 also becomes 8, and -0.5 becomes 0. Off
    // the halves the nearest block wins: 5.9 units is under half a cell and stays, while 6.1 units
    // is over it and moves from 3 to 4.
    const Case cases[] = {
        {display.GetItemMapPosition(7, 3), {7, 3}},
        {halfway(7, 8), {8, 3}},
        {halfway(8, 9), {8, 3}},
        {halfway(-1, 0), {0, 3}},
        {display.GetItemMapPosition(24, 24) + engine::Vector3{5.9f, -5.9f, 0}, {24, 24}},
        {display.GetItemMapPosition(3, 3) + engine::Vector3{6.1f, 0, 0}, {4, 3}},
        {display.GetMapPosition(0, 0), {0, 0}}, // -0.5 goes to 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(display.GetLocation(c.position), c.block) << c.position.x << "," << c.position.y;
    }
}

TEST_F(Battlefield, GameMapBuildsLayersGridsAndDrawingOrders)
{
    // The board is adjusted before the map is built, because the positions given to the elements
    // depend on its offset.
    display->AdjustBoard(6);
    ASSERT_TRUE(display->CreateGameMap(RingMap()));

    // Ground: named, coded and pictured by kind; the grid holds them; unknown codes make nothing.
    const Element* brick = display->GetElement(1, 2);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(NameOf(brick), "brick2");
    // The low byte is the kind and the digit above it the mask of standing quarters: 0xF03 is kind
    // 3 with all four. The same mask, 15, ends the picture's name.
    EXPECT_EQ(brick->data, 0xF03);
    EXPECT_EQ(brick->life, 1); // the template's
    EXPECT_EQ(brick->image->sprite(), Sprite("brick2-15"));
    EXPECT_EQ(brick->image->sortingOrder, MapDisplay::kGroundOrder);
    EXPECT_EQ(brick->transform().localPosition(), display->GetMapPosition(1, 2));
    const Element* gold = display->GetElement(0, 5);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(NameOf(gold), "gold-0");
    EXPECT_EQ(gold->data, 0xF0E);
    // Gold and rock bring their own life, which replaces the 1 that the template sets.
    EXPECT_EQ(gold->life, 120);
    EXPECT_EQ(display->GetElement(1, 1)->life, 20);
    EXPECT_EQ(display->GetElement(5, 5), nullptr);
    EXPECT_EQ(display->GetElementType(4, 4), MapCore::ELEMENT_METAL);
    // The parameter is the data without its kind: metal stored as 0xF0D reads as 0xF00.
    EXPECT_EQ(display->GetElementParameter(4, 4), 0xF00);
    // Off the board every query reads empty.
    EXPECT_EQ(display->GetElement(6, 0), nullptr);
    EXPECT_EQ(display->GetElementType(-1, 2), 0);

    // Floor speeds, also for cells without a picture; the base cells are closed.
    struct Speed { int x, y; float factor; };
    // Sea stops a tank, road doubles its speed and snow cuts it to 0.3. The unknown floor code at
    // (2, 0) counts as plain floor with factor 1, and (2, 2) and (3, 3) are opposite corners of
    // the base.
    for (const Speed& s : {Speed{0, 0, 0.0f}, Speed{1, 0, 2.0f}, Speed{2, 0, 1.0f}, Speed{3, 0, 0.3f},
                           Speed{5, 5, 1.0f}, Speed{2, 2, 0.0f}, Speed{3, 3, 0.0f}}) {
        EXPECT_EQ(display->speedMap(s.x, s.y), s.factor) << s.x << "," << s.y;
    }
    // Four floor codes were set but one is unknown: it gets a speed and no picture, hence three
    // objects.
    EXPECT_EQ(display->underGround->childCount(), 3); // sea, road, snow

    // Sky: pictures with their opacity, drawn above the tanks.
    ASSERT_EQ(display->sky->childCount(), 2);
    const auto* leaf = display->sky->GetChild(0)->GetComponent<Element>();
    EXPECT_EQ(NameOf(leaf), "leaf2");
    EXPECT_EQ(leaf->image->color, (engine::Color{1, 1, 1, 0.6f}));
    EXPECT_EQ(leaf->image->sortingOrder, MapDisplay::kSkyOrder);
    EXPECT_EQ(display->sky->GetChild(1)->GetComponent<Element>()->image->color, (engine::Color{1, 1, 1, 0.8f}));
}

TEST_F(Battlefield, AStoredBrickKeepsOnlyTheQuartersItNames)
{
    MapData map = RingMap();
    // 0x5 is binary 0101, so two of the four quarters are set.
    map.ground[static_cast<std::size_t>(0 * 6 + 4)] = 0x500 | MapCore::ELEMENT_BRICK_1; // the left half
    map.ground[static_cast<std::size_t>(5 * 6 + 1)] = 0xF00 | MapCore::ELEMENT_BRICK_0; // all four: whole
    map.ground[static_cast<std::size_t>(5 * 6 + 2)] = 0x300 | MapCore::ELEMENT_METAL;   // hard kinds are whole
    display->AdjustBoard(6);
    ASSERT_TRUE(display->CreateGameMap(map));
    const Element* half = display->GetElement(4, 0);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->data, 0x502);
    EXPECT_EQ(NameOf(half), "brick1");
    // A partly broken brick uses the pictures shared by the brick kinds, here "brick-5", while a
    // whole one has a picture of its own kind, such as "brick0-15" below.
    EXPECT_EQ(half->image->sprite(), Sprite("brick-5"));
    EXPECT_EQ(display->GetElementParameter(4, 0), 0x500);
    EXPECT_EQ(display->GetElement(1, 5)->data, 0xF01);
    EXPECT_EQ(display->GetElement(1, 5)->image->sprite(), Sprite("brick0-15"));
    // The stored 0x300 is not kept: metal gets the full mask, so its data is 0xF0D like that of
    // any whole block.
    EXPECT_EQ(display->GetElement(2, 5)->data, 0xF0D);
    EXPECT_EQ(display->GetElement(2, 5)->life, MapCore::ELEMENT_METAL_LIFE);
}

TEST_F(Battlefield, DestroyedBrickStaysInTheGridButReadsEmpty)
{
    display->AdjustBoard(6);
    ASSERT_TRUE(display->CreateGameMap(RingMap()));
    Element* brick = display->GetElement(1, 2);
    // The template's life of 1 is used up by this one hit.
    brick->OnBulletHit(game::GameDefine::Direction::UP, 16);
    // A non-null element therefore does not mean that something still stands there. Code that asks
    // whether a cell is blocked has to use HasElement or the type.
    EXPECT_EQ(display->GetElement(1, 2), brick);
    EXPECT_EQ(display->GetElementType(1, 2), 0);
    EXPECT_EQ(display->GetElementParameter(1, 2), 0);
    EXPECT_FALSE(display->HasElement(1, 2));
}

TEST_F(Battlefield, StarBaseTakesItsRingInOrder)
{
    display->AdjustBoard(6);
    ASSERT_TRUE(display->CreateGameMap(RingMap()));
    game::StarBase* base = display->starBase;
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(NameOf(base), "StarBase");
    EXPECT_EQ(base->sceneObject().parent(), display->others);
    // The base is an item view and a StarBase on the same object, so it shares the item template
    // and its placement.
    EXPECT_EQ(base->GetComponent<game::ItemView>()->index, MapCore::ITEM_STAR_BASE);
    EXPECT_EQ(base->GetComponent<engine::SpriteRenderer>()->sprite(), Sprite("star"));
    EXPECT_EQ(base->transform().localPosition(), display->GetItemMapPosition(2, 2));
    EXPECT_EQ(base->location, Location(2, 2));

    // The ring order, with the empty cell (2, 1) skipped.
    const Location ring[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 1}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    // The ring goes column by column, and upwards in y within a column. A four by four square
    // without the base's four cells has twelve, and the empty one leaves eleven.
    ASSERT_EQ(base->elements.size(), std::size(ring));
    ASSERT_EQ(base->elementData.size(), std::size(ring));
    for (std::size_t i = 0; i < std::size(ring); ++i) {
        EXPECT_EQ(base->elements[i], display->GetElement(ring[i].x, ring[i].y)) << i;
        // The two lists run in step: entry i of the data belongs to entry i of the elements, so an
        // empty cell has to be missing from both.
        EXPECT_EQ(base->elementData[i], base->elements[i]->data) << i;
    }
    // The ends of the list are the rock at (1, 1) and the metal at (4, 4), which shows that hard
    // blocks are recorded along with the bricks.
    EXPECT_EQ(base->elementData.front(), 0xF0C);
    EXPECT_EQ(base->elementData.back(), 0xF0D);
}

TEST_F(Battlefield, TankViewsTakeKindPictureNameAndPlace)
{
    // Placing tanks needs the board's offset but no map, so none is built here.
    display->AdjustBoard(26);
    struct Case { game::TankView* tank; int index; const char* name; const engine::Sprite* picture; };
    // The number passed in is shifted to get the index: a player's 0 becomes 1 and a helper's 0
    // becomes 11, while an enemy's is used as it is. A player's -1 therefore becomes 0, but an
    // enemy's stays -1.
    const Case cases[] = {
        {display->AddPlayerTank(0, {3, 4}), 1, "PlayerTank", Sprite("Tank1")},
        {display->AddHelperTank(0, {3, 4}), 11, "HelperTank", Sprite("Tank11")},
        {display->AddEnemyTank(4, {3, 4}), 4, "EnemyTank4", Sprite("Tank4")},
        {display->AddPlayerTank(-1, {3, 4}), 0, "PlayerTank", nullptr},   // "Tank0" is not in the atlas
        {display->AddEnemyTank(-1, {3, 4}), -1, "EnemyTank-1", nullptr},  // kind -1 takes no picture
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.tank, nullptr);
        EXPECT_EQ(c.tank->index, c.index);
        EXPECT_EQ(NameOf(c.tank), c.name);
        EXPECT_EQ(c.tank->image()->sprite(), c.picture) << c.name;
        EXPECT_EQ(c.tank->image()->sortingOrder, MapDisplay::kTankOrder);
        // Tanks hang directly under the battlefield root rather than in one of the layers, so
        // clearing has to reach them separately.
        EXPECT_EQ(c.tank->sceneObject().parent(), root);
        EXPECT_EQ(c.tank->transform().localPosition(), display->GetItemMapPosition(3, 4));
    }
}

TEST_F(Battlefield, PreviewHasPlaceholderTanksAndNoGridsUntilCleared)
{
    ASSERT_TRUE(display->DrawMap(RingMap()));
    // DrawMap fits the board by itself, with no AdjustBoard before it: 6 * 12 + 6 = 78.
    EXPECT_EQ(display->boardHeight, 78);
    // A preview draws its cells without recording them, so lookups find nothing even where a brick
    // is visible, and the base gets neither a ring nor a map.
    EXPECT_TRUE(display->elementMap.empty());
    EXPECT_EQ(display->GetElement(1, 2), nullptr);
    EXPECT_EQ(display->starBase->elements.size(), 0u);
    EXPECT_EQ(display->starBase->map, nullptr);

    const auto enemy = root->Find("EnemyTank4");
    ASSERT_NE(enemy, nullptr);
    // Enemies in a preview are turned half a circle.
    EXPECT_EQ(enemy->transform().localRotation(), 180);
    // The player and the helper show their own level-0 pictures, not an enemy's and nothing.
    for (const auto& [name, kind, picture] : {std::tuple{"PlayerTank", 21, "Tank21"}, std::tuple{"HelperTank", 31, "Tank31"}}) {
        const auto tank = root->Find(name);
        ASSERT_NE(tank, nullptr) << name;
        EXPECT_EQ(tank->GetComponent<game::TankView>()->index, kind) << name;
        EXPECT_EQ(tank->GetComponent<game::TankView>()->image()->sprite(), Sprite(picture)) << name;
    }

    display->ClearMap();
    // The counts are taken after a frame has run, so objects whose removal waits for the end of
    // the frame are gone as well.
    runner->Run(1);
    EXPECT_EQ(display->ground->childCount(), 0);
    EXPECT_EQ(display->others->childCount(), 0);
    EXPECT_EQ(root->Find("PlayerTank"), nullptr);
    EXPECT_EQ(root->Find("EnemyTank4"), nullptr);
}

TEST_F(Battlefield, PreviewWithoutATankTemplateStillDrawsTheMap)
{
    // An empty template makes an object without a TankView, which is the case the drawing has to
    // survive.
    display->tankTemplate = {};
    ASSERT_TRUE(display->DrawMap(RingMap()));
    EXPECT_GT(display->ground->childCount(), 0);
    EXPECT_NE(display->starBase, nullptr);
    // One message for each of the five tank places in `others`; the sixth entry is the base, which
    // uses the item template.
    EXPECT_EQ(LoggedCount("the tank template has no tank view"), 5);
    // Clearing has to work as well when the preview produced no tank views.
    display->ClearMap();
    runner->Run(1);
    EXPECT_EQ(display->ground->childCount(), 0);
}

TEST_F(Battlefield, MapsThatCannotBePlayedAreNotBuilt)
{
    MapData shortLayer = RingMap();
    // Ten entries cannot cover the 36 cells of a board whose size still says 6.
    shortLayer.ground.resize(10);
    MapData baseAtEdge = RingMap();
    // A base at x 0 has no column to its left, so its ring would need cells at x -1.
    baseAtEdge.others[5] = {0, 2};
    for (const MapData& bad : {shortLayer, baseAtEdge}) {
        // Emptied for each bad map, so the expected count of 2 is one message from CreateGameMap
        // and one from DrawMap.
        lines.clear();
        EXPECT_FALSE(display->CreateGameMap(bad));
        EXPECT_FALSE(display->DrawMap(bad));
        EXPECT_EQ(LoggedCount("the battlefield cannot"), 2);
    }
    // A refused map leaves no partly built ground behind.
    EXPECT_EQ(display->ground->childCount(), 0);
}
