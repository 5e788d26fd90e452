/*
 * Checks that a route set on the game log takes its lines away from the engine log, and that an
 * empty route gives them back. Both callbacks write to local vectors by reference, so each is
 * removed before the test returns.
 */
#include "game/core/GameLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(GameLog, LinesGoToTheEngineLogUntilARouteTakesThemAndBackWhenItIsRemoved)
{
    std::vector<std::string> engineLines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { engineLines.emplace_back(line); });
    std::vector<std::string> routed;

    game::GameLog::Print("before");
    game::GameLog::SetRoute([&](std::string_view line) { routed.emplace_back(line); });
    game::GameLog::Print("during");
    game::GameLog::SetRoute({});
    game::GameLog::Print("after");
    engine::Log::SetSink({});

    EXPECT_EQ(engineLines, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(routed, (std::vector<std::string>{"during"}));
}

} // namespace
