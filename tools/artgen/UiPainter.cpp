/*
 * Draws the menu and battle interface pictures pixel by pixel and stores each under a name in the
 * atlas the caller passes in. Paint runs the six painting steps in turn, and that atlas is the
 * only state they share. Most pictures are built in layers: a helper makes a plate or frame, a
 * symbol from Glyph or ItemPainter is laid on it, and the result is added with a note. Shapes are
 * often drawn, shaded and outlined on a canvas of their own first, so that shading and outline
 * cannot spill onto the layers beneath.
 */
#include "tools/artgen/UiPainter.h"

#include <cctype>
#include <cmath>
#include <string>

#include "tools/artgen/ItemPainter.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PixelFont.h"
#include "tools/artgen/TankPainter.h"
#include "tools/artgen/TerrainPainter.h"

namespace artgen {

namespace {

using namespace palette;
constexpr float pi = 3.14159265f;

// A rounded rectangle (corner cut of `round` pixels), filled flat.
void RoundRect(Canvas& c, int x, int y, int w, int h, int round, Color fill)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // dx and dy measure how far the pixel lies inside a corner zone and are 0 along the
            // straight edges, so only corners are tested against the circle. With round 8, pixel
            // (2, 2) gives 36 + 36 = 72, over 64, and is skipped, while (3, 3) gives 50 and is
            // drawn.
            int dx = std::max({round - i, i - (w - 1 - round), 0});
            int dy = std::max({round - j, j - (h - 1 - round), 0});
            if (dx * dx + dy * dy <= round * round)
                c.Blend(x + i, y + j, fill);
        }
}

// A raised plate: rounded, lit top-left rim, shadowed bottom-right rim, outlined; `pressed` sinks it.
Canvas Plate(int w, int h, int round, const Ramp& ramp, bool pressed)
{
    Canvas c(w, h);
    // A raised plate shows 3 px of side under its face. At h = 56 the side fills rows 4 to 54 and
    // the face rows 1 to 51, leaving rows 52 to 54 visible. Pressed, the side fills rows 1 to 54
    // and the face moves down to rows 3 to 53. One pixel stays free all round in both states.
    int lift = pressed ? 0 : 3;
    // The plate's side (its thickness) shows below it when raised.
    RoundRect(c, 1, 1 + lift, w - 2, h - 2 - lift, round, ramp.dark.Shade(-0.35f));
    Canvas face(w, h);
    RoundRect(face, 1, pressed ? 3 : 1, w - 2, h - 2 - 3, round, pressed ? ramp.base.Shade(-0.15f) : ramp.base);
    // Swapping to the dark tone for the lit side turns the bevel inside out, which is what makes
    // the face look sunk rather than just lower.
    if (pressed)
        face.AutoShade(ramp.dark, ramp.base, 2);
    else
        face.AutoShade(ramp.light, ramp.dark, 2);
    c.Blit(face, 0, 0);
    // A soft gloss band across the upper face.
    if (!pressed)
        for (int i = round + 2; i < w - round - 2; ++i)
            c.SetInside(i, 4, ramp.light.Mix(white, 0.4f));
    c.Outline(outline);
    return c;
}

// The round counterpart of Plate, with the same lift and the same swapped shading when pressed. At
// size 72 the raised face has its centre at y 34.5 and the side at 37.5, both with radius 33.5, so
// 3 px of side show below. Pressed, the side grows to radius 35 around 36 and the face drops to
// 37, which leaves a thin dark rim.
Canvas RoundPlate(int size, const Ramp& ramp, bool pressed)
{
    Canvas c(size, size);
    float r = size / 2.0f - 1;
    int lift = pressed ? 0 : 3;
    c.FillCircle(size / 2.0f, size / 2.0f + lift / 2.0f, r - lift / 2.0f, ramp.dark.Shade(-0.35f));
    Canvas face(size, size);
    face.FillCircle(size / 2.0f, size / 2.0f - (pressed ? -1.0f : 1.5f), r - 1.5f,
                    pressed ? ramp.base.Shade(-0.15f) : ramp.base);
    if (pressed)
        face.AutoShade(ramp.dark, ramp.base, 2);
    else
        face.AutoShade(ramp.light, ramp.dark, 2);
    c.Blit(face, 0, 0);
    c.Outline(outline);
    return c;
}

// Lays `icon` centred on `base`, scaled by a whole factor, nudged down when the base is pressed.
Canvas WithIcon(Canvas base, const Canvas& icon, int scale, bool pressed)
{
    // A 20 px glyph at scale 2 on a 72 px plate lands at x = 16 and y = 14, or y = 16 when
    // pressed. The 2 px lift centres it on the raised face, which sits above the middle of the
    // image. The base arrives by value, so the caller's plate stays unchanged and can be used
    // again.
    int x = (base.width() - icon.width() * scale) / 2;
    int y = (base.height() - icon.height() * scale) / 2 - 2 + (pressed ? 2 : 0);
    Canvas scaled(icon.width() * scale, icon.height() * scale);
    scaled.BlitScaled(icon, 0, 0, scale);
    base.Blit(scaled, x, y);
    return base;
}

