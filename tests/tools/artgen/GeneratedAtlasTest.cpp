// Checks the atlases the art generator wrote into the build's assets: the names the game looks up, a
// sound packing, and pictures that really are there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Compares two views of the same art: the text index, which gives each sprite's rectangle, pivot
// and scale, and the PNG sheet, unpacked to raw RGBA bytes. Load reads both, Get keeps the result
// for the whole test process, and the tests only read that shared copy. One parameterized suite
// runs the same checks on the Battle, Land and UI atlases. Two further tests go through the brick
// quarters and the land regions pixel by pixel, since there the shape itself carries meaning.
struct Entry {
    int x = 0, y = 0, width = 0, height = 0;
    float pivotX = 0, pivotY = 0, pixelsPerUnit = 0;
};

// One atlas in memory. Pixel rows lie top first without padding, so a pixel's bytes start at (y *
// width + x) * 4.
struct LoadedAtlas {
    std::map<std::string, Entry> entries;
    std::vector<std::string> order;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width × height × 4

    // The index is not checked, so x and y must lie inside the sheet. Alpha is the fourth byte
    // because Load converts to RGBA32, which SDL defines by byte order on every machine.
    uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// Falls back to an "assets" folder under the working directory when the variable is unset. The
// result ends in a slash, so callers append a bare file name.
std::string ArtDir()
{
    const char* assets = std::getenv("TANKBATTLE_ASSETS");
    return std::string(assets ? assets : "assets") + "/Art/";
}

// Reads "<name>.atlas" and "<name>.png"; failures are reported through gtest and leave the atlas empty.
LoadedAtlas Load(const std::string& name)
{
    LoadedAtlas atlas;
    std::ifstream index(ArtDir() + name + ".atlas");
    // EXPECT rather than ASSERT throughout this function: gtest's fatal checks return without a
    // value, which a function returning an atlas cannot do.
    EXPECT_TRUE(index) << "missing index " << ArtDir() << name << ".atlas";
    std::string line;
    while (std::getline(index, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        std::string sprite;
        Entry e;
        in >> sprite >> e.x >> e.y >> e.width >> e.height >> e.pivotX >> e.pivotY >> e.pixelsPerUnit;
        EXPECT_FALSE(in.fail()) << "bad line in " << name << ": " << line;
        // A repeated name is reported here, then the later line's rectangle replaces the earlier
        // one.
        EXPECT_EQ(atlas.entries.count(sprite), 0u) << "duplicate sprite " << sprite;
        atlas.entries[sprite] = e;
        atlas.order.push_back(sprite);
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load((ArtDir() + name + ".png").c_str()),
                                                                     SDL_FreeSurface);
    EXPECT_TRUE(loaded) << "cannot read " << name << ".png";
    // The entries read so far stay; only the size and pixels remain empty. Tests that read pixels
    // therefore first assert that rgba is not empty.
    if (!loaded)
        return atlas;
    // A PNG may load with a palette or without alpha; converting gives all the pixel checks a
    // single four-byte layout.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    EXPECT_TRUE(rgba);
    if (!rgba)
        return atlas;
    atlas.width = rgba->w;
    atlas.height = rgba->h;
    atlas.rgba.resize(static_cast<size_t>(atlas.width) * atlas.height * 4);
    // Copied row by row because SDL's pitch, the bytes from one row to the next, may be larger
    // than width * 4.
    for (int y = 0; y < atlas.height; ++y)
        std::memcpy(atlas.rgba.data() + static_cast<size_t>(y) * atlas.width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(atlas.width) * 4);
    return atlas;
}

// Loads an atlas on its first request. A failed load is kept as well, so its errors show up only
// in the test that asked first. References handed out stay valid when other atlases are added, as
// std::map does not move its elements.
const LoadedAtlas& Get(const std::string& name)
{
    static std::map<std::string, LoadedAtlas> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, Load(name)).first;
    return it->second;
}

// Both ends are included: Range("brick", 0, 3, "-15") gives "brick0-15" to "brick3-15". It is
// empty when `to` is below `from`.
std::vector<std::string> Range(const std::string& prefix, int from, int to, const std::string& suffix = {})
{
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i)
        names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

// A lower bound, not the full contents: a missing name fails the test, an extra sprite in the
// atlas does not.
std::vector<std::string> BattleNames()
{
    std::vector<std::string> names;
    for (auto group : {Range("Tank", 1, 6), Range("Tank", 15, 17), Range("Tank", 21, 24), Range("Tank", 31, 33),
                       Range("bullet", 1, 10), Range("brick", 0, 3, "-15"), Range("brick-", 1, 15),
                       Range("leaf", 0, 2), Range("sand", 0, 2)})
        names.insert(names.end(), group.begin(), group.end());
    for (const char* n : {"Tank11", "ice-0", "ice-1", "rock-0", "rock-1", "rock", "metal-0", "metal-1", "gold-0",
                          "gold-1", "fog", "smoke", "sea", "lava", "snow", "road", "star", "coin", "levelup-item",
                          "shield-item", "repair-item", "radiation-item", "1up-item", "help-item", "timeStop-item",
                          "explosion-particle", "smoke-puff", "shield-ring", "levelup-sparkle",
                          "leveldown-sparkle", "board-frame"})
        names.push_back(n);
    return names;
}

// LandRegions looks up the same twenty "land-" names, so the two must change together.
std::vector<std::string> LandNames()
{
    std::vector<std::string> names = Range("land-", 0, 19);
    names.push_back("city");
    return names;
}

std::vector<std::string> UiNames()
{
    // The pictures the menus and battle controls are built from (the catalogue lists them all).
    return {"panel", "button", "button-pressed", "btn-pause", "btn-back", "btn-close", "btn-arrow-left",
            "btn-arrow-right", "btn-capture", "btn-share", "btn-sound-on", "btn-sound-off", "hud-levelup",
            "hud-shield", "hud-repair", "hud-radiation", "hud-timestop", "hud-helper", "hud-helper-on",
            "hud-helper-off", "hud-esc", "hud-capture", "pad-up", "pad-up-pressed", "pad-down", "pad-left",
            "pad-right", "pad-fire", "pad-fire-pressed", "joystick-base", "joystick-knob", "star-filled",
            "star-empty", "lock", "coin-icon", "stage-open", "stage-star1", "stage-star2", "stage-star3",
            "stage-locked", "board-frame", "bg-main", "bg-battle", "title", "lang-en", "lang-zht", "lang-zhs"};
}

// `name` is at once the file stem, the key of the cache and the suffix of the test's name.
// `required` is a function, so the list is built only when the test runs.
struct AtlasCase {
    const char* name;
    float pixelsPerUnit;
    std::vector<std::string> (*required)();
};

const AtlasCase atlasCases[] = {{"Battle", 2, BattleNames}, {"Land", 2, LandNames}, {"UI", 1, UiNames}};

class GeneratedAtlasTest : public testing::TestWithParam<AtlasCase> {};

TEST_P(GeneratedAtlasTest, HasEveryNameTheGameLooksUp)
{
    const LoadedAtlas& atlas = Get(GetParam().name);
    for (const std::string& name : GetParam().required())
        EXPECT_EQ(atlas.entries.count(name), 1u) << GetParam().name << " lacks " << name;
    // The scale is checked on every sprite in the index, including those the required list does
    // not name.
    for (const auto& [name, e] : atlas.entries)
        EXPECT_FLOAT_EQ(e.pixelsPerUnit, GetParam().pixelsPerUnit) << name;
}

TEST_P(GeneratedAtlasTest, SpritesLieInsideTheSheetApartFromEachOther)
{
    const LoadedAtlas& atlas = Get(GetParam().name);
    ASSERT_GT(atlas.width, 0);
    EXPECT_LE(atlas.width, 4096);
    EXPECT_LE(atlas.height, 4096);
    std::vector<const Entry*> all;
    for (const auto& [name, e] : atlas.entries) {
        EXPECT_GT(e.width, 0) << name;
        EXPECT_GT(e.height, 0) << name;
        // A sprite starts at 1 or later and ends a pixel before the far edge, which leaves room
        // for the repeated border that PastItsBorderEachSpriteRepeatsItsEdge reads. On a sheet 64
        // wide, a sprite at x 1 can be at most 62 wide.
        EXPECT_GE(e.x, 1) << name;
        EXPECT_GE(e.y, 1) << name;
        EXPECT_LE(e.x + e.width, atlas.width - 1) << name;
        EXPECT_LE(e.y + e.height, atlas.height - 1) << name;
        all.push_back(&e);
    }
    // With at least a pixel of clear space between any two, so filtering never bleeds a neighbour in.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Entry& a = *all[i];
            const Entry& b = *all[j];
            // Strict comparisons demand a free column or row. A sprite at x 1 and 10 wide fills
            // columns 1 to 10; a neighbour at 11 touches it, one at 12 leaves column 11 free.
            // Being apart along one axis is enough.
            bool apart = a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y;
            // The numbers are positions in the map's alphabetical order of names, not lines of the
            // index.
            EXPECT_TRUE(apart) << "sprites " << i << " and " << j << " of " << GetParam().name << " touch";
        }
}

