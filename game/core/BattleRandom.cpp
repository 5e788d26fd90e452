/*
 * Keeps one process-wide stream, built on first use with a fixed seed.
 */
#include "game/core/BattleRandom.h"

namespace game {

engine::RandomStream& BattleRandom::stream()
{
    static engine::RandomStream battle(0x5EED);
    return battle;
}

} // namespace game