// Glyph calls this once after its chain of names, so each symbol gets the same outline whichever
// branch drew it.
void FinishGlyph(Canvas& c)
{
    c.Outline(outline, true);
}

// A 9-slice frame: body, inner trim line and outer outline; `border` is the unstretched edge.
Canvas Frame(int size, int border, const Ramp& body, const Ramp& trim)
{
    Canvas c(size, size);
    RoundRect(c, 0, 0, size, size, 6, outline);
    RoundRect(c, 1, 1, size - 2, size - 2, 5, trim.base);
    Canvas rim(size, size);
    RoundRect(rim, 1, 1, size - 2, size - 2, 5, trim.base);
    rim.AutoShade(trim.light, trim.dark, 1);
    c.Blit(rim, 0, 0);
    // The trim takes half of the border and the body starts inside the other half. With size 96
    // and border 24 the inset is 12: the dark line runs round at pixel 11 and the body fills 12 to
    // 83. The 2 px body shadow and the rivets therefore stay within the unstretched 24 px.
    int inset = border / 2;
    c.FillRect(inset - 1, inset - 1, size - 2 * inset + 2, size - 2 * inset + 2, outline);
    c.FillRect(inset, inset, size - 2 * inset, size - 2 * inset, body.base);
    c.FillRect(inset, inset, size - 2 * inset, 2, body.dark);
    c.FillRect(inset, inset, 2, size - 2 * inset, body.dark);
    // Rivets at the corners of the trim.
    for (int k = 0; k < 4; ++k) {
        // The two bits of k choose right and bottom. At inset 12 the rivets start at 6 or at 88,
        // each 6 px from its edge.
        int x = (k & 1) ? size - inset / 2 - 2 : inset / 2, y = (k & 2) ? size - inset / 2 - 2 : inset / 2;
        c.FillRect(x, y, 2, 2, trim.dark);
        c.Set(x, y, trim.light.Mix(white, 0.5f));
    }
    return c;
}

// Draws a simplified tank facing up, with sizes derived from `size` so the parts keep meeting. At
// 24 the tracks are 4 px wide in columns 2 to 5 and 18 to 21, the hull fills the 12 columns
// between, and the gun starts at row 1. The lower limit of 2 for the track width takes effect
// below size 12. Tracks go first so that the outlined hull overlaps their inner edges.
Canvas SmallTank(const Ramp& ramp, int size)
{
    Canvas c(size, size);
    int m = size / 2, t = std::max(2, size / 6);
    Canvas tr(size, size);
    tr.FillRect(2, 4, t, size - 6, track.base);
    tr.FillRect(size - 2 - t, 4, t, size - 6, track.base);
    tr.Outline(outline);
    c.Blit(tr, 0, 0);
    Canvas hull(size, size);
    hull.FillRect(2 + t, 6, size - 4 - 2 * t, size - 9, ramp.base);
    hull.FillRect(m - 1, 1, 3, size / 2, ramp.base);
    hull.FillCircle(m + 0.5f, size * 0.55f, size * 0.22f, ramp.base);
    hull.AutoShade(ramp.light, ramp.dark);
    hull.Outline(outline);
    c.Blit(hull, 0, 0);
    return c;
}

} // namespace

