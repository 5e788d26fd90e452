#include "game/battlefield/SoundSwitch.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/progress/GameControl.h"

namespace game {

void SoundSwitch::Set(bool on)
{
    GameControl::share().SetIsSoundOn(on);
    engine::World* world = engine::CurrentWorld();
    if (!world) {
        return;
    }
    // Pooled effects are inactive and still count: the next one taken must sound as the switch says.
    world->ForEachComponent(false, [on](engine::Component& component) {
        if (auto* follower = dynamic_cast<SoundSwitch*>(&component)) {
            follower->SoundSwitched(on);
        }
    });
}

} // namespace game
