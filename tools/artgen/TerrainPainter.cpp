#include "tools/artgen/TerrainPainter.h"

#include <cmath>
#include <string>

#include "tools/artgen/Noise.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

using namespace palette;
constexpr int C = TerrainPainter::cell;

const Ramp& BrickRamp(int look)
{
    switch (look) {
    case 1: return brick1;
    case 2: return brick2;
    case 3: return brick3;
    default: return brick0;
    }
}

// Whether the quarter holding pixel (x, y) is in `mask` (quarter bits: 1 BL, 2 BR, 4 TL, 8 TR).
bool InMask(int mask, int x, int y)
{
    int bit = (y < TerrainPainter::half ? 4 : 1) * (x < TerrainPainter::half ? 1 : 2);
    return (mask & bit) != 0;
}

// A few dark flecks from the noise: texture for stone and metal faces.
void Speckle(Canvas& c, Color fleck, float density, uint32_t seed)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.Opaque(x, y) && Noise::Hash(x, y, seed) < density)
                c.Set(x, y, fleck);
}

// A jagged crack walking from (x, y) in a general direction, drawn dark with a lit lower lip.
void Crack(Canvas& c, int x, int y, int dx, int dy, int length, uint32_t seed, Color dark, Color lip)
{
    for (int i = 0; i < length; ++i) {
        c.SetInside(x, y, dark);
        c.SetInside(x + 1, y + 1, lip);
        float r = Noise::Hash(i, 0, seed);
        if (r < 0.33f)
            x += dx;
        else if (r < 0.66f)
            y += dy;
        else {
            x += dx;
            y += dy;
        }
        if (Noise::Hash(i, 1, seed) < 0.15f && i > 2) {
            // A short branch.
            c.SetInside(x - dy, y + dx, dark);
            c.SetInside(x - 2 * dy, y + 2 * dx, dark);
        }
    }
}

// Bites out of the corners: the block has lost material.
void Chip(Canvas& c, uint32_t seed)
{
    for (int corner = 0; corner < 4; ++corner) {
        if (Noise::Hash(corner, 5, seed) < 0.35f)
            continue;
        int size = 2 + static_cast<int>(Noise::Hash(corner, 6, seed) * 3);
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size - j; ++i) {
                int x = (corner & 1) ? C - 1 - i : i;
                int y = (corner & 2) ? C - 1 - j : j;
                c.Set(x, y, clear);
            }
    }
}

} // namespace

Canvas TerrainPainter::Brick(int look)
{
    const Ramp& ramp = BrickRamp(look);
    Canvas c(C, C);
    c.Fill(mortarDark);
    // Four courses of 6 px; bricks 12 px long, every other course shifted by half a brick, so each
    // quarter of the cell holds whole-looking bricks.
    for (int row = 0; row < 4; ++row) {
        int y = row * 6;
        int shift = (row % 2) ? 6 : 0;
        for (int b = -1; b < 3; ++b) {
            int x = b * 12 + shift;
            int x0 = std::max(x, 0), x1 = std::min(x + 11, C);
            if (x1 <= x0)
                continue;
            float tone = Noise::Hash(b + 7, row, 31u + static_cast<uint32_t>(look)) * 0.16f - 0.08f;
            Color base = ramp.base.Shade(tone);
            c.FillRect(x0, y, x1 - x0, 5, base);
            c.FillRect(x0, y, x1 - x0, 1, ramp.light);
            if (x >= 0)
                c.FillRect(x0, y, 1, 5, ramp.light);
            c.FillRect(x0, y + 4, x1 - x0, 1, ramp.dark);
            // Pores in the brick face.
            for (int i = x0 + 2; i < x1 - 1; ++i)
                if (Noise::Hash(i, y + 2, 90u + static_cast<uint32_t>(look)) < 0.12f)
                    c.Set(i, y + 2, ramp.dark);
        }
        c.FillRect(0, y + 5, C, 1, mortar);
    }
    if (look == 2) {
        // The stone look: a lighter mortar so it reads as a different wall.
        for (int y = 0; y < C; ++y)
            for (int x = 0; x < C; ++x)
                if (c.Get(x, y) == mortar)
                    c.Set(x, y, Rgb(0xe8e4ee));
    }
    return c;
}