// Smooth filtering of a scaled sprite reads half a pixel past its border: there it finds its own edge
// again, so tiles drawn side by side (a screen's backdrop) show no see-through line where they meet.
TEST_P(GeneratedAtlasTest, PastItsBorderEachSpriteRepeatsItsEdge)
{
    const LoadedAtlas& atlas = Get(GetParam().name);
    ASSERT_FALSE(atlas.rgba.empty());
    // Returns all four channels, so the colour hidden under a transparent pixel has to match too.
    const auto pixel = [&](int x, int y) {
        const size_t at = (static_cast<size_t>(y) * atlas.width + x) * 4;
        return std::vector<uint8_t>(atlas.rgba.begin() + static_cast<ptrdiff_t>(at), atlas.rgba.begin() + static_cast<ptrdiff_t>(at) + 4);
    };
    for (const auto& [name, e] : atlas.entries) {
        int differ = 0;
        // The rows just above and below the sprite, then the columns to its left and right. The
        // four diagonal corner pixels are not compared.
        for (int x = e.x; x < e.x + e.width; ++x) {
            differ += pixel(x, e.y - 1) != pixel(x, e.y);
            differ += pixel(x, e.y + e.height) != pixel(x, e.y + e.height - 1);
        }
        for (int y = e.y; y < e.y + e.height; ++y) {
            differ += pixel(e.x - 1, y) != pixel(e.x, y);
            differ += pixel(e.x + e.width, y) != pixel(e.x + e.width - 1, y);
        }
        EXPECT_EQ(differ, 0) << name << ": " << differ << " pixels past its border are not its edge";
    }
}

