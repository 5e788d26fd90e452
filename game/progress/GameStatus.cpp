/*
 * Keeps the player's progress in memory and mirrors it to the preference store, each integer saved
 * beside a checksum made from its value, its key and a device seed. Loads and saves of single
 * values meet in LoadValue and SaveValue, which work on names from the field table or on keys
 * built from difficulty, land and area. The seed has to exist before the first load, so Initial
 * computes it, then deals with earlier progress, then fills the fields. Saves made without an
 * immediate write wait for a later flush, such as the one in SaveBasicData.
 */
#include "game/progress/GameStatus.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "game/progress/AndroidPListConvertor.h"
#include "game/progress/GameControl.h"
#include "game/progress/ProgressChecksum.h"

namespace game {

namespace {

using Field = std::pair<std::string_view, int GameStatus::*>;

// The stored fields in the order they are loaded and saved; the first seven are also the legacy values.
constexpr std::array<Field, 15> kStoredFields{{
    {"coins", &GameStatus::coins},
    {"levelup", &GameStatus::levelup},
    {"shield", &GameStatus::shield},
    {"repair", &GameStatus::repair},
    {"radiation", &GameStatus::radiation},
    {"helper", &GameStatus::helper},
    {"timeStop", &GameStatus::timeStop},
    {"maxLife", &GameStatus::maxLife},
    {"currentLand", &GameStatus::currentLand},
    {"currentArea", &GameStatus::currentArea},
    {"currentLevel", &GameStatus::currentLevel},
    {"playerLife", &GameStatus::playerLife},
    {"helperLife", &GameStatus::helperLife},
    {"playerTankLevel", &GameStatus::playerTankLevel},
    {"helperTankLevel", &GameStatus::helperTankLevel},
}};
// Take-over walks the table by position, so a row inserted or moved among the first seven changes
// which values are read from the earlier file.
constexpr size_t kLegacyFieldCount = 7;

constexpr std::string_view kCheckSuffix = "-check";
constexpr std::string_view kInitializationKey = "GameInitializationSetting";
constexpr std::string_view kRewardAdKey = "HasRewardAd";
constexpr std::string_view kLegacyTakenKey = "GravelmarkGameHash";
constexpr std::string_view kLegacyStartupKey = "Startup";

constexpr int kMinMaxLife = 2;
constexpr int kMaxCarriedTankLevel = 2;
// Areas are numbered 0 to 9 when the land percentage is summed.
constexpr int kAreasPerLand = 10;

// The suffix takes 6 of the 63 characters a StoreKey holds, so a value name must stay within 57
// for its check key to remain whole and distinct.
StoreKey CheckKey(std::string_view valueName) { return StoreKey(valueName).Append(kCheckSuffix); }

} // namespace

GameStatus* GameStatus::_share = nullptr;

// ---- Shared instance ------------------------------------------------------------------------------

GameStatus& GameStatus::share()
{
    if (!_share) {
        engine::SceneObject* holder = engine::CreateObject("GameStatus");
        engine::DontDestroyOnLoad(holder);
        _share = holder->AddComponent<GameStatus>();
        _share->Initial();
    }
    return *_share;
}

void GameStatus::Destory()
{
    // Cleared before the object goes, so a share() call straight after builds a new instance
    // whenever the engine gets round to running this destructor.
    if (_share == this) {
        _share = nullptr;
    }
    engine::Destroy(&sceneObject());
}

GameStatus::~GameStatus()
{
    // An instance that has already been replaced must not clear the pointer to its successor.
    if (_share == this) {
        _share = nullptr;
    }
}

// ---- Start-up and the stored fields ---------------------------------------------------------------

void GameStatus::Initial()
{
    // Must come first: the marker test just below already goes through LoadValue, whose check
    // depends on the seed.
    CreateHashcodeSeed();
    // A missing marker and one whose check fails both read as 0, so a changed device seed brings a
    // start through this block again.
    if (LoadValue(kInitializationKey) != ProgressChecksum::INITIALIZATION_MARKER) {
        if (AndroidPListConvertor::HasOldData()) {
            if (AndroidPListConvertor::IsOldDataOversized()) {
                engine::Log::Warning("GameStatus: the earlier progress file is too large to read; it is kept unread at " +
                                     AndroidPListConvertor::datapath());
            } else {
                // A file that was read goes, whether it held progress or not, so it is not met at every
                // start; one that could not be read is kept aside and named in the log, never deleted.
                if (TakeOverLegacyData()) {
                    AndroidPListConvertor::RemoveOldData();
                } else {
                    AndroidPListConvertor::MoveOldDataAside();
                }
            }
        }
        // Marked only now: a start that stops inside the take-over must meet the earlier file again.
        SaveValue(kInitializationKey, ProgressChecksum::INITIALIZATION_MARKER, true);
    }
    // Only the member is set here; LoadGameData goes through SetHasRewardAd and so writes the
    // store as well.
    _hasRewardAd = true;
    // Runs after the take-over so that the seven values just saved are read back with the rest and
    // the limits are applied to them.
    LoadBasicData();
}

bool GameStatus::TakeOverLegacyData()
{
    engine::Log::Info("GameStatus: looking for earlier progress in " + AndroidPListConvertor::datapath());
    const auto loader = AndroidPListConvertor::StartLoad();
    if (!loader) {
        return false;
    }
    // The taken key is tested by presence alone, without a checksum, so it still counts after the
    // device seed changes and old values cannot overwrite newer progress. Returning true here
    // tells Initial that the file was read and may be removed.
    if (!loader->ValueExist(kLegacyStartupKey) || engine::PlayerPrefs::HasKey(kLegacyTakenKey)) {
        engine::Log::Info("GameStatus: no earlier progress taken over");
        return true;
    }
    engine::PlayerPrefs::SetString(kLegacyTakenKey, "XYZ");
    for (size_t i = 0; i < kLegacyFieldCount; ++i) {
        const auto& [name, field] = kStoredFields[i];
        this->*field = loader->GetValue(name);
        SaveValue(name, this->*field, false);
    }
    // One flush covers the taken key and all seven values with their checks.
    engine::PlayerPrefs::Save();
    engine::Log::Info("GameStatus: earlier progress taken over");
    return true;
}

void GameStatus::LoadGameData()
{
    SetHasRewardAd(true);
    LoadBasicData();
}

void GameStatus::LoadBasicData()
{
    for (const auto& [name, field] : kStoredFields) {
        this->*field = LoadValue(name);
    }
    // With an empty store every field loads as 0, so this is also what gives a new player a
    // maxLife of 2.
    if (maxLife < kMinMaxLife) {
        maxLife = kMinMaxLife;
    }
    // A level won above 2 (the battle's level 3) is not carried into a new run.
    if (playerTankLevel < 0 || playerTankLevel > kMaxCarriedTankLevel) {
        // Only the field changes; the stored level stays as it was until the next SaveBasicData. A
        // stored 3 becomes 0, while 2 is kept.
        playerTankLevel = 0;
    }
    if (helperTankLevel < 0 || helperTankLevel > kMaxCarriedTankLevel) {
        helperTankLevel = 0;
    }
}

void GameStatus::SaveBasicData()
{
    for (const auto& [name, field] : kStoredFields) {
        SaveValue(name, this->*field, false);
    }
    engine::PlayerPrefs::Save();
}

// The key list has to match what the end of a battle saves; a newly saved key needs a line here
// too. Each name reserves two entries, value and check, so the 15 fields and 3 progress keys make
// 36.
void GameStatus::ReserveSaves(int land, int area, int difficulty) const
{
    auto reserve = [](std::string_view valueName) {
        engine::PlayerPrefs::Reserve(valueName);
        engine::PlayerPrefs::Reserve(CheckKey(valueName));
    };
    for (const auto& [name, field] : kStoredFields) {
        reserve(name);
    }
    reserve(LandLevelKey(difficulty, land));
    reserve(LandStarKey(difficulty, land, area));
    reserve(LandCompletedPercentageKey(difficulty, land));
}

void GameStatus::CoinsSaved()
{
    SaveValue("coins", coins, true);
}

// ---- Guarded values -------------------------------------------------------------------------------

int GameStatus::LoadValue(std::string_view valueName) const
{
    const StoreKey checkKey = CheckKey(valueName);
    if (!engine::PlayerPrefs::HasKey(valueName) || !engine::PlayerPrefs::HasKey(checkKey)) {
        return 0;
    }
    const int value = engine::PlayerPrefs::GetInt(valueName);
    // The checksum is taken over the plain name, not the suffixed one. A result of 0 may be a
    // genuine stored 0 or a failed check; callers cannot tell them apart.
    return engine::PlayerPrefs::GetInt(checkKey) == CalculateChecksum(value, valueName) ? value : 0;
}

void GameStatus::SaveValue(std::string_view valueName, int number, bool isImmediatelyWrite)
{
    // Value and check are written as a pair, since LoadValue reads a value without its matching
    // check as 0.
    engine::PlayerPrefs::SetInt(valueName, number);
    engine::PlayerPrefs::SetInt(CheckKey(valueName), CalculateChecksum(number, valueName));
    if (isImmediatelyWrite) {
        engine::PlayerPrefs::Save();
    }
}

int GameStatus::DirectLoadValue(std::string_view valueName)
{
    return engine::PlayerPrefs::GetInt(valueName);
}

int GameStatus::CalculateChecksum(int number, std::string_view key) const
{
    // For "coins" the code units sum to 540. With number 5 and a seed of 1000 the terms are 5, 25,
    // 2700000, 1540 and 101, giving 2701671.
    return ProgressChecksum::Calculate(number, ProgressChecksum::SumOfUtf16Units(key), hashcode);
}

// ---- Progress per difficulty ----------------------------------------------------------------------

StoreKey GameStatus::LandLevelKey(int difficulty, int land) { return StoreKey("LandLevel").Number(difficulty).Number(land); }

StoreKey GameStatus::LandStarKey(int difficulty, int land, int area)
{
    // The key builders take difficulty first, while the load and save methods take land first, so
    // check the order when adding a call. The key text enters the checksum too: a changed format
    // leaves existing entries unfound.
    return StoreKey("LandStar").Number(difficulty).Number(land).Number(area);
}

StoreKey GameStatus::LandCompletedPercentageKey(int difficulty, int land)
{
    return StoreKey("LandCompletedPercentage").Number(difficulty).Number(land);
}

int GameStatus::LoadLastLandArea(int land, int difficulty) const
{
    return LoadValue(LandLevelKey(difficulty, land));
}

void GameStatus::SaveLastLandArea(int land, int difficulty, int area)
{
    SaveValue(LandLevelKey(difficulty, land), area, false);
}

int GameStatus::LoadStarAtLandArea(int land, int area, int difficulty) const
{
    return LoadValue(LandStarKey(difficulty, land, area));
}

void GameStatus::SaveStarAtLandArea(int star, int land, int area, int difficulty, bool isImmediatelyWrite)
{
    SaveValue(LandStarKey(difficulty, land, area), star, isImmediatelyWrite);
}

int GameStatus::LoadLandAreaScore(int land, int area, int difficulty) const
{
    const StoreKey key = LandStarKey(difficulty, land, area);
    // Presence of the key is what separates an area never completed from one completed without
    // stars: absent gives 0, no stars gives 2, three stars give 5.
    if (!engine::PlayerPrefs::HasKey(key)) {
        return 0;
    }
    // Wrapping like the checksum: a guarded value is whatever was stored, and must not overflow here.
    return static_cast<int>(static_cast<uint32_t>(LoadValue(key)) + 2u);
}

int GameStatus::LoadLandCompletePercentage(int land, int difficulty) const
{
    return LoadValue(LandCompletedPercentageKey(difficulty, land));
}

void GameStatus::SaveLandCompletePercentage(int land, int difficulty, int percentage)
{
    SaveValue(LandCompletedPercentageKey(difficulty, land), percentage, false);
}

int GameStatus::CalculateLandCompletePercentage(int land, int difficulty)
{
    uint32_t sum = 0;
    for (int area = 0; area < kAreasPerLand; ++area) {
        sum += static_cast<uint32_t>(LoadLandAreaScore(land, area, difficulty));
    }
    // Four areas with one star each score 3 apiece, so 12 in sum and 24 percent. Nothing caps the
    // result at 100; that rests on no area holding more than three stars.
    const int percentage = static_cast<int>(sum * 2u);
    // Saved without a flush, so the caller's next immediate save or SaveBasicData writes it out.
    SaveLandCompletePercentage(land, difficulty, percentage);
    return percentage;
}

int GameStatus::Sum(int value, int added)
{
    int sum = 0;
    if (__builtin_add_overflow(value, added, &sum)) {
        // An int addition overflows only when both operands have the same sign, so the sign of
        // `added` alone tells which end was passed.
        return added > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

// ---- Battle set-up and reward videos --------------------------------------------------------------

int GameStatus::numberOfEnemy() const
{
    // The difficulty is read from GameControl on each call, so a change there shows at once.
    switch (GameControl::share().difficulty()) {
    case DIFFICULTY_NORMAL: return 3;
    case DIFFICULTY_HARD: return 4;
    case DIFFICULTY_VERY_HARD: return 6;
    case DIFFICULTY_CRAZY: return 8;
    case DIFFICULTY_EASY: return 2;
    default: return 3;
    }
}

void GameStatus::SetHasRewardAd(bool value)
{
    _hasRewardAd = value;
    SaveValue(kRewardAdKey, value ? ProgressChecksum::REWARD_AD_MARKER : 0, true);
}

void GameStatus::DeleteSavedPreference()
{
    // The start-up marker and the taken key go too, so the next Initial acts as a first start. The
    // fields in memory keep their values, and a later SaveBasicData would write them back.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    engine::Log::Info("GameStatus: every saved preference deleted");
}

// ---- Device seed ----------------------------------------------------------------------------------

void GameStatus::CreateHashcodeSeed()
{
    CreateHashcodeSeed(engine::SystemInfo::deviceName(), engine::SystemInfo::deviceModel());
}

// Values already loaded are untouched; the new seed applies from the next load or save.
void GameStatus::CreateHashcodeSeed(std::string_view deviceName, std::string_view deviceModel)
{
    // Computed afresh rather than added on top, so a second Initial on one instance keeps the same seed.
    hashcode = ProgressChecksum::DeviceSeed(deviceName, deviceModel);
}

} // namespace game
