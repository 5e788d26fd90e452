#pragma once
// What the battlefield needs of a tank's view: its kind number and its picture. The tank view of the
// battle derives from it and adds the rest.
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class TankView : public engine::Component {
public:
    /// Sprite and type number; the picture is "Tank<index>".
    int index = 0;

    /// The picture on the same object, or null.
    engine::SpriteRenderer* image() const { return GetComponent<engine::SpriteRenderer>(); }
};

} // namespace game
