#pragma once
// What the battle asks of its scene's controller: to show the result of the battle. The battle scene's
// controller implements it; the battle holds it as `sceneControl` and calls it once, when the battle is
// won or lost (never both). A battle without one (a headless run) just records the outcome.
namespace game {

class BattleScene {
public:
    virtual ~BattleScene() = default;

    /// The whole wave is destroyed. The saved star score is already written; the victory menu turns it
    /// into stars and adds the earned coins.
    virtual void LoadGameCompletedMenu() = 0;
    /// The players' lives ran out or the star base fell.
    virtual void LoadGameOverMenu() = 0;
};

} // namespace game
