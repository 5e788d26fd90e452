#pragma once
// The game's scenes by name, registered in one place: the startup scene the game opens on, "MainScene"
// with the menus, and "GameScene" with one battle.
#include <string_view>

namespace game {

class SceneBuilders {
public:
    /// The scene a bare start opens on: the title fading in and out.
    static constexpr std::string_view kStartupScene = "StartupScene";
    static constexpr std::string_view kMainScene = "MainScene";
    static constexpr std::string_view kGameScene = "GameScene";
    /// The board a player builds, plays, keeps and shares.
    static constexpr std::string_view kConstructionScene = "ConstructionScene";

    /// Registers every scene's builder with the engine's scene manager.
    static void RegisterAll();
};

} // namespace game
