#pragma once
// A count label: "12 x " beside an icon, as the stock and coin counters show it.
#include "engine/core/Component.h"

namespace engine {
class UILabel;
}

namespace game {

class CCAmount : public engine::Component {
public:
    /// Shows the count; set up with the scene.
    engine::UILabel* amount = nullptr;

    /// The number in decimal followed by " x ".
    void ConfigAmount(int number);
};

} // namespace game
