#pragma once
// "MainScene": the backdrop, the three titles, the land map and every menu of the main scene, wired to
// the main scene controller.
namespace game {

class MainScene {
public:
    static void Build();
};

} // namespace game
