#pragma once
// For the tour: does one thing after a number of frames, as a player's tap in the middle of a battle
// would (the pause menu once the count-down is over, say).
#include <functional>

#include "engine/core/Component.h"

namespace game {

class TourCue : public engine::Component {
public:
    int frames = 0;
    std::function<void()> action;

    /// A cue on a new object of the current scene.
    static TourCue* After(int frames, std::function<void()> action);

    void Update() override;
};

} // namespace game
