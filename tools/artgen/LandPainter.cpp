/*
 * Splits a noisy continent into one region per city and paints each region as its own cropped
 * sprite. RegionMap() labels every map pixel, using IsLand() and a warped nearest-city search.
 * Paint() reads those labels to crop, draw and pivot the regions, then adds the city marker;
 * Assembled() goes the other way and rebuilds the map from the pivots. Terrain noise is sampled at
 * map coordinates, not sprite ones, so contours run on from one region into the next.
 */
#include "tools/artgen/LandPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "tools/artgen/Noise.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

using namespace palette;
constexpr int W = LandPainter::mapWidth;
constexpr int H = LandPainter::mapHeight;

// World units to map pixels: x = -198 gives 568 - 396 = 172. World y grows upward but rows grow
// downward, so y is flipped: 112 gives 320 - 224 = 96.
float PixelX(int cityX) { return W / 2.0f + cityX * LandPainter::pixelsPerUnit; }
float PixelY(int cityY) { return H / 2.0f - cityY * LandPainter::pixelsPerUnit; }

bool IsLand(int x, int y)
{
    // A squarish continent with a ragged coast, filling most of the area.
    float u = (x + 0.5f - W / 2.0f) / (W / 2.0f - 14), v = (y + 0.5f - H / 2.0f) / (H / 2.0f - 10);
    // The exponent 3 gives a shape between an ellipse (2) and a rectangle: u = v = 0.7 makes 0.88,
    // where a circle would make 0.99.
    float d = std::pow(std::pow(std::abs(u), 3.0f) + std::pow(std::abs(v), 3.0f), 1.0f / 3.0f);
    // The threshold swings by 0.08 around 0.93, so it stays below about 1.01. In the outermost
    // columns |u| is already 1.02 and in the outermost rows |v| is 1.03, which keeps a rim of sea
    // round the map.
    float coast = 0.93f + (Noise::Fractal(float(x), float(y), 48, 900) - 0.5f) * 0.16f;
    return d < coast;
}

} // namespace

const std::array<std::array<int, 2>, LandPainter::regionCount>& LandPainter::CityPositions()
{
    // The index is the region number and so part of the sprite name; reordering the table renames
    // the land. An entry left out would become {0, 0}, a city at the map's centre.
    static const std::array<std::array<int, 2>, regionCount> positions{{
        {-51, 112}, {26, 130}, {93, 112}, {-198, 87}, {-150, 54}, {-80, 40}, {10, 64}, {88, 45}, {161, 62},
        {-154, -5}, {-112, -30}, {-54, -73}, {-12, 7}, {60, -18}, {138, -6}, {191, -32}, {1, -55}, {21, -115},
        {91, -116}, {130, -59},
    }};
    return positions;
}

std::vector<int> LandPainter::RegionMap()
{
    std::vector<int> map(static_cast<size_t>(W) * H, -1);
    const auto& cities = CityPositions();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!IsLand(x, y))
                continue;
            // Nearest city, measured from a warped point so that borders wander like real ones.
            float wx = x + (Noise::Fractal(float(x), float(y), 40, 910) - 0.5f) * 44;
            // Both shifts stay within 22 px, half of 44. The second seed makes y independent of x;
            // with one seed, points would only slide along a diagonal.
            float wy = y + (Noise::Fractal(float(x), float(y), 40, 911) - 0.5f) * 44;
            int best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (int r = 0; r < regionCount; ++r) {
                float dx = wx - PixelX(cities[r][0]), dy = wy - PixelY(cities[r][1]);
                float d = dx * dx + dy * dy;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = r;
                }
            }
            map[static_cast<size_t>(y) * W + x] = best;
        }
    return map;
}

