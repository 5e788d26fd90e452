#pragma once
// A whole battle without a window: built from a stored map's name, a difficulty and a seed, with the
// players' tanks on autoplay (or standing idle), stepped frame by frame on the headless runner until it
// is won or lost or a bound of frames is reached. Soaks, the determinism check and the command-line
// battle runner use it; it brings its own engine, so none may be running when it is made.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/battle/BattleBuilder.h"

namespace engine {
class Engine;
class HeadlessBackend;
class HeadlessRunner;
} // namespace engine

namespace game {

class AutoPlayInputControl;
class BattleControl;
class TankInputControl;

struct BattleRunSettings {
    /// A stored map, "CoreMap-00012-3": campaign index 12 (land 1, area 2), level 3.
    std::string mapName = "CoreMap-00000-0";
    int difficulty = 0;
    uint64_t seed = 1;
    bool autoplay = true;
    bool twoPlayer = false;
    /// Lives of the main tank (and of the second one in a two-player battle).
    int lives = 2;
    int64_t maxFrames = 60 * 60 * 30;
    double frameSeconds = 1.0 / 60.0;
    /// Draw every frame offscreen (a camera over the whole board), so SavePng can keep a picture.
    bool draw = false;
};

struct BattleOutcome {
    bool finished = false; ///< won or lost before the bound of frames
    bool victory = false;
    int64_t frames = 0;
    int enemiesDestroyed = 0;
    int starScore = 0;
    /// Lives the main tank had left, and whether the star base fell.
    int livesLeft = 0;
    bool starBaseLost = false;

    /// "victory frames=1234 enemies=20 stars=3 lives=1 base=standing" ("defeat", or "unfinished" at the
    /// bound; "base=lost" when the star base fell).
    std::string ToString() const;
};

class BattleRunner {
public:
    /// Campaign index and level of a stored map's name; nothing for any other text.
    static std::optional<std::pair<int, int>> ParseMapName(const std::string& mapName);

    explicit BattleRunner(BattleRunSettings settings);
    ~BattleRunner();
    BattleRunner(const BattleRunner&) = delete;
    BattleRunner& operator=(const BattleRunner&) = delete;

    // Running
    /// Builds the battle; false (with a log line) for an unknown name or a map the battle refuses.
    bool Start();
    /// The same on a map made elsewhere (tests, benchmarks), played as campaign index and level.
    bool Start(const MapData& mapData, int campaignIndex, int level);
    /// One frame of the settings' frame time (or of `frameSeconds`).
    void Step();
    void Step(double frameSeconds);
    bool isOver() const;
    /// Start, then frames until the battle ends or the bound is reached.
    BattleOutcome Run();
    BattleOutcome Outcome() const;

    /// A fingerprint of everything a player could see change: every tank's block, facing, level and
    /// state, the lives, the bullets in flight, the board's elements, the wave's progress and the score.
    uint64_t Digest() const;
    /// The same of any battle (the battle scene's too); that of no battle for null.
    static uint64_t DigestOf(const BattleControl* battle);
    /// The outcome of any battle after `frames` frames.
    static BattleOutcome OutcomeOf(const BattleControl* battle, int64_t frames);

    /// Writes the last drawn frame to a PNG file; false (with a log line) when the run does not draw.
    bool SavePng(const std::string& path);

    const BattleObjects& objects() const { return battleObjects; }

private:
    void AddCamera();

    BattleRunSettings settings;
    std::unique_ptr<engine::Engine> engineInstance;
    std::unique_ptr<engine::HeadlessRunner> headless;
    std::unique_ptr<engine::HeadlessBackend> backend;
    BattleObjects battleObjects;
    TankInputControl* mainDriver = nullptr;
    TankInputControl* secondDriver = nullptr;
    int64_t frames = 0;
    int64_t elapsedUs = 0;
};

} // namespace game
