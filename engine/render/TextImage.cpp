/*
 * Rasterises a block of text into one RGBA texture wrapped as a sprite. Set returns early when its
 * inputs match the last call; otherwise it renders each line to its own SDL surface, finds the
 * widest, and copies them all onto a transparent canvas that becomes the texture. The surfaces
 * belong to Set, which frees them on both the empty and the normal path.
 */
#include "engine/render/TextImage.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// Empty lines are kept, so they still take up height: "a\n\nb" gives three lines, and a trailing
// newline adds an empty one. The views point into `text`, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

/// White glyphs of one line as RGBA32, or null for an empty line (SDL_ttf refuses those).
SDL_Surface* RenderLine(TTF_Font* font, std::string_view line)
{
    if (line.empty()) {
        return nullptr;
    }
    // SDL_ttf needs a null-terminated string, which a view does not promise.
    const std::string text(line);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) {
        Log::Warning(std::string("TextImage: cannot draw a line: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    return rgba;
}

} // namespace

void TextImage::Set(std::string_view utf8, int pixelSize, TextAlignment alignment)
{
    // made_ lets the first call through even when its arguments equal the members' defaults.
    if (made_ && utf8 == text_ && pixelSize == pixelSize_ && alignment == alignment_) {
        return;
    }
    made_ = true;
    text_.assign(utf8);
    pixelSize_ = pixelSize;
    alignment_ = alignment;

    TTF_Font* font = utf8.empty() ? nullptr : Font::Get(pixelSize);
    if (!font) {
        sprite_ = Sprite{};
        return;
    }
    std::vector<SDL_Surface*> lines;
    int width = 0;
    for (std::string_view line : SplitLines(utf8)) {
        SDL_Surface* surface = RenderLine(font, line);
        // A null is stored too, so that the index of each surface stays its line number.
        lines.push_back(surface);
        if (surface) {
            width = std::max(width, surface->w);
        }
    }
    // At least 1, so that the canvas height stays positive.
    const int lineHeight = std::max(1, TTF_FontLineSkip(font));
    const int height = lineHeight * static_cast<int>(lines.size());
    if (width == 0) {
        for (SDL_Surface* surface : lines) {
            // SDL_FreeSurface ignores null, so empty lines need no check.
            SDL_FreeSurface(surface);
        }
        sprite_ = Sprite{};
        return;
    }

    std::vector<unsigned char> canvas(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* surface = lines[i];
        if (!surface) {
            continue;
        }
        // With a widest line of 100 pixels, one of 40 starts at 0 for left, 60 for right and 30
        // for centre.
        const int x = alignment == TextAlignment::Left     ? 0
                      : alignment == TextAlignment::Right ? width - surface->w
                                                          : (width - surface->w) / 2;
        // Glyphs taller than the line are cut, or the last line would write past the canvas.
        const int rows = std::min(surface->h, lineHeight);
        for (int row = 0; row < rows; ++row) {
            // SDL may pad its rows, so the source advances by pitch, while the canvas is packed.
            const auto* from = static_cast<const unsigned char*>(surface->pixels) + row * surface->pitch;
            unsigned char* to = canvas.data() + ((static_cast<size_t>(i) * lineHeight + row) * width + x) * 4;
            std::memcpy(to, from, static_cast<size_t>(surface->w) * 4);
        }
        SDL_FreeSurface(surface);
    }

    // The same size keeps its texture: a counter ticking every frame re-uploads, it does not re-allocate.
    const bool reusable = sprite_.texture && sprite_.texture->width() == width && sprite_.texture->height() == height &&
                          (sprite_.texture->native() || !RenderDevice::available());
    // A texture whose device has gone gives a null native() and is replaced; with no device at
    // all, matching size is enough.
    if (reusable) {
        sprite_.texture->Update(canvas.data());
    } else {
        auto texture = Texture::FromPixels(width, height, canvas.data());
        if (!texture) {
            sprite_ = Sprite{};
            return;
        }
        texture->SetLinearFiltering(true);
        sprite_ = Sprite{};
        sprite_.texture = std::move(texture);
    }
    sprite_.name = "text";
    sprite_.rect = {0, 0, width, height};
    sprite_.pivot = {0.5f, 0.5f};
    sprite_.pixelsPerUnit = 1;
}

} // namespace engine
