#pragma once
// A panel of icon buttons, each showing one of the maker's other games at random; a click opens that
// game's detail view. With no other game to show, the panel hides itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class UIButton;
} // namespace engine

namespace game {

class PromoteIconMenu;

class PromoteIcon : public engine::Component {
public:
    // Use
    /// An icon was clicked; its sprite name is the game's key.
    void OnClickPromoteIcon(const std::string& spriteName);
    /// The detail view was left.
    void BackFromPromoteMenu();
    /// `icons` from the buttons of the children of `iconLocation`, in child order.
    void LoadIcon();
    /// The game key each icon shows now, in icon order.
    const std::vector<std::string>& shownGames() const { return shown_; }

    // Lifecycle
    /// Draws the games for the icons each time the panel opens.
    void OnEnable() override;

    // Set up with the scene
    engine::SceneObject* parent = nullptr;
    PromoteIconMenu* promoteMenu = nullptr;
    /// The object whose children are the icon buttons.
    engine::SceneObject* iconLocation = nullptr;
    std::vector<engine::UIButton*> icons;
    std::function<void()> callActionBeforeLoadMenu;
    std::function<void()> callActionAfterBackFromMenu;

private:
    std::vector<std::string> shown_;
};

} // namespace game
