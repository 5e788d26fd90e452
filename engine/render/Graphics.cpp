#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

/// Copies `source` onto `target`, cut to the screen first. The software renderer scales a picture into a
/// scratch surface of the whole target's size before clipping it, so a menu's shade reaching far past
/// the screen cost a frame tens of megabytes of zeroed memory (≈ 80 ms); the part on screen is all it needs.
void CopyClipped(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Rect source, SDL_Rect target)
{
    const SDL_Rect screen{0, 0, RenderDevice::width(), RenderDevice::height()};
    SDL_Rect visible;
    if (target.w <= 0 || target.h <= 0 || !SDL_IntersectRect(&target, &screen, &visible)) {
        return;
    }
    if (visible.w != target.w || visible.h != target.h) {
        // The same share of the picture as of the target, so what shows is drawn where it was.
        const double kx = static_cast<double>(source.w) / target.w;
        const double ky = static_cast<double>(source.h) / target.h;
        const int x0 = source.x + static_cast<int>(std::floor((visible.x - target.x) * kx));
        const int y0 = source.y + static_cast<int>(std::floor((visible.y - target.y) * ky));
        const int x1 = source.x + static_cast<int>(std::ceil((visible.x + visible.w - target.x) * kx));
        const int y1 = source.y + static_cast<int>(std::ceil((visible.y + visible.h - target.y) * ky));
        source = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        target = visible;
    }
    SDL_RenderCopy(renderer, texture, &source, &target);
}

} // namespace

int Graphics::screenWidth() { return RenderDevice::width(); }
int Graphics::screenHeight() { return RenderDevice::height(); }
bool Graphics::available() { return RenderDevice::available(); }

void Graphics::DrawSprite(const Sprite& sprite, Vector2 position, Vector2 sizePixels, float rotationDegrees,
                          Color color)
{
    DrawSprite(sprite, position, sizePixels, rotationDegrees, color, false, false);
}

void Graphics::DrawSprite(const Sprite& sprite, Vector2 position, Vector2 sizePixels, float rotationDegrees,
                          Color color, bool flipX, bool flipY)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (!renderer || !sprite.texture || !sprite.texture->native() || color.a <= 0) {
        return;
    }
    // A negative size is a mirror image.
    if (sizePixels.x < 0) {
        sizePixels.x = -sizePixels.x;
        flipX = !flipX;
    }
    if (sizePixels.y < 0) {
        sizePixels.y = -sizePixels.y;
        flipY = !flipY;
    }
    if (sizePixels.x <= 0 || sizePixels.y <= 0) {
        return;
    }
    SDL_Texture* native = sprite.texture->native();
    SDL_SetTextureColorMod(native, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(native, Channel(color.a));

    const SDL_Rect source{sprite.rect.x, sprite.rect.y, sprite.rect.width, sprite.rect.height};
    // SDL counts y downwards from the top; the pivot is measured from the sprite's bottom-left.
    const float pivotX = (flipX ? 1 - sprite.pivot.x : sprite.pivot.x) * sizePixels.x;
    const float pivotDown = (flipY ? sprite.pivot.y : 1 - sprite.pivot.y) * sizePixels.y;
    const float screenY = static_cast<float>(RenderDevice::height()) - position.y;
    const SDL_FRect target{position.x - pivotX, screenY - pivotDown, sizePixels.x, sizePixels.y};
    const int flips = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);

    // Angles: ours turn counter-clockwise with y up, SDL's clockwise with y down.
    float angle = std::fmod(-rotationDegrees, 360.0f);
    if (angle < 0) {
        angle += 360.0f;
    }
    if (angle == 0 && flips == 0) {
        if (RenderDevice::software()) {
            // The software renderer cuts position and size to whole pixels one by one, so two pictures
            // that meet at a fractional edge could leave a column between them; round the edges instead.
            const int left = static_cast<int>(std::lround(target.x));
            const int top = static_cast<int>(std::lround(target.y));
            const SDL_Rect pixels{left, top, static_cast<int>(std::lround(target.x + target.w)) - left,
                                  static_cast<int>(std::lround(target.y + target.h)) - top};
            CopyClipped(renderer, native, source, pixels);
            return;
        }
        SDL_RenderCopyF(renderer, native, &source, &target);
        return;
    }
    const SDL_FPoint center{pivotX, pivotDown};
    SDL_RenderCopyExF(renderer, native, &source, &target, angle, &center, static_cast<SDL_RendererFlip>(flips));
}

void Graphics::DrawRect(Rect rect, Color color)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (!renderer || color.a <= 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    const SDL_FRect target{rect.x, static_cast<float>(RenderDevice::height()) - rect.y - rect.height, rect.width,
                           rect.height};
    SDL_RenderFillRectF(renderer, &target);
}

void Graphics::SetClip(Rect rect)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (!renderer) {
        return;
    }
    const int left = static_cast<int>(std::floor(rect.x));
    const int bottom = static_cast<int>(std::floor(rect.y));
    const int right = static_cast<int>(std::ceil(rect.x + rect.width));
    const int top = static_cast<int>(std::ceil(rect.y + rect.height));
    const SDL_Rect clip{left, RenderDevice::height() - top, std::max(0, right - left), std::max(0, top - bottom)};
    SDL_RenderSetClipRect(renderer, &clip);
}

void Graphics::ClearClip()
{
    if (SDL_Renderer* renderer = RenderDevice::renderer()) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

} // namespace engine
