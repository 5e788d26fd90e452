#pragma once
// Sprites by name, from a packed atlas the art generator wrote.
//
// On disk, in <assets>/Art/: "<Atlas>.png" and the index "<Atlas>.atlas", text, one line a sprite:
//   <name> <x> <y> <width> <height> <pivotX> <pivotY> <pixelsPerUnit>
// x, y in pixels from the image's top-left; pivot 0..1 from the sprite's bottom-left; names have no spaces.
// Lines starting with '#' are comments.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    /// Loads "<assets>/Art/<atlasName>.atlas" and its picture once; later calls share it. Null (with a log
    /// line naming the file and the reason) when it cannot.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view atlasName);
    /// Parses an index (tests); the sprites share `texture`.
    static std::shared_ptr<SpriteAtlas> FromIndex(std::string_view indexText, std::shared_ptr<Texture> texture);
    /// Forgets the shared atlases (the drawing device is about to go).
    static void UnloadAll();

    /// The sprite of that name, or null: a missing name gives no sprite and no error.
    const Sprite* GetSprite(std::string_view name) const;
    std::vector<std::string> names() const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
};

} // namespace engine
