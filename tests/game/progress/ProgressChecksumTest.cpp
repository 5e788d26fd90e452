#include <gtest/gtest.h>

#include <climits>

#include "game/progress/ProgressChecksum.h"

namespace game {
namespace {

// Expected values worked out independently (in Python, with remainders truncated toward zero and every
// step wrapped to 32 bits), so a wrong sign rule or a missed wrap shows as a different number.
TEST(ProgressChecksumTest, MatchesTheWorkedExamples)
{
    struct Case {
        int32_t number;
        int32_t keySum;
        int32_t seed;
        int32_t expected;
        const char* why;
    };
    const Case cases[] = {
        {250, 540, 912, 123122317, "coins on device PC-0123456789ab"},
        {-7, 500, 1000, -3498209, "negative value: remainders keep the dividend's sign"},
        {12345, 600, 0, 152415211, "seed 0: the square is taken whole"},
        {12345, 600, -1, -7390815, "seed -1: the square term is 0"},
        {-600, 600, 77, 1206847993, "key + value = 0: the addend is taken whole"},
        {-601, 600, 77, -27766053, "key + value = -1: the addend term is 0"},
        {100000, 1234, 56789, -1623898452, "the square wraps"},
        {INT_MIN, 1234, -5, 1234492188, "smallest value"},
        {INT_MAX, INT_MAX, INT_MAX, -2147406718, "every sum wraps"},
        {0, 0, 0, 1234567891, "all zero"},
        {-250, 300, -123456, 669270064, "negative seed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ProgressChecksum::Calculate(c.number, c.keySum, c.seed), c.expected);
    }
}

TEST(ProgressChecksumTest, TextsSumTheirUtf16CodeUnits)
{
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"coins", 540},
        {"LandLevel-2-4", 1079},
        {"\xC3\xA9", 233},                            // é: one unit
        {"\xF0\x9F\x98\x80", 0xD83D + 0xDE00},        // outside the basic plane: two surrogates
        {"a\xF0\x9F\x98\x80\xC3\xA9", 112519},
        {"\xFF", 0xFFFD},                             // a byte that starts nothing
        {"\xC3", 0xFFFD},                             // cut short
        {"\xC0\xAF", 0xFFFD + 0xFFFD},                // overlong form of '/'
        {"\xED\xA0\x80", 0xFFFD + 0xFFFD + 0xFFFD},   // an encoded surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProgressChecksum::SumOfUtf16Units(c.text), c.expected);
    }
}

TEST(ProgressChecksumTest, DeviceSeedFallsBackToTheModelOnlyForAnUnknownName)
{
    EXPECT_EQ(ProgressChecksum::DeviceSeed("PC-0123456789ab", "Model"), 912);
    EXPECT_EQ(ProgressChecksum::DeviceSeed("<unknown>", "PC-0123456789ab"), 912);
    EXPECT_EQ(ProgressChecksum::DeviceSeed("", "PC-0123456789ab"), 0);
}

TEST(ProgressChecksumTest, MarkersAreDistinctAndNotZero)
{
    EXPECT_NE(ProgressChecksum::INITIALIZATION_MARKER, 0);
    EXPECT_NE(ProgressChecksum::REWARD_AD_MARKER, 0);
    EXPECT_NE(ProgressChecksum::INITIALIZATION_MARKER, ProgressChecksum::REWARD_AD_MARKER);
}

} // namespace
} // namespace game
