/*
 * Switches a menu's object on and off, forwards message names to the scene controller's object and
 * picks a text by language number.
 */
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

// Returns one of the views passed in, not a copy, so the chosen text must outlive the result.
std::string_view CCMenu::InLanguage(int language, std::string_view english, std::string_view chineseTraditional,
                                    std::string_view chineseSimplified)
{
    switch (language) {
    case 1: return chineseTraditional;
    case 2: return chineseSimplified;
    default: return english;
    }
}

} // namespace game
