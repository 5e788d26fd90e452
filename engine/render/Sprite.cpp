#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit,
                                       std::string name)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    if (texture) {
        sprite->rect = {0, 0, texture->width(), texture->height()};
    }
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    return sprite;
}

} // namespace engine
