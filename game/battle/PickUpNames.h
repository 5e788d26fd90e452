#pragma once
// The name of a power-up floating up from the tank that picked it up, for a second. One label per kind of
// item, made with the battle and drawn (invisible) from its first frame, so a pick-up allocates nothing.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TextMesh;
}

namespace game {

class PickUpNames : public engine::Component {
public:
    static constexpr int kKinds = 8;
    static constexpr float kSeconds = 1.0f;
    /// Map units it rises over its second, and where it starts above the tank's centre.
    static constexpr float kRise = 14.0f;
    static constexpr float kAbove = 16.0f;

    // Set up with the battle: the label of item code i + 1
    std::array<engine::TextMesh*, kKinds> labels{};
    /// A dark copy of each name just under it, so that the pale letters read on snow and sand too.
    std::array<engine::TextMesh*, kKinds> shadows{};
    static constexpr float kShadowAlpha = 0.85f;

    /// Floats the name of item `code` up from `position` (world); a code without a label: nothing.
    void Show(int code, engine::Vector3 position);
    /// Whether the name of item `code` is floating now.
    bool isShowing(int code) const;

    void Update() override;

private:
    /// The name's and its shadow's opacity together.
    void SetAlpha(std::size_t i, float alpha);

    std::array<float, kKinds> left{};
    std::array<engine::Vector3, kKinds> from{};
};

} // namespace game
