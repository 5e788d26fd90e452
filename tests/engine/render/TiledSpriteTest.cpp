// Tiled sprites on the software renderer: every pixel of the screen against where the tiles should fall,
// directly and inside a static layer, and the cached picture made again only when it has to be.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/TiledPicture.h"
#include "engine/render/RenderFixture.h"

using namespace engine;
using render_test::Rgb;

namespace {

constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};

struct TileCase {
    const char* name;
    Vector2 position;
    Vector2 size;     ///< drawn size, before the scale
    Vector2 scale;
    Vector2 pivot;
    bool flipX;
    bool inLayer;     ///< under a caching static layer
};

class TiledSpriteTest : public render_test::RenderFixture, public ::testing::WithParamInterface<TileCase> {
protected:
    /// A 4 x 4 tile of quarters (red bottom-left, green bottom-right, blue top-left, white top-right)
    /// cut from the left of an 8 x 4 texture whose right half is yellow: a tile read from the whole
    /// texture shows yellow.
    std::shared_ptr<Sprite> Quarters(Vector2 pivot)
    {
        Texture2D picture(8, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Color color = x >= 4  ? Color{1, 1, 0, 1}
                                    : y < 2 ? (x < 2 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1})
                                            : (x < 2 ? Color{0, 0, 1, 1} : Color{1, 1, 1, 1});
                picture.SetPixel(x, y, color);
            }
        }
        picture.Apply();
        auto sprite = Sprite::Create(picture.texture(), pivot);
        sprite->rect = {0, 0, 4, 4};
        return sprite;
    }

    /// What a pixel centre `p` (world) should show for case `c`, worked out from the tile grid alone.
    static Rgb Expected(const TileCase& c, Vector2 p)
    {
        // Mirrored (a flag or a negative scale): the whole area turns over about the pivot.
        if (c.flipX != (c.scale.x < 0)) {
            p.x = 2 * c.position.x - p.x;
        }
        const Vector2 scale{std::fabs(c.scale.x), c.scale.y};
        const Vector2 area{c.size.x * scale.x, c.size.y * scale.y};
        const Vector2 corner{c.position.x - c.pivot.x * area.x, c.position.y - c.pivot.y * area.y};
        const Vector2 local{p.x - corner.x, p.y - corner.y};
        if (local.x < 0 || local.y < 0 || local.x >= area.x || local.y >= area.y) {
            return render_test::kBlack;
        }
        const Vector2 tile{4 * scale.x, 4 * scale.y};
        const bool left = std::fmod(local.x, tile.x) < tile.x / 2;
        const bool bottom = std::fmod(local.y, tile.y) < tile.y / 2;
        return bottom ? (left ? render_test::kRed : render_test::kGreen) : (left ? render_test::kBlue : kWhite);
    }

    /// Pixels of the screen (64 x 64, world origin at pixel (32, 32)) that differ from Expected.
    std::string Mismatches(const TileCase& c)
    {
        Texture2D screen(64, 64);
        EXPECT_TRUE(screen.ReadPixels({0, 0, 64, 64}, 0, 0));
        std::string found;
        int count = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const Color got = screen.GetPixel(x, y);
                const Rgb drawn{static_cast<int>(std::lround(got.r * 255)), static_cast<int>(std::lround(got.g * 255)),
                                static_cast<int>(std::lround(got.b * 255))};
                const Rgb want = Expected(c, {x - 32 + 0.5f, y - 32 + 0.5f});
                if (!render_test::Near(drawn, want) && ++count <= 5) {
                    found += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
                }
            }
        }
        return count == 0 ? "" : std::to_string(count) + " pixels differ, first at" + found;
    }

    SpriteRenderer* PlaceTiled(const TileCase& c, SceneObject* parent = nullptr)
    {
        SpriteRenderer* renderer = Place(Quarters(c.pivot), c.position, parent);
        renderer->drawMode = SpriteDrawMode::Tiled;
        renderer->size = c.size;
        renderer->flipX = c.flipX;
        renderer->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        return renderer;
    }
};

} // namespace

TEST_P(TiledSpriteTest, TilesFillTheDrawnSizeFromItsCornerWithTheLastRowAndColumnCut)
{
    const TileCase& c = GetParam();
    SceneObject* parent = nullptr;
    if (c.inLayer) {
        parent = CreateObject("Layer");
        parent->AddComponent<StaticLayer>();
    }
    PlaceTiled(c, parent);
    Frame();
    EXPECT_EQ(Mismatches(c), "");
    // Nothing may be left of the cached picture's first use: the next frame is the same.
    Frame();
    EXPECT_EQ(Mismatches(c), "");
}

INSTANTIATE_TEST_SUITE_P(
    Areas, TiledSpriteTest,
    ::testing::Values(
        // 10 x 6 about the centre: two whole tiles and half of one across, one and a half up.
        TileCase{"centred", {0, 0}, {10, 6}, {1, 1}, {0.5f, 0.5f}, false, false},
        // Scaled 2: tiles of 8 pixels over 20 x 14.
        TileCase{"scaled", {2, -4}, {10, 7}, {2, 2}, {0.5f, 0.5f}, false, false},
        // The pivot at the bottom-left corner; an area of one tile and less than one.
        TileCase{"cornerPivot", {-20, -20}, {3, 9}, {1, 1}, {0, 0}, false, false},
        TileCase{"topRightPivot", {20, 10}, {13, 5}, {1, 1}, {1, 1}, false, false},
        // Mirrored left-right about the pivot, as a simple sprite of that size would be.
        TileCase{"mirrored", {1, 0}, {10, 6}, {1, 1}, {0.3f, 0.5f}, true, false},
        TileCase{"negativeScale", {1, 0}, {5, 3}, {-2, 2}, {0.3f, 0.5f}, false, false},
        // Inside a static layer (drawn tile by tile into the layer's own picture).
        TileCase{"inLayer", {0, 0}, {10, 6}, {1, 1}, {0.5f, 0.5f}, false, true},
        TileCase{"scaledInLayer", {-3, 5}, {11, 5}, {2, 2}, {0.5f, 0.5f}, false, true},
        // Larger than the screen: only what shows is checked, all of it tiles.
        TileCase{"overTheScreen", {0, 0}, {90, 70}, {1, 1}, {0.5f, 0.5f}, false, false}),
    [](const ::testing::TestParamInfo<TileCase>& info) { return std::string(info.param.name); });

