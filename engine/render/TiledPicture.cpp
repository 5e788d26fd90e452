#include "engine/render/TiledPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

/// Tiles needed to cover `area` (positive sides) with `tile`, in floating point so no size overflows.
double TileCount(Vector2 area, Vector2 tile)
{
    // Each axis rounds up by itself because a cut tile still costs a whole copy: an area of 100x50
    // with 32x32 tiles gives 4 * 2 = 8.
    return std::ceil(static_cast<double>(area.x) / tile.x) * std::ceil(static_cast<double>(area.y) / tile.y);
}

/// One copy per tile. `pivot` is the point of the area (pixels from its bottom-left corner) that lands on
/// `position`; each tile is drawn as a sprite whose pivot is that same point, so turning and mirroring
/// about it move every tile as one picture.
void DrawTileGrid(const Sprite& sprite, Vector2 position, Vector2 area, Vector2 tile, Vector2 pivot,
                  float rotationDegrees, Color color, bool flipX, bool flipY)
{
    Sprite piece;
    piece.texture = sprite.texture;
    const RectInt& rect = sprite.rect;
    // Offsets are multiplied from the index instead of summed, so rounding errors do not build up.
    // An area 100 high with 32-high tiles has rows at 0, 32, 64 and 96, the last one 4 high.
    for (int row = 0; row * tile.y < area.y; ++row) {
        const float bottom = row * tile.y;
        const float height = std::min(tile.y, area.y - bottom);
        // The top row is cut: it shows the sprite's lower part, whose rows end the rect.
        const int sourceHeight = static_cast<int>(std::lround(rect.height * height / tile.y));
        // A strip worth less than half a source pixel rounds to nothing and is left out, since an
        // empty source rectangle has nothing to copy.
        if (sourceHeight <= 0) {
            continue;
        }
        for (int column = 0; column * tile.x < area.x; ++column) {
            const float left = column * tile.x;
            const float width = std::min(tile.x, area.x - left);
            const int sourceWidth = static_cast<int>(std::lround(rect.width * width / tile.x));
            if (sourceWidth <= 0) {
                continue;
            }
            // Source rows count from the top, so keeping the lower part moves y down: 2 rows kept
            // of 16 start 14 below the rect's top. A cut column keeps its left part, so x stays.
            piece.rect = {rect.x, rect.y + rect.height - sourceHeight, sourceWidth, sourceHeight};
            // The shared point as a fraction of this tile, which may lie outside 0..1: for a pivot
            // at x = 50, the 32-wide tile starting at 32 gets (50 - 32) / 32 = 0.5625.
            piece.pivot = {(pivot.x - left) / width, (pivot.y - bottom) / height};
            Graphics::DrawSprite(piece, position, {width, height}, rotationDegrees, color, flipX, flipY);
        }
    }
}

/// Clears the picture being drawn into and copies the sprite's tiles over `area` from its corner. Tiles
/// never overlap, so they are copied as they are, alpha included; the tint and the blending come when the
/// picture itself is drawn.
void CopyTilesInto(SDL_Renderer* renderer, const Sprite& sprite, Vector2 area, Vector2 tile)
{
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_Texture* source = sprite.texture->native();
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &sourceBlend);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    DrawTileGrid(sprite, {0, 0}, area, tile, {0, 0}, 0, Color::white(), false, false);
    SDL_SetTextureBlendMode(source, sourceBlend);
}

/// No strip of `area` is left out: DrawTileGrid skips the last row or column when its cut is thinner
/// than one of the sprite's pixels.
bool TilesCover(Vector2 area, Vector2 tile, const RectInt& rect)
{
    const float lastHeight = area.y - std::ceil(area.y / tile.y - 1) * tile.y;
    const float lastWidth = area.x - std::ceil(area.x / tile.x - 1) * tile.x;
    return std::lround(rect.height * lastHeight / tile.y) > 0 && std::lround(rect.width * lastWidth / tile.x) > 0;
}

// Decides whether there is anything to draw and normalises `area` and the flips in place. After
// true, the callers can divide by the tile and loop over the area without further checks.
bool Usable(const Sprite& sprite, Vector2& area, Vector2 tile, Color color, bool& flipX, bool& flipY)
{
    if (!sprite.texture || !sprite.texture->native() || color.a <= 0 || sprite.rect.width <= 0 ||
        sprite.rect.height <= 0) {
        return false;
    }
    // A negative side is a mirror image, as for a simple sprite.
    if (area.x < 0) {
        area.x = -area.x;
        flipX = !flipX;
    }
    if (area.y < 0) {
        area.y = -area.y;
        flipY = !flipY;
    }
    // NaN fails the comparisons and infinity fails isfinite; an infinite area would otherwise keep
    // the grid loop from ending.
    return area.x > 0 && area.y > 0 && tile.x > 0 && tile.y > 0 && std::isfinite(area.x) &&
           std::isfinite(area.y) && std::isfinite(tile.x) && std::isfinite(tile.y);
}

} // namespace

bool TiledPicture::DrawTiles(const Sprite& sprite, Vector2 position, Vector2 areaPixels, Vector2 tilePixels,
                             float rotationDegrees, Color color, bool flipX, bool flipY)
{
    // Nothing to draw counts as done; false is kept for too many tiles, so that a caller can
    // choose another way to draw.
    if (!Usable(sprite, areaPixels, tilePixels, color, flipX, flipY)) {
        return true;
    }
    if (TileCount(areaPixels, tilePixels) > kMaxTiles) {
        return false;
    }
    // Taken from the normalised area, so the pivot is measured in positive pixels even when the
    // caller passed a negative side.
    const Vector2 pivot{sprite.pivot.x * areaPixels.x, sprite.pivot.y * areaPixels.y};
    DrawTileGrid(sprite, position, areaPixels, tilePixels, pivot, rotationDegrees, color, flipX, flipY);
    return true;
}