void LandPainter::Paint(Atlas& atlas)
{
    std::vector<int> regions = RegionMap();
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= W || y >= H)
            return -1;
        return regions[static_cast<size_t>(y) * W + x];
    };

    for (int r = 0; r < regionCount; ++r) {
        // An inside-out box: the first matching pixel sets all four sides, and an x1 still at -1
        // means that no pixel matched.
        int x0 = W, y0 = H, x1 = -1, y1 = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (at(x, y) == r) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0) {
            // Cannot happen with the fixed city table; a dot keeps the name present all the same.
            x0 = static_cast<int>(PixelX(CityPositions()[r][0]));
            y0 = static_cast<int>(PixelY(CityPositions()[r][1]));
            x1 = x0;
            y1 = y0;
        }
        Canvas c(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (at(x, y) != r)
                    continue;
                // Sea beats land: a pixel touching both is coast, not border. The regions on
                // either side each mark their own pixels, so a border is two pixels wide.
                bool coast = at(x - 1, y) == -1 || at(x + 1, y) == -1 || at(x, y - 1) == -1 || at(x, y + 1) == -1;
                bool border = !coast && (at(x - 1, y) != r || at(x + 1, y) != r || at(x, y - 1) != r ||
                                         at(x, y + 1) != r);
                // Hills as pencil contours: three paper tones with a grey line where the tone changes.
                float h = Noise::Fractal(float(x), float(y), 36, 920);
                // h lies in [0, 1), so levels run from 0 to 5: 0.3 gives 1 and light paper, 0.5
                // gives 3 and the base tone. Comparing only with the right and lower pixels marks
                // a step on one side, not on both.
                int level = static_cast<int>(h * 6);
                int right = static_cast<int>(Noise::Fractal(float(x + 1), float(y), 36, 920) * 6);
                int below = static_cast<int>(Noise::Fractal(float(x), float(y + 1), 36, 920) * 6);
                Color p = level >= 4 ? landPaper.base.Shade(-0.04f) : (level <= 1 ? landPaper.light : landPaper.base);
                if (right != level || below != level)
                    p = landPaper.dark.Shade(0.25f);
                // Light from the top-left: the inner rim of each region is lit on those sides.
                if (at(x - 1, y) != r || at(x, y - 1) != r)
                    p = landPaper.light;
                if (at(x + 1, y + 1) != r && !(at(x - 1, y) != r || at(x, y - 1) != r))
                    p = landPaper.dark;
                if (border)
                    p = grey.base;
                if (coast)
                    p = grey.dark;
                c.Set(x - x0, y - y0, p);
            }
        // Small pencil trees and peaks, so the map reads as land at a glance.
        for (int y = y0 + 3; y <= y1 - 3; y += 9)
            for (int x = x0 + 3; x <= x1 - 3; x += 11) {
                int jx = x + static_cast<int>(Noise::Hash(x, y, 930) * 6);
                int jy = y + static_cast<int>(Noise::Hash(x, y, 931) * 4);
                float kind = Noise::Hash(jx, jy, 932);
                // Probes 6 px sideways and 3 px up and down, enough to hold a whole peak. A symbol
                // that would cross a border is dropped, not cut.
                auto inside = [&](int dx, int dy) {
                    for (int j = -3; j <= 3; ++j)
                        for (int i = -4; i <= 4; ++i) {
                            int px = jx + dx + i, py = jy + dy + j;
                            if (at(px, py) != r || at(px - 2, py) != r || at(px + 2, py) != r)
                                return false;
                        }
                    return true;
                };
                if (!inside(0, 0))
                    continue;
                // The same noise as the contours, so peaks stand on high ground: above 0.66 about
                // 70% of the spots get a peak and the rest stay empty. Lower down about 35% get a
                // tree.
                float h = Noise::Fractal(float(jx), float(jy), 36, 920);
                Color ink2 = grey.base.Mix(landPaper.base, 0.3f);
                if (h > 0.66f && kind < 0.7f) {
                    for (int i = 0; i < 4; ++i) { // a peak
                        c.Set(jx - x0 - i, jy - y0 + i, ink2);
                        c.Set(jx - x0 + i, jy - y0 + i, landPaper.dark);
                    }
                } else if (kind < 0.35f) { // a tree
                    c.Set(jx - x0, jy - y0 - 1, ink2);
                    c.FillRect(jx - x0 - 1, jy - y0, 3, 1, ink2);
                    c.Set(jx - x0, jy - y0 + 1, landPaper.dark);
                }
            }
        ArtSprite& sprite = atlas.Add("land-" + std::to_string(r), std::move(c), "land map region " + std::to_string(r) + " (its pivot puts it in place when drawn at the origin)");
        // Pivot so that the origin of the map (its centre) falls on the sprite's own place in the map.
        sprite.pivotX = (W / 2.0f - static_cast<float>(x0)) / static_cast<float>(x1 - x0 + 1);
        // The y pivot counts from the bottom edge and may lie outside 0 to 1: a region on rows 40
        // to 139 gets (140 - 320) / 100 = -1.8.
        sprite.pivotY = (static_cast<float>(y1 + 1) - H / 2.0f) / static_cast<float>(y1 - y0 + 1);
    }

    {
        // City marker: a little walled town with a flag, 24 px (12 units) across.
        Canvas c(24, 24);
        Canvas walls(24, 24);
        walls.FillRect(4, 11, 16, 10, rock.light);
        for (int i = 0; i < 4; ++i)
            walls.FillRect(4 + i * 5, 8, 3, 3, rock.light);
        walls.FillRect(9, 5, 6, 6, rock.light);
        walls.AutoShade(white, rock.base);
        walls.Outline(outline);
        c.Blit(walls, 0, 0);
        c.FillRect(11, 15, 2, 5, outline);
        c.Line(12, 0, 12, 5, outline);
        c.FillRect(13, 0, 5, 3, enemyRed.base);
        c.Outline(outline);
        ArtSprite& s = atlas.Add("city", std::move(c), "city marker on the land map (pivot 0.5, 0.4: the town sits on the city point)");
        s.pivotY = 0.4f;
    }
}

Canvas LandPainter::Assembled(const Atlas& land)
{
    Canvas map(W, H);
    map.Fill(palette::sea.dark);
    for (const ArtSprite& s : land.sprites) {
        if (s.name.rfind("land-", 0) != 0)
            continue;
        // Inverts the pivot sums of Paint(): 320 - 1.8 * 100 = 140, and 140 - 100 is row 40 again.
        // Rounding is needed because the float can land just under the whole number, and
        // truncation would then shift the region by a pixel.
        int x0 = static_cast<int>(std::lround(W / 2.0f - s.pivotX * s.image.width()));
        int y1 = static_cast<int>(std::lround(H / 2.0f + s.pivotY * s.image.height()));
        map.Blit(s.image, x0, y1 - s.image.height());
    }
    // Found separately so that the markers go on last, above the land, whatever the sprite order.
    // Without a "city" sprite the map stays unmarked.
    const ArtSprite* city = nullptr;
    for (const ArtSprite& s : land.sprites)
        if (s.name == "city")
            city = &s;
    if (city)
        for (const auto& p : CityPositions())
            map.Blit(city->image, static_cast<int>(PixelX(p[0]) - city->pivotX * city->image.width()),
                     static_cast<int>(PixelY(p[1]) - (1 - city->pivotY) * city->image.height()));
    return map;
}

} // namespace artgen