// Draws one white symbol on a 20 x 20 canvas, with `ink` for inner details, and leaves plates and
// scaling to WithIcon. The name must match a branch exactly: an unknown one draws no symbol and
// reports no error, so a misspelt table entry shows up as a bare plate.
Canvas UiPainter::Glyph(std::string_view name)
{
    Canvas c(20, 20);
    const Color w = white;
    if (name == "pause") {
        c.FillRect(5, 4, 4, 12, w);
        c.FillRect(11, 4, 4, 12, w);
    } else if (name == "back") {
        c.FillPolygon({{2, 10}, {9, 3}, {9, 7}, {17, 7}, {17, 13}, {9, 13}, {9, 17}}, w);
    } else if (name == "close") {
        // Both strokes are 2 px wide and cover columns and rows 3 to 16, so the cross is centred
        // in the 20 px canvas.
        for (int i = 0; i < 13; ++i) {
            c.FillRect(3 + i, 3 + i, 2, 2, w);
            c.FillRect(15 - i, 3 + i, 2, 2, w);
        }
    } else if (name == "left" || name == "right" || name == "up" || name == "down") {
        // Only the left arrow is drawn as a shape; the others read their pixels from it. For a
        // target pixel (x, y), sx and sy name the source pixel. The tip near (3, 10) thus appears
        // at x = 16 for "right", at (10, 3) for "up" and at (10, 16) for "down". The separate
        // canvas is needed because reading and writing the same one would mix moved and unmoved
        // pixels.
        Canvas a(20, 20);
        a.FillPolygon({{3, 10}, {12, 2}, {12, 7}, {17, 7}, {17, 13}, {12, 13}, {12, 18}}, w);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                int sx = x, sy = y;
                if (name == "right")
                    sx = 19 - x;
                else if (name == "up")
                    sx = y, sy = x;
                else if (name == "down")
                    sx = 19 - y, sy = x;
                c.Set(x, y, a.Get(sx, sy));
            }
    } else if (name == "camera") {
        c.FillRect(2, 6, 16, 11, w);
        c.FillRect(6, 4, 6, 2, w);
        c.FillCircle(10, 11.5f, 4, ink);
        c.FillCircle(10, 11.5f, 2.5f, w);
        c.Set(15, 8, ink);
    } else if (name == "share") {
        c.FillCircle(15, 4, 3, w);
        c.FillCircle(5, 10, 3, w);
        c.FillCircle(15, 16, 3, w);
        c.Line(5, 10, 15, 4, w);
        c.Line(5, 11, 15, 5, w);
        c.Line(5, 10, 15, 16, w);
        c.Line(5, 9, 15, 15, w);
    } else if (name == "sound-on" || name == "sound-off") {
        c.FillRect(2, 7, 4, 6, w);
        c.FillPolygon({{5, 7}, {10, 2}, {10, 18}, {5, 13}}, w);
        if (name == "sound-on") {
            for (int k = 0; k < 2; ++k)
                for (int a = -3; a <= 3; ++a) {
                    float r = 4.0f + k * 4;
                    float t = a * 0.25f;
                    c.Set(int(11 + std::cos(t) * r), int(10 + std::sin(t) * r), w);
                    c.Set(int(12 + std::cos(t) * r), int(10 + std::sin(t) * r), w);
                }
        } else {
            // The cross starts at column 12, clear of the speaker that ends at column 10, and its
            // 2 px strokes end on column 19, the last one.
            for (int i = 0; i < 7; ++i) {
                c.FillRect(12 + i, 6 + i, 2, 2, enemyRed.light);
                c.FillRect(18 - i, 6 + i, 2, 2, enemyRed.light);
            }
        }
    } else if (name == "gear") {
        c.FillCircle(10, 10, 6.5f, w);
        // The eight teeth sit 45 degrees apart at 7 px from the centre with radius 2, so they
        // reach 9 px and keep clear of both the canvas edge and the hole.
        for (int k = 0; k < 8; ++k) {
            float a = k * pi / 4;
            c.FillCircle(10 + std::cos(a) * 7, 10 + std::sin(a) * 7, 2, w);
        }
        c.FillCircle(10, 10, 2.5f, clear);
        // The hole is cut after the disc, which would otherwise cover it. The test uses pixel
        // centres: (12, 10) is about 2.55 px from the middle and is cleared, (12, 11) is about
        // 2.92 px away and stays white.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (std::hypot(x + 0.5f - 10, y + 0.5f - 10) < 2.6f)
                    c.Set(x, y, clear);
    } else if (name == "check") {
        // The short stroke ends at (7, 13) and the long one starts at (8, 13) and climbs to (17,
        // 4), so the two join at the bottom of the tick.
        for (int i = 0; i < 5; ++i)
            c.FillRect(3 + i, 9 + i, 3, 3, w);
        for (int i = 0; i < 10; ++i)
            c.FillRect(8 + i, 13 - i, 3, 3, w);
    } else if (name == "video") {
        c.FillRect(2, 5, 12, 10, w);
        c.FillPolygon({{14, 10}, {19, 5}, {19, 15}}, w);
        c.FillPolygon({{6, 7}, {11, 10}, {6, 13}}, ink);
    } else if (name == "home") {
        c.FillPolygon({{10, 2}, {19, 10}, {1, 10}}, w);
        c.FillRect(4, 10, 12, 8, w);
        c.FillRect(8, 12, 4, 6, ink);
    } else if (name == "plus") {
        c.FillRect(8, 3, 4, 14, w);
        c.FillRect(3, 8, 14, 4, w);
    } else if (name == "games") {
        for (int k = 0; k < 4; ++k)
            c.FillRect(3 + (k & 1) * 8, 3 + (k >> 1) * 8, 6, 6, w);
    } else if (name == "move") {
        c.FillPolygon({{10, 1}, {16, 7}, {4, 7}}, w);
        c.FillRect(8, 7, 4, 11, w);
    } else if (name == "hold") {
        c.FillRect(3, 3, 14, 14, w);
        c.FillRect(6, 6, 8, 8, ink);
    }
    FinishGlyph(c);
    return c;
}

