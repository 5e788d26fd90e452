/*
 * Plays one battle with no window, as fast as its frames can be stepped, and reports how it ended.
 * The constructor builds an engine and one of two frame drivers: a backend that can draw pictures,
 * or a runner that draws nothing. Start must succeed before stepping is useful: it loads the map,
 * registers the battle's setup and builds its objects. After that either Step form advances one
 * frame, and Run does the whole job up to a decision or the frame limit. Outcome and Digest only
 * read state, so they can be called between frames.
 */
#include "game/battle/BattleRunner.h"

#include <cmath>
#include <cstdio>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/battle/AutoPlayInputControl.h"
#include "game/battle/BattleControl.h"
#include "game/battle/Bullet.h"
#include "game/battle/TankControl.h"
#include "game/battle/TankInputControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/StarBase.h"
#include "game/core/GameLog.h"
#include "game/core/MapCore.h"
#include "game/core/Campaign.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

constexpr std::string_view kMapPrefix = "CoreMap-";

// FNV-1a over the integers of the battle state.
struct Fingerprint {
    uint64_t value = 1469598103934665603ull;
    void Add(int64_t number)
    {
        // Eight bytes are mixed in for every number, lowest byte first, so the result does not
        // depend on the machine's byte order, and the pair 1, 23 is not confused with 12, 3.
        for (int i = 0; i < 8; ++i) {
            value ^= static_cast<uint64_t>(number >> (8 * i)) & 0xFF;
            value *= 1099511628211ull;
        }
    }
    void Add(GameDefine::Location location)
    {
        Add(location.x);
        Add(location.y);
    }
    /// Positions to a hundredth of a map unit: finer than anything drawn, coarse enough to be exact.
    void Add(engine::Vector3 position)
    {
        // Rounds to the nearest hundredth, so 1.237 adds 124 and -1.237 adds -124. The z
        // coordinate is left out.
        Add(std::llround(position.x * 100.0f));
        Add(std::llround(position.y * 100.0f));
    }
};

