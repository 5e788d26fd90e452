/*
 * Copies a canvas into an SDL surface of the same size and has SDL_image write it out, reporting
 * either failure on stderr.
 */
#include "tools/artgen/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <iostream>

namespace artgen {

bool PngFile::Save(const Canvas& canvas, const std::string& path)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, canvas.width(), canvas.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::cerr << "artgen: cannot make a surface for " << path << ": " << SDL_GetError() << "\n";
        return false;
    }
    // RGBA32 is byte order R, G, B, A on every platform, the same layout as Color.
    static_assert(sizeof(Color) == 4);
    // Row by row, since SDL may pad its rows: pitch can exceed width * 4, while the canvas rows
    // are packed.
    for (int y = 0; y < canvas.height(); ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    canvas.pixels().data() + static_cast<ptrdiff_t>(y) * canvas.width(),
                    static_cast<size_t>(canvas.width()) * 4);
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        std::cerr << "artgen: cannot write " << path << ": " << IMG_GetError() << "\n";
    // Reached whether or not the write worked; the surface is ours to free.
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace artgen