void TiledPicture::Draw(const Sprite& sprite, Vector2 position, Vector2 areaPixels, Vector2 tilePixels,
                        float rotationDegrees, Color color, bool flipX, bool flipY)
{
    if (!Usable(sprite, areaPixels, tilePixels, color, flipX, flipY)) {
        return;
    }
    if (TileCount(areaPixels, tilePixels) > kMaxTiles) {
        // Once per object, because the same oversized area would otherwise log on each call.
        if (!warned_) {
            warned_ = true;
            Log::Warning("TiledPicture: \"" + sprite.name + "\" would need more than " +
                         std::to_string(static_cast<int>(kMaxTiles)) + " tiles; drawn stretched instead");
        }
        Graphics::DrawSprite(sprite, position, areaPixels, rotationDegrees, color, flipX, flipY);
        return;
    }
    // The picture has whole pixels while the final copy uses the exact area: 100.4 wide makes a
    // 100-pixel picture stretched slightly. An area under half a pixel still gets one pixel, as a
    // texture cannot have an empty side.
    const int width = std::max(1, static_cast<int>(std::lround(areaPixels.x)));
    const int height = std::max(1, static_cast<int>(std::lround(areaPixels.y)));
    // Inside another picture (a static layer) the device cannot switch targets, and that picture is a
    // cache already.
    if (RenderDevice::onTarget() || width > kMaxPicturePixels || height > kMaxPicturePixels) {
        DrawTiles(sprite, position, areaPixels, tilePixels, rotationDegrees, color, flipX, flipY);
        return;
    }
    // The area is compared after rounding, so changes below a pixel reuse the picture, but the
    // tile size is compared exactly. Position, pivot, turn, tint and flips are absent because they
    // are applied when the picture is copied.
    const bool stale = !picture_ || generation_ != RenderDevice::generation() || picture_->rect.width != width ||
                       picture_->rect.height != height || sprite_ != &sprite || source_ != sprite.texture ||
                       !(rect_ == sprite.rect) || !(tilePixels_ == tilePixels);
    if (stale && !Remake(sprite, width, height, tilePixels)) {
        DrawTiles(sprite, position, areaPixels, tilePixels, rotationDegrees, color, flipX, flipY);
        return;
    }
    picture_->pivot = sprite.pivot;
    // Whole turns count as unturned: 720 and -360 both leave a remainder of zero.
    const bool unturned = std::fmod(rotationDegrees, 360.0f) == 0;
    SDL_SetTextureBlendMode(picture_->texture->native(),
                            opaque_ && unturned && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Graphics::DrawSprite(*picture_, position, areaPixels, rotationDegrees, color, flipX, flipY);
}

bool TiledPicture::SourceOpaque(const Sprite& sprite)
{
    const int width = sprite.rect.width;
    const int height = sprite.rect.height;
    if (width > kMaxPicturePixels || height > kMaxPicturePixels) {
        return false;
    }
    SDL_Renderer* renderer = RenderDevice::renderer();
    SDL_Texture* tile = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!tile) {
        return false;
    }
    bool opaque = false;
    if (RenderDevice::BeginTarget(tile, width, height)) {
        const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
        CopyTilesInto(renderer, sprite, size, size);
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        opaque = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0 &&
                 std::all_of(pixels.begin(), pixels.end(), [](uint32_t pixel) { return (pixel >> 24) == 0xFF; });
        RenderDevice::EndTarget();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    SDL_DestroyTexture(tile);
    RenderDevice::NoteReleased();
    return opaque;
}

bool TiledPicture::Remake(const Sprite& sprite, int width, int height, Vector2 tilePixels)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (!picture_ || generation_ != RenderDevice::generation() || picture_->rect.width != width ||
        picture_->rect.height != height) {
        picture_.reset();
        SDL_Texture* native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!native) {
            Log::Warning("TiledPicture: no picture of " + std::to_string(width) + "x" + std::to_string(height) + ": " +
                         SDL_GetError());
            return false;
        }
        RenderDevice::NoteContentChanged(native);
        picture_ = std::make_shared<Sprite>();
        picture_->texture = std::make_shared<Texture>(native, width, height);
        picture_->rect = {0, 0, width, height};
        generation_ = RenderDevice::generation();
    }
    SDL_Texture* target = picture_->texture->native();
    if (!RenderDevice::BeginTarget(target, width, height)) {
        Log::Warning(std::string("TiledPicture: cannot draw into the picture: ") + SDL_GetError());
        return false;
    }
    const Vector2 area{static_cast<float>(width), static_cast<float>(height)};
    CopyTilesInto(renderer, sprite, area, tilePixels);
    RenderDevice::EndTarget();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    if (source_ != sprite.texture || !(rect_ == sprite.rect)) {
        sourceOpaque_ = SourceOpaque(sprite);
    }
    opaque_ = sourceOpaque_ && TilesCover(area, tilePixels, sprite.rect);
    source_ = sprite.texture;
    sprite_ = &sprite;
    rect_ = sprite.rect;
    tilePixels_ = tilePixels;
    ++redraws_;
    return true;
}

} // namespace engine
