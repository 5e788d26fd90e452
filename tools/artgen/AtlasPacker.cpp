/*
 * Lays an atlas's sprites out on one sheet and writes the sheet with a text index of where each
 * one sits. Pack tries growing sheet widths through TryPack, which fills out only when everything
 * fits. Write then needs that same atlas and packed result: it saves the picture and the text from
 * IndexText side by side under the atlas's name.
 */
#include "tools/artgen/AtlasPacker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numeric>

#include "tools/artgen/PngFile.h"

namespace artgen {

namespace {

// Six significant digits without trailing zeros, so 0.5 prints as 0.5 and 2 as 2.
std::string Fixed(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(v));
    return buffer;
}

} // namespace

bool AtlasPacker::Pack(const Atlas& atlas, PackedAtlas& out)
{
    // Try square-ish sheets from small to large; the first that holds everything wins.
    for (int width = 256; width <= maxSize; width *= 2)
        if (TryPack(atlas, width, out))
            return true;
    std::cerr << "artgen: atlas " << atlas.name << " does not fit in " << maxSize << " x " << maxSize << "\n";
    return false;
}

bool AtlasPacker::TryPack(const Atlas& atlas, int sheetWidth, PackedAtlas& out)
{
    // Indices are sorted, not sprites, because the atlas is const and placements must come out in
    // its own order.
    std::vector<size_t> order(atlas.sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then widest, then by name: a stable, deterministic layout.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Canvas& ia = atlas.sprites[a].image;
        const Canvas& ib = atlas.sprites[b].image;
        if (ia.height() != ib.height())
            return ia.height() > ib.height();
        if (ia.width() != ib.width())
            return ia.width() > ib.width();
        // std::sort does not keep equal elements in order, so the name settles ties between
        // sprites of one size.
        return atlas.sprites[a].name < atlas.sprites[b].name;
    });

    std::vector<Placement> placements(atlas.sprites.size());
    int x = padding, y = padding, shelfHeight = 0;
    for (size_t index : order) {
        const ArtSprite& s = atlas.sprites[index];
        int w = s.image.width(), h = s.image.height();
        if (w + 2 * padding > sheetWidth)
            return false;
        // Starts a new shelf when the sprite would touch the right padding. On a 256 sheet,
        // sprites of 100 x 50, 100 x 40 and 60 x 30 go to x 2, x 104, and then, as 206 + 60 + 2 is
        // over 256, to x 2, y 54.
        if (x + w + padding > sheetWidth) {
            x = padding;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        placements[index] = {s.name, x, y, w, h, s.pivotX, s.pivotY};
        x += w + padding;
        // Sorting puts the tallest first, so a shelf's first sprite sets its height.
        shelfHeight = std::max(shelfHeight, h);
    }
    int sheetHeight = y + shelfHeight + padding;
    // A sheet may be at most twice as tall as wide, so a 256 sheet stops at 512 and Pack goes on
    // to the next width.
    if (sheetHeight > maxSize || sheetHeight > sheetWidth * 2)
        return false;

    out.sheet = Canvas(sheetWidth, sheetHeight);
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const Canvas& image = atlas.sprites[i].image;
        // The sprite's edge pixels are repeated one pixel out, into its half of the padding: a sprite
        // drawn scaled with smooth filtering reads its own edge just past its border, not the clear
        // padding, so tiles laid side by side meet without a see-through line.
        for (int j = -1; j <= image.height(); ++j)
            for (int k = -1; k <= image.width(); ++k)
                out.sheet.Set(placements[i].x + k, placements[i].y + j,
                              image.Get(std::clamp(k, 0, image.width() - 1), std::clamp(j, 0, image.height() - 1)));
    }
    out.placements = std::move(placements);
    out.pixelsPerUnit = atlas.pixelsPerUnit;
    return true;
}

std::string AtlasPacker::IndexText(const Atlas& atlas, const PackedAtlas& packed)
{
    std::string text = "# " + atlas.name + " atlas, drawn by artgen. One sprite a line:\n"
                       "# name x y width height pivotX pivotY pixelsPerUnit\n";
    for (const Placement& p : packed.placements)
        text += p.name + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.width) +
                " " + std::to_string(p.height) + " " + Fixed(p.pivotX) + " " + Fixed(p.pivotY) + " " +
                Fixed(packed.pixelsPerUnit) + "\n";
    return text;
}

bool AtlasPacker::Write(const Atlas& atlas, const PackedAtlas& packed, const std::string& dir)
{
    // The picture is saved first, so a failure on the index can leave a new sheet without its
    // index.
    if (!PngFile::Save(packed.sheet, dir + "/" + atlas.name + ".png"))
        return false;
    std::string indexPath = dir + "/" + atlas.name + ".atlas";
    std::ofstream index(indexPath, std::ios::binary | std::ios::trunc);
    index << IndexText(atlas, packed);
    // A file that could not be opened also ends up here, since writing to a failed stream leaves
    // it failed.
    if (!index) {
        std::cerr << "artgen: cannot write " << indexPath << "\n";
        return false;
    }
    return true;
}

} // namespace artgen
