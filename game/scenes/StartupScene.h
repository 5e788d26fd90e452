#pragma once
// The startup scene: the title on the main scene's backdrop, faded in and out by StartupCode.
namespace game {

class StartupScene {
public:
    static void Build();
};

} // namespace game