bool AllDigits(std::string_view text)
{
    // Five digits at most keeps the value within 99999, so the std::stoi calls in ParseMapName can
    // neither overflow nor meet an empty string.
    if (text.empty() || text.size() > 5) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string BattleOutcome::ToString() const
{
    const char* result = !finished ? "unfinished" : (victory ? "victory" : "defeat");
    char line[160];
    // The cast matches %lld on platforms where int64_t is a plain long.
    std::snprintf(line, sizeof line, "%s frames=%lld enemies=%d stars=%d lives=%d base=%s", result,
                  static_cast<long long>(frames), enemiesDestroyed, starScore, livesLeft,
                  starBaseLost ? "lost" : "standing");
    return line;
}

// Splits a name into campaign index and level: "CoreMap-00012-3" gives {12, 3}. The index must
// fill exactly five digits, so "CoreMap-12-3" is refused because its dash sits at 2. The level may
// have one to five digits, and a further dash in it fails the digit test.
std::optional<std::pair<int, int>> BattleRunner::ParseMapName(const std::string& mapName)
{
    // Only the stored maps' own names: nothing else reaches the resource lookup.
    const std::string_view name = mapName;
    if (!name.starts_with(kMapPrefix)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(kMapPrefix.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash != 5) {
        return std::nullopt;
    }
    const std::string_view index = rest.substr(0, dash);
    const std::string_view level = rest.substr(dash + 1);
    if (!AllDigits(index) || !AllDigits(level)) {
        return std::nullopt;
    }
    return std::pair{std::stoi(std::string(index)), std::stoi(std::string(level))};
}

// The engine comes first because both frame drivers are built on a reference to it. Just one of
// backend and headless is set, and the other methods test backend to tell which.
BattleRunner::BattleRunner(BattleRunSettings settings_) : settings(std::move(settings_))
{
    engineInstance = std::make_unique<engine::Engine>();
    if (settings.draw) {
        engine::BackendOptions options;
        options.width = 640;
        options.height = 640;
        options.software = true;
        options.audio = false;
        backend = std::make_unique<engine::HeadlessBackend>(*engineInstance, options, settings.frameSeconds);
    } else {
        headless = std::make_unique<engine::HeadlessRunner>(*engineInstance, settings.frameSeconds);
    }
}

// Reverse order of construction: the frame drivers refer to the engine, so they must go before it.
BattleRunner::~BattleRunner()
{
    headless.reset();
    backend.reset();
    engineInstance.reset();
}

bool BattleRunner::Start()
{
    const auto position = ParseMapName(settings.mapName);
    if (!position) {
        GameLog::Print("Battle run: not a stored map name: " + settings.mapName);
        return false;
    }
    const auto mapData = MapData::Load(position->first, position->second);
    if (!mapData) {
        GameLog::Print("Battle run: no stored map " + settings.mapName);
        return false;
    }
    return Start(*mapData, position->first, position->second);
}

// The campaign index counts areas across lands, so the quotient gives the land and the remainder
// the area within it. Returns false, with a log line, when no battle could be built from the map.
bool BattleRunner::Start(const MapData& mapData, int campaignIndex, int level)
{
    BattleSetup setup;
    setup.land = campaignIndex / Campaign::kAreasPerLand;
    setup.area = campaignIndex % Campaign::kAreasPerLand;
    setup.level = level;
    setup.difficulty = settings.difficulty;
    setup.lives = settings.lives;
    setup.helperLives = settings.twoPlayer ? settings.lives : 0;
    setup.twoPlayers = settings.twoPlayer;
    setup.autoplay = settings.autoplay;
    setup.seed = settings.seed;
    CampaignProgress::Begin(setup);

    // Both kinds of driver are returned as TankInputControl, so the builder need not know whether
    // a tank plays itself or waits for input.
    auto makeDriver = [this](const char* name) -> TankInputControl* {
        engine::SceneObject* holder = engine::CreateObject(name);
        if (settings.autoplay) {
            return holder->AddComponent<AutoPlayInputControl>();
        }
        return holder->AddComponent<TankInputControl>();
    };
    mainDriver = makeDriver("MainPilot");
    // Null tells the builder that there is no second human tank.
    secondDriver = settings.twoPlayer ? makeDriver("SecondPilot") : nullptr;

    battleObjects = BattleBuilder::CreateBattle(mapData, mainDriver, secondDriver);
    if (!battleObjects.battle) {
        GameLog::Print("Battle run: the battle refused " + settings.mapName);
        return false;
    }
    if (backend) {
        AddCamera();
    }
    return true;
}

void BattleRunner::AddCamera()
{
    // The whole board and its frame, centred.
    const MapDisplay* map = battleObjects.map;
    const int size = map->mapData.boardSize;
    const engine::Vector3 low = map->transform().position() + map->GetMapPosition(0, 0);
    const engine::Vector3 high = map->transform().position() + map->GetMapPosition(size - 1, size - 1);
    engine::SceneObject* holder = engine::CreateObject("BattleRunCamera");
    holder->transform().SetPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, -10});
    auto* camera = holder->AddComponent<engine::Camera>();
    // An orthographic size is half the visible height. The picture is as wide as it is high and
    // the board is square, so the same half fits the width too; the added displayScale leaves a
    // margin around the outer cells.
    camera->orthographicSize = (high.y - low.y) / 2 + MapCore::displayScale;
}

bool BattleRunner::SavePng(const std::string& path)
{
    if (!backend) {
        GameLog::Print("Battle run: this run draws nothing, so there is no picture for " + path);
        return false;
    }
    return backend->SavePng(path);
}

// Advances by the fixed frame length given to the constructor; elapsedUs belongs to the other Step
// and is not touched here.
void BattleRunner::Step()
{
    if (backend) {
        backend->Run(1);
    } else {
        headless->Run(1);
    }
    ++frames;
}

