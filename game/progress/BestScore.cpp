/*
 * Keeps one integer per land and area in the preference store and raises it only when a battle's
 * score beats it.
 */
#include "game/progress/BestScore.h"

#include <algorithm>

#include "engine/platform/PreferenceStore.h"

namespace game {

std::string BestScore::KeyOf(int land, int area)
{
    return "BestScore-" + std::to_string(land) + "-" + std::to_string(area);
}

// A negative stored number reads as 0, so Offer never writes a score of 0.
int BestScore::Load(int land, int area) { return std::max(0, engine::PlayerPrefs::GetInt(KeyOf(land, area))); }

int BestScore::Offer(int land, int area, int score)
{
    const int best = Load(land, area);
    if (score <= best) {
        return best;
    }
    engine::PlayerPrefs::SetInt(KeyOf(land, area), score);
    engine::PlayerPrefs::Save();
    return score;
}

void BestScore::Reserve(int land, int area) { engine::PlayerPrefs::Reserve(KeyOf(land, area)); }

} // namespace game
