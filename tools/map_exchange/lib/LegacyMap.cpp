/*
 * Turns the text of the older map format into a LegacyMap and back. Parse cuts the text into
 * lines, drops blank lines and comments and hands the rest to a Reader, which expects keyword
 * lines until a layer starts and then exactly one row of characters for each board row. Finish
 * checks that nothing is lacking, and the first fault ends the parse with an empty map. Write uses
 * the same keywords and glyph tables, so a change to a table affects both directions. Rows stand
 * top first in the text, while y counts from the bottom in memory.
 */
#include "tools/map_exchange/lib/LegacyMap.h"

#include <charconv>

namespace mapexchange {

namespace {

// Links a character in the text to a cell code. The tables are searched both ways and the first
// match wins, so a character or a code must appear only once within its table. Different tables
// may reuse a character.
struct Glyph {
    char c;
    int code;
};

// The codes are the game's own cell codes; the characters are chosen to be told apart at a glance.
constexpr std::array<Glyph, 9> kFloorGlyphs{{
    {'.', 0}, {'~', 1}, {'^', 2}, {'*', 3}, {':', 4}, {';', 5}, {'%', 6}, {'=', 7}, {'@', 8}}};
// The codes jump from 4 to 11, which is why they are looked up and not used as positions in the
// table.
constexpr std::array<Glyph, 9> kGroundGlyphs{{
    {'.', 0}, {'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'I', 11}, {'R', 12}, {'M', 13}, {'G', 14}}};
constexpr std::array<Glyph, 6> kSkyGlyphs{{{'.', 0}, {'1', 1}, {'2', 2}, {'3', 3}, {'F', 4}, {'S', 5}}};

// Returns -1 for an unknown character, since 0 is a real code.
template <std::size_t N>
int CodeOf(const std::array<Glyph, N>& glyphs, char c)
{
    for (const Glyph& glyph : glyphs) {
        if (glyph.c == c) {
            return glyph.code;
        }
    }
    return -1;
}

// Returns the zero character for an unknown code; Write puts a '.' in its place.
template <std::size_t N>
char CharOf(const std::array<Glyph, N>& glyphs, int code)
{
    for (const Glyph& glyph : glyphs) {
        if (glyph.code == code) {
            return glyph.c;
        }
    }
    return 0;
}

// Each line has to begin with '#', because Parse would otherwise take the legend for map content.
constexpr std::string_view kLegend =
    "# One character a cell, the top row first.\n"
    "#   floor:  . plain  ~ sea  ^ lava  * snow  : firm sand  ; sand  % deep sand  = road  @ under the star base\n"
    "#   ground: . empty  1 2 3 4 bricks (four looks)  I ice  R rock  M metal  G gold\n"
    "#   sky:    . open  1 2 3 foliage (three looks)  F fog  S smoke\n"
    "# main, second and the three enemy spawn blocks are given in half cells, the star base in cells,\n"
    "# each by the lower-left cell of its 2 x 2 block, counted from the bottom-left corner.\n";

// The position in this list is the layer number that Row and Write test for: 0 floor, 1 ground, 2
// sky. Reordering the names alone would send cells to the wrong layer.
constexpr std::array<std::string_view, 3> kLayerKeys{"floor", "ground", "sky"};

/// Reads the whole of `text` as an int; false for anything else.
bool ReadInt(std::string_view text, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The second test refuses trailing characters, as in "12x". A minus sign is accepted, while a
    // plus sign or a number too large for an int is an error.
    return error == std::errc() && ptr == end;
}

/// The words of a line, split at blanks.
std::vector<std::string_view> Words(std::string_view line)
{
    // The words are views into the line and hold no text of their own, so they are valid only as
    // long as the parsed text is.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // False only when blanks end the line, so no empty word is stored.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::string_view Trim(std::string_view line)
{
    // Dropping '\r' lets files with Windows line ends pass the exact length check in Row. No glyph
    // is a blank or a tab, so trimming cannot remove a cell.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    return line;
}

/// Reads the map line by line; every method returns "" or the reason the line is refused.
class Reader {
public:
    explicit Reader(LegacyMap& map) : map_(map) {}

    std::string Line(std::string_view line)
    {
        // Inside a layer each line counts as a row, even one that reads like a keyword; it then
        // fails on its length or its characters.
        if (layer_ >= 0) {
            return Row(line);
        }
        const std::vector<std::string_view> words = Words(line);
        // There is at least one word, because Parse does not pass on lines that are empty after
        // trimming.
        const std::string_view key = words[0];
        if (key == "size") {
            return Size(words);
        }
        for (std::size_t i = 0; i < kLayerKeys.size(); ++i) {
            if (key == kLayerKeys[i]) {
                return StartLayer(static_cast<int>(i), words);
            }
        }
        return Location(words);
    }

    std::string Finish() const
    {
        if (map_.boardSize == 0) {
            return "the map has no size";
        }
        // A layer still open here means that the text ended before its last row.
        if (layer_ >= 0) {
            return std::string(kLayerKeys[static_cast<std::size_t>(layer_)]) + " has " + std::to_string(row_) +
                   " rows, not " + std::to_string(map_.boardSize);
        }
        for (std::size_t i = 0; i < kLayerKeys.size(); ++i) {
            if (!layerSeen_[i]) {
                return "the map has no " + std::string(kLayerKeys[i]);
            }
        }
        for (int slot = 0; slot < LegacyMap::kSlotCount; ++slot) {
            if (!slotSeen_[static_cast<std::size_t>(slot)]) {
                // Slots 2 to 4 get a number added to tell them apart: slot 3 is reported with a 2.
                return "the map has no " + std::string(LegacyMap::kSlotKeys[static_cast<std::size_t>(slot)]) +
                       (slot >= 2 && slot <= 4 ? " " + std::to_string(slot - 1) : "");
            }
        }
        return {};
    }

private:
    std::string Size(const std::vector<std::string_view>& words)
    {
        int size = 0;
        // The range is checked before the constructor squares the size. Zero is refused because a
        // board size of 0 means that no size has been read yet.
        if (words.size() != 2 || !ReadInt(words[1], size) || size < 1 || size > LegacyMap::kMaxBoardSize) {
            return "size needs one number from 1 to " + std::to_string(LegacyMap::kMaxBoardSize);
        }
        if (map_.boardSize != 0) {
            return "the size is given twice";
        }
        // Replaces the content of the caller's map, not the reference, so the Reader goes on
        // filling the same object.
        map_ = LegacyMap(size);
        // Locations given before the size were kept; a new board must not forget them.
        map_.locations = locations_;
        return {};
    }

    std::string StartLayer(int layer, const std::vector<std::string_view>& words)
    {
        if (words.size() != 1) {
            return std::string(kLayerKeys[static_cast<std::size_t>(layer)]) + " stands alone on its line";
        }
        // Row checks each line against the board size, so a layer cannot be read before it is
        // known.
        if (map_.boardSize == 0) {
            return "the size comes before the layers";
        }
        if (layerSeen_[static_cast<std::size_t>(layer)]) {
            return std::string(kLayerKeys[static_cast<std::size_t>(layer)]) + " is given twice";
        }
        layerSeen_[static_cast<std::size_t>(layer)] = true;
        // From here on Line passes what it gets to Row, until the last row sets this back to -1.
        layer_ = layer;
        row_ = 0;
        return {};
    }

    std::string Row(std::string_view line)
    {
        const std::string_view name = kLayerKeys[static_cast<std::size_t>(layer_)];
        if (static_cast<int>(line.size()) != map_.boardSize) {
            return std::string(name) + " row " + std::to_string(row_ + 1) + " has " + std::to_string(line.size()) +
                   " cells, not " + std::to_string(map_.boardSize);
        }
        // Flips the order: on a board of 26 the first row read goes to y = 25 and the last to y =
        // 0.
        const int y = map_.boardSize - 1 - row_;
        for (int x = 0; x < map_.boardSize; ++x) {
            const char c = line[static_cast<std::size_t>(x)];
            const int code = layer_ == 0 ? CodeOf(kFloorGlyphs, c) : layer_ == 1 ? CodeOf(kGroundGlyphs, c)
                                                                                  : CodeOf(kSkyGlyphs, c);
            if (code < 0) {
                return std::string(name) + " has no cell '" + std::string(1, c) + "' (column " +
                       std::to_string(x + 1) + ")";
            }
            std::vector<int>& target = layer_ == 0 ? map_.underGround : layer_ == 1 ? map_.ground : map_.sky;
            map_.Set(target, x, y, code);
        }
        // After the last row the reader expects keywords again. The old row count is left as it
        // is, since StartLayer resets it.
        if (++row_ == map_.boardSize) {
            layer_ = -1;
        }
        return {};
    }

    std::string Location(const std::vector<std::string_view>& words)
    {
        int slot = -1;
        for (int candidate = 0; candidate < LegacyMap::kSlotCount; ++candidate) {
            // Takes the first free slot with this key, so lines that repeat a key shared by
            // several slots fill them in the order they appear.
            if (words[0] == LegacyMap::kSlotKeys[static_cast<std::size_t>(candidate)] &&
                !slotSeen_[static_cast<std::size_t>(candidate)]) {
                slot = candidate;
                break;
            }
        }
        if (slot < 0) {
            // The word may be right and all its slots taken, which deserves a different message
            // from a misspelt word.
            const bool known = words[0] == "main" || words[0] == "second" || words[0] == "enemy" || words[0] == "base";
            return known ? std::string(words[0]) + " is given too often" : "unknown word '" + std::string(words[0]) + "'";
        }
        LegacyMap::Point point;
        if (words.size() != 3 || !ReadInt(words[1], point.x) || !ReadInt(words[2], point.y)) {
            return std::string(words[0]) + " needs two whole numbers, x and y";
        }
        slotSeen_[static_cast<std::size_t>(slot)] = true;
        // Kept twice because a size line that comes later replaces the map, and Size then restores
        // the locations from this copy.
        locations_[static_cast<std::size_t>(slot)] = point;
        map_.locations[static_cast<std::size_t>(slot)] = point;
        return {};
    }

    LegacyMap& map_;
    int layer_ = -1; ///< the layer whose rows are being read, -1 between layers
    int row_ = 0;
    std::array<bool, 3> layerSeen_{};
    std::array<bool, LegacyMap::kSlotCount> slotSeen_{};
    std::array<LegacyMap::Point, LegacyMap::kSlotCount> locations_{};
};

} // namespace

// The ground and underGround layers take their length from sky, so sky has to be declared before
// them in the class. A size of 26 gives 676 cells a layer, all 0.
LegacyMap::LegacyMap(int size)
    : boardSize(size),
      sky(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0),
      ground(sky.size(), 0),
      underGround(sky.size(), 0)
{
}

// Gives 0, the code for an empty or plain cell, for anything outside the board and also for a
// layer shorter than the board calls for.
int LegacyMap::At(const std::vector<int>& layer, int x, int y) const
{
    if (x < 0 || y < 0 || x >= boardSize || y >= boardSize) {
        return 0;
    }
    // The factors are widened before the multiplication, so the index is not computed in int.
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(boardSize) + static_cast<std::size_t>(x);
    return i < layer.size() ? layer[i] : 0;
}

// Ignores what At would answer with its default: cells outside the board or past the end of a
// short layer.
void LegacyMap::Set(std::vector<int>& layer, int x, int y, int code)
{
    if (x < 0 || y < 0 || x >= boardSize || y >= boardSize) {
        return;
    }
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(boardSize) + static_cast<std::size_t>(x);
    if (i < layer.size()) {
        layer[i] = code;
    }
}

bool LegacyMap::Parse(std::string_view text, LegacyMap& map, std::string& error)
{
    // Clears what the caller's map held before, so that Size does not take an old board size for a
    // second size line.
    map = LegacyMap();
    Reader reader(map);
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a line break leaves the text empty and ends the loop after it has
        // been read.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank lines and comments are counted too, so the number in a message matches what an
        // editor shows.
        ++number;
        const std::string_view line = Trim(raw);
        // Comments are also skipped between the rows of a layer, so '#' cannot serve as a glyph.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (std::string fault = reader.Line(line); !fault.empty()) {
            error = "line " + std::to_string(number) + ": " + fault;
            // Rows read before the fault are thrown away, so the caller does not get half a map.
            map = LegacyMap();
            return false;
        }
    }
    if (std::string fault = reader.Finish(); !fault.empty()) {
        error = "at the end: " + fault;
        map = LegacyMap();
        return false;
    }
    return true;
}

char LegacyMap::FloorChar(int code) { return CharOf(kFloorGlyphs, code); }
char LegacyMap::GroundChar(int code) { return CharOf(kGroundGlyphs, code); }
char LegacyMap::SkyChar(int code) { return CharOf(kSkyGlyphs, code); }

std::string LegacyMap::Write(std::string_view title) const
{
    std::string text;
    // The title must not contain a line break, since its second line would lack the '#' and be
    // read as map content.
    if (!title.empty()) {
        text += "# " + std::string(title) + "\n";
    }
    text += kLegend;
    // Stands before the layers because StartLayer refuses them while the size is unknown.
    text += "size " + std::to_string(boardSize) + "\n";
    // Slots are written in order, so those that share a key return to the same slots when the text
    // is parsed.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Point& at = locations[static_cast<std::size_t>(slot)];
        text += std::string(kSlotKeys[static_cast<std::size_t>(slot)]) + " " + std::to_string(at.x) + " " +
                std::to_string(at.y) + "\n";
    }
    for (std::size_t layer = 0; layer < kLayerKeys.size(); ++layer) {
        text += std::string(kLayerKeys[layer]) + "\n";
        // Starts with the top row, matching the flip in Reader's Row, so a written map reads back
        // the same way up.
        for (int y = boardSize - 1; y >= 0; --y) {
            for (int x = 0; x < boardSize; ++x) {
                const char c = layer == 0 ? FloorChar(UnderGround(x, y)) : layer == 1 ? GroundChar(Ground(x, y))
                                                                                       : SkyChar(Sky(x, y));
                text.push_back(c ? c : '.'); // a code the format has no character for is written as empty
            }
            text.push_back('\n');
        }
    }
    return text;
}

} // namespace mapexchange
