/*
 * Switches the widget between its two named pictures; without an image, both calls do nothing.
 */
#include "game/battle_scene/HelperControlButton.h"

#include "engine/ui/UISprite.h"

namespace game {

void HelperControlButton::UseOnImage()
{
    if (image) {
        image->SetSpriteName(onImage);
    }
}

void HelperControlButton::UseOffImage()
{
    if (image) {
        image->SetSpriteName(offImage);
    }
}

} // namespace game
