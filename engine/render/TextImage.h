#pragma once
// A line or block of text rasterised once into a texture (white glyphs, tinted when drawn), re-made
// only when its text, size or alignment changes. Labels and text meshes keep one each.
//
// A counter goes back and forth between a few values: the last pictures are kept, each with its text, so
// a value shown before comes back without drawing a glyph; a new one is drawn into the least lately used
// picture's texture when it fits there (textures are made with room for a wider value); empty text keeps its
// texture. A counter marked as one gets all its textures at its first draw: after that nothing is allocated.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextImage {
public:
    /// Re-rasterises only when something differs from the last call. "\n" breaks lines; lines are aligned
    /// within the widest one. `pixelSize` is the font size in screen pixels.
    void Set(std::string_view utf8, int pixelSize, TextAlignment alignment = TextAlignment::Center);

    /// The text picture (pivot at its centre, 1 pixel per unit); empty sprite for empty text or no font.
    const Sprite& sprite() const { return sprite_.rect.width > 0 ? sprite_ : kNothing; }
    const std::string& text() const { return text_; }
    /// Size of the picture in pixels.
    Vector2 sizePixels() const { return {static_cast<float>(sprite_.rect.width), static_cast<float>(sprite_.rect.height)}; }

    /// Marks a counter (a number that changes during play) and its widest value ("888"): at the first
    /// text of each pixel size, the shown and every kept picture get a texture at once as wide as that
    /// value and a little more, so the values to come are drawn into them and none is made mid-play.
    void SetCounter(std::string_view widest);

    /// Pictures kept besides the one shown.
    static constexpr size_t kKept = 8;
    /// Times glyphs were drawn (tests: a value shown again costs none).
    int64_t rasterCount() const { return rasters_; }

private:
    struct Kept {
        std::string text;
        int pixelSize = 0;
        TextAlignment alignment = TextAlignment::Center;
        Sprite sprite;
        uint64_t used = 0; ///< 0: free
    };
    static inline const Sprite kNothing{};
    /// Gives the shown and every kept picture a texture as large as the counter's widest value.
    void MakeCounterPictures(int pixelSize);
    /// Draws the glyphs into `sprite`, reusing its texture when the picture fits in it.
    void Rasterise(std::string_view utf8, int pixelSize, TextAlignment alignment, Sprite& sprite);

    std::string text_;
    int pixelSize_ = 0;
    TextAlignment alignment_ = TextAlignment::Center;
    bool made_ = false;
    Sprite sprite_;
    std::array<Kept, kKept> kept_;
    uint64_t clock_ = 0;
    int64_t rasters_ = 0;
    // Scratch, kept between calls so drawing a text allocates nothing once warm.
    std::vector<std::string_view> lines_;
    std::vector<void*> surfaces_;
    std::vector<unsigned char> canvas_;
    std::string lineText_;
    std::string widest_; ///< a counter's widest value; empty for other texts
    int counterPixelSize_ = 0;
};

} // namespace engine
