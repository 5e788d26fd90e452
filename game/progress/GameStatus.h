#pragma once
// The player's progress and inventory, every stored integer guarded by a checksum tied to its key and device.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/progress/StoreKey.h"

namespace game {

/// The shared progress component; lives on its own persistent scene object named "GameStatus".
class GameStatus : public engine::Component {
public:
    // Shared instance
    /// Creates the persistent "GameStatus" object on first use (the engine must be running) and runs Initial.
    static GameStatus& share();
    static GameStatus& Setup() { return share(); }
    static bool hasShare() { return _share != nullptr; }
    /// Destroys the shared object; the next `share()` builds and initialises a new one.
    void Destory();

    GameStatus() = default;
    ~GameStatus() override;

    // Start-up and the fifteen stored fields
    /// Device seed; on a first start (or a failed check) the marker, the legacy take-over and its
    /// deletion; then reward videos on and LoadBasicData.
    void Initial();
    void LoadGameData();
    /// Reads the fields in table order, then lifts maxLife to 2 and resets tank levels outside 0 to 2.
    void LoadBasicData();
    /// Writes the fields in table order and flushes once.
    void SaveBasicData();
    /// Room in the store for all a battle's end at (land, area) on `difficulty` saves (the fields, the
    /// area's stars, the land's progress), so the frame that decides the battle allocates nothing.
    void ReserveSaves(int land, int area, int difficulty) const;
    void CoinsSaved();

    // Guarded values
    /// The value under `valueName` when its "-check" companion matches; 0 otherwise (or when one is missing).
    int LoadValue(std::string_view valueName) const;
    void SaveValue(std::string_view valueName, int number, bool isImmediatelyWrite);
    /// The stored integer without any check.
    static int DirectLoadValue(std::string_view valueName);
    int CalculateChecksum(int number, std::string_view key) const;

    // Progress per difficulty (the difficulty comes first in every key)
    int LoadLastLandArea(int land, int difficulty) const;
    void SaveLastLandArea(int land, int difficulty, int area);
    int LoadStarAtLandArea(int land, int area, int difficulty) const;
    void SaveStarAtLandArea(int star, int land, int area, int difficulty, bool isImmediatelyWrite);
    /// 0 for an area never completed; its stars + 2 otherwise.
    int LoadLandAreaScore(int land, int area, int difficulty) const;
    int LoadLandCompletePercentage(int land, int difficulty) const;
    void SaveLandCompletePercentage(int land, int difficulty, int percentage);
    /// Twice the sum of the ten areas' scores, stored and returned (ten areas with three stars: 100).
    int CalculateLandCompletePercentage(int land, int difficulty);

    static StoreKey LandLevelKey(int difficulty, int land);
    static StoreKey LandStarKey(int difficulty, int land, int area);
    static StoreKey LandCompletedPercentageKey(int difficulty, int land);

    // Battle set-up
    /// Enemy tanks on the field at once for the current difficulty: 3, 4, 6, 8, 2; 3 for any other.
    int numberOfEnemy() const;

    // Reward videos
    bool hasRewardAd() const { return _hasRewardAd; }
    /// Sets the flag and stores "HasRewardAd" (its marker, or 0) at once.
    void SetHasRewardAd(bool value);

    /// `value` + `added`, held at the ends of the int range: a guarded value at its top never wraps.
    static int Sum(int value, int added);

    // Coins of the battle in progress (not stored)
    int earnedCoins() const { return _earnedCoins; }
    void SetEarnedCoins(int value) { _earnedCoins = value; }

    /// Deletes every key of the store and flushes it.
    void DeleteSavedPreference();

    // Device seed
    /// Computes the seed from this machine's name (or its model when the name is unknown).
    void CreateHashcodeSeed();
    /// The same from given texts: saves made under one device name read as 0 under another.
    void CreateHashcodeSeed(std::string_view deviceName, std::string_view deviceModel);

    // Stored fields, in the order they are loaded and saved
    int coins = 0;
    int levelup = 0;
    int shield = 0;
    int repair = 0;
    int radiation = 0;
    int helper = 0;
    int timeStop = 0;
    int maxLife = 0;
    int currentLand = 0;
    int currentArea = 0;
    int currentLevel = 0;
    int playerLife = 0;
    int helperLife = 0;
    int playerTankLevel = 0;
    int helperTankLevel = 0;

    // Results of the battle in progress (not stored)
    int score = 0;
    int landIndex = 0;

private:
    /// Takes the earlier edition's progress over; false when its file could not be read at all.
    bool TakeOverLegacyData();

    static GameStatus* _share;

    int hashcode = 0;
    bool _hasRewardAd = true;
    int _earnedCoins = 0;
};

} // namespace game
