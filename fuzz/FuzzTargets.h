#pragma once
// The game's fuzz entry points: one per file the game reads from outside. Each takes arbitrary bytes,
// feeds them to the reader exactly as the game does, and aborts (so the fuzzer and the regression replay
// both see it) when a reader breaks its promise: a record accepted that does not survive its own round
// trip, a value flushed that does not read back. Crashes and sanitizer reports need no check of their own.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Target {
    std::string_view name; ///< also the folder of its seeds and kept inputs
    Entry entry;
};

// Entry points
int StoredMapInput(const uint8_t* data, size_t size);
int HexTextInput(const uint8_t* data, size_t size);
int LegacyPListInput(const uint8_t* data, size_t size);
int LegacyMapInput(const uint8_t* data, size_t size);
int PreferenceStoreInput(const uint8_t* data, size_t size);
int BattleReplayInput(const uint8_t* data, size_t size);
int ShareCodeInput(const uint8_t* data, size_t size);

inline constexpr Target kTargets[] = {
    {"stored_map", StoredMapInput},
    {"hex_text", HexTextInput},
    {"legacy_plist", LegacyPListInput},
    {"legacy_map", LegacyMapInput},
    {"preference_store", PreferenceStoreInput},
    {"battle_replay", BattleReplayInput},
    {"share_code", ShareCodeInput},
};

} // namespace fuzz