void UiPainter::PaintPanels(Atlas& atlas)
{
    atlas.Add("panel", Frame(96, 24, panel, panelTrim), "menu panel, 9-slice border 24 px, dark blue with gold trim");
    atlas.Add("panel-light", Frame(96, 24, {Rgb(0xfffaf0), Rgb(0xf2e8d0), Rgb(0xc8b898)}, panelTrim),
              "light panel for lists and messages, 9-slice border 24 px");
    {
        Canvas c = Plate(96, 44, 8, enemyRed, false);
        atlas.Add("panel-header", std::move(c), "title ribbon of a menu, 9-slice border 14 px");
    }
    atlas.Add("board-frame", TerrainPainter::BoardFrame(48, 48, 8), "board frame around the battlefield, 9-slice border 8 px");
    {
        Canvas c(64, 64);
        // One flat colour at alpha 150 of 255, so stretching the sheet to any size does not change
        // its look.
        c.Fill(black.WithAlpha(150));
        atlas.Add("shade", std::move(c), "see-through dark sheet behind a modal menu (stretch it)");
    }
}

void UiPainter::PaintButtons(Atlas& atlas)
{
    struct Colour {
        const char* suffix;
        Ramp ramp;
    };
    const Colour colours[] = {{"", button}, {"-red", buttonRed}, {"-green", buttonGreen}, {"-gold", player}};
    // Each colour gives a raised and a pressed picture of the same size, so swapping them on
    // screen does not move the button. The pressed name is the plain name plus "-pressed", a
    // scheme the icon and direction buttons follow too.
    for (const Colour& k : colours) {
        std::string name = std::string("button") + k.suffix;
        atlas.Add(name, Plate(160, 56, 10, k.ramp, false), "wide button (caption by the engine's font), 9-slice border 14 px");
        atlas.Add(name + "-pressed", Plate(160, 56, 10, k.ramp, true), "pressed look of " + name);
    }
    // The disabled button uses the sunk look in grey and has no pressed partner.
    atlas.Add("button-disabled", Plate(160, 56, 10, grey, true), "wide button that cannot be pressed");
    atlas.Add("button-round", RoundPlate(72, button, false), "round icon button base, 72 px");
    atlas.Add("button-round-pressed", RoundPlate(72, button, true), "pressed round icon button base");

    struct IconButton {
        const char* name;
        const char* glyph;
        Ramp ramp;
        const char* note;
    };
    // `glyph` must be a name known to Glyph, and one symbol may serve several buttons: "close" is
    // used for closing and for no, "right" for the next page and for play. Meaning is then carried
    // by the ramp.
    const IconButton icons[] = {
        {"btn-pause", "pause", button, "pause / options (escape) button"},
        {"btn-back", "back", button, "back / return button"},
        {"btn-close", "close", buttonRed, "close button"},
        {"btn-arrow-left", "left", button, "previous page button"},
        {"btn-arrow-right", "right", button, "next page button"},
        {"btn-capture", "camera", button, "screenshot button"},
        {"btn-share", "share", buttonGreen, "share button"},
        {"btn-sound-on", "sound-on", button, "sound switched on"},
        {"btn-sound-off", "sound-off", grey, "sound switched off"},
        {"btn-options", "gear", button, "options button"},
        {"btn-ok", "check", buttonGreen, "confirm / yes button"},
        {"btn-no", "close", buttonRed, "no button"},
        {"btn-video", "video", player, "watch a video for free coins"},
        {"btn-home", "home", button, "to the main menu"},
        {"btn-more-games", "games", buttonGreen, "the maker's other games"},
        {"btn-play", "right", buttonGreen, "play / next level"},
    };
    for (const IconButton& b : icons) {
        // The symbol is drawn once and laid on both plates, since WithIcon only reads it.
        Canvas glyph = Glyph(b.glyph);
        atlas.Add(b.name, WithIcon(RoundPlate(72, b.ramp, false), glyph, 2, false), b.note);
        atlas.Add(std::string(b.name) + "-pressed", WithIcon(RoundPlate(72, b.ramp, true), glyph, 2, true),
                  std::string("pressed look of ") + b.name);
    }
    {
        Canvas coin = ItemPainter::Icon("coin");
        // The coin is laid on at scale 1, not 2 as the glyphs are, because item icons are already
        // 32 px wide.
        atlas.Add("btn-coin", WithIcon(RoundPlate(72, player, false), coin, 1, false), "coin shop button");
        atlas.Add("btn-coin-pressed", WithIcon(RoundPlate(72, player, true), coin, 1, true), "pressed coin shop button");
    }
    // Language marks: a tag with the language's short letters.
    struct Lang {
        const char* name;
        const char* text;
        Ramp ramp;
        const char* note;
    };
    const Lang langs[] = {{"lang-en", "EN", button, "English"},
                          {"lang-zht", "TC", buttonRed, "traditional Chinese"},
                          {"lang-zhs", "SC", buttonGreen, "simplified Chinese"}};
    for (const Lang& l : langs) {
        Canvas c = Plate(96, 64, 8, l.ramp, false);
        // The letters get their own canvas so that the outline follows them and not the plate. At
        // scale 4, seven font rows take 28 px, so starting at row 16 centres them on row 30, the
        // middle of the raised face.
        Canvas text(96, 64);
        int tw = PixelFont::TextWidth(l.text, 4);
        PixelFont::Draw(text, l.text, (96 - tw) / 2, 16, white, 4);
        text.Outline(outline, true);
        c.Blit(text, 0, 0);
        atlas.Add(l.name, std::move(c), std::string("language button mark: ") + l.note);
    }
    for (int on = 0; on < 2; ++on) {
        // Off is a grey sunk plate without a symbol and on is a green raised one with a tick, so
        // the two differ by shape as well as by colour.
        Canvas c = Plate(48, 48, 6, on ? buttonGreen : grey, on == 0);
        if (on)
            c = WithIcon(c, Glyph("check"), 1, false);
        atlas.Add(on ? "toggle-on" : "toggle-off", std::move(c), on ? "option switched on" : "option switched off");
    }
}

