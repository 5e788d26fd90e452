/*
 * Builds the bullet and battle-effect sprites procedurally and adds them to an atlas under fixed
 * names. The two public methods hold the sizes, colours and seeds, while the helpers above them
 * each return a finished canvas and share no state, so sprites can be added in any order. Within a
 * helper the order does matter: shapes are filled first, then shaded, then outlined, because the
 * later passes work from the opaque pixels they find. Irregular edges come from seeded noise,
 * which makes repeated runs give the same pixels.
 */
#include "tools/artgen/EffectPainter.h"

#include <cmath>
#include <string>

#include "tools/artgen/ItemPainter.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

using namespace palette;
constexpr float pi = 3.14159265f;

// A shell facing up: a pointed nose, a body with a bright core down its middle and a glowing tail;
// `width` x `length` pixels inside a dark outline and a pale halo, so it reads on dark and light floors.
Canvas Shell(int width, int length, const Ramp& body, Color glow, bool fins)
{
    // Empty margin on each side that the two Outline calls fill, one pixel per call. The arguments
    // exclude it: a 12 x 20 shell gives a 16 x 24 canvas.
    constexpr int kRim = 2; // the outline and the halo
    Canvas c(width + 2 * kRim, length + 2 * kRim);
    const float left = kRim;
    const float right = kRim + static_cast<float>(width);
    const float cx = (left + right) / 2.0f;
    const float top = kRim;
    const float bottom = kRim + static_cast<float>(length);
    // Rows from the tip down to the shoulders. Width 5 gives 3.5 and width 12 gives 7, so wider
    // shells get a longer point.
    const float nose = std::max(2.0f, width / 2.0f + 1);
    c.FillPolygon({{left, top + nose}, {cx, top}, {right, top + nose}, {right, bottom}, {left, bottom}}, body.base);
    if (fins && width >= 6)
        c.FillRect(kRim, kRim + length - 3, width, 3, body.dark);
    // Shading comes before the core and the tail, so that neither of them is tinted by the rim
    // light.
    c.AutoShade(body.light, body.dark);
    // The core: a near-white stripe a third of the width, from behind the nose to the tail.
    const int coreWidth = std::max(1, width / 3);
    // Splits the leftover width evenly: for width 8 the core is 2 wide and starts at column 5,
    // leaving 3 body columns on either side.
    const int coreLeft = kRim + (width - coreWidth) / 2;
    const int tail = std::max(2, length / 4);
    // The height makes the stripe end exactly where the tail begins. For a 5 x 12 shell the nose
    // truncates to 3 and the tail is 3 rows, so the stripe fills rows 4 to 10 and the glow starts
    // at row 11.
    c.FillRect(coreLeft, kRim + static_cast<int>(nose) - 1, coreWidth, length - static_cast<int>(nose) - tail + 1,
               white.Mix(body.light, 0.25f));
    // Hot tail: the last rows glow.
    for (int y = kRim + length - tail; y < kRim + length; ++y)
        for (int x = 0; x < c.width(); ++x)
            c.SetInside(x, y, glow);
    // The dark line has to come first: the halo is then drawn around the line, not around the
    // body. Swapping the two calls would put the pale ring inside.
    c.Outline(outline);
    c.Outline(white.WithAlpha(150), true);
    return c;
}

// Colours each pixel by its distance from the centre, measured against a limit that swings with
// the angle. The colours are given from the rim inwards; pixels past the limit stay transparent.
Canvas Burst(int size, int points, uint32_t seed, Color outer, Color mid, Color inner)
{
    Canvas c(size, size);
    float cx = size / 2.0f, cy = size / 2.0f;
    float r = size / 2.0f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added to measure from pixel centres, which keeps the shape
            // symmetrical on an even-sized canvas.
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::hypot(dx, dy) / r;
            float a = std::atan2(dy, dx);
            // The cosine peaks `points` times round the circle, moving the limit between 0.44 and
            // 1.0 of the radius, and the noise roughens it by up to 0.06. `points` must be whole,
            // or a seam shows where atan2 jumps from pi to -pi.
            float spike = 0.72f + 0.28f * std::cos(a * points) + (Noise::Hash(x, y, seed) - 0.5f) * 0.12f;
            if (d < spike * 0.45f)
                c.Set(x, y, inner);
            else if (d < spike * 0.72f)
                c.Set(x, y, mid);
            else if (d < spike)
                c.Set(x, y, outer);
        }
    return c;
}

