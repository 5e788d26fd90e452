/*
 * Gathers the wanted sprites of each atlas into groups of items, then flows the groups into rows.
 * The same layout code runs twice, first without a canvas to find the height and then with one to
 * draw, so both passes agree. Items only point at their pictures, so the atlases and the extra
 * canvases must stay put until the second pass ends.
 */
#include "tools/artgen/Preview.h"

#include <algorithm>

#include "tools/artgen/LandPainter.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PixelFont.h"

namespace artgen {

namespace {

constexpr int sheetWidth = 2400;
constexpr int gap = 10;

struct Item {
    const Canvas* image;
    std::string caption;
    int scale;
};

// Squares of 8 px, counted from the picture's own corner: (9, 3) falls in column 1, row 0 and is
// dark.
void Checker(Canvas& c, int x, int y, int w, int h)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            c.Set(x + i, y + j, ((i / 8 + j / 8) % 2) ? Rgb(0x9a9aa2) : Rgb(0xc2c2ca));
}

} // namespace

Canvas Preview::Draw(const std::vector<Atlas>& atlases, int scale, const std::string& onlyAtlas,
                     const std::string& match)
{
    // Reserved up front: items keep pointers into it.
    std::vector<Canvas> extras;
    // The pointers hold for up to 256 extra pictures; beyond that the vector would move them.
    extras.reserve(256);
    std::vector<std::pair<std::string, std::vector<Item>>> groups;
    for (const Atlas& atlas : atlases) {
        if (!onlyAtlas.empty() && atlas.name != onlyAtlas)
            continue;
        std::vector<Item> items;
        for (const ArtSprite& s : atlas.sprites) {
            if (!match.empty() && match != "tiled" && s.name.find(match) == std::string::npos)
                continue;
            int k = scale;
            // A 300 px sprite at scale 3 would take 900, so it drops to 2 (600). Scale 1 is the
            // floor, even for wider pictures.
            while (k > 1 && s.image.width() * k > 640)
                --k;
            items.push_back({&s.image, s.name, k});
        }
        // A mode, not a name filter: the loop above lets every name through, and its items are
        // replaced here.
        if (match == "tiled") {
            // Floors and cover repeated 3 x 3: seams show at once.
            items.clear();
            for (const ArtSprite& s : atlas.sprites)
                if (s.note.find("floor") != std::string::npos || s.note.find("above the tanks") != std::string::npos ||
                    s.name.rfind("brick", 0) == 0 || s.name.find("-0") != std::string::npos) {
                    Canvas tiled(s.image.width() * 3, s.image.height() * 3);
                    for (int k = 0; k < 9; ++k)
                        tiled.Blit(s.image, (k % 3) * s.image.width(), (k / 3) * s.image.height());
                    extras.push_back(std::move(tiled));
                    items.push_back({&extras.back(), s.name, scale});
                }
        }
        if (atlas.name == "Land" && match.empty()) {
            extras.push_back(LandPainter::Assembled(atlas));
            items.push_back({&extras.back(), "(assembled map)", 1});
        }
        // An atlas with nothing to show gets no title.
        if (!items.empty())
            groups.emplace_back(atlas.name, std::move(items));
    }

    // Lay out twice: once to measure, once to draw.
    auto layout = [&](Canvas* out) {
        int y = gap;
        for (const auto& [name, items] : groups) {
            if (out)
                PixelFont::Draw(*out, name + " atlas", gap, y, palette::white, 3);
            y += 7 * 3 + gap;
            int x = gap, rowHeight = 0;
            for (const Item& item : items) {
                // A caption can be wider than its picture; the wider of the two sets the step, so
                // neighbours don't overlap.
                int w = std::max(item.image->width() * item.scale, PixelFont::TextWidth(item.caption));
                // The extra 10 holds 2 px of space, the 7 px caption and 1 px below it.
                int h = item.image->height() * item.scale + 10;
                if (x + w + gap > sheetWidth) {
                    x = gap;
                    y += rowHeight + gap;
                    rowHeight = 0;
                }
                if (out) {
                    Checker(*out, x, y, item.image->width() * item.scale, item.image->height() * item.scale);
                    out->BlitScaled(*item.image, x, y, item.scale);
                    PixelFont::Draw(*out, item.caption, x, y + item.image->height() * item.scale + 2, palette::white);
                }
                x += w + gap;
                rowHeight = std::max(rowHeight, h);
            }
            y += rowHeight + 2 * gap;
        }
        return y;
    };
    int height = layout(nullptr);
    Canvas sheet(sheetWidth, height);
    sheet.Fill(Rgb(0x30303a));
    layout(&sheet);
    return sheet;
}

} // namespace artgen