void UiPainter::PaintBattleControls(Atlas& atlas)
{
    // Heads-up display command buttons: 80 px plates with the item's symbol.
    struct Command {
        const char* name;
        const char* item;
        const char* glyph;
        const char* note;
    };
    // Each row must set exactly one of `item` and `glyph`. The item is tested first, and the glyph
    // is used only when the item is null. A row with neither would build a string_view from a null
    // pointer, which is undefined behaviour. Item names go to ItemPainter::Icon as spelt, capitals
    // included, and may differ from the sprite name, as with "timeStop" and "hud-timestop".
    const Command commands[] = {
        {"hud-levelup", "levelup", nullptr, "spend a level-up"},
        {"hud-shield", "shield", nullptr, "spend a shield"},
        {"hud-repair", "repair", nullptr, "spend a base repair"},
        {"hud-radiation", "radiation", nullptr, "spend a radiation bomb"},
        {"hud-timestop", "timeStop", nullptr, "spend a time stop"},
        {"hud-helper", "help", nullptr, "call in a helper tank"},
        {"hud-esc", nullptr, "pause", "escape: open the options menu"},
        {"hud-capture", nullptr, "camera", "take a screenshot"},
    };
    for (const Command& c : commands) {
        Canvas base = Plate(80, 80, 12, panel, false);
        Canvas out = c.item ? WithIcon(base, ItemPainter::Icon(c.item), 2, false) : WithIcon(base, Glyph(c.glyph), 2, false);
        atlas.Add(c.name, std::move(out), std::string("battle command button, 80 px: ") + c.note);
    }
    for (int hold = 0; hold < 2; ++hold) {
        Canvas base = Plate(80, 80, 12, panel, false);
        TankPainter::Style style;
        style.body = helper;
        style.accent = helper;
        style.turretShape = 1;
        style.turretRadius = 7;
        // The 48 px tank covers columns 12 to 59 and rows 11 to 58. The mark starts at (52, 50),
        // so it overlaps the tank's lower right corner and has to be drawn after it.
        base.Blit(TankPainter::Draw(style), 12, 11);
        Canvas mark = Glyph(hold ? "hold" : "move");
        base.Blit(mark, 52, 50);
        atlas.Add(hold ? "hud-helper-off" : "hud-helper-on", std::move(base),
                  hold ? "helper control: the helper holds still" : "helper control: the helper moves");
    }
    // The on-screen direction pad and fire button.
    const char* dirs[] = {"up", "down", "left", "right"};
    for (const char* d : dirs)
        for (int pressed = 0; pressed < 2; ++pressed) {
            Canvas base = Plate(96, 96, 16, panel, pressed == 1);
            Canvas out = WithIcon(base, Glyph(d), 3, pressed == 1);
            // Fading comes after the symbol is laid on, so plate and arrow become see-through
            // together.
            out.ScaleAlpha(0.85f);
            atlas.Add(std::string("pad-") + d + (pressed ? "-pressed" : ""), std::move(out),
                      std::string("direction pad button ") + d + (pressed ? ", pressed" : ""));
        }
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas c = RoundPlate(128, buttonRed, pressed == 1);
        Canvas text(128, 128);
        int tw = PixelFont::TextWidth("FIRE", 4);
        // The caption moves down 2 px when pressed, the same step WithIcon gives its symbols.
        PixelFont::Draw(text, "FIRE", (128 - tw) / 2, 48 + pressed * 2, white, 4);
        text.Outline(outline, true);
        c.Blit(text, 0, 0);
        c.ScaleAlpha(0.9f);
        atlas.Add(pressed ? "pad-fire-pressed" : "pad-fire", std::move(c), pressed ? "fire button, pressed" : "fire button, 128 px");
    }
    {
        // Joystick: radius 140, knob travel 0.47 of it.
        Canvas base(280, 280);
        base.FillCircle(140, 140, 139, outline.WithAlpha(170));
        base.FillCircle(140, 140, 136, panel.base.WithAlpha(130));
        base.StrokeCircle(140, 140, 136, 3, panel.light.WithAlpha(200));
        base.StrokeCircle(140, 140, 70, 2, panel.light.WithAlpha(110));
        for (int k = 0; k < 4; ++k) {
            // Draws one arrowhead per quarter turn, centred 110 px from the middle. For i = 1 the
            // tip lies 14 px further out; the other two corners are turned 2.2 radians either way
            // at 10.8 px and then pulled back 6 px. For k = 0 this gives the tip (264, 140) and
            // back corners near (237.6, 131.3) and (237.6, 148.7), all inside the ring at radius
            // 136.
            float a = k * pi / 2;
            float cx = 140 + std::cos(a) * 110, cy = 140 + std::sin(a) * 110;
            std::vector<Point> tri;
            for (int i = 0; i < 3; ++i) {
                float b = a + (i - 1) * 2.2f;
                float r = i == 1 ? 14.0f : 12.0f;
                tri.push_back({cx + std::cos(i == 1 ? a : b) * (i == 1 ? r : r * 0.9f) + (i == 1 ? 0 : -std::cos(a) * 6),
                               cy + std::sin(i == 1 ? a : b) * (i == 1 ? r : r * 0.9f) + (i == 1 ? 0 : -std::sin(a) * 6)});
            }
            base.FillPolygon(tri, white.WithAlpha(200));
        }
        atlas.Add("joystick-base", std::move(base), "joystick base, 280 px (radius 140)");
        Canvas knob = RoundPlate(112, button, false);
        knob.ScaleAlpha(0.92f);
        atlas.Add("joystick-knob", std::move(knob), "joystick knob (head pointer), 112 px");
        Canvas pointer(40, 40);
        pointer.FillPolygon({{20, 2}, {36, 22}, {26, 22}, {26, 36}, {14, 36}, {14, 22}, {4, 22}}, player.base);
        pointer.AutoShade(player.light, player.dark, 2);
        pointer.Outline(outline);
        atlas.Add("joystick-pointer", std::move(pointer), "joystick direction indicator, pointing up (rotate it)");
    }
    // Tank counters of the heads-up display.
    atlas.Add("hud-icon-player", SmallTank(player, 24), "counter icon: player lives");
    atlas.Add("hud-icon-helper", SmallTank(helper, 24), "counter icon: helper lives");
    atlas.Add("hud-icon-enemy", SmallTank(enemy, 24), "counter icon: enemies left");
}

