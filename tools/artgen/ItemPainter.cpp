/*
 * Draws the item pictures, the coin and the star base, and adds them to the atlas. Icon picks a
 * small picture by name; Paint lays it on a Badge plate, and makes the coin and both star bases on
 * their own. Layered icons give a part its own Canvas, shade and outline it there, then blit it
 * over the parts behind. The separate Canvas matters because Outline marks only transparent
 * pixels, so a part drawn straight onto another would get no line where they overlap.
 */
#include "tools/artgen/ItemPainter.h"

#include <cmath>
#include <string>

#include "tools/artgen/Noise.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PixelFont.h"

namespace artgen {

namespace {

using namespace palette;
constexpr int S = ItemPainter::iconSize;
constexpr float pi = 3.14159265f;

// Shading has to come first, or the rim tones would land on the outline. Details added after
// Finish keep their flat colour.
void Finish(Canvas& c, const Ramp& ramp)
{
    c.AutoShade(ramp.light, ramp.dark);
    c.Outline(outline);
}

Canvas Coin()
{
    Canvas c(S, S);
    c.FillCircle(16, 16, 13, gold.base);
    Finish(c, gold);
    c.StrokeCircle(16, 16, 10, 1, gold.dark);
    // Embossed star in the middle.
    Canvas star = ItemPainter::Star(13, {gold.light, gold.light, gold.dark});
    // Star sets its centre a little low, at 7.02 of 13, so an offset of 9 puts it at 16.02, level
    // with the coin's centre.
    c.Blit(star, 10, 9);
    c.Line(8, 10, 10, 8, white);
    return c;
}

Canvas LevelUp()
{
    Canvas c(S, S);
    // Two stacked chevrons pointing up.
    for (int k = 0; k < 2; ++k) {
        float y = 6.0f + k * 10;
        c.FillPolygon({{16, y}, {28, y + 10}, {22, y + 10}, {16, y + 5}, {10, y + 10}, {4, y + 10}}, player.base);
    }
    c.FillRect(12, 26, 8, 4, player.base);
    Finish(c, player);
    return c;
}

Canvas Shield()
{
    Canvas c(S, S);
    c.FillPolygon({{4, 4}, {28, 4}, {28, 14}, {16, 29}, {4, 14}}, shield.base);
    Finish(c, shield);
    c.FillPolygon({{9, 8}, {16, 8}, {16, 23}, {9, 14}}, shield.light);
    c.StrokeRect(6, 6, 20, 1, white);
    return c;
}

Canvas Repair()
{
    Canvas c(S, S);
    // A wrench across a brick: the base's wall is mended.
    Canvas brick(S, S);
    brick.FillRect(3, 18, 26, 10, brick0.base);
    brick.FillRect(3, 22, 26, 1, mortar);
    brick.FillRect(15, 18, 1, 4, mortar);
    brick.FillRect(9, 23, 1, 5, mortar);
    brick.FillRect(22, 23, 1, 5, mortar);
    Finish(brick, brick0);
    c.Blit(brick, 0, 0);
    Canvas wrench(S, S);
    for (int i = 0; i < 15; ++i)
        wrench.FillRect(6 + i, 23 - i, 3, 3, metal.base);
    wrench.FillCircle(23, 9, 6.5f, metal.base);
    // The open jaw: a slot cut from the head's centre out along the handle's line.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // u runs up and right along the handle, v across it. Pixel (26,5) has u = 4.95 and v =
            // 0 and is cut; (20,12) has u = -4.24 and stays. The cut comes before Finish so that
            // the jaw gets its own rim and outline.
            float dx = x + 0.5f - 23, dy = y + 0.5f - 9;
            float u = (dx - dy) * 0.7071f, v = (dx + dy) * 0.7071f;
            if (u > -0.5f && std::abs(v) < 2.3f)
                wrench.Set(x, y, clear);
        }
    Finish(wrench, metal);
    c.Blit(wrench, 0, 0);
    return c;
}

Canvas Radiation()
{
    Canvas c(S, S);
    c.FillCircle(16, 16, 14, radiation.base);
    Finish(c, radiation);
    // The trefoil: three black blades and a hub.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            float d = std::hypot(dx, dy);
            float a = std::atan2(dy, dx) + pi / 2; // blade 0 points up
            // Straight up gives a = 0 and a sector of pi/6, the middle of a blade; straight down
            // gives pi/2, which is past pi/3 and stays plain. Adding 2 pi keeps the value
            // positive, since fmod would keep a minus sign.
            float sector = std::fmod(a + 2 * pi + pi / 6, 2 * pi / 3);
            if (d > 4.5f && d < 11.5f && sector < pi / 3)
                c.Set(x, y, black);
            if (d < 2.6f)
                c.Set(x, y, black);
        }
    return c;
}