TEST_F(TiledSpriteTest, ThePictureIsMadeAgainOnlyWhenSizeSpriteOrZoomChange)
{
    TileCase c{"cache", {0, 0}, {10, 6}, {1, 1}, {0.5f, 0.5f}, false, false};
    SpriteRenderer* renderer = PlaceTiled(c);
    const TiledPicture& picture = renderer->tiledPicture();
    Frame();
    EXPECT_EQ(picture.redrawCount(), 1);

    // Moving, tinting and more frames copy the same picture.
    renderer->transform().SetPosition({3, 2});
    renderer->color = {1, 1, 1, 0.5f};
    Frame();
    Frame();
    EXPECT_EQ(picture.redrawCount(), 1);
    EXPECT_TRUE(render_test::Near(Screen(32 + 3 - 5, 32 + 2 - 3), {128, 0, 0})) << Screen(30, 31); // red at half
    renderer->color = Color::white();

    renderer->size = {14, 6};
    Frame();
    EXPECT_EQ(picture.redrawCount(), 2);
    c.position = {3, 2};
    c.size = {14, 6};
    EXPECT_EQ(Mismatches(c), "");

    // Another sprite of the same size: a new picture, and its own colours.
    renderer->SetSprite(std::shared_ptr<const Sprite>(Solid({1, 1, 0, 1}, 4, 4)));
    Frame();
    EXPECT_EQ(picture.redrawCount(), 3);
    EXPECT_TRUE(render_test::Near(Screen(32 + 3 - 7, 32 + 2 - 3), kYellow));

    camera->orthographicSize = 16; // two pixels a unit
    Frame();
    EXPECT_EQ(picture.redrawCount(), 4);
}

TEST_F(TiledSpriteTest, TinyTilesFallBackToAStretchedSpriteWithALogLine)
{
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    SpriteRenderer* renderer = Place(Solid({0, 1, 0, 1}, 4, 4), {0, 0});
    renderer->drawMode = SpriteDrawMode::Tiled;
    renderer->size = {40000, 40000};
    renderer->transform().SetLocalScale({0.001f, 0.001f, 1}); // tiles of 0.004 pixels over 40 x 40
    Frame();
    Frame();
    Log::SetSink({});
    EXPECT_TRUE(render_test::Near(Screen(12, 12), render_test::kGreen));
    EXPECT_TRUE(render_test::Near(Screen(51, 51), render_test::kGreen));
    EXPECT_TRUE(render_test::Near(Screen(11, 11), render_test::kBlack));
    // Said once, not every frame.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("tiles") != std::string::npos; }),
              1);
}

TEST_F(TiledSpriteTest, TranslucentTilesBlendAsASimpleSpriteWould)
{
    // Half-transparent red over blue: the cached picture must keep the tiles' own alpha, not darken them.
    Place(Solid({0, 0, 1, 1}, 64, 64), {0, 0});
    Place(Solid({1, 0, 0, 0.5f}, 4, 4), {-10, 0}, nullptr, 1); // the same drawn simply
    SpriteRenderer* tiled = Place(Solid({1, 0, 0, 0.5f}, 4, 4), {10, 0}, nullptr, 1);
    tiled->drawMode = SpriteDrawMode::Tiled;
    tiled->size = {10, 6};
    Frame();
    const Rgb expected = At({-10, 0});
    EXPECT_TRUE(render_test::Near(expected, {128, 0, 127})) << expected;
    for (const Vector2 at : {Vector2{6, -2}, Vector2{10, 0}, Vector2{14, 2}}) {
        EXPECT_TRUE(render_test::Near(At(at), expected)) << At(at);
    }
}

TEST_F(TiledSpriteTest, AnOpaqueTileWhoseLastCutIsThinnerThanAPixelLeavesThatStripSeeThrough)
{
    // Tiles 16 units wide of a 4-pixel sprite over 33 units: the last column would show a quarter of a
    // pixel of it, so it is left out, and the blue behind shows there as it does with any sprite drawn so.
    Place(Solid({0, 0, 1, 1}, 64, 64), {0, 0});
    std::shared_ptr<Sprite> red = Solid({1, 0, 0, 1}, 4, 4);
    red->pixelsPerUnit = 0.25f;
    SpriteRenderer* tiled = Place(red, {0, 0}, nullptr, 1);
    tiled->drawMode = SpriteDrawMode::Tiled;
    tiled->size = {33, 16};
    Frame();
    EXPECT_TRUE(render_test::Near(At({0, 0}), {255, 0, 0})) << At({0, 0});
    EXPECT_TRUE(render_test::Near(At({16, 0}), {0, 0, 255})) << At({16, 0});
}
