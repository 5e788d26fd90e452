/*
 * Turns a stored map into a share code on stdout, and a share code back into a board, with every
 * complaint on stderr so the printed code stands alone. PlayableBoard runs PlayCheck after
 * decoding, because a code can read well and still hold a board nobody can play.
 */
#include "game/app/BoardCodes.h"

#include <cstdio>

#include "game/core/MapFileManager.h"
#include "game/editor/PlayCheck.h"
#include "game/editor/ShareCode.h"

namespace game {

int BoardCodes::PrintCode(const std::string& path)
{
    const std::optional<MapData> map = MapFileManager::Load<MapData>(path);
    if (!map) {
        std::fprintf(stderr, "tankbattle: %s cannot be read as a stored map\n", path.c_str());
        return 1;
    }
    const std::optional<std::string> code = ShareCode::Encode(*map);
    if (!code) {
        // Asked only once Encode has refused; an empty answer means the refusal has another cause
        // than a map fault.
        const std::string fault = map->FindFault();
        std::fprintf(stderr, "tankbattle: %s has no share code: %s\n", path.c_str(),
                     fault.empty() ? "it holds a value no code carries" : fault.c_str());
        return 2;
    }
    std::printf("%s\n", code->c_str());
    return 0;
}

std::optional<MapData> BoardCodes::PlayableBoard(const std::string& code)
{
    ShareCode::Reading reading = ShareCode::Decode(code);
    if (!reading.map) {
        std::fprintf(stderr, "tankbattle: the code is refused: %s (%s)\n", ShareCode::Message(reading.refusal, 0).c_str(),
                     reading.detail.c_str());
        return std::nullopt;
    }
    const PlayCheck check(*reading.map);
    if (!check.passed()) {
        std::fprintf(stderr, "tankbattle: the code is refused: its board cannot be played\n");
        for (const CampaignFault& fault : check.faults()) {
            std::fprintf(stderr, "  %s\n", fault.ToString().c_str());
        }
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the map would be
    // copied.
    return std::move(reading.map);
}

} // namespace game
