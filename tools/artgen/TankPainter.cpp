/*
 * Draws the tank sprites, facing up, from a Style record that describes hull, tracks, turret,
 * barrels and marks. Draw stacks the parts from the ground up: tracks, hull, barrels, turret, then
 * damage and level pips. The parts from tracks to turret are painted on their own full-size layer
 * and merged through Lay, so each gets its own rim light and outline, while damage and pips go
 * straight onto the finished tank. Paint fills in the styles, mostly by copying a base style and
 * changing a few fields, and adds the results to the atlas.
 */
#include "tools/artgen/TankPainter.h"

#include <algorithm>
#include <string>

#include "tools/artgen/Noise.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

using namespace palette;

// A part: drawn flat into its own layer, then lit, shaded and outlined, then laid on the tank.
void Lay(Canvas& tank, Canvas& part, const Ramp& ramp)
{
    // Shading must precede the outline: once outlined, the dark line itself would be the rim and
    // take the light. Both calls change `part`, so it is spent after this.
    part.AutoShade(ramp.light, ramp.dark);
    part.Outline(outline);
    tank.Blit(part, 0, 0);
}

void DrawTracks(Canvas& tank, const TankPainter::Style& s, int top, int bottom)
{
    int cx = TankPainter::size / 2;
    // The two tracks leave exactly hullWidth columns between them. The right side rounds up so
    // that this also holds for odd widths: 19 leaves 9 columns left of the centre and 10 from it
    // rightwards.
    int left = cx - s.hullWidth / 2 - s.trackWidth;
    int right = cx + (s.hullWidth + 1) / 2;
    for (int side = 0; side < 2; ++side) {
        int x = side == 0 ? left : right;
        Canvas part(TankPainter::size, TankPainter::size);
        part.FillRect(x, top, s.trackWidth, bottom - top, track.base);
        // Treads: a dark cleat every third row, lighter just behind it, so motion reads at a glance.
        for (int y = top + 2; y < bottom - 1; y += 3) {
            // Cleats stop one pixel short of both sides, leaving the outer columns to the rim
            // shading. The loop limit keeps the light row below a cleat on the track.
            part.FillRect(x + 1, y, s.trackWidth - 2, 1, track.dark);
            part.FillRect(x + 1, y + 1, s.trackWidth - 2, 1, track.light);
        }
        Lay(tank, part, track);
    }
}

void DrawHull(Canvas& tank, const TankPainter::Style& s, int top, int bottom)
{
    int cx = TankPainter::size / 2;
    Canvas part(TankPainter::size, TankPainter::size);
    // One pixel wider than the gap on both sides, so the hull overlaps the inner edge of the
    // tracks and no floor shows between them.
    int left = cx - s.hullWidth / 2 - 1, width = s.hullWidth + 2;
    if (s.wedgeFront) {
        // The front narrows to a point over eight rows; the sides below run straight to the back.
        part.FillPolygon({{float(left), float(top + 8)}, {float(cx), float(top)},
                          {float(left + width), float(top + 8)}, {float(left + width), float(bottom)},
                          {float(left), float(bottom)}},
                         s.body.base);
    } else {
        part.FillRect(left, top, width, bottom - top, s.body.base);
    }
    if (s.stripes)
        for (int i = 0; i < 2; ++i)
            part.FillRect(cx - 5 + i * 8, top + 6, 2, bottom - top - 8, s.accent.base);
    // Engine deck at the back: grille lines.
    for (int y = bottom - 6; y < bottom - 1; y += 2)
        part.FillRect(left + 3, y, width - 6, 1, s.body.dark);
    Lay(tank, part, s.body);

    if (s.skirts)
        for (int side = 0; side < 2; ++side) {
            Canvas plate(TankPainter::size, TankPainter::size);
            // Works out to the same columns as the track on that side. The plate starts six rows
            // in from the hull's front and ends six before its back, so tread stays visible at
            // both ends.
            int x = side == 0 ? left - s.trackWidth + 1 : left + width - 1;
            plate.FillRect(x, top + 6, s.trackWidth, bottom - top - 12, s.accent.base);
            for (int y = top + 6 + 7; y < bottom - 8; y += 7)
                plate.FillRect(x + 1, y, s.trackWidth - 2, 1, s.accent.dark);
            Lay(tank, plate, s.accent);
        }
}