Canvas OneUp()
{
    Canvas c(S, S);
    c.FillCircle(10, 11, 7, heart.base);
    c.FillCircle(22, 11, 7, heart.base);
    c.FillPolygon({{3, 13}, {29, 13}, {16, 29}}, heart.base);
    Finish(c, heart);
    c.FillRect(7, 8, 3, 2, heart.light.Mix(white, 0.5f));
    Canvas text(S, S);
    PixelFont::Draw(text, "1UP", 7, 11, white);
    text.Outline(outline);
    c.Blit(text, 0, 0);
    return c;
}

Canvas Help()
{
    Canvas c(S, S);
    // A little green tank: the helper arrives.
    Canvas tracks(S, S);
    tracks.FillRect(5, 8, 6, 20, track.base);
    tracks.FillRect(21, 8, 6, 20, track.base);
    for (int y = 10; y < 27; y += 3) {
        tracks.FillRect(6, y, 4, 1, track.dark);
        tracks.FillRect(22, y, 4, 1, track.dark);
    }
    Finish(tracks, track);
    c.Blit(tracks, 0, 0);
    Canvas hull(S, S);
    hull.FillRect(11, 9, 10, 18, helper.base);
    for (int y = 23; y < 26; y += 2)
        hull.FillRect(13, y, 6, 1, helper.dark);
    Finish(hull, helper);
    c.Blit(hull, 0, 0);
    // The gun goes on before the turret, which then covers its lower end, rows 13 to 15.
    Canvas gun(S, S);
    gun.FillRect(15, 2, 3, 14, helper.base);
    Finish(gun, helper);
    c.Blit(gun, 0, 0);
    Canvas turret(S, S);
    turret.FillRect(12, 13, 9, 8, helper.base);
    Finish(turret, helper);
    turret.Set(16, 18, helper.dark);
    c.Blit(turret, 0, 0);
    Canvas plus(S, S);
    plus.FillRect(23, 1, 3, 9, white);
    plus.FillRect(20, 4, 9, 3, white);
    plus.Outline(outline);
    c.Blit(plus, 0, 0);
    return c;
}

Canvas TimeStop()
{
    Canvas c(S, S);
    c.FillCircle(16, 17, 13, cyan.base);
    c.FillRect(13, 1, 6, 4, metal.base);
    Finish(c, cyan);
    c.FillCircle(16, 17, 10, white);
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees clockwise from 12 o'clock: i = 1 lands on (20,9). The marks at 12,
        // 3, 6 and 9 take the outline colour.
        float a = i * pi / 6;
        c.Set(int(16 + std::sin(a) * 8.5f), int(17 - std::cos(a) * 8.5f), i % 3 == 0 ? outline : grey.base);
    }
    c.Line(16, 17, 16, 10, outline);
    c.Line(16, 17, 21, 17, outline);
    c.FillRect(15, 16, 2, 2, enemyRed.base);
    return c;
}

Canvas Badge(const Ramp& ramp)
{
    // The item's tile: a rounded, bevelled plate that stands out on every floor.
    Canvas c(ItemPainter::size, ItemPainter::size);
    // The three rectangles join into a plate over 2 to 45 both ways, with three pixels missing at
    // each corner.
    c.FillRect(4, 2, 40, 44, ramp.base);
    c.FillRect(2, 4, 44, 40, ramp.base);
    c.FillRect(3, 3, 42, 42, ramp.base);
    c.AutoShade(ramp.light, ramp.dark, 2);
    c.Outline(outline);
    return c;
}

} // namespace

