#pragma once
// A sprite repeated over an area, for Tiled sprite renderers. The whole area is drawn once into a picture
// of its own and that picture is what each frame copies, so a screen-sized background costs one copy a
// frame; the picture is made again only when the sprite, the area's or a tile's size in pixels, or the
// drawing device changes.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class TiledPicture {
public:
    // Drawing (screen pixels, origin bottom-left, as Graphics::DrawSprite)
    /// Draws `sprite` repeated at `tilePixels` over `areaPixels`, the area placed, turned, mirrored and
    /// tinted as Graphics::DrawSprite places a sprite of that size (its pivot on `position`; a negative
    /// side mirrors). Tiles start at the area's bottom-left corner; the last row and column are cut.
    void Draw(const Sprite& sprite, Vector2 position, Vector2 areaPixels, Vector2 tilePixels, float rotationDegrees,
              Color color, bool flipX, bool flipY);
    /// The same without a picture, one copy per tile: used while drawing into another picture (a static
    /// layer) and for areas larger than a picture may be. False, drawing nothing, for more tiles than
    /// kMaxTiles.
    static bool DrawTiles(const Sprite& sprite, Vector2 position, Vector2 areaPixels, Vector2 tilePixels,
                          float rotationDegrees, Color color, bool flipX, bool flipY);

    // Queries
    /// Times the picture has been made (tests, benchmarks).
    int64_t redrawCount() const { return redraws_; }

    /// More tiles than this are not drawn one by one: the sprite is stretched over the area instead.
    static constexpr double kMaxTiles = 65536;
    /// The largest side of a cached picture, in pixels.
    static constexpr int kMaxPicturePixels = 4096;

private:
    bool Remake(const Sprite& sprite, int width, int height, Vector2 tilePixels);
    /// Every pixel of the sprite's rect is opaque: one tile drawn alone into a picture of its own size
    /// and read back, as reading back a whole screen-sized picture waits long for a GPU (WebGL above all).
    static bool SourceOpaque(const Sprite& sprite);

    std::shared_ptr<Sprite> picture_;
    // What the picture was made of. The source texture is held, so its address cannot come back as
    // another picture's while we compare with it.
    std::shared_ptr<Texture> source_;
    const Sprite* sprite_ = nullptr;
    RectInt rect_;
    Vector2 tilePixels_;
    int generation_ = -1;
    /// Every pixel of the picture is opaque: an unturned copy at full alpha needs no blending.
    bool opaque_ = false;
    /// Of the sprite's rect (what source_ and rect_ name), looked at once, not at every new size.
    bool sourceOpaque_ = false;
    bool warned_ = false;
    int64_t redraws_ = 0;
};

} // namespace engine
