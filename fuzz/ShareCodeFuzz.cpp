// Board share codes as a player pastes them: arbitrary text read as a code. A code that is accepted must
// be a sound board whose own code reads back to the same board, and a refusal always says why.
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTargets.h"
#include "game/editor/PlayCheck.h"
#include "game/editor/ShareCode.h"

namespace fuzz {

int ShareCodeInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::ShareCode::Reading reading = game::ShareCode::Decode(text);
    if (!reading.map) {
        FUZZ_CHECK(reading.refusal != game::ShareCode::Refusal::None);
        FUZZ_CHECK(!reading.detail.empty());
        return 0;
    }
    FUZZ_CHECK(reading.map->FindFault().empty());
    const std::optional<std::string> again = game::ShareCode::Encode(*reading.map);
    FUZZ_CHECK(again.has_value());
    const game::ShareCode::Reading back = game::ShareCode::Decode(*again);
    FUZZ_CHECK(back.map && *back.map == *reading.map);
    // What "Play" does next with an imported board.
    const game::PlayCheck check(*reading.map);
    (void)check.Line(0);
    return 0;
}

} // namespace fuzz