void DrawBarrels(Canvas& tank, const TankPainter::Style& s, int turretY, int hullTop)
{
    int cx = TankPainter::size / 2;
    Canvas part(TankPainter::size, TankPainter::size);
    // Never above row 1, which leaves row 0 for the outline. A barrel too long for the canvas is
    // shortened rather than cut off.
    int top = std::max(1, hullTop - s.barrelLength);
    // Runs down to the turret's centre; the turret is drawn later and hides the root.
    int length = turretY - top;
    for (int i = 0; i < s.barrels; ++i) {
        // Twin barrels move half a width plus two pixels to either side. With width 3 they cover
        // cx - 4 to cx - 2 and cx + 2 to cx + 4. A third barrel would land on the second, so the
        // style should ask for one or two.
        int offset = s.barrels == 1 ? 0 : (i == 0 ? -s.barrelWidth / 2 - 2 : s.barrelWidth / 2 + 2);
        int x = cx - s.barrelWidth / 2 + offset;
        part.FillRect(x, top, s.barrelWidth, length, s.body.base);
        if (s.muzzleBrake)
            part.FillRect(x - 1, top, s.barrelWidth + 2, 4, s.body.base);
        else
            part.FillRect(x, top, s.barrelWidth, 2, s.body.light);
    }
    Lay(tank, part, s.body);
}

void DrawTurret(Canvas& tank, const TankPainter::Style& s, int turretY)
{
    float cx = TankPainter::size / 2.0f, cy = static_cast<float>(turretY), r = s.turretRadius;
    Canvas part(TankPainter::size, TankPainter::size);
    switch (s.turretShape) {
    case 1:
        // The side length is truncated to whole pixels: a radius of 7.6 gives a 15-pixel square.
        part.FillRect(int(cx - r), int(cy - r), int(2 * r), int(2 * r), s.body.base);
        break;
    case 2:
        part.FillPolygon({{cx - r * 0.5f, cy - r}, {cx + r * 0.5f, cy - r}, {cx + r, cy}, {cx + r * 0.5f, cy + r},
                          {cx - r * 0.5f, cy + r}, {cx - r, cy}},
                         s.body.base);
        break;
    case 3:
        // Points forward: the tip reaches 1.2 radii ahead of the centre, the flat back only one.
        part.FillPolygon({{cx, cy - r * 1.2f}, {cx + r, cy + r * 0.6f}, {cx + r * 0.6f, cy + r},
                          {cx - r * 0.6f, cy + r}, {cx - r, cy + r * 0.6f}},
                         s.body.base);
        break;
    default:
        // Shape numbers without a case of their own end up as a round turret.
        part.FillCircle(cx, cy, r, s.body.base);
        break;
    }
    // Hatch: a small dark ring with a lit dot, offset to the back of the turret.
    part.FillCircle(cx, cy + r * 0.3f, 2.5f, s.body.dark);
    part.Set(int(cx) - 1, int(cy + r * 0.3f) - 1, s.body.light);
    if (s.star) {
        const Color c = white;
        int sx = int(cx), sy = int(cy - r * 0.35f);
        // A five-row-free star in four rows, 1, 5, 3 and 2 pixels wide, placed ahead of the centre
        // so that it stays clear of the hatch.
        part.Set(sx, sy - 2, c);
        part.FillRect(sx - 2, sy - 1, 5, 1, c);
        part.FillRect(sx - 1, sy, 3, 1, c);
        part.Set(sx - 1, sy + 1, c);
        part.Set(sx + 1, sy + 1, c);
    }
    Lay(tank, part, s.body);
}

void DrawPips(Canvas& tank, const TankPainter::Style& s, int bottom)
{
    // Level marks on the engine deck, centred: white blocks with a dark outline read on every colour.
    int cx = TankPainter::size / 2;
    // A pip is 3 pixels plus a 1-pixel gap, with no gap after the last. Two pips make 7, starting
    // at cx - 3 and cx + 1.
    int total = s.pips * 4 - 1;
    for (int i = 0; i < s.pips; ++i) {
        int x = cx - total / 2 + i * 4;
        // The 5 x 5 backing reaches only into the gap beside the previous pip, so it does not cut
        // into that pip's white.
        tank.FillRect(x - 1, bottom - 5, 5, 5, outline);
        tank.FillRect(x, bottom - 4, 3, 3, white);
    }
}

