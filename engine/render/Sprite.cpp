/*
 * Builds sprites that cover a whole texture, either from a texture already in hand or from a
 * picture file. LoadResource resolves the name to a path, loads the texture and ends in Create, so
 * both routes follow the same rect and scale rules.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit,
                                       std::string name)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    if (texture) {
        // Has to come before the move below, which leaves `texture` null.
        sprite->rect = {0, 0, texture->width(), texture->height()};
    }
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    // Zero, negative and NaN scales become 1, because size() divides by this.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view name, Vector2 pivot, float pixelsPerUnit)
{
    const std::string path = Resources::PathOf(name, {".png", ".jpg"});
    if (path.empty()) {
        Log::Warning("Sprite: no picture for the refused name \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Texture::Load says why a file is missing or unreadable.
    std::shared_ptr<Texture> texture = Texture::Load(path);
    if (!texture) {
        return nullptr;
    }
    return Create(std::move(texture), pivot, pixelsPerUnit, std::string(name));
}

} // namespace engine