// Merges four circles scattered around the centre. At size 16 a centre moves at most 2.8 px on
// each axis and a radius stays below 5.12 px, so the cloud keeps inside its canvas.
Canvas Puff(int size, Color base, uint32_t seed)
{
    Canvas c(size, size);
    float cx = size / 2.0f;
    for (int i = 0; i < 4; ++i) {
        float x = cx + (Noise::Hash(i, 0, seed) - 0.5f) * size * 0.35f;
        float y = cx + (Noise::Hash(i, 1, seed) - 0.5f) * size * 0.35f;
        c.FillCircle(x, y, size * (0.24f + Noise::Hash(i, 2, seed) * 0.08f), base);
    }
    // Runs once after the last circle, so the cloud is lit as one shape and no rims show where
    // circles overlap.
    c.AutoShade(base.Shade(0.3f), base.Shade(-0.3f), 2);
    return c;
}

Canvas Sparkle(int size, const Ramp& ramp)
{
    Canvas c(size, size);
    // The middle index, which needs an odd size: 13 gives 6, and the rows i and size - 1 - i then
    // meet on it.
    int m = size / 2;
    for (int i = 0; i <= m; ++i) {
        int w = std::max(0, (m - i) / 3);
        c.FillRect(m - w, i, 2 * w + 1, 1, ramp.base);
        c.FillRect(m - w, size - 1 - i, 2 * w + 1, 1, ramp.base);
        c.FillRect(i, m - w, 1, 2 * w + 1, ramp.base);
        c.FillRect(size - 1 - i, m - w, 1, 2 * w + 1, ramp.base);
    }
    c.FillRect(m - 1, m - 1, 3, 3, ramp.light);
    c.Set(m, m, white);
    c.Outline(ramp.dark);
    return c;
}

// Draws the arrow pointing up. The polygon keeps a margin from the canvas edge, which leaves room
// for the outline; a rising arrow is returned as soon as that is drawn.
Canvas Arrow(int size, const Ramp& ramp, bool up)
{
    Canvas c(size, size);
    float s = static_cast<float>(size);
    c.FillPolygon({{s / 2, 1}, {s - 2, s * 0.5f}, {s * 0.66f, s * 0.5f}, {s * 0.66f, s - 2}, {s * 0.34f, s - 2},
                   {s * 0.34f, s * 0.5f}, {2, s * 0.5f}},
                  ramp.base);
    c.AutoShade(ramp.light, ramp.dark);
    c.Outline(outline);
    if (up)
        return c;
    Canvas flipped(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            flipped.Set(x, size - 1 - y, c.Get(x, y));
    // Keep the light from the top: reshade the flipped arrow.
    flipped.AutoShade(ramp.light, ramp.dark);
    return flipped;
}

} // namespace

void EffectPainter::PaintBullets(Atlas& atlas)
{
    // Hit boxes are 8 x 13 map units (0.5 wide for kinds 1 and 4): shells up to 24 px long with their rim,
    // slimmer for the narrow kinds. Player kinds 1-3 and 10 are gold, enemy kinds red.
    struct Shot {
        int width, length;
        Ramp body;
        Color glow;
        bool fins;
        const char* note;
    };
    const Ramp hot{Rgb(0xfff2b0), Rgb(0xffc040), Rgb(0xc06a1a)};
    const Ramp red{Rgb(0xffb0a0), Rgb(0xf05040), Rgb(0x902030)};
    const Ramp violet = purple;
    const Ramp electric{Rgb(0xe8ffff), Rgb(0x60e0ff), Rgb(0x2080c0)};
    // About twice the size they once were: at a phone's scale the old ones were a few pixels.
    const Shot shots[10] = {
        {5, 12, hot, fire1, false, "player shell, level 0 (narrow)"},
        {7, 14, hot, fire1, false, "player shell, level 1"},
        {8, 16, hot, fire2, true, "player shell, level 2"},
        {5, 12, red, fire2, false, "enemy shell, light (narrow)"},
        {7, 14, red, fire2, false, "enemy shell"},
        {8, 16, violet, fire2, true, "enemy heavy shell"},
        {7, 13, electric, white, false, "enemy stun shell (stalls tanks)"},
        {8, 18, red, fire1, true, "enemy long shell"},
        {9, 17, violet, fire1, true, "enemy armour-piercing shell"},
        {12, 20, {white, fire1, fire2}, fire0, true, "player shell, top level (big)"},
    };
    // The position in the table decides the sprite's name, so entry 0 becomes "bullet1". Inserting
    // or reordering rows would give existing names to other shells.
    for (int i = 0; i < 10; ++i) {
        const Shot& s = shots[i];
        atlas.Add("bullet" + std::to_string(i + 1), Shell(s.width, s.length, s.body, s.glow, s.fins), s.note);
    }
}