void DrawDamage(Canvas& tank, uint32_t seed)
{
    // Scorch marks and a crack across the hull: the armour has been knocked off.
    for (int y = 8; y < 44; ++y)
        for (int x = 8; x < 40; ++x)
            if (tank.Opaque(x, y) && Noise::Hash(x, y, seed) < 0.06f)
                tank.Set(x, y, ink);
    // The crack moves down a row per step and right on two steps out of three, from (16, 20) to
    // (24, 31). SetInside keeps it from drawing over transparent pixels.
    int x = 16, y = 20;
    for (int i = 0; i < 12; ++i) {
        tank.SetInside(x, y, outline);
        x += (i % 3 == 2) ? 0 : 1;
        y += 1;
    }
}

} // namespace

Canvas TankPainter::Draw(const Style& s)
{
    Canvas tank(size, size);
    // Leaves the last row free: the tracks end on row size - 2 and their outline takes row size -
    // 1.
    int bottom = size - 2;
    int top = bottom - s.hullLength;
    // The tracks start two rows ahead of the hull and end one row behind it, so they show at both
    // ends.
    DrawTracks(tank, s, top - 1, bottom + 1);
    DrawHull(tank, s, top + 1, bottom);
    // Slightly behind the middle of the hull, in whole pixels: length 30 gives 16, length 38 gives
    // 20.
    int turretY = top + s.hullLength * 11 / 20;
    DrawBarrels(tank, s, turretY, top + 1);
    DrawTurret(tank, s, turretY);
    // Damage comes before the pips so that scorch marks cannot blot out the level. The fixed seed
    // puts the same noise pattern on every damaged tank.
    if (s.damaged)
        DrawDamage(tank, 77);
    if (s.pips > 0)
        DrawPips(tank, s, bottom);
    return tank;
}

