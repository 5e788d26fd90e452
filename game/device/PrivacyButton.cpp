/*
 * Shows or hides a separate button object according to the consent state, and passes its click,
 * received by name, to the consent flow.
 */
#include "game/device/PrivacyButton.h"

#include "engine/core/SceneObject.h"
#include "game/device/AdPrivacy.h"

namespace game {

PrivacyButton::PrivacyButton() { On("OnClickChangePrivacy", &PrivacyButton::OnClickChangePrivacy); }

void PrivacyButton::OnEnable()
{
    if (button) {
        button->SetActive(AdPrivacy::IsInitialized() && AdPrivacy::IsEU());
    }
}

void PrivacyButton::OnClickChangePrivacy() { AdPrivacy::ChangePrivacy(); }

} // namespace game
