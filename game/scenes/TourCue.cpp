/*
 * Counts down by one per Update and runs the action once: with frames at 2 it fires on the third
 * Update, after which the negative count makes Update return at once.
 */
#include "game/scenes/TourCue.h"

#include "engine/core/SceneObject.h"

namespace game {

TourCue* TourCue::After(int frames, std::function<void()> action)
{
    auto* cue = engine::CreateObject("Tour Cue")->AddComponent<TourCue>();
    cue->frames = frames;
    cue->action = std::move(action);
    return cue;
}

void TourCue::Update()
{
    if (frames < 0) {
        return;
    }
    if (frames-- == 0 && action) {
        action();
    }
}

} // namespace game
