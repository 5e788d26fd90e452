#pragma once
// The arithmetic that ties a stored progress value to its key and to the device.
#include <cstdint>
#include <string_view>

namespace game {

/// Checksum and device seed of guarded progress values, in 32-bit arithmetic that wraps on overflow.
class ProgressChecksum {
public:
    // Fixed constants. Every save ever written depends on them: changing one makes every player's
    // progress read as 0, so they never change, and every build that must read the same saves uses them.
    static constexpr int32_t M1 = 99991;               ///< modulus of the value's own term (a prime)
    static constexpr int32_t M2 = 65521;               ///< modulus of the key-and-seed term (a prime)
    static constexpr int32_t K = 1234567891;           ///< addend reduced by the key-and-value term
    static constexpr int32_t INITIALIZATION_MARKER = 0x1A2B3C4D; ///< "GameInitializationSetting" after a start
    static constexpr int32_t REWARD_AD_MARKER = 0x2B3C4D5E;      ///< "HasRewardAd" while reward videos are on

    // Checksum
    /// A + B + C + D + E of the value `number` under a key whose code units sum to `keySum`, for seed `seed`.
    static int32_t Calculate(int32_t number, int32_t keySum, int32_t seed);

    // Text sums
    /// The sum of the UTF-16 code units of a UTF-8 text, wrapping in 32 bits. Characters outside the
    /// basic plane count as their two surrogates; a malformed byte counts as U+FFFD, as a UTF-16
    /// conversion would store it.
    static int32_t SumOfUtf16Units(std::string_view utf8);
    /// The device seed: the sum of the device name, or of the model when the name is "<unknown>".
    static int32_t DeviceSeed(std::string_view deviceName, std::string_view deviceModel);
};

} // namespace game