Canvas TerrainPainter::BrickQuarters(int mask)
{
    Canvas whole = Brick(0);
    Canvas c(C, C);
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x) {
            if (!InMask(mask, x, y))
                continue;
            Color p = whole.Get(x, y);
            // Broken faces towards a missing quarter are drawn darker: freshly exposed, in shadow.
            bool edge = (x == half - 1 && !InMask(mask, half, y)) || (x == half && !InMask(mask, half - 1, y)) ||
                        (y == half - 1 && !InMask(mask, x, half)) || (y == half && !InMask(mask, x, half - 1));
            c.Set(x, y, edge ? brick0.dark.Shade(-0.3f) : p);
        }
    return c;
}

Canvas TerrainPainter::HardBlock(int kind, bool worn)
{
    Canvas c(C, C);
    uint32_t seed = 200u + static_cast<uint32_t>(kind) * 13u;
    switch (kind) {
    case 0: { // ice: pale blue glass with diagonal glints
        c.Bevel(0, 0, C, C, ice);
        c.StrokeRect(1, 1, C - 2, C - 2, ice.light);
        for (int i = 0; i < 3; ++i) {
            int o = 4 + i * 7;
            c.Line(o, 3, 3, o, white);
            c.Line(o + 1, 3, 3, o + 1, ice.light);
        }
        c.FillRect(C - 6, C - 4, 3, 1, ice.dark);
        c.StrokeRect(0, 0, C, C, ice.dark);
        break;
    }
    case 1: { // rock: a rough stone face with facets
        c.Fill(rock.base);
        for (int y = 0; y < C; ++y)
            for (int x = 0; x < C; ++x) {
                float n = Noise::Fractal(float(x), float(y), 6, seed);
                if (n > 0.62f)
                    c.Set(x, y, rock.light);
                else if (n < 0.36f)
                    c.Set(x, y, rock.dark);
            }
        Speckle(c, rock.dark.Shade(-0.3f), 0.05f, seed + 1);
        c.FillRect(0, 0, C, 1, rock.light);
        c.FillRect(0, 0, 1, C, rock.light);
        c.FillRect(0, C - 1, C, 1, rock.dark.Shade(-0.3f));
        c.FillRect(C - 1, 0, 1, C, rock.dark.Shade(-0.3f));
        break;
    }
    case 2: { // metal: a bevelled steel plate with four rivets
        c.Bevel(0, 0, C, C, metal);
        c.Bevel(3, 3, C - 6, C - 6, {metal.dark, metal.base.Shade(0.1f), metal.light});
        for (int i = 0; i < 4; ++i) {
            int x = (i & 1) ? C - 3 : 1, y = (i & 2) ? C - 3 : 1;
            c.FillRect(x, y, 2, 2, metal.dark);
            c.Set(x, y, white);
        }
        c.Line(6, 9, 9, 6, white);
        c.Line(6, 12, 12, 6, metal.light);
        c.StrokeRect(0, 0, C, C, metal.dark.Shade(-0.3f));
        break;
    }
    default: { // gold: a gleaming ingot face
        c.Bevel(0, 0, C, C, gold);
        c.Bevel(3, 3, C - 6, C - 6, {gold.light, gold.base, gold.dark});
        c.FillRect(5, 5, C - 10, C - 10, gold.base.Shade(0.12f));
        c.Line(5, 10, 10, 5, white);
        c.Line(5, 11, 11, 5, gold.light);
        c.Line(13, 18, 18, 13, gold.light);
        c.StrokeRect(0, 0, C, C, gold.dark.Shade(-0.3f));
        break;
    }
    }
    if (worn) {
        // Worn: darker, cracked through and chipped at the corners.
        const Ramp* ramps[] = {&ice, &rock, &metal, &gold};
        const Ramp& r = *ramps[kind];
        for (int y = 0; y < C; ++y)
            for (int x = 0; x < C; ++x)
                if (Noise::Hash(x, y, seed + 50) < 0.6f)
                    c.SetInside(x, y, c.Get(x, y).Mix(r.dark, 0.5f));
        Color dark = outline, lip = r.light;
        Crack(c, 3, 2, 1, 1, 14, seed + 3, dark, lip);
        Crack(c, C - 4, 4, -1, 1, 12, seed + 4, dark, lip);
        Crack(c, 12, 12, 1, 1, 9, seed + 5, dark, lip);
        Crack(c, 2, C - 6, 1, -1, 8, seed + 6, dark, lip);
        if (kind == 2)
            Speckle(c, Rgb(0xa0582c), 0.06f, seed + 9); // rust spots on worn steel
        Chip(c, seed + 7);
    }
    return c;
}

