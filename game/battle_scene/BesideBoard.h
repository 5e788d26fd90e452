#pragma once
// Keeps a pinned group of the battle's controls (the second player's pad) in the room between the board
// and the screen's right side: centred in it, and scaled down only where that room is narrower than the
// group. A phone held sideways has room for the full size; a 4:3 tablet leaves that side narrow.
#include "engine/core/Component.h"

namespace game {

class BesideBoard : public engine::Component {
public:
    /// The group's width at full size, UI pixels (a little room to spare included).
    float width = 0;
    /// The farthest the group's centre stays from the screen's right side, UI pixels.
    float farthest = 0;

    void Update() override;
};

} // namespace game
