#pragma once
// The button that lets users in the European Union change their ad consent; shown only to them, and
// only once the consent flow has finished.
#include "engine/core/Component.h"

namespace game {

class PrivacyButton : public engine::Component {
public:
    /// The button's object; set up with the scene.
    engine::SceneObject* button = nullptr;

    PrivacyButton();

    void OnClickChangePrivacy();

    // Lifecycle
    /// Decides the button's visibility each time it becomes active.
    void OnEnable() override;
};

} // namespace game
