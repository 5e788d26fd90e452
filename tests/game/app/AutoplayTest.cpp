// The headless autoplay run's exit code tells a script whether the battle was decided: a battle still
// going at the bound of frames is neither a victory nor a defeat.
#include <gtest/gtest.h>

#include <string>

#include "game/app/LaunchOptions.h"
#include "game/app/RunModes.h"

namespace {

TEST(Autoplay, ABattleStillGoingAtTheBoundExitsOneAndSaysUnfinished)
{
    game::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.land = 0;
    options.area = 0;
    options.seed = 7;
    // Two seconds: the count-down alone takes three.
    testing::internal::CaptureStdout();
    const int code = game::RunModes::Autoplay(options, 120);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(printed.rfind("unfinished frames=120 ", 0), 0u) << printed;
}

} // namespace