void EffectPainter::PaintEffects(Atlas& atlas)
{
    atlas.Add("explosion-particle", Burst(12, 5, 700, fire2, fire1, fire0),
              "explosion: one fire particle (tint and scale it)");
    atlas.Add("explosion-small", Burst(24, 7, 701, fire3, fire2, fire1), "explosion: flash of a small shell's hit");
    atlas.Add("explosion-large", Burst(48, 9, 702, fire3, fire2, fire0),
              "explosion: flash of a tank, heavy shell or the base");
    {
        // The 4 x 3 chip sits one pixel in from the corner so that its outline fits.
        Canvas debris(6, 6);
        debris.FillRect(1, 1, 4, 3, brick0.base);
        debris.AutoShade(brick0.light, brick0.dark);
        debris.Outline(outline);
        atlas.Add("explosion-debris", std::move(debris), "explosion: a flying chip of wall");
    }
    atlas.Add("smoke-puff", Puff(16, smoke, 710), "smoke puff of a broken-down tank or an explosion");
    atlas.Add("smoke-puff-light", Puff(16, grey.base, 711), "lighter smoke puff, for the tail of an explosion");
    {
        Canvas ring(56, 56);
        // Segmented energy ring, see-through, lit from the top-left.
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 56; ++x) {
                float dx = x + 0.5f - 28, dy = y + 0.5f - 28;
                float d = std::hypot(dx, dy);
                float a = std::atan2(dy, dx);
                // Cuts eight gaps of 0.12 radians, about 3 px at this radius, one per eighth of a
                // turn. Adding 2 pi keeps the angle positive, since fmod of a negative angle is
                // negative and would always pass the test.
                bool gap = std::fmod(a + 2 * pi, pi / 4) < 0.12f;
                if (d <= 27 && d > 24 && !gap) {
                    // Cosine of the angle between this pixel's direction and the top-left: 1 at
                    // the top-left, 0 at the top-right and bottom-left, -1 at the bottom-right.
                    // The division cannot hit zero, as d is above 24 here.
                    float lit = -(dx + dy) / (d * 1.414f);
                    Color c = lit > 0.3f ? shield.light : (lit < -0.3f ? shield.dark : shield.base);
                    ring.Set(x, y, c.WithAlpha(220));
                } else if (d <= 24 && d > 22) {
                    // A faint inner edge, then an even fainter fill. Gap pixels match neither of
                    // these branches and stay fully transparent.
                    ring.Set(x, y, shield.light.WithAlpha(90));
                } else if (d <= 22) {
                    ring.Set(x, y, shield.base.WithAlpha(36));
                }
            }
        atlas.Add("shield-ring", std::move(ring), "shield around a tank (56 px, a little larger than the tank)");
    }
    atlas.Add("levelup-sparkle", Sparkle(13, player), "level-up effect: a gold sparkle particle");
    atlas.Add("leveldown-sparkle", Sparkle(13, {grey.light, purple.base, purple.dark}),
              "level-down effect: a violet sparkle particle");
    atlas.Add("levelup-arrow", Arrow(16, player, true), "level-up effect: rising arrow");
    atlas.Add("leveldown-arrow", Arrow(16, enemyRed, false), "level-down effect: falling arrow");
    {
        Canvas coin(16, 16);
        Canvas full = ItemPainter::Icon("coin");
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                coin.Set(x, y, full.Get(x * 2, y * 2));
        atlas.Add("coin-particle", std::move(coin), "small coin for pick-up effects");
    }
}

} // namespace artgen
