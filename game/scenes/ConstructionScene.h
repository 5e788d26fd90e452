#pragma once
// "ConstructionScene": the board a player builds in the middle, the palette and brushes on the left, the
// commands on the right, a line of text above the board and the slot picker over it, wired to the
// construction controller.
namespace game {

class ConstructionScene {
public:
    static void Build();
};

} // namespace game
