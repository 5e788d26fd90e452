#pragma once
// Text in the world, at its object's position: drawn with the sprites in the same sorting-order scheme.
// The picture is rasterised at the size the main camera shows it, and again only when something changes,
// so a changed text shows in the very frame it was set.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextImage.h"

namespace engine {

/// Which point of the text's box lands on the object's position.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class TextMesh : public Component {
public:
    // Settings, read at every draw
    std::string text;
    /// Height of one line in world units, before the object's scale.
    float size = 12;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int sortingOrder = 0;

    /// The current picture (tests and the UI); made at the last draw.
    const TextImage& image() const { return image_; }
    /// Re-rasterises for the given pixel size now if anything changed (the renderer calls this).
    const Sprite& Prepare(int pixelSize);

    TextMesh();
    ~TextMesh() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    TextImage image_;
};

} // namespace engine
