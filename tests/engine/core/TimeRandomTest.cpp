// Frame clocks (integer microseconds, capped, scaled) and the seeded random source.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(TimeTest, HeadlessFramesDoNotDriftAndScaleAndCapApply)
{
    Engine engine;
    HeadlessRunner run(engine);
    EXPECT_EQ(Time::frameCount(), 0);
    // A frame of 1/60 s is 16,666.67 µs and no whole number. Rounding each to 16,667 would give
    // 1,000,020 after 60 frames, so the exact million shows that the remainder is carried along.
    run.Run(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_EQ(Time::timeUs(), 1'000'000);
    EXPECT_EQ(Time::unscaledTimeUs(), 1'000'000);

    Time::SetTimeScale(0.5f);
    run.Run(60);
    EXPECT_EQ(Time::unscaledTimeUs(), 2'000'000);
    EXPECT_NEAR(static_cast<double>(Time::timeUs()), 1'500'000.0, 60.0); // each frame rounds by < 1 µs
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 120, 1e-6f);

    Time::SetTimeScale(-3); // not a scale: logged, 0 used
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1);
    engine.Step(5'000'000); // a stall counts as the cap
    EXPECT_EQ(Time::unscaledDeltaTime(), static_cast<float>(Time::maximumDeltaUs) / 1e6f);
    // A step backwards counts as no time at all, so the clocks cannot run back.
    engine.Step(-10);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST(RandomTest, SeedRepeatsAndRangesHoldTheirEnds)
{
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            // Mixes the integer and the float overload, so the comparison covers both kinds of
            // draw from one seed.
            values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Range(-1.0f, 1.0f));
        }
        return values;
    };
    Random::InitState(42);
    const auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        seen.insert(n);
        const float f = Random::Range(2.5f, 2.75f);
        ASSERT_GE(f, 2.5f);
        ASSERT_LE(f, 2.75f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The upper end of an integer range is left out: 3 to 7 gives 3, 4, 5 and 6. The float range
    // is allowed to return its upper end.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its lower argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MIN + 1), INT32_MIN); // no overflow in the span
}
