#pragma once
// The card a new player meets in the first battle: how to drive, fire and use the stock, with the keys
// or with the touch controls when the device has a touch screen, in the player's language. Anything
// pressed closes it; once closed it never comes back (a stored key says it was seen). The battle waits
// under it like under any battle menu.
#include <array>

#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class MenuFactory;

class ControlsCard : public CCMenu {
public:
    /// The stored key that says the card was seen.
    static constexpr const char* kSeenKey = "ControlsCardSeen";
    /// Presses in the card's first moments are not read: a key still going from the menu before would
    /// close it unseen.
    static constexpr double kGraceSeconds = 0.4;
    static constexpr int kLines = 5;

    /// The card's widgets under `parent`, hidden.
    static ControlsCard* Create(const MenuFactory& kit, engine::SceneObject* parent);

    /// Whether the card was closed once on this device.
    static bool Seen();
    static void SetSeen(bool seen);
    /// Whether this battle opens with the card: a player who never saw it, at the controls themselves (not
    /// the computer, nor a run with nobody at the keys), in a battle that is neither recorded nor played
    /// back.
    static bool IsDue();

    // Set up with the scene
    engine::UILabel* title = nullptr;
    std::array<engine::UILabel*, kLines> lines{};
    engine::UILabel* footer = nullptr;

    /// Fills the texts for the device and the number of players, then shows the card.
    void Show() override;
    /// Anything pressed after the grace closes the card, stores that it was seen and tells the scene.
    void Update() override;

private:
    double shownAt = 0;
};

} // namespace game