TEST_P(GeneratedAtlasTest, NoSpriteIsBlank)
{
    const LoadedAtlas& atlas = Get(GetParam().name);
    ASSERT_FALSE(atlas.rgba.empty());
    for (const auto& [name, e] : atlas.entries) {
        // Counts any alpha above zero, so a single faint pixel is enough to pass.
        int opaque = 0;
        for (int y = e.y; y < e.y + e.height; ++y)
            for (int x = e.x; x < e.x + e.width; ++x)
                opaque += atlas.Alpha(x, y) > 0;
        EXPECT_GT(opaque, 0) << name << " is fully transparent";
    }
}

// gtest allows only letters, digits and underscores in this suffix, and each must be unique, which
// binds the names in atlasCases.
INSTANTIATE_TEST_SUITE_P(Atlases, GeneratedAtlasTest, testing::ValuesIn(atlasCases),
                         [](const testing::TestParamInfo<AtlasCase>& info) { return std::string(info.param.name); });

// The number in a brick's name is a mask of its standing quarters. Mask 6 is 4 + 2: the top left
// and bottom right quarters are opaque, the other two are not.
TEST(BrickQuarters, AreOpaqueExactlyInTheQuartersOfTheirBits)
{
    const LoadedAtlas& atlas = Get("Battle");
    ASSERT_FALSE(atlas.rgba.empty());
    for (int mask = 1; mask <= 15; ++mask) {
        const std::string name = "brick-" + std::to_string(mask);
        ASSERT_EQ(atlas.entries.count(name), 1u) << name;
        const Entry& e = atlas.entries.at(name);
        ASSERT_EQ(e.width, 24);
        ASSERT_EQ(e.height, 24);
        int wrong = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                // Image rows run downwards: the top half holds bits 4 and 8, the bottom half 1 and 2.
                int bit = (y < 12 ? 4 : 1) * (x < 12 ? 1 : 2);
                bool expected = (mask & bit) != 0;
                // Only full alpha counts as opaque, so a pixel of alpha 254 in a standing quarter
                // is wrong.
                wrong += (atlas.Alpha(e.x + x, e.y + y) == 255) != expected;
            }
        EXPECT_EQ(wrong, 0) << name << " has " << wrong << " pixels wrong";
    }
}

