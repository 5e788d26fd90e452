#pragma once
// What "Play" checks before a built board goes to battle: the campaign's own rules, and for the screen the
// cells to tint (a blocked spawn and the region its tanks could reach) and one line about the first fault.
#include <string>
#include <vector>

#include "game/battlefield/CampaignRules.h"
#include "game/core/MapData.h"

namespace game {

class PlayCheck {
public:
    explicit PlayCheck(const MapData& map);

    bool passed() const { return faults_.empty(); }
    const std::vector<CampaignFault>& faults() const { return faults_; }
    /// Cells to tint on the board, [y * size + x]; all false when the map passed.
    const std::vector<bool>& tinted() const { return tinted_; }
    /// The first fault in words in language 0 (English), 1 (traditional) or 2 (simplified Chinese), with
    /// how many more there are; empty when the map passed.
    std::string Line(int language) const;

    /// The player's name of a slot of MapData::others.
    static std::string SlotName(int slot, int language);

private:
    void Tint(const MapData& map, const CampaignFault& fault);
    void TintBlock(int size, GameDefine::Location at);

    std::vector<CampaignFault> faults_;
    std::vector<bool> tinted_;
};

} // namespace game