void TankPainter::Paint(Atlas& atlas)
{
    // The human tank: one more upgrade a level, and a pip for each.
    Style p;
    p.body = player;
    p.accent = enemyRed;
    for (int level = 0; level < 4; ++level) {
        Style s = p;
        s.pips = level + 1;
        // Grows from 8 at level 0 to 10.1 at level 3.
        s.turretRadius = 8 + level * 0.7f;
        s.barrelWidth = level >= 2 ? 5 : 4;
        s.barrelLength = 8 + level;
        s.skirts = level >= 2;
        s.accent = player;
        s.barrels = level == 3 ? 2 : 1;
        // Level 3 trades the single 5-pixel barrel of level 2 for two of 4 pixels.
        s.barrelWidth = level == 3 ? 4 : s.barrelWidth;
        s.star = level == 3;
        atlas.Add("Tank" + std::to_string(21 + level), Draw(s), "player tank, level " + std::to_string(level));
        // The second player: the same tank in the green of its lives on the heads-up display, with white
        // marks so it never reads as the computer helper (square turret, green marks).
        s.body = helper;
        // The same style object is reused after the first player's sprite is drawn, so only the
        // colours differ. The accent shows on the skirts from level 2 up.
        s.accent = secondPlayerMark;
        atlas.Add("Tank" + std::to_string(41 + level), Draw(s), "second player's tank, level " + std::to_string(level));
    }

    // The helper: green, a square turret so it never reads as the player's.
    for (int level = 0; level < 3; ++level) {
        Style s;
        s.body = helper;
        s.accent = helper;
        // Set on every helper style, as the body colour alone would match the second player's
        // tanks.
        s.turretShape = 1;
        s.turretRadius = 7 + level * 0.6f;
        s.pips = level + 1;
        s.barrelWidth = level >= 1 ? 5 : 4;
        s.barrelLength = 8 + level;
        s.skirts = level >= 2;
        atlas.Add("Tank" + std::to_string(31 + level), Draw(s), "helper tank, level " + std::to_string(level));
    }
    {
        Style s;
        s.body = helper;
        s.accent = helper;
        s.turretShape = 1;
        s.turretRadius = 7;
        atlas.Add("Tank11", Draw(s), "helper tank in the map preview");
    }

    // Enemies.
    Style basic;
    // The base for the other enemies: fields that a copy does not set keep these values, so a
    // change here can alter several tanks.
    basic.body = enemy;
    basic.accent = enemyRed;
    basic.hullWidth = 18;
    basic.hullLength = 30;
    basic.trackWidth = 7;
    basic.turretRadius = 7;
    basic.barrelWidth = 3;
    basic.barrelLength = 8;
    atlas.Add("Tank1", Draw(basic), "enemy: light tank");

    Style twin = basic;
    twin.hullWidth = 22;
    twin.hullLength = 34;
    twin.trackWidth = 8;
    twin.turretShape = 1;
    twin.barrels = 2;
    twin.barrelWidth = 3;
    twin.barrelLength = 7;
    twin.stripes = true;
    atlas.Add("Tank2", Draw(twin), "enemy: twin-gun tank");

    Style fast = basic;
    fast.body = enemyRed;
    fast.accent = enemy;
    // Narrow and long, with a small turret, to stand apart from the light tank it is copied from.
    fast.hullWidth = 16;
    fast.hullLength = 38;
    fast.trackWidth = 6;
    fast.turretShape = 3;
    fast.turretRadius = 6;
    fast.barrelLength = 4;
    fast.wedgeFront = true;
    fast.stripes = true;
    atlas.Add("Tank3", Draw(fast), "enemy: fast raider (its shells stall tanks)");

    Style gun = basic;
    gun.hullWidth = 22;
    gun.hullLength = 34;
    gun.trackWidth = 8;
    gun.turretRadius = 9;
    gun.barrelWidth = 5;
    gun.barrelLength = 11;
    gun.muzzleBrake = true;
    gun.accent = enemyRed;
    atlas.Add("Tank4", Draw(gun), "enemy: heavy-gun tank");

    // Shared by the two armour states. Intact adds skirts and a pip; lost adds scorch marks and a
    // crack instead, on an identical hull.
    Style armoured = basic;
    armoured.hullWidth = 24;
    armoured.hullLength = 38;
    armoured.trackWidth = 8;
    armoured.turretShape = 2;
    armoured.turretRadius = 9;
    armoured.barrelWidth = 4;
    armoured.barrelLength = 7;
    armoured.accent = enemyArmour;
    Style a5 = armoured;
    a5.skirts = true;
    a5.pips = 1;
    atlas.Add("Tank5", Draw(a5), "enemy: armoured tank, armour intact");
    Style a15 = armoured;
    a15.damaged = true;
    atlas.Add("Tank15", Draw(a15), "enemy: armoured tank, armour lost");

    Style fortress = basic;
    // The widest tank: 26 plus two tracks of 9 makes 44 columns, and 46 with the outline. The
    // canvas silently drops pixels outside it, so a wider style could lose its edges.
    fortress.hullWidth = 26;
    fortress.hullLength = 40;
    fortress.trackWidth = 9;
    fortress.turretShape = 1;
    fortress.turretRadius = 10;
    fortress.barrels = 2;
    fortress.barrelWidth = 4;
    fortress.barrelLength = 6;
    fortress.body = enemyArmour;
    fortress.accent = enemyRed;
    Style f6 = fortress;
    f6.skirts = true;
    f6.pips = 2;
    atlas.Add("Tank6", Draw(f6), "enemy: fortress tank, two armour layers");
    Style f16 = fortress;
    f16.pips = 1;
    f16.skirts = true;
    // The skirts are drawn in the accent, so they turn from red to steel when one layer is gone,
    // along with the drop from two pips to one.
    f16.accent = enemy;
    atlas.Add("Tank16", Draw(f16), "enemy: fortress tank, one armour layer");
    Style f17 = fortress;
    f17.damaged = true;
    atlas.Add("Tank17", Draw(f17), "enemy: fortress tank, bare");
}

} // namespace artgen