void UiPainter::PaintMenuMarks(Atlas& atlas)
{
    Canvas filled = ItemPainter::Star(40, player);
    filled.Outline(outline);
    atlas.Add("star-filled", filled, "earned star, 40 px (the image is 42 px with its outline)");
    // The shape and size match the earned star and only the ramp differs, so one can replace the
    // other in place.
    Canvas empty = ItemPainter::Star(40, {grey.dark, grey.dark.Shade(-0.3f), grey.dark.Shade(-0.5f)});
    empty.Outline(outline);
    atlas.Add("star-empty", empty, "star not yet earned");
    {
        Canvas lock(32, 40);
        Canvas shackle(32, 40);
        shackle.StrokeCircle(16, 14, 10, 4, metal.base);
        shackle.FillRect(0, 14, 32, 26, clear);
        // The two legs continue the ring's 4 px band at columns 6 to 9 and 22 to 25. They end at
        // row 18, where the body starts, and the body is laid on later, so they seem to enter it.
        shackle.FillRect(6, 13, 4, 6, metal.base);
        shackle.FillRect(22, 13, 4, 6, metal.base);
        shackle.AutoShade(metal.light, metal.dark);
        shackle.Outline(outline);
        lock.Blit(shackle, 0, 0);
        Canvas body(32, 40);
        body.FillRect(3, 18, 26, 20, gold.base);
        body.AutoShade(gold.light, gold.dark, 2);
        // The keyhole is drawn after the body is shaded, so the shading cannot recolour it.
        body.FillRect(14, 24, 4, 4, outline);
        body.FillRect(15, 27, 2, 5, outline);
        body.Outline(outline);
        lock.Blit(body, 0, 0);
        atlas.Add("lock", std::move(lock), "locked mark, 32 x 40");
    }
    atlas.Add("coin-icon", ItemPainter::Icon("coin"), "coin symbol beside balances and prices, 32 px");
    const char* items[] = {"levelup", "shield", "repair", "radiation", "1up", "help", "timeStop"};
    for (const char* item : items)
        atlas.Add(std::string("icon-") + item, ItemPainter::Icon(item), std::string("shop article symbol, 32 px: ") + item);

    // Level menu area buttons: open, 1 to 3 stars, locked; and the mark of the next area to play.
    for (int state = 0; state < 5; ++state) {
        // States 1 to 3 are also the number of stars earned; 0 is open without stars and 4 is
        // locked. The names and notes below are indexed by state, so their order must follow this.
        bool locked = state == 4;
        Canvas c = Plate(96, 96, 14, locked ? grey : button, false);
        if (locked) {
            Canvas lockMark = atlas.sprites.back().image; // not used: draw it fresh below
            (void)lockMark;
        }
        if (state >= 1 && state <= 3)
            for (int s = 0; s < 3; ++s) {
                // Stars with an index below the state are gold: state 2 gives two gold and one
                // grey. The middle one sits 4 px higher, which makes a shallow arch.
                Canvas star = ItemPainter::Star(22, s < state ? player : Ramp{grey.dark, grey.dark, grey.dark.Shade(-0.3f)});
                star.Outline(outline);
                c.Blit(star, 12 + s * 24, 62 - (s == 1 ? 4 : 0));
            }
        const char* names[] = {"stage-open", "stage-star1", "stage-star2", "stage-star3", "stage-locked"};
        const char* notes[] = {"area button: open, no stars (number drawn by the engine's font)",
                               "area button: one star earned", "area button: two stars earned",
                               "area button: three stars earned", "area button: locked"};
        atlas.Add(names[state], std::move(c), notes[state]);
    }
    {
        // Put the lock on the locked area button (drawn after the lock sprite exists above).
        const Canvas* lock = nullptr;
        // Both pictures are found by name in the atlas, so this must run after "lock" and
        // "stage-locked" were added. The pointer refers to an image inside the atlas, and nothing
        // may be added between the two loops, as that could move the sprites. Without a lock
        // sprite the button is left as it is. The 32 px lock at x = 32 is centred on the 96 px
        // plate.
        for (const ArtSprite& s : atlas.sprites)
            if (s.name == "lock")
                lock = &s.image;
        for (ArtSprite& s : atlas.sprites)
            if (s.name == "stage-locked" && lock)
                s.image.Blit(*lock, 32, 24);
    }
    {
        Canvas mark(40, 40);
        mark.FillPolygon({{6, 4}, {34, 4}, {20, 26}}, enemyRed.base);
        mark.FillRect(14, 26, 12, 0, enemyRed.base);
        mark.AutoShade(enemyRed.light, enemyRed.dark, 2);
        mark.Outline(outline);
        // The ground shadow comes last, so it gets neither the red shading nor the outline.
        mark.FillRect(12, 32, 16, 4, outline.WithAlpha(90));
        atlas.Add("stage-mark", std::move(mark), "marker above the next area to play");
    }
    {
        // Control type choice: a key pad and a joystick, drawn small.
        Canvas pad = Plate(160, 120, 12, panel, false);
        const char* dirs[] = {"up", "down", "left", "right"};
        // Positions run parallel to `dirs`. The keys are 40 px wide, so "up" and "down" at x = 60
        // are centred on the 160 px plate. The side keys reach 4 columns over them and lie on top
        // because they are drawn later.
        const int px[] = {60, 60, 24, 96}, py[] = {12, 68, 40, 40};
        for (int i = 0; i < 4; ++i) {
            Canvas key = Plate(40, 40, 6, button, false);
            key = WithIcon(key, Glyph(dirs[i]), 1, false);
            pad.Blit(key, px[i], py[i]);
        }
        atlas.Add("control-keypad", std::move(pad), "control choice: on-screen direction keys, 160 x 120");
        Canvas joy = Plate(160, 120, 12, panel, false);
        joy.FillCircle(80, 58, 42, outline);
        joy.FillCircle(80, 58, 40, panel.dark);
        joy.StrokeCircle(80, 58, 40, 2, panel.light);
        Canvas knob = RoundPlate(44, button, false);
        // The knob's centre lands at (86, 52) while the ring's is (80, 58), so the stick looks
        // pushed up and to the right.
        joy.Blit(knob, 64, 30);
        atlas.Add("control-joystick", std::move(joy), "control choice: joystick, 160 x 120");
    }
}

