#pragma once
// The battle's own random numbers as a standard bit generator, so library algorithms such as
// std::shuffle draw from the same seed as the rest of the battle.
#include <cstdint>
#include <limits>

#include "game/core/BattleRandom.h"

namespace game {

struct RandomSource {
    using result_type = uint32_t;

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return static_cast<result_type>(std::numeric_limits<int>::max()) - 1; }
    result_type operator()() const
    {
        return static_cast<result_type>(BattleRandom::Range(0, std::numeric_limits<int>::max()));
    }
};

} // namespace game
