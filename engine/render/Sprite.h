#pragma once
// A region of a texture with a pivot and a scale from pixels to world units.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    RectInt rect;             ///< pixels in the texture, origin at its top-left corner
    Vector2 pivot{0.5f, 0.5f}; ///< 0..1 of the rect, from its bottom-left corner
    float pixelsPerUnit = 1;
    /// Every pixel of the rect has one colour (0xRRGGBBAA in `plainColor`): it is drawn as a filled
    /// rectangle. Known for the sprites of atlases; a sprite over a whole texture asks the texture.
    bool plain = false;
    uint32_t plainColor = 0;

    /// Size in world units (rect size / pixelsPerUnit).
    Vector2 size() const
    {
        return {static_cast<float>(rect.width) / pixelsPerUnit, static_cast<float>(rect.height) / pixelsPerUnit};
    }
    explicit operator bool() const { return texture != nullptr; }

    /// A sprite over a whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 1, std::string name = {});
    /// A sprite over a picture of the assets folder: "<assets>/<name>.png", ".jpg", then the name as
    /// given ("Promote/Icon" or "Promote/Icon.png"); named `name`. Null, with a log line, for a missing or
    /// unreadable picture, and for a name that would leave the folder (absolute, or with "..").
    static std::shared_ptr<Sprite> LoadResource(std::string_view name, Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = 1);
};

} // namespace engine
