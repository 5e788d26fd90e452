/*
 * Judges a board by the campaign's rules once, in the constructor, and turns the faults into a
 * cell mask and a sentence. The constructor fills faults_, sizes tinted_, then lets Tint mark the
 * cells of each fault, mostly through TintBlock. Line words only the first fault and counts the
 * rest, so its text depends on the order in which FindFaults returns them.
 */
#include "game/editor/PlayCheck.h"

#include <array>

#include "game/main_scene/MainText.h"

namespace game {

using GameDefine::Location;
using Kind = CampaignFault::Kind;

namespace {

// Indexed by slot number, so the rows must keep the order of MapData::others: slot 2 gives "Enemy
// gate 1".
constexpr std::array<MainText, MapData::kSlotCount> kSlotNames{{
    {"Player 1's start", "玩家一的起點", "玩家一的起点"},
    {"Player 2's start", "玩家二的起點", "玩家二的起点"},
    {"Enemy gate 1", "敵軍入口一", "敌军入口一"},
    {"Enemy gate 2", "敵軍入口二", "敌军入口二"},
    {"Enemy gate 3", "敵軍入口三", "敌军入口三"},
    {"The base", "基地", "基地"},
}};

constexpr MainText kUnplayable{"This board cannot be played", "這個地圖無法遊玩", "这个地图无法游玩"};
// The English fragments carry their own spaces, because Subject and Line join names and fragments
// with nothing between them.
constexpr MainText kFloor{" stands on water or lava", "站在水或熔岩上", "站在水或熔岩上"};
constexpr MainText kBlocked{" is walled in: clear its 2 x 2 cells", "被牆擋住：請清空它的 2 x 2 格",
                            "被墙挡住：请清空它的 2 x 2 格"};
constexpr MainText kOverlap{" overlaps ", "重疊於", "重叠于"};
constexpr MainText kNoBase{" cannot reach the base", "無法到達基地", "无法到达基地"};
constexpr MainText kNoPlayer{" cannot reach ", "無法到達", "无法到达"};
constexpr MainText kLane{"An enemy gate fires straight down at the base: put a wall in the way",
                         "敵軍入口可直接射擊基地：請在中間放一道牆", "敌军入口可直接射击基地：请在中间放一道墙"};
// Line searches for the literal %d, so each translation must keep it.
constexpr MainText kMore{" (+%d more)", "（另有 %d 項）", "（另有 %d 项）"};

std::string Subject(int slot, int language, const MainText& rest)
{
    return PlayCheck::SlotName(slot, language) + std::string(rest.In(language));
}

} // namespace

PlayCheck::PlayCheck(const MapData& map) : faults_(CampaignRules::FindFaults(map))
{
    // A size out of range counts as 0 and gives an empty mask instead of a negative or huge one; a
    // size of 26 gives 676 entries.
    const int size = map.boardSize > 0 && map.boardSize <= MapData::kMaxBoardSize ? map.boardSize : 0;
    tinted_.assign(static_cast<std::size_t>(size * size), false);
    if (faults_.empty() || faults_.front().kind == Kind::Unplayable) {
        return; // an unplayable record's layers may not even be board-sized
    }
    for (const CampaignFault& fault : faults_) {
        Tint(map, fault);
    }
}

std::string PlayCheck::SlotName(int slot, int language)
{
    if (slot < 0 || slot >= MapData::kSlotCount) {
        return {};
    }
    return std::string(kSlotNames[static_cast<std::size_t>(slot)].In(language));
}

// Marks the 2 x 2 cells whose lowest corner is `at`, skipping those off the board. With size 26
// and `at` (25, 3), only (25, 3) and (25, 4) are marked; unchecked, x = 26 in row 3 would be index
// 104, the first cell of row 4.
void PlayCheck::TintBlock(int size, Location at)
{
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const int x = at.x + dx;
            const int y = at.y + dy;
            if (x >= 0 && y >= 0 && x < size && y < size) {
                tinted_[static_cast<std::size_t>(y * size + x)] = true;
            }
        }
    }
}

void PlayCheck::Tint(const MapData& map, const CampaignFault& fault)
{
    const int size = map.boardSize;
    const auto block = [&](int slot) { TintBlock(size, map.others[static_cast<std::size_t>(slot)]); };
    switch (fault.kind) {
    case Kind::SpawnFloor:
    case Kind::SpawnBlocked:
        block(fault.slot);
        break;
    case Kind::Overlap:
        block(fault.slot);
        block(fault.other);
        break;
    case Kind::NoWayToBase:
    case Kind::NoWayToPlayer: {
        // The shut-in region: every block the spawn's tanks can reach.
        const std::vector<bool> reached = CampaignRules::Reach(map, fault.cell);
        // A reached cell is the low corner of a 2 x 2 block, so the whole block is tinted;
        // overlapping blocks just set the same cells again.
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (reached[static_cast<std::size_t>(y * size + x)]) {
                    TintBlock(size, {x, y});
                }
            }
        }
        block(fault.slot);
        break;
    }
    case Kind::OpenLane: {
        const Location base = map.others[MapData::kStarBaseSlot];
        // Marks both of the base's columns from just past its own two rows to the last row: with
        // the base at y = 0 on a 26-cell board, rows 2 to 25.
        for (int y = base.y + 2; y < size; ++y) {
            tinted_[static_cast<std::size_t>(y * size + base.x)] = true;
            tinted_[static_cast<std::size_t>(y * size + base.x + 1)] = true;
        }
        break;
    }
    case Kind::Unplayable:
    case Kind::BoardSize:
        break;
    }
}

std::string PlayCheck::Line(int language) const
{
    if (faults_.empty()) {
        return {};
    }
    const CampaignFault& first = faults_.front();
    std::string line;
    switch (first.kind) {
    case Kind::Unplayable:
    case Kind::BoardSize:
        line = kUnplayable.In(language);
        break;
    case Kind::SpawnFloor:
        line = Subject(first.slot, language, kFloor);
        break;
    case Kind::SpawnBlocked:
        line = Subject(first.slot, language, kBlocked);
        break;
    case Kind::Overlap:
        line = Subject(first.slot, language, kOverlap) + SlotName(first.other, language);
        break;
    case Kind::NoWayToBase:
        line = Subject(first.slot, language, kNoBase);
        break;
    case Kind::NoWayToPlayer:
        line = Subject(first.slot, language, kNoPlayer) + SlotName(first.other, language);
        break;
    case Kind::OpenLane:
        line = kLane.In(language);
        break;
    }
    if (faults_.size() > 1) {
        const std::string more(kMore.In(language));
        const std::size_t at = more.find("%d");
        // The count replaces the two characters of %d and leaves out the fault already worded:
        // three faults end the English line with " (+2 more)".
        line += more.substr(0, at) + std::to_string(faults_.size() - 1) + more.substr(at + 2);
    }
    return line;
}

} // namespace game
