#pragma once
// The helper tank's command button: tells a present helper to hold still or to move, and shows which.
#include <string>

#include "game/battle_scene/ControlButton.h"

namespace game {

class HelperControlButton : public ControlButton {
public:
    // Set up with the scene
    /// The pictures for a helper that moves and for one that holds still.
    std::string onImage;
    std::string offImage;

    void UseOnImage();
    void UseOffImage();
};

} // namespace game
