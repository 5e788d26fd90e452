/*
 * Draws one area of a land as open, won with stars or locked, by comparing its index with the
 * menu's lastUnlockArea. MainStageMenu configures the button at each Show, and a press hands the
 * stored index back to the menu.
 */
#include "game/main_scene/MainStageButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/main_scene/MainStageMenu.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

MainStageButton::MainStageButton() { On("OnClickButton", &MainStageButton::OnClickButton); }

void MainStageButton::ConfigButton(int land, int areaIndex)
{
    const int nextArea = stage ? stage->lastUnlockArea : 0;
    // Cleared first because the button is reused, and an earlier Show may have marked it.
    if (currentMark) {
        currentMark->SetActive(false);
    }
    index = areaIndex;
    if (stageLabel) {
        // Areas are numbered across lands, ten to each: land 13, area index 4 gives 13 * 10 + 4 +
        // 1 = 135.
        stageLabel->SetText(stageName + "-" + std::to_string(land * 10 + index + 1));
    }
    if (index == nextArea) {
        if (currentMark) {
            currentMark->SetActive(true);
        }
        ShowImage(kOpen);
        ConfigButtonEnable(true);
    } else if (index < nextArea) {
        numberOfStar = GameStatus::share().LoadStarAtLandArea(land, index, GameControl::share().difficulty());
        // Star counts 1 to 3 double as indexes into imageName; any other count shows the open
        // image.
        ShowImage(numberOfStar >= 1 && numberOfStar <= 3 ? numberOfStar : kOpen);
        ConfigButtonEnable(true);
    } else {
        ShowImage(kLocked);
        ConfigButtonEnable(false);
    }
}

void MainStageButton::ConfigButtonEnable(bool state)
{
    if (button) {
        button->touchEnabled = state;
    }
}

void MainStageButton::OnClickButton()
{
    if (stage) {
        stage->OnClickMapButton(index);
    }
}

void MainStageButton::ShowImage(int imageIndex)
{
    imageIndex_ = imageIndex;
    if (image) {
        image->SetNormalSpriteName(imageName[static_cast<size_t>(imageIndex)]);
    }
}

} // namespace game
