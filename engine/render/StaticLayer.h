#pragma once
// A cache for many sprites that rarely change, such as a whole battlefield's terrain.
//
// Put a StaticLayer on a parent object: every enabled SpriteRenderer below it (at any depth, up to the
// next StaticLayer) is then not drawn one by one but rendered once into a picture of the layer, which is
// drawn as a single quad at the layer's sortingOrder and hierarchy place. The renderer compares what it
// would draw with what the picture holds every frame (sprite, position, rotation, scale, colour, size,
// flips, order, camera zoom), so a changed, added, removed or hidden cell redraws the picture in that frame
// and nothing can go stale; MarkDirty forces a redraw anyway. Moving the camera only moves the quad.
//
// Inside the layer, sprites are ordered among themselves by their sortingOrder and hierarchy order;
// against the rest of the world the layer's own sortingOrder counts. Translucent sprites (foliage at 0.65)
// look as they would drawn one by one: the picture is composited as premultiplied colour. A layer
// drawn first in its frame (the usual terrain) holds the camera's background too and is copied unblended. Keep
// things that change every frame (moving pieces, shots, blinking items) outside the layer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct SDL_Texture;

namespace engine {

class SpriteRenderer;

class StaticLayer : public Component {
public:
    StaticLayer();
    ~StaticLayer() override;

    int sortingOrder = 0;
    /// Off: the sprites below are drawn one by one as if there were no layer (the naive way, benchmarks).
    bool caching = true;

    /// Redraws the picture at the next frame even if nothing seems changed.
    void MarkDirty() { dirty_ = true; }
    /// How many times the picture has been drawn (tests, benchmarks).
    int64_t redrawCount() const { return redraws_; }
    /// Sprites held at the last frame.
    int spriteCount() const { return static_cast<int>(current_.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WorldRenderer;
    /// What one cached sprite looked like when the picture was drawn.
    struct Entry {
        const SpriteRenderer* renderer;
        const void* sprite;
        float x, y, rotation, scaleX, scaleY, width, height;
        Color color;
        int sortingOrder;
        uint32_t order; ///< hierarchy number: sorts the entries, but is left out of the comparison
        uint8_t flips; ///< bit 0 flipX, bit 1 flipY, bit 2 tiled
        /// Same look. The hierarchy numbers are not compared: an object shown or hidden anywhere before the
        /// layer renumbers every cell without changing the picture; a real change of order inside the layer
        /// shows as a different renderer at some place of the sorted list.
        bool operator==(const Entry& other) const;
    };

    std::vector<Entry> current_;  ///< gathered this frame
    std::vector<Entry> drawn_;    ///< held by the picture
    SDL_Texture* picture_ = nullptr;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int deviceGeneration_ = -1;
    float pictureUnitsPerPixel_ = 0;
    Rect pictureWorld_;           ///< world rectangle the picture covers (x, y = bottom-left)
    /// When the layer is the first thing drawn in a frame, the background is baked into the picture and it is
    /// copied without blending (the software renderer's blending of a whole screen costs more than the
    /// sprites it saves).
    bool pictureOpaque_ = false;
    Color pictureBackground_;
    std::vector<uint32_t> pixels_; ///< scratch for un-premultiplying the picture (software renderer)
    bool dirty_ = true;
    int64_t redraws_ = 0;
};

} // namespace engine
