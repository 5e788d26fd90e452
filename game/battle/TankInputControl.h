#pragma once
// The driver of a tank: the wanted direction and whether to fire. A human game pad and the computer
// driver both derive from it and write the two values; the tank only reads them, once per frame.
#include "engine/core/Component.h"
#include "game/core/Direction.h"

namespace game {

class TankInputControl : public engine::Component {
public:
    // What the tank reads
    /// The wanted direction; NONE = stand still.
    GameDefine::Direction direction() const { return _direction; }
    /// True while the driver wants to fire.
    bool isFire() const { return _isFire; }

protected:
    GameDefine::Direction _direction = GameDefine::Direction::NONE;
    bool _isFire = false;
};

} // namespace game
