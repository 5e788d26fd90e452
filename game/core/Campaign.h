#pragma once
// The shape of the campaign: lands of ten areas, and how many levels an area of a land has.
namespace game {

struct Campaign {
    static constexpr int kAreasPerLand = 10;
    /// The land map offers lands 0 to 13; after the last area of land 13 the campaign stays in it.
    static constexpr int kLastLand = 13;

    /// 1 level per area below land 50, 2 from land 50 to 89, 3 from land 90.
    static constexpr int LevelsPerArea(int land) { return land >= 90 ? 3 : land >= 50 ? 2 : 1; }
};

} // namespace game
