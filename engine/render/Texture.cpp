/*
 * Wraps an SDL texture together with its size, the generation of the device it was made on and
 * whether its pixels are all one colour. Load goes through SDL_image and FromPixels takes raw
 * RGBA; both give null on failure and a size-only object when there is no renderer. Later changes
 * go through Update and SetLinearFiltering, which ask native() first and so do nothing once that
 * device has gone. New contents are reported to RenderDevice.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// Without a drawing device (logic tests) a texture keeps its size only, so sprites still measure right.
std::shared_ptr<Texture> FromSurface(SDL_Surface* surface)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    SDL_Texture* native = nullptr;
    if (renderer) {
        native = SDL_CreateTextureFromSurface(renderer, surface);
        if (!native) {
            Log::Error(std::string("Texture: cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        RenderDevice::NoteContentChanged(native);
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    }
    // Only the size is copied from the surface here; the caller still owns it and frees it.
    return std::make_shared<Texture>(native, surface->w, surface->h);
}

} // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::vector<unsigned char>* pixels)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Texture: cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    // One pixel format for everything we upload, so Update can write RGBA rows later.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Texture: cannot convert " + path + ": " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture = FromSurface(rgba);
    if (texture) {
        // A surface's pitch may be more than width × 4, so the rows are packed tight first:
        // PlainArea and the caller's `pixels` both count on rows without padding.
        std::vector<unsigned char> rows(static_cast<size_t>(rgba->w) * rgba->h * 4);
        for (int y = 0; y < rgba->h; ++y) {
            const auto* from = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            std::copy_n(from, static_cast<size_t>(rgba->w) * 4, rows.data() + static_cast<size_t>(y) * rgba->w * 4);
        }
        // Worked out here because this upload does not pass through Update. Unlike after
        // FromPixels, it is known even without a device.
        texture->plain_ = PlainArea(rows.data(), rgba->w, 0, 0, rgba->w, rgba->h, texture->plainColor_);
        // Given away last, once PlainArea has read the rows. On a failed load `pixels` is left as
        // it was.
        if (pixels) {
            *pixels = std::move(rows);
        }
    }
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const unsigned char* rgba)
{
    if (width <= 0 || height <= 0) {
        Log::Error("Texture: empty picture " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Renderer* renderer = RenderDevice::renderer();
    SDL_Texture* native = nullptr;
    if (renderer) {
        native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!native) {
            Log::Error(std::string("Texture: cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        RenderDevice::NoteContentChanged(native);
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    }
    auto texture = std::make_shared<Texture>(native, width, height);
    // Null is allowed: the texture then has a size but no pixels uploaded, and plain_ stays false.
    if (rgba) {
        texture->Update(rgba);
    }
    return texture;
}

Texture::Texture(SDL_Texture* native, int width, int height)
    : native_(native), deviceGeneration_(RenderDevice::generation()), width_(width), height_(height)
{
}

Texture::~Texture()
{
    RenderDevice::NoteReleased(); // its address may come back as another picture's
    // A texture outliving its renderer was already freed with it by SDL.
    if (native_ && RenderDevice::renderer() && deviceGeneration_ == RenderDevice::generation()) {
        SDL_DestroyTexture(native_);
    }
}

SDL_Texture* Texture::native() const
{
    // native_ keeps its old value after its device has gone, so a pointer test alone is not
    // enough; the generation tells one device from the next.
    return RenderDevice::renderer() && deviceGeneration_ == RenderDevice::generation() ? native_ : nullptr;
}

void Texture::Update(const unsigned char* rgba)
{
    SDL_Texture* native = this->native();
    if (!native || !rgba) {
        return;
    }
    RenderDevice::NoteContentChanged(native);
    plain_ = PlainArea(rgba, width_, 0, 0, width_, height_, plainColor_);
    // The pitch assumes packed rows: a picture 10 pixels wide has 40 bytes from one row to the
    // next.
    if (SDL_UpdateTexture(native, nullptr, rgba, width_ * 4) != 0) {
        Log::Error(std::string("Texture: update failed: ") + SDL_GetError());
    }
}

// `width` is the length of a whole row, not of the area, so part of a larger picture can be tested
// in place: with width 8, the area at (2, 1) starts at pixel 10, byte 40. `color` is written only
// when the result is true, and an empty area is never plain.
bool Texture::PlainArea(const unsigned char* rgba, int width, int areaX, int areaY, int areaWidth, int areaHeight,
                        uint32_t& color)
{
    if (!rgba || areaWidth <= 0 || areaHeight <= 0) {
        return false;
    }
    const unsigned char* first = rgba + (static_cast<size_t>(areaY) * width + areaX) * 4;
    for (int y = areaY; y < areaY + areaHeight; ++y) {
        const unsigned char* row = rgba + (static_cast<size_t>(y) * width + areaX) * 4;
        for (int x = 0; x < areaWidth; ++x) {
            // All four bytes count, so two fully transparent pixels with different red are not one
            // colour.
            if (std::memcmp(row + static_cast<size_t>(x) * 4, first, 4) != 0) {
                return false;
            }
        }
    }
    // Shifted together byte by byte, so the value does not depend on the machine's byte order:
    // 255, 128, 0, 255 gives 0xFF8000FF.
    color = static_cast<uint32_t>(first[0]) << 24 | static_cast<uint32_t>(first[1]) << 16 |
            static_cast<uint32_t>(first[2]) << 8 | first[3];
    return true;
}

void Texture::SetLinearFiltering(bool linear)
{
    if (SDL_Texture* native = this->native()) {
        SDL_SetTextureScaleMode(native, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        RenderDevice::NoteContentChanged(native); // drawn scaled, it looks otherwise
    }
}

} // namespace engine
