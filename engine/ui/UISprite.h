#pragma once
// A picture widget: a sprite stretched to the widget size, optionally 9-sliced, tinted by its colour.
#include <array>
#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// Border of a 9-sliced sprite, in the sprite's pixels; drawn at one UI pixel per sprite pixel, so the
/// corners keep their size while the middle stretches.
struct UIBorder {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    constexpr bool operator==(const UIBorder&) const = default;
    constexpr bool empty() const { return left <= 0 && right <= 0 && top <= 0 && bottom <= 0; }
};

class UISprite : public UIWidget {
public:
    // Picture. Atlas sprites live as long as their atlas, so a plain pointer is enough; a sprite made at
    // run time is kept alive by the shared pointer.
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite);
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    /// The atlas that sprite names are looked up in.
    std::shared_ptr<SpriteAtlas> atlas;
    /// Sets the sprite of that name from `atlas`; a missing name (or no atlas) leaves no sprite, no error.
    void SetSpriteName(std::string_view name);
    /// Sets `size` to the sprite's own size in pixels.
    void MakePixelPerfect();

    // Slicing
    const UIBorder& border() const { return border_; }
    void SetBorder(UIBorder border);

    void DrawWidget(const UIRoot& root) override;

private:
    void Slice();
    /// Moves the edges of the slices (UI pixels of the widget) onto whole screen pixels.
    static void SnapToPixels(float (&edges)[4], float origin, float scale);

    const Sprite* sprite_ = nullptr;
    std::shared_ptr<const Sprite> owned_;
    UIBorder border_;
    /// The nine parts, bottom row first, left to right; made when the sprite or border changes.
    std::array<Sprite, 9> slices_;
    bool sliced_ = false;
};

} // namespace engine
