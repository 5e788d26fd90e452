#pragma once
// Values that identify this build of the game; fixed when the game is built.
#include <string_view>

namespace game {

struct GameConfig {
    /// The application's package identifier. Saves of the earlier edition are found by it, so it never changes.
    static constexpr std::string_view packageIdentifier = "com.brackenfold.tankbattle";
};

} // namespace game
