#pragma once
// The best score of each area of the campaign, kept for the player to chase: stored per land and area,
// it only ever rises.
#include <string>

namespace game {

class BestScore {
public:
    /// The stored key of an area's best score ("BestScore-<land>-<area>").
    static std::string KeyOf(int land, int area);
    /// The area's best score, 0 before any victory there.
    static int Load(int land, int area);
    /// Stores `score` when it beats the area's best (saved at once) and returns the best after it.
    static int Offer(int land, int area, int score);
    /// Room for Offer at the end of the battle about to start, so it allocates nothing.
    static void Reserve(int land, int area);
};

} // namespace game
