#pragma once
// The name and use of a stock button's power-up, shown over the stock while the mouse rests on the
// button or a finger holds it down (a hold long enough to read does not use the power-up).
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class UILabel;
class UIRoot;
} // namespace engine

namespace game {

class ControlButton;

class StockTip : public engine::Component {
public:
    static constexpr int kButtons = 6;

    // Set up with the scene
    engine::UIRoot* root = nullptr;
    /// The stock buttons and the item code of each.
    std::array<ControlButton*, kButtons> buttons{};
    std::array<int, kButtons> items{};
    /// The tip's group (shown and hidden as one), its name line and its use line.
    engine::SceneObject* panel = nullptr;
    engine::UILabel* title = nullptr;
    engine::UILabel* line = nullptr;

    /// The button whose tip shows, -1 for none.
    int shown() const { return shown_; }
    /// The button the tip is for now: held long enough, else under the mouse; -1 for none.
    int Target() const;

    void Start() override;
    void Update() override;

    /// `text` broken into two lines of about the same length: at a space or a Chinese comma, else
    /// between two characters.
    static std::string InTwoLines(std::string_view text);

private:
    void Show(int index);

    int shown_ = -1;
    int language_ = -1;
};

} // namespace game
