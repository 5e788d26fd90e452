// Stored-map JSON as the game reads it: the record, its checks, and for a map the checks accept, the
// whole battle built on it and played for a moment by autoplay.
#include <string>
#include <string_view>

#include "engine/platform/Application.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTargets.h"
#include "game/battle/BattleRunner.h"
#include "game/core/JsonRecord.h"
#include "game/core/MapData.h"

namespace fuzz {

namespace {

/// Frames of battle on an accepted map: spawns, first moves and shots, the first bullets hitting.
constexpr int kBattleFrames = 40;

bool SameMap(const game::MapData& a, const game::MapData& b)
{
    return a.boardSize == b.boardSize && a.sky == b.sky && a.ground == b.ground && a.underGround == b.underGround &&
           a.others == b.others;
}

void CheckRoundTrip(const game::MapData& map)
{
    const std::string text = game::ToJsonText(map);
    game::MapData again;
    std::string error;
    FUZZ_CHECK(game::FromJsonText(text, again, error));
    FUZZ_CHECK(SameMap(map, again));
    FUZZ_CHECK(game::ToJsonText(again) == text);
}

void PlayBriefly(const game::MapData& map)
{
    engine::Application::SetPersistentDataPath(ScratchFolder());
    game::BattleRunSettings settings;
    settings.seed = static_cast<uint64_t>(map.boardSize) * 7919u + map.ground.size();
    game::BattleRunner runner(settings);
    // The checks accepted the map, so the battle must take it.
    FUZZ_CHECK(runner.Start(map, 0, 0));
    for (int frame = 0; frame < kBattleFrames && !runner.isOver(); ++frame) {
        runner.Step();
    }
    (void)runner.Digest();
}

} // namespace

int StoredMapInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::MapData map;
    std::string error;
    if (!game::FromJsonText(text, map, error)) {
        FUZZ_CHECK(!error.empty()); // a refusal always says why
        return 0;
    }
    CheckRoundTrip(map);
    // Reads at and past every corner of a record that may not be a map at all.
    for (int y : {-1, 0, map.boardSize - 1, map.boardSize}) {
        for (int x : {-1, 0, map.boardSize - 1, map.boardSize}) {
            (void)map.CodeAt(map.ground, x, y);
        }
    }
    if (map.FindFault().empty()) {
        PlayBriefly(map);
    }
    return 0;
}

} // namespace fuzz
