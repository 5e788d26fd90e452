/*
 * Shows one line of text for a limited time: Show restarts the countdown and activates the object,
 * and Update runs it down, fades text and strip together, and deactivates the object at zero.
 */
#include "game/battle_scene/BattleNotice.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace game {

void BattleNotice::Show(const std::string& text)
{
    if (text.empty() || !label) {
        return;
    }
    label->SetText(text);
    left = kSeconds;
    SetAlpha(1);
    sceneObject().SetActive(true);
}

bool BattleNotice::isShown() const { return sceneObject().activeSelf(); }

void BattleNotice::Update()
{
    left -= engine::Time::unscaledDeltaTime();
    if (left <= 0) {
        sceneObject().SetActive(false);
        return;
    }
    // Stays at 1 until the last half second; with 0.25 s left it gives 0.5.
    SetAlpha(std::min(1.0f, left / kFadeSeconds));
}

void BattleNotice::SetAlpha(float alpha)
{
    if (label) {
        label->color.a = alpha;
    }
    if (strip) {
        strip->color.a = alpha * kStripAlpha;
    }
}

} // namespace game
