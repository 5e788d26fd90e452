#pragma once
// One button that shows one of the maker's other games at random and opens its store page.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class UIButton;
} // namespace engine

namespace game {

class OtherGamesButton : public engine::Component {
public:
    OtherGamesButton();

    // Use
    void OnClickButton();
    /// Opens the store page of row `row`'s package.
    void OpenLink(int row);

    // Lifecycle
    /// With nothing to show, the button hides itself and the label takes its place.
    void Awake() override;
    /// Picks another game each time the button appears.
    void OnEnable() override;
    void OnDisable() override;

    // Set up with the scene
    engine::SceneObject* label = nullptr;
    engine::UIButton* button = nullptr;
    std::string currentGameName;
    /// Rows of icon sprite name and package identifier; from the promoted games when left empty.
    std::vector<std::array<std::string, 2>> gameLink;
    int index = 0;

private:
    bool HasOtherGame() const;
};

} // namespace game
