/*
 * Sets the text and the active state of the label's object together, so a count above zero brings
 * a hidden label back.
 */
#include "game/battlefield/TankLabel.h"

#include <string>

namespace game {

void TankLabel::ConfigAmount(int number)
{
    if (!amount) {
        return;
    }
    if (number <= 0) {
        amount->SetText("");
        amount->sceneObject().SetActive(false);
        return;
    }
    amount->SetText(std::to_string(number));
    amount->sceneObject().SetActive(true);
}

} // namespace game