Canvas TerrainPainter::Leaf(int look)
{
    Canvas c(C, C);
    uint32_t seed = 400u + static_cast<uint32_t>(look) * 7u;
    Ramp ramp = leaf;
    if (look == 1)
        ramp = {Rgb(0xb4e060), Rgb(0x6aa82c), Rgb(0x36601e)};
    if (look == 2)
        ramp = {Rgb(0x6ad0a0), Rgb(0x2a8a64), Rgb(0x14503e)};
    // Overlapping leaf clumps, each lit from the top-left, with small gaps that let the tank show through.
    for (int i = 0; i < 9; ++i) {
        float x = 3 + Noise::Hash(i, 0, seed) * 18, y = 3 + Noise::Hash(i, 1, seed) * 18;
        float r = 4.5f + Noise::Hash(i, 2, seed) * 2.5f;
        Canvas clump(C, C);
        if (look == 2) {
            // Pine-like: pointed clumps.
            clump.FillPolygon({{x, y - r}, {x + r, y + r * 0.7f}, {x - r, y + r * 0.7f}}, ramp.base);
        } else {
            clump.FillCircle(x, y, r, ramp.base);
        }
        clump.AutoShade(ramp.light, ramp.dark);
        c.Blit(clump, 0, 0);
    }
    // The cell edges are filled so neighbouring foliage cells join up.
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x)
            if (!c.Opaque(x, y) && Noise::Hash(x, y, seed + 9) < 0.55f)
                c.Set(x, y, ramp.dark);
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x)
            if (Noise::Hash(x, y, seed + 11) < 0.04f)
                c.Set(x, y, clear);
    if (look == 1)
        for (int i = 0; i < 4; ++i) // small blossoms
            c.Set(int(3 + Noise::Hash(i, 3, seed) * 18), int(3 + Noise::Hash(i, 4, seed) * 18), Rgb(0xffe070));
    return c;
}

Canvas TerrainPainter::Cover(bool isSmoke)
{
    Canvas c(C, C);
    Color base = isSmoke ? smoke : fog;
    uint32_t seed = isSmoke ? 501u : 500u;
    // Soft-edged, periodic so that a field of fog has no seams; drawn in a few alpha steps (pixel art,
    // not a smooth gradient).
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x) {
            float n = Noise::Fractal(float(x), float(y), 8, seed, 3);
            int step = static_cast<int>(n * 5);
            uint8_t alpha = static_cast<uint8_t>(std::min(255, 120 + step * 34));
            Color p = base.Shade(isSmoke ? (step - 2) * 0.16f : (step - 3) * 0.05f);
            // Curls: a darker rim where the noise crosses a level, so the cover shows its billows.
            int stepRight = static_cast<int>(Noise::Fractal(float(x + 1), float(y), 8, seed, 3) * 5);
            int stepBelow = static_cast<int>(Noise::Fractal(float(x), float(y + 1), 8, seed, 3) * 5);
            if (stepRight < step || stepBelow < step)
                p = p.Shade(isSmoke ? -0.25f : -0.08f);
            c.Set(x, y, p.WithAlpha(alpha));
        }
    return c;
}

Canvas TerrainPainter::Floor(int kind)
{
    Canvas c(C, C);
    // Period 24: every pattern below repeats exactly across the cell edge.
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x) {
            Color p;
            switch (kind) {
            case 0: { // sea
                float n = Noise::Smooth(float(x), float(y), 6, 600, 4);
                p = n > 0.55f ? sea.base.Shade(0.06f) : sea.base;
                // Wave crests: short light dashes on two rows, offset.
                int wy = (y + 2) % 12, wx = (x + (y / 12) * 6) % 12;
                if (wy == 0 && wx < 5)
                    p = sea.light;
                if (wy == 1 && wx >= 1 && wx < 4)
                    p = sea.base.Shade(0.2f);
                if (n < 0.3f)
                    p = sea.base.Shade(-0.12f);
                break;
            }
            case 1: { // lava: molten channels between dark crust plates
                float n = Noise::Fractal(float(x), float(y), 8, 610, 3);
                if (n > 0.62f)
                    p = lava.light;
                else if (n > 0.5f)
                    p = lava.base;
                else if (n > 0.42f)
                    p = lava.dark;
                else
                    p = Rgb(0x4a1c1e);
                break;
            }
            case 2: { // snow
                float n = Noise::Smooth(float(x), float(y), 8, 620, 3);
                p = n > 0.5f ? snow.light : snow.base;
                if (Noise::Hash(x % C, y % C, 621) < 0.05f)
                    p = snow.dark;
                break;
            }
            case 6: { // road: paving slabs 12 x 12, joints dark
                float n = Noise::Hash(x, y, 660);
                p = road.base;
                if (n < 0.08f)
                    p = road.dark;
                else if (n > 0.94f)
                    p = road.light;
                if (x % 12 == 0 || y % 12 == 0)
                    p = road.dark;
                if (x % 12 == 1 || y % 12 == 1)
                    p = road.light.Mix(road.base, 0.5f);
                break;
            }
            default: { // sand 0 (firm, pale), 1 (rippled), 2 (deep, dark)
                int k = kind - 3;
                Ramp s = sand;
                if (k == 2)
                    s = {Rgb(0xd8b878), Rgb(0xb8925a), Rgb(0x846038)};
                if (k == 0)
                    s = {Rgb(0xfff0c4), Rgb(0xeed8a0), Rgb(0xc8ac74)};
                float n = Noise::Smooth(float(x), float(y), 6, 630u + static_cast<uint32_t>(k), 4);
                p = n > 0.6f ? s.light : s.base;
                if (k == 1 && ((x + 2 * y) % 12 == 0 || (x + 2 * y) % 12 == 1))
                    p = s.dark; // wind ripples
                if (k == 2 && n < 0.35f)
                    p = s.dark;
                if (Noise::Hash(x, y, 640u + static_cast<uint32_t>(k)) < 0.04f)
                    p = s.dark;
                break;
            }
            }
            c.Set(x, y, p);
        }
    return c;
}

