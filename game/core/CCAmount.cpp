/*
 * Writes a count into its label and does nothing while no label is set.
 */
#include "game/core/CCAmount.h"

#include <string>

#include "engine/ui/UILabel.h"

namespace game {

void CCAmount::ConfigAmount(int number)
{
    if (amount) {
        amount->SetText(std::to_string(number) + " x ");
    }
}

} // namespace game
