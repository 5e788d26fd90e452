/*
 * Animates a fixed set of labels, one slot per item code, each with its own remaining time and
 * starting point. Show arms a slot, and Update moves and fades it until its time is zero, which is
 * also what marks it as idle. Showing a code again restarts it.
 */
#include "game/battle/PickUpNames.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"

namespace game {

void PickUpNames::Show(int code, engine::Vector3 position)
{
    if (code < 1 || code > kKinds || !labels[static_cast<std::size_t>(code - 1)]) {
        return;
    }
    const auto i = static_cast<std::size_t>(code - 1);
    left[i] = kSeconds;
    from[i] = {position.x, position.y + kAbove, position.z};
    labels[i]->transform().SetPosition(from[i]);
    SetAlpha(i, 1);
}

void PickUpNames::SetAlpha(std::size_t i, float alpha)
{
    labels[i]->color.a = alpha;
    if (shadows[i]) {
        shadows[i]->color.a = alpha * kShadowAlpha;
    }
}

bool PickUpNames::isShowing(int code) const
{
    return code >= 1 && code <= kKinds && left[static_cast<std::size_t>(code - 1)] > 0;
}

void PickUpNames::Update()
{
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (left[i] <= 0 || !labels[i]) {
            continue;
        }
        // Stopping at exactly 0 gives the label one last pass at full rise and zero alpha; after
        // that the slot is skipped.
        left[i] = left[i] > dt ? left[i] - dt : 0;
        const float done = 1 - left[i] / kSeconds;
        labels[i]->transform().SetPosition({from[i].x, from[i].y + kRise * done, from[i].z});
        // Full for most of its second, fading over the last third; colour costs no new picture.
        SetAlpha(i, done < 0.66f ? 1.0f : (1 - done) / 0.34f);
    }
}

} // namespace game
