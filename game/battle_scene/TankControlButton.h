#pragma once
// One on-screen button of a game pad: a direction or fire. It is held while a finger (or the mouse) or
// its key holds it, and shows its pressed picture when its pad says so.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

namespace game {

class PlayerInputControl;

class TankControlButton : public engine::Component {
public:
    TankControlButton();

    // Set up with the scene
    /// A PlayerInputControl::TankControlButtonIndex: up, down, left, right or fire.
    int index = 0;
    PlayerInputControl* manager = nullptr;
    engine::UISprite* image = nullptr;
    std::string normalImage;
    std::string pressedImage;
    /// Shows the key that holds the button; may be absent.
    engine::UILabel* keyLabel = nullptr;

    // State
    bool isPressedUI = false;
    bool isPressedKeyBoard = false;
    bool isPressed() const { return isPressedUI || isPressedKeyBoard; }

    // Touch and mouse (the toolkit button's press and release)
    void OnButtonPressed();
    void OnButtonReleased();

    // Looks
    void DisplayButtonPressed();
    void DisplayButtonReleased();
    void ShowHotKeyLabel(bool hotKeyLabelState);

    // Lifecycle
    /// Binds the toolkit button on this object to the press and release above.
    void Awake() override;
};

} // namespace game