void BattleRunner::Step(double frameSeconds)
{
    // Drift-free like the headless runner: the frame ends at the rounded sum of the times so far.
    const double seconds = static_cast<double>(elapsedUs) / 1e6 + frameSeconds;
    const int64_t endUs = std::llround(seconds * 1e6);
    if (backend) {
        backend->Frame(endUs - elapsedUs);
    } else {
        engineInstance->Step(endUs - elapsedUs);
    }
    elapsedUs = endUs;
    ++frames;
}

bool BattleRunner::isOver() const
{
    const BattleControl* battle = battleObjects.battle;
    // A battle that was not built counts as over, so a loop on isOver ends at once.
    return !battle || battle->isGameComplete() || battle->isGameOver();
}

BattleOutcome BattleRunner::Run()
{
    if (!Start()) {
        return Outcome();
    }
    // Reaching maxFrames first leaves the battle undecided, which the outcome reports as
    // unfinished.
    while (!isOver() && frames < settings.maxFrames) {
        Step();
    }
    return Outcome();
}

BattleOutcome BattleRunner::Outcome() const { return OutcomeOf(battleObjects.battle, frames); }

// Without a battle only the frame count is filled in and the other fields keep their defaults.
BattleOutcome BattleRunner::OutcomeOf(const BattleControl* battle, int64_t frames)
{
    BattleOutcome outcome;
    outcome.frames = frames;
    if (battle) {
        outcome.finished = battle->isGameComplete() || battle->isGameOver();
        outcome.victory = battle->isGameComplete();
        outcome.enemiesDestroyed = battle->enemyTankDestroyCount();
        outcome.starScore = battle->score();
        // Lives are read from the shared GameStatus, not from the battle passed in, so take the
        // outcome before another battle is set up.
        outcome.livesLeft = GameStatus::share().playerLife;
        outcome.starBaseLost = battle->map && battle->map->starBase && battle->map->starBase->isDestroy();
    }
    return outcome;
}

uint64_t BattleRunner::Digest() const { return DigestOf(battleObjects.battle); }

// Condenses the battle state into one number, so two runs can be compared for identical play. The
// order of the Add calls is part of the result: adding, dropping or moving one changes the
// digests, and stored values no longer match. A null battle gives the starting value.
uint64_t BattleRunner::DigestOf(const BattleControl* battle)
{
    Fingerprint print;
    if (!battle) {
        return print.value;
    }
    for (const TankControl* tank : battle->tankList()) {
        print.Add(tank->isDead ? 1 : 0);
        print.Add(tank->currentLocation);
        print.Add(tank->targetLocation);
        print.Add(static_cast<int>(tank->tankDirection));
        print.Add(tank->level);
        // The drawn position tells apart tanks that share the same cells but are at different
        // points of a move.
        print.Add(tank->mapPosition());
        print.Add(tank->isShield() ? 1 : 0);
        print.Add(tank->isBroken() ? 1 : 0);
    }
    const GameStatus& status = GameStatus::share();
    print.Add(status.playerLife);
    print.Add(status.helperLife);
    for (const Bullet* bullet : battle->bullets) {
        print.Add(bullet->currentLocation);
        print.Add(static_cast<int>(bullet->direction()));
        print.Add(bullet->isDead() ? 1 : 0);
        print.Add(bullet->transform().localPosition());
    }
    if (const MapDisplay* map = battle->map) {
        const int size = map->mapData.boardSize;
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y) {
                print.Add(map->GetElementParameter(x, y));
            }
        }
        // A missing star base adds the same 0 as a standing one.
        print.Add(map->starBase && map->starBase->isDestroy() ? 1 : 0);
    }
    print.Add(battle->enemyTankIndex());
    print.Add(battle->enemyTankDestroyCount());
    print.Add(battle->score());
    print.Add(battle->isGameComplete() ? 1 : 0);
    print.Add(battle->isGameOver() ? 1 : 0);
    return print.value;
}

} // namespace game
