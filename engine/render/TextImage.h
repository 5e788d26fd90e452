#pragma once
// A line or block of text rasterised once into a texture (white glyphs, tinted when drawn), re-made
// only when its text, size or alignment changes. Labels and text meshes keep one each.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextImage {
public:
    /// Re-rasterises only when something differs from the last call. "\n" breaks lines; lines are aligned
    /// within the widest one. `pixelSize` is the font size in screen pixels.
    void Set(std::string_view utf8, int pixelSize, TextAlignment alignment = TextAlignment::Center);

    /// The text picture (pivot at its centre, 1 pixel per unit); empty sprite for empty text or no font.
    const Sprite& sprite() const { return sprite_; }
    const std::string& text() const { return text_; }
    /// Size of the picture in pixels.
    Vector2 sizePixels() const { return {static_cast<float>(sprite_.rect.width), static_cast<float>(sprite_.rect.height)}; }

private:
    std::string text_;
    int pixelSize_ = 0;
    TextAlignment alignment_ = TextAlignment::Center;
    bool made_ = false;
    Sprite sprite_;
};

} // namespace engine
