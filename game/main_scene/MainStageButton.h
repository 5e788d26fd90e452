#pragma once
// One area button of the level menu: caption "Level-135", the area's state (open, stars, locked) and
// the marker on the next area to play.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class UIButton;
class UILabel;
} // namespace engine

namespace game {

class MainStageMenu;

class MainStageButton : public engine::Component {
public:
    /// Indexes of `imageName`.
    static constexpr int kOpen = 0;
    static constexpr int kLocked = 4;

    MainStageButton();

    // Set-up
    void ConfigStageName(std::string text) { stageName = std::move(text); }
    /// Caption, state and look for area `index` of `land`, against the menu's next area to play.
    void ConfigButton(int land, int index);
    /// A locked area's button takes no touches.
    void ConfigButtonEnable(bool state);
    /// The sprite index shown now (one of `imageName`'s).
    int imageIndex() const { return imageIndex_; }

    // Use
    void OnClickButton();

    // Set up with the scene
    MainStageMenu* stage = nullptr;
    engine::UIButton* button = nullptr;
    int index = 0;
    engine::UILabel* stageLabel = nullptr;
    engine::UIButton* image = nullptr;
    std::array<std::string, 5> imageName = {"stage-open", "stage-star1", "stage-star2", "stage-star3",
                                            "stage-locked"};
    engine::SceneObject* currentMark = nullptr;
    int numberOfStar = 0;
    std::string stageName;

private:
    void ShowImage(int imageIndex);

    int imageIndex_ = kOpen;
};

} // namespace game