void UiPainter::PaintBackgrounds(Atlas& atlas)
{
    {
        // Main menus: a dark blue field with a faint diagonal tread pattern; tiles seamlessly.
        Canvas c(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // Every pattern has to repeat within 128 px for the tile to join. The noise uses
                // 32 and 4, whose product is 128, just as the terrain floors use 8 and 3 for 24.
                // The stripes repeat every 32 px and the studs every 16, both of which divide 128.
                float n = Noise::Fractal(float(x), float(y), 32, 950, 4);
                Color p = panel.dark.Mix(panel.base, n * 0.6f);
                int d = (x + y) % 32;
                if (d < 3)
                    p = p.Shade(0.05f);
                // Tested after the stripe, so a stud replaces the stripe colour where both fall,
                // as at (0, 0).
                if ((x % 16 == 0 && y % 16 == 0))
                    p = panel.light.Mix(panel.base, 0.6f);
                c.Set(x, y, p);
            }
        atlas.Add("bg-main", std::move(c), "main scene backdrop, 128 px tile (tile it)");
    }
    {
        // Battle: khaki ground with track prints, behind the board.
        Canvas c(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float n = Noise::Fractal(float(x), float(y), 16, 960, 4);
                Color p = Rgb(0x5a5a44).Mix(Rgb(0x6e6c50), n);
                // Two dashed columns 8 px apart, with 2 px on and 2 px off. The steps of 32 across
                // and 4 down divide 64, so the prints continue over the tile edge.
                if ((x % 32 == 6 || x % 32 == 14) && (y % 4) < 2)
                    p = p.Shade(-0.12f);
                c.Set(x, y, p);
            }
        atlas.Add("bg-battle", std::move(c), "battle scene backdrop around the board, 64 px tile (tile it)");
    }
}

