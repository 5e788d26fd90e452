#pragma once
// A map of the older exchange format: plain text a person can read and edit, one character a cell for each
// of the three layers, the top row first, and the six special locations (the five spawn blocks in half
// cells, the star base in cells). Standard library only: the exchange library and the map generator share it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mapexchange {

struct LegacyMap {
    // Limits
    static constexpr int kMaxBoardSize = 256;
    static constexpr int kSlotCount = 6;
    static constexpr int kStarBaseSlot = 5;
    /// Keywords of the special locations, by slot.
    static constexpr std::array<std::string_view, kSlotCount> kSlotKeys{"main", "second", "enemy", "enemy",
                                                                       "enemy", "base"};

    struct Point {
        int x = 0;
        int y = 0;
    };

    /// Cells per edge; 0 is the empty map.
    int boardSize = 0;
    /// boardSize x boardSize codes each, cell (x, y) at y * boardSize + x (row 0 at the bottom).
    std::vector<int> sky;
    std::vector<int> ground;
    std::vector<int> underGround;
    /// Slots 0 to 4 in half cells, slot 5 in cells.
    std::array<Point, kSlotCount> locations{};

    // Construction
    LegacyMap() = default;
    /// A board of `size` with every layer empty and every location (0, 0).
    explicit LegacyMap(int size);

    // Cells. Off the board every layer reads 0 and writes nothing.
    int Sky(int x, int y) const { return At(sky, x, y); }
    int Ground(int x, int y) const { return At(ground, x, y); }
    int UnderGround(int x, int y) const { return At(underGround, x, y); }
    void Set(std::vector<int>& layer, int x, int y, int code);

    // Text
    /// Reads the text form. False, with "line N: reason" in `error`, when it is not a whole map.
    static bool Parse(std::string_view text, LegacyMap& map, std::string& error);
    /// The text form, the legend and `title` (one comment line, may be empty) at the top.
    std::string Write(std::string_view title) const;
    /// The character a code is written as in a layer, or 0 when the layer has no character for it.
    static char FloorChar(int code);
    static char GroundChar(int code);
    static char SkyChar(int code);

private:
    int At(const std::vector<int>& layer, int x, int y) const;
};

} // namespace mapexchange
