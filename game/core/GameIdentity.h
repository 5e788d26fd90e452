#pragma once
// What the engine is told about the game at start: the screen its UI is designed for, the name of its
// data folder and the prefix of its environment variables (TANKBATTLE_DATA, TANKBATTLE_ASSETS,
// TANKBATTLE_FONT). Every program of the game (the game itself, its tools, tests and benchmarks) applies
// it first thing. The game's name as players read it is in the game's configuration (GameConfig).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/ScreenGeometry.h"
#include "engine/platform/Application.h"

namespace game {

struct GameIdentity {
    /// The UI's design: the screen every menu is laid out for, fitted to the real one.
    static constexpr engine::Vector2 kDesignSize{1136, 640};
    static constexpr std::string_view kDataFolder = "tankbattle";
    static constexpr std::string_view kEnvironmentPrefix = "TANKBATTLE";

    static void Apply()
    {
        engine::ScreenGeometry::SetDesignSize(kDesignSize);
        engine::Application::Describe(std::string(kDataFolder), std::string(kEnvironmentPrefix));
    }
};

} // namespace game
