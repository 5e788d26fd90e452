// Replay files, which players pass around: the reader, and the writer reading back to the same replay.
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTargets.h"
#include "game/replay/BattleReplay.h"

namespace fuzz {

int BattleReplayInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::BattleReplay replay;
    std::string error;
    if (!game::BattleReplay::FromText(text, replay, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(replay.frameCount() <= replay.settings.maxFrames);
    const std::string written = replay.ToText();
    game::BattleReplay again;
    FUZZ_CHECK(game::BattleReplay::FromText(written, again, error));
    FUZZ_CHECK(again.frameRuns == replay.frameRuns && again.events == replay.events && again.digest == replay.digest);
    FUZZ_CHECK(again.ToText() == written);
    return 0;
}

} // namespace fuzz
