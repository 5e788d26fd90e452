#pragma once
// What the battlefield needs of an item's view: its item code and its picture. The power-up item of the
// battle derives from it; the star base is made from the same template.
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class ItemView : public engine::Component {
public:
    /// The item code (MapCore::ITEM_*).
    int index = 0;

    /// The picture on the same object, or null.
    engine::SpriteRenderer* image() const { return GetComponent<engine::SpriteRenderer>(); }
};

} // namespace game
