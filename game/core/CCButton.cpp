/*
 * Turns a toolkit click into a message: Awake binds the click to OnClickButton, which runs the
 * shared cue and then sends the name and number stored by ConfigButton. The target is looked up at
 * each click, so without one the cue still sounds.
 */
#include "game/core/CCButton.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace game {

void CCButton::Awake()
{
    if (!button) {
        button = GetComponent<engine::UIButton>();
    }
    // A handler bound before Awake is kept; OnClickButton then runs only if something else calls
    // it.
    if (button && !button->onClick) {
        button->onClick = [this] { OnClickButton(); };
    }
}

void CCButton::ConfigButton(engine::SceneObject* target, std::string functionName, int index)
{
    target_ = target;
    functionName_ = std::move(functionName);
    index_ = index;
}

void CCButton::OnClickButton()
{
    if (clickCue) {
        clickCue();
    }
    if (engine::SceneObject* target = target_.Get()) {
        target->SendMessage(functionName_, index_);
    }
}

void CCButton::ChangeText(std::string_view text)
{
    if (label) {
        label->SetText(text);
    }
}

void CCButton::ClickEnable(bool state)
{
    if (!button) {
        return;
    }
    button->touchEnabled = state;
    button->SetIsEnabled(state);
}

} // namespace game
