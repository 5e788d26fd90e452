/*
 * Ties a sprite component to WorldRenderer over its whole life: Reserve on construction, Register
 * and Unregister as it is enabled and disabled, Forget on destruction.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/TiledPicture.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

void SpriteRenderer::SetSprite(const Sprite* sprite)
{
    sprite_ = sprite;
    owned_.reset();
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite)
{
    // The plain pointer has to be taken before the move empties the shared one.
    sprite_ = sprite.get();
    owned_ = std::move(sprite);
}

Vector2 SpriteRenderer::drawnSize() const
{
    // One non-zero side makes `size` win whole: {3, 0} is returned as it stands.
    if (size.x != 0 || size.y != 0) {
        return size;
    }
    return sprite_ ? sprite_->size() : Vector2{0, 0};
}

TiledPicture& SpriteRenderer::tiledPicture() const
{
    if (!tiled_) {
        tiled_ = std::make_unique<TiledPicture>();
    }
    return *tiled_;
}

SpriteRenderer::SpriteRenderer() { WorldRenderer::Reserve(this); }

SpriteRenderer::~SpriteRenderer() { WorldRenderer::Forget(this); }

void SpriteRenderer::OnEnable() { WorldRenderer::Register(this, WorldRenderer::Kind::Sprite); }

void SpriteRenderer::OnDisable() { WorldRenderer::Unregister(this); }

} // namespace engine
