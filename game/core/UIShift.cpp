/*
 * Sets the sibling anchor's pixel offset at start and after each resize, once the shared flag is
 * on; Detect must run first for Start to have any effect.
 */
#include "game/core/UIShift.h"

#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIScreen.h"

namespace game {

void UIShift::Detect(bool presetShift)
{
    if (presetShift || engine::UIScreen::safeArea().x != 0) {
        isShift = true;
    }
}

void UIShift::Start() { ApplyShift(); }

void UIShift::OnScreenResize()
{
    Detect(false);
    ApplyShift();
}

void UIShift::ApplyShift()
{
    if (!isShift) {
        return;
    }
    if (auto* anchor = GetComponent<engine::UIAnchor>()) {
        anchor->pixelOffset = shift;
    }
}

} // namespace game