Canvas ItemPainter::Star(int size, const Ramp& ramp)
{
    Canvas c(size, size);
    // The centre sits 4% of the size low because a five-pointed star reaches less far down than
    // up. At size 38 that leaves 2.02 free above and 2.51 below, in place of 0.5 and 4.03.
    float cx = size / 2.0f, cy = size / 2.0f + size * 0.04f, ro = size / 2.0f - 0.5f, ri = ro * 0.45f;
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        float a = -pi / 2 + i * pi / 5;
        float r = (i % 2) ? ri : ro;
        points.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    c.FillPolygon(points, ramp.base);
    c.AutoShade(ramp.light, ramp.dark);
    return c;
}

Canvas ItemPainter::Icon(std::string_view kind)
{
    if (kind == "coin")
        return Coin();
    if (kind == "levelup")
        return LevelUp();
    if (kind == "shield")
        return Shield();
    if (kind == "repair")
        return Repair();
    if (kind == "radiation")
        return Radiation();
    if (kind == "1up")
        return OneUp();
    if (kind == "help")
        return Help();
    if (kind == "timeStop")
        return TimeStop();
    // An unknown kind gives a blank icon, not an error, so a misspelt kind in Paint's table shows
    // as an empty plate.
    return Canvas(S, S);
}

void ItemPainter::Paint(Atlas& atlas)
{
    struct Entry {
        const char* kind;
        const char* name;
        Ramp plate;
        const char* note;
    };
    const Entry entries[] = {
        {"levelup", "levelup-item", panel, "item: tank level up"},
        {"shield", "shield-item", panel, "item: shield"},
        {"repair", "repair-item", panel, "item: star base repair"},
        {"radiation", "radiation-item", panel, "item: radiation bomb"},
        {"1up", "1up-item", panel, "item: one more life"},
        {"help", "help-item", panel, "item: helper tank"},
        {"timeStop", "timeStop-item", panel, "item: time stop"},
    };
    for (const Entry& e : entries) {
        Canvas c = Badge(e.plate);
        // The offset of 8 puts the icon's (16,16) on (24,24), the middle of the plate.
        c.Blit(Icon(e.kind), 8, 8);
        atlas.Add(e.name, std::move(c), e.note);
    }
    {
        // The coin lies on the ground bare: it is the common drop, the others are rarer plates.
        Canvas c(size, size);
        Canvas coin = Icon("coin");
        c.BlitScaled(coin, 0, 0, 1);
        Canvas big(size, size);
        // Enlarges by 3 to 2 without blending: x = 0, 1, 2, 3 reads 0, 0, 1, 2. Multiplying first
        // matters, as 2 / 3 alone would be 0.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                big.Set(x, y, coin.Get(x * 2 / 3, y * 2 / 3));
        atlas.Add("coin", std::move(big), "item: coin");
    }
    {
        Canvas base(size, size);
        Canvas plinth(size, size);
        plinth.FillCircle(24, 25, 21, panel.base);
        plinth.AutoShade(panel.light, panel.dark, 2);
        plinth.Outline(outline);
        base.Blit(plinth, 0, 0);
        Canvas star = Star(38, player);
        star.Outline(outline);
        // The star's own centre (19, 20.52) lands on (24, 24.52), close to the plinth's (24, 25).
        base.Blit(star, 5, 4);
        base.Set(17, 13, white);
        base.Set(18, 12, white);
        atlas.Add("star", std::move(base), "the star base");
    }
    {
        Canvas base(size, size);
        Canvas plinth(size, size);
        plinth.FillCircle(24, 25, 21, grey.dark);
        plinth.AutoShade(grey.base, grey.dark.Shade(-0.3f), 2);
        plinth.Outline(outline);
        base.Blit(plinth, 0, 0);
        Canvas star = Star(38, grey);
        star.Outline(outline);
        base.Blit(star, 5, 6);
        // The crack zigzags because i % 3 pushes y down by 0, 1 or 2: (14,10), (15,12), (16,14),
        // (17,13). SetInside keeps it on what is already painted.
        for (int i = 0; i < 14; ++i)
            base.SetInside(14 + i, 10 + i + (i % 3), outline);
        atlas.Add("star-broken", std::move(base), "the star base after it was hit");
    }
}

} // namespace artgen