void UiPainter::PaintTitle(Atlas& atlas, std::string_view gameName)
{
    // The game's first word above the rest, in capitals.
    auto capitals = [](std::string_view text) {
        std::string upper(text);
        for (char& ch : upper) {
            // std::toupper is undefined for negative values other than EOF, and a plain char may
            // be negative, hence the cast. The conversion works byte by byte, so it does not
            // handle multi-byte letters.
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        return upper;
    };
    const size_t space = gameName.find(' ');
    const std::string first = capitals(gameName.substr(0, space));
    // Without a space, find returns npos and the first substr takes the whole name. The test is
    // needed because npos + 1 wraps to 0, which would repeat the full name on the lower line.
    // "Iron Hill Race" splits into "IRON" and "HILL RACE".
    const std::string rest = space == std::string_view::npos ? std::string() : capitals(gameName.substr(space + 1));
    const int w = 640, h = 240;
    Canvas c(w, h);
    // Big bevelled letters: the first word above the rest, gold with a thick dark outline.
    auto word = [&](const char* text, int scale, int y, const Ramp& ramp) {
        Canvas layer(w, h);
        // The scale is fixed by the caller and not reduced to fit, so text wider than 640 px gets
        // a negative start position.
        int tw = PixelFont::TextWidth(text, scale);
        PixelFont::Draw(layer, text, (w - tw) / 2, y, ramp.base, scale);
        // Horizontal bands across the letters: a lit top and a darker bottom to each.
        for (int yy = y; yy < y + 7 * scale; ++yy)
            for (int xx = 0; xx < w; ++xx)
                if (layer.Opaque(xx, yy) && yy > y + 4 * scale)
                    layer.Set(xx, yy, ramp.base.Mix(ramp.dark, 0.45f));
        // The order matters: bands first, then edge shading over them, then the outline passes
        // around the finished letters, so that neither the bands nor the shading touch the
        // outline.
        layer.AutoShade(ramp.light, ramp.dark, scale / 3);
        for (int i = 0; i < 3; ++i)
            layer.Outline(outline, i > 0);
        // A drop shadow down-right.
        Canvas shadow = layer;
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                if (shadow.Opaque(xx, yy))
                    shadow.Set(xx, yy, black.WithAlpha(120));
        // The shadow was copied after outlining, so it has the full outlined shape. It goes down
        // first, with the letters over it, leaving only its offset edge visible.
        c.Blit(shadow, 6, 6);
        c.Blit(layer, 0, 0);
    };
    // At scale 14 the upper word fills rows 8 to 105, and at scale 10 the lower one fills rows 124
    // to 193. The gap leaves room for the outline and the 6 px shadow.
    word(first.c_str(), 14, 8, player);
    word(rest.c_str(), 10, 124, enemyRed);
    // A tank on each side of the lower word, facing the centre.
    Canvas tank = TankPainter::Draw([] {
        TankPainter::Style s;
        s.body = player;
        s.accent = player;
        s.pips = 2;
        return s;
    }());
    Canvas big(96, 96);
    big.BlitScaled(tank, 0, 0, 2);
    Canvas rotated(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            rotated.Set(x, y, big.Get(y, 95 - x)); // barrel to the right
    // The two 96 px pictures start at x = 4 and x = 540, so each keeps 4 px from its side of the
    // 640 px title.
    c.Blit(rotated, 4, 130);
    c.Blit(rotated.MirroredX(), w - 100, 130);
    Canvas star = ItemPainter::Star(36, player);
    star.Outline(outline);
    c.Blit(star, 40, 30);
    c.Blit(star, w - 76, 30);
    atlas.Add("title", std::move(c), "title picture, 640 x 240");
}

void UiPainter::Paint(Atlas& atlas, std::string_view gameName)
{
    // Each step only adds sprites, and PaintMenuMarks looks up just those it added itself, so no
    // step depends on an earlier one. The order decides only the order of entries in the atlas.
    PaintPanels(atlas);
    PaintButtons(atlas);
    PaintBattleControls(atlas);
    PaintMenuMarks(atlas);
    PaintBackgrounds(atlas);
    PaintTitle(atlas, gameName);
}

} // namespace artgen
