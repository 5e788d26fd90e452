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

void SplitLines(std::string_view text, std::vector<std::string_view>& lines)
{
    lines.clear();
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

/// A new texture for a picture `width` wide: room for about two glyphs more, so the values after it (9 to
/// 10, 99 to 100) fit, in steps of 16 pixels.
int TextureWidth(int width, int lineHeight) { return (width + std::max(16, lineHeight) + 15) / 16 * 16; }

/// A texture this picture can be drawn into: one of this device, at least as large.
bool Fits(const Sprite& sprite, int width, int height)
{
    return sprite.texture && sprite.texture->width() >= width && sprite.texture->height() >= height &&
           (sprite.texture->native() || !RenderDevice::available());
}

/// White glyphs of one line as RGBA32, or null for an empty line (SDL_ttf refuses those).
SDL_Surface* RenderLine(TTF_Font* font, std::string_view line, std::string& text)
{
    if (line.empty()) {
        return nullptr;
    }
    text.assign(line);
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
    if (made_ && utf8 == text_ && pixelSize == pixelSize_ && alignment == alignment_) {
        return;
    }

    // The picture shown is kept, in the place of the one of the new text if there is one, else of the
    // least lately used (whose texture the new text may then be drawn into).
    Kept* slot = &kept_[0];
    bool found = false;
    for (Kept& kept : kept_) {
        if (kept.used != 0 && kept.pixelSize == pixelSize && kept.alignment == alignment && kept.text == utf8 &&
            (!kept.sprite || Fits(kept.sprite, kept.sprite.rect.width, kept.sprite.rect.height))) {
            slot = &kept;
            found = true;
            break;
        }
        if (kept.used < slot->used) {
            slot = &kept;
        }
    }
    std::swap(slot->text, text_);
    std::swap(slot->pixelSize, pixelSize_);
    std::swap(slot->alignment, alignment_);
    std::swap(slot->sprite, sprite_);
    slot->used = made_ ? ++clock_ : 0;
    made_ = true;
    if (found) {
        return;
    }
    text_.assign(utf8);
    pixelSize_ = pixelSize;
    alignment_ = alignment;
    if (!widest_.empty() && pixelSize != counterPixelSize_) {
        MakeCounterPictures(pixelSize);
    }
    Rasterise(utf8, pixelSize, alignment, sprite_);
}

void TextImage::SetCounter(std::string_view widest)
{
    widest_.assign(widest);
    counterPixelSize_ = 0;
}

void TextImage::MakeCounterPictures(int pixelSize)
{
    counterPixelSize_ = pixelSize;
    TTF_Font* font = Font::Get(pixelSize);
    int width = 0;
    int height = 0;
    if (!font || TTF_SizeUTF8(font, widest_.c_str(), &width, &height) != 0 || width <= 0) {
        return;
    }
    const int textureWidth = TextureWidth(width, TTF_FontLineSkip(font));
    const int textureHeight = std::max(1, TTF_FontLineSkip(font));
    canvas_.assign(static_cast<size_t>(textureWidth) * textureHeight * 4, 0);
    lines_.reserve(2);
    surfaces_.reserve(2);
    const auto give = [&](Sprite& sprite) {
        if (Fits(sprite, textureWidth, textureHeight)) {
            return false;
        }
        if (auto texture = Texture::FromPixels(textureWidth, textureHeight, canvas_.data())) {
            texture->SetLinearFiltering(true);
            sprite.texture = std::move(texture);
        }
        sprite.rect = {};
        return true;
    };
    give(sprite_); // drawn into next
    for (Kept& kept : kept_) {
        if (give(kept.sprite)) {
            kept.text.clear(); // its picture is gone: free for a value to come
            kept.used = 0;
        }
    }
}

void TextImage::Rasterise(std::string_view utf8, int pixelSize, TextAlignment alignment, Sprite& sprite)
{
    TTF_Font* font = utf8.empty() ? nullptr : Font::Get(pixelSize);
    if (!font) {
        sprite.rect = {}; // shown as nothing; the texture stays for the value after it
        return;
    }
    ++rasters_;
    SplitLines(utf8, lines_);
    surfaces_.clear();
    int width = 0;
    for (std::string_view line : lines_) {
        SDL_Surface* surface = RenderLine(font, line, lineText_);
        surfaces_.push_back(surface);
        if (surface) {
            width = std::max(width, surface->w);
        }
    }
    const int lineHeight = std::max(1, TTF_FontLineSkip(font));
    const int height = lineHeight * static_cast<int>(surfaces_.size());
    if (width == 0) {
        for (void* surface : surfaces_) {
            SDL_FreeSurface(static_cast<SDL_Surface*>(surface));
        }
        sprite.rect = {};
        return;
    }

    // Into the texture it has when the picture fits there (a counter's next value), else a new one.
    const bool reusable = Fits(sprite, width, height);
    const int textureWidth = reusable ? sprite.texture->width() : TextureWidth(width, lineHeight);
    const int textureHeight = reusable ? sprite.texture->height() : height;
    canvas_.assign(static_cast<size_t>(textureWidth) * textureHeight * 4, 0);
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        auto* surface = static_cast<SDL_Surface*>(surfaces_[i]);
        if (!surface) {
            continue;
        }
        const int x = alignment == TextAlignment::Left     ? 0
                      : alignment == TextAlignment::Right ? width - surface->w
                                                          : (width - surface->w) / 2;
        const int rows = std::min(surface->h, lineHeight);
        for (int row = 0; row < rows; ++row) {
            const auto* from = static_cast<const unsigned char*>(surface->pixels) + row * surface->pitch;
            unsigned char* to = canvas_.data() + ((static_cast<size_t>(i) * lineHeight + row) * textureWidth + x) * 4;
            std::memcpy(to, from, static_cast<size_t>(surface->w) * 4);
        }
        SDL_FreeSurface(surface);
    }

    if (reusable) {
        sprite.texture->Update(canvas_.data());
    } else {
        auto texture = Texture::FromPixels(textureWidth, textureHeight, canvas_.data());
        if (!texture) {
            sprite.rect = {};
            sprite.texture.reset();
            return;
        }
        texture->SetLinearFiltering(true);
        sprite.texture = std::move(texture);
    }
    sprite.name = "text";
    sprite.rect = {0, 0, width, height};
    sprite.pivot = {0.5f, 0.5f};
    sprite.pixelsPerUnit = 1;
}

} // namespace engine
