#pragma once
// Draws a sprite at its object's place in the world. Drawn in sorting order, then in hierarchy order.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class TiledPicture;

/// Simple stretches the sprite over the drawn size; Tiled repeats it at its own size (times the object's
/// scale) to fill the drawn size, from the area's bottom-left corner, the last row and column cut; the
/// area sits on the pivot as a Simple sprite of that size would.
enum class SpriteDrawMode { Simple, Tiled };

class SpriteRenderer : public Component {
public:
    // Picture. Atlas sprites live as long as their atlas (atlases stay loaded), so a plain pointer is
    // enough; a sprite made at run time is kept alive by the shared pointer.
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite);
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    /// Tint and alpha.
    Color color = Color::white();
    /// Higher is drawn above; equal orders draw in hierarchy order (depth first, child order).
    int sortingOrder = 0;
    /// Drawn size in world units before the object's scale; {0, 0} means the sprite's own size.
    Vector2 size{0, 0};
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Lies under everything that moves and rarely changes (a background, a floor). Sprites like it and
    /// static layers drawn before anything else make the screen's backdrop, kept in one picture with the
    /// camera's clear (see Graphics::EndBackdrop).
    bool backdrop = false;

    /// The size it is drawn at, before the object's scale.
    Vector2 drawnSize() const;

    /// The picture a Tiled sprite is drawn through, made on first use (the world renderer's cache, kept
    /// here so that it lives and dies with the renderer).
    TiledPicture& tiledPicture() const;

    SpriteRenderer();
    ~SpriteRenderer() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    const Sprite* sprite_ = nullptr;
    std::shared_ptr<const Sprite> owned_;
    mutable std::unique_ptr<TiledPicture> tiled_;
};

} // namespace engine
