#pragma once
// A counter of the battle's heads-up display: a number beside an icon, hidden at zero.
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace game {

class TankLabel : public engine::Component {
public:
    /// Set up with the scene.
    engine::UILabel* amount = nullptr;
    engine::UISprite* image = nullptr;

    /// Shows `number`; 0 or less empties the label and hides its object.
    void ConfigAmount(int number);
};

} // namespace game