Canvas TerrainPainter::BoardFrame(int width, int height, int border)
{
    Canvas c(width, height);
    const Ramp& r = panelTrim;
    c.FillRect(0, 0, width, height, r.base);
    // Outer dark line, lit top-left bevel, inner dark line against the battlefield.
    c.StrokeRect(0, 0, width, height, outline);
    c.FillRect(1, 1, width - 2, 1, r.light);
    c.FillRect(1, 1, 1, height - 2, r.light);
    c.FillRect(1, height - 2, width - 2, 1, r.dark);
    c.FillRect(width - 2, 1, 1, height - 2, r.dark);
    c.StrokeRect(border - 1, border - 1, width - 2 * border + 2, height - 2 * border + 2, outline);
    for (int y = border; y < height - border; ++y)
        for (int x = border; x < width - border; ++x)
            c.Set(x, y, clear);
    return c;
}

void TerrainPainter::Paint(Atlas& atlas)
{
    for (int look = 0; look < 4; ++look)
        atlas.Add("brick" + std::to_string(look) + "-15", Brick(look), "whole brick, look " + std::to_string(look));
    for (int mask = 1; mask <= 15; ++mask)
        atlas.Add("brick-" + std::to_string(mask), BrickQuarters(mask), "brick quarters of bits " + std::to_string(mask));
    const char* kinds[] = {"ice", "rock", "metal", "gold"};
    for (int k = 0; k < 4; ++k) {
        atlas.Add(std::string(kinds[k]) + "-0", HardBlock(k, false), std::string(kinds[k]) + " block, fresh");
        atlas.Add(std::string(kinds[k]) + "-1", HardBlock(k, true), std::string(kinds[k]) + " block, worn");
    }
    {
        // The base's fortified ring: rock with a steel band, so the player sees the repair at work.
        Canvas c = HardBlock(1, false);
        c.FillRect(0, 10, C, 4, palette::metal.base);
        c.FillRect(0, 10, C, 1, palette::metal.light);
        c.FillRect(0, 13, C, 1, palette::metal.dark);
        for (int x = 3; x < C; x += 8)
            c.Set(x, 11, palette::white);
        atlas.Add("rock", std::move(c), "fortified rock of the star base's ring");
    }
    for (int look = 0; look < 3; ++look)
        atlas.Add("leaf" + std::to_string(look), Leaf(look), "foliage above the tanks, look " + std::to_string(look));
    atlas.Add("fog", Cover(false), "fog above the tanks");
    atlas.Add("smoke", Cover(true), "smoke cover above the tanks");
    const char* floors[] = {"sea", "lava", "snow", "sand0", "sand1", "sand2", "road"};
    for (int k = 0; k < 7; ++k)
        atlas.Add(floors[k], Floor(k), std::string("floor: ") + floors[k] + " (tiles seamlessly)");
    atlas.Add("board-frame", BoardFrame(48, 48, 6), "board frame, 9-slice border 6 px (3 map units)");
    atlas.Add("board-frame-26", BoardFrame(636, 636, 6), "board frame drawn at the size of a 26-cell board (318 units)");
}

} // namespace artgen
