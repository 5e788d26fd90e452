/*
 * Switches a menu's object on and off, sends its messages and readies its texts and reveal before
 * they are needed. A reveal made by MakeRevealAhead waits in `reveal_` until StartReveal hands it
 * over, and TakeLanguage remembers which language the texts were last made for.
 */
#include "game/core/CCMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"

namespace game {

void CCMenu::Show() { sceneObject().SetActive(true); }

void CCMenu::Hidden() { sceneObject().SetActive(false); }

void CCMenu::CallFunction(std::string_view functionName)
{
    if (engine::SceneObject* control = mainControl.Get()) {
        control->SendMessage(functionName);
    }
}

void CCMenu::MakeRevealAhead()
{
    if (!reveal_) {
        reveal_ = Reveal(); // not begun until StartReveal
    }
}

void CCMenu::StartReveal()
{
    const engine::SequenceHandle begun = reveal_ ? StartSequence(std::move(reveal_)) : engine::SequenceHandle{};
    if (begun.IsRunning()) {
        return;
    }
    // Reached when nothing was waiting or the waiting one did not run; an empty Reveal, as in the
    // base class, starts nothing.
    if (engine::Sequence fresh = Reveal()) {
        StartSequence(std::move(fresh));
    }
}

bool CCMenu::TakeLanguage(int language)
{
    if (language == language_) {
        return false;
    }
    // Recorded before the texts exist, so a caller must make them on true: the next call with this
    // language returns false.
    language_ = language;
    return true;
}

void CCMenu::DrawAhead(std::initializer_list<engine::UILabel*> labels) const
{
    const engine::UIRoot* root = engine::RenderDevice::available() ? engine::UIRoot::Of(sceneObject()) : nullptr;
    if (!root) {
        return;
    }
    for (engine::UILabel* label : labels) {
        if (label) {
            label->Refresh(*root);
        }
    }
}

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
