#include "game/core/CCMenu.h"

#include "engine/core/SceneObject.h"

namespace game {

void CCMenu::Show() { sceneObject().SetActive(true); }

void CCMenu::Hidden() { sceneObject().SetActive(false); }

void CCMenu::CallFunction(std::string_view functionName)
{
    if (engine::SceneObject* control = mainControl.Get()) {
        control->SendMessage(functionName);
    }
}

} // namespace game