// Paints all regions onto one map-sized grid that remembers which region owns each pixel, then
// reads overlaps, cities and cracks from that grid.
TEST(LandRegions, FitTogetherWithoutOverlapAndHoldTheirCities)
{
    const LoadedAtlas& atlas = Get("Land");
    ASSERT_FALSE(atlas.rgba.empty());
    const int w = 1136, h = 640;
    // Region of each city, in world units from the map's centre.
    const int cities[20][2] = {{-51, 112}, {26, 130},  {93, 112},   {-198, 87}, {-150, 54}, {-80, 40}, {10, 64},
                               {88, 45},   {161, 62},  {-154, -5},  {-112, -30}, {-54, -73}, {-12, 7}, {60, -18},
                               {138, -6},  {191, -32}, {1, -55},    {21, -115}, {91, -116}, {130, -59}};
    // -1 marks a pixel no region has claimed.
    std::vector<int> owner(static_cast<size_t>(w) * h, -1);
    int overlaps = 0, outside = 0;
    for (int r = 0; r < 20; ++r) {
        // at() throws when a region is missing, which gtest reports as a failure of this test.
        const Entry& e = atlas.entries.at("land-" + std::to_string(r));
        // Placed at the origin: the pivot falls on the map's centre.
        int left = static_cast<int>(std::lround(w / 2.0f - e.pivotX * e.width));
        // pivotY is measured up from the sprite's bottom while rows run down. With height 80 and
        // pivotY 0.25 the bottom edge falls at 320 + 20 = 340 and the top at 260, which puts the
        // pivot on row 320, the map's middle.
        int top = static_cast<int>(std::lround(h / 2.0f + e.pivotY * e.height)) - e.height;
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x) {
                if (atlas.Alpha(e.x + x, e.y + y) == 0)
                    continue;
                int mx = left + x, my = top + y;
                // Counted and skipped, because such a position would index outside the owner grid.
                if (mx < 0 || my < 0 || mx >= w || my >= h) {
                    ++outside;
                    continue;
                }
                int& o = owner[static_cast<size_t>(my) * w + mx];
                // A region visits each map pixel at most once, so an owner already present is a
                // different region.
                overlaps += o != -1;
                o = r;
            }
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(outside, 0);
    for (int r = 0; r < 20; ++r) {
        // Two pixels per world unit, with y turned over. City 0 at (-51, 112) lands on column 568
        // - 102 = 466, row 320 - 224 = 96.
        int mx = w / 2 + cities[r][0] * 2, my = h / 2 - cities[r][1] * 2;
        EXPECT_EQ(owner[static_cast<size_t>(my) * w + mx], r) << "city " << r << " lies outside its region";
    }
    // No gaps inside the land: a clear pixel between two land pixels on its row would be a crack.
    int cracks = 0;
    // Finds only gaps one pixel wide along a row; a wider opening passes. x stops short of both
    // ends so that each pixel has two neighbours.
    for (int y = 0; y < h; ++y)
        for (int x = 1; x + 1 < w; ++x)
            cracks += owner[static_cast<size_t>(y) * w + x] == -1 && owner[static_cast<size_t>(y) * w + x - 1] != -1 &&
                      owner[static_cast<size_t>(y) * w + x + 1] != -1;
    EXPECT_EQ(cracks, 0);
}

} // namespace
