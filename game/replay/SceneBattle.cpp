/*
 * Runs a battle inside the game's battle scene, on an engine it owns, in a window or headless. The
 * constructor hands the settings over as a battle setup and loads the scene; from then on the
 * battle is looked up through BattleControl::share() at each query, as it may not exist yet or may
 * be gone. PlayUntilOver leaves the frames to the window's loop, which a watching component ends,
 * while Frame runs them one at a time for playback.
 */
#include "game/replay/SceneBattle.h"

#include <chrono>
#include <thread>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceAwaiters.h"
#include "game/battle/BattleControl.h"
#include "game/core/Campaign.h"
#include "game/core/GameConfig.h"
#include "game/progress/CampaignProgress.h"
#include "game/scenes/SceneBuilders.h"

namespace game {

namespace {

// No battle counts as undecided, so playback keeps stepping while the scene has yet to build one.
bool Decided(const BattleControl* battle) { return battle && (battle->isGameComplete() || battle->isGameOver()); }

/// Ends the window's loop with the frame the battle is decided in (at its very end, wherever in the frame
/// it was decided, as a replay stops there), or once the scene has left the battle.
class EndWithTheBattle : public engine::Component {
public:
    /// Set once the scene has built its battle.
    bool* started = nullptr;

    void Start() override { StartSequence(Watch()); }

private:
    engine::Sequence Watch()
    {
        // share() gives null both before the battle is built and after the scene has left it.
        // Remembering that one was seen tells the two apart; without it the loop would quit before
        // the battle began.
        bool seen = false;
        while (true) {
            co_await engine::WaitForEndOfFrame{};
            const BattleControl* battle = BattleControl::share();
            seen = seen || battle;
            *started = seen;
            if ((seen && !battle) || Decided(battle)) {
                engine::Engine::Current().Quit();
                co_return;
            }
        }
    }
};

} // namespace

BattleSetup SceneBattle::SetupOf(const BattleRunSettings& settings)
{
    // A name that does not parse becomes 0, 0 here; RecordFile and the replay reader refuse such
    // names earlier.
    const auto position = BattleRunner::ParseMapName(settings.mapName).value_or(std::pair{0, 0});
    // The first number counts areas across all lands, so it is split by quotient and remainder: if
    // a land had 5 areas, 13 would give 2 and 3.
    BattleSetup setup = CampaignProgress::NewBattle(position.first / Campaign::kAreasPerLand,
                                                    position.first % Campaign::kAreasPerLand, settings.twoPlayer);
    setup.level = position.second;
    setup.difficulty = settings.difficulty;
    setup.lives = settings.lives;
    setup.helperLives = settings.twoPlayer ? settings.lives : 0;
    setup.seed = settings.seed;
    setup.autoplay = settings.autoplay;
    setup.recorded = true;
    return setup;
}

SceneBattle::SceneBattle(const BattleRunSettings& settings, int width, int height, bool inWindow_)
    : engineInstance(std::make_unique<engine::Engine>()), inWindow(inWindow_)
{
    engine::BackendOptions options;
    // A size of 0 keeps the backend's default. Playback passes the recorded size, so that recorded
    // positions fall on the same spots.
    options.width = width > 0 ? width : options.width;
    options.height = height > 0 ? height : options.height;
    options.audio = inWindow;
    if (inWindow) {
        options.title = GameConfig::gameName();
        backend = std::make_unique<engine::SdlBackend>(*engineInstance, options);
    } else {
        backend = std::make_unique<engine::HeadlessBackend>(*engineInstance, options, settings.frameSeconds);
    }
    // The builders and the battle's setup have to be in place before the game scene is loaded
    // below.
    SceneBuilders::RegisterAll();
    CampaignProgress::Begin(SetupOf(settings));
    if (inWindow) {
        engine::SceneObject* watch = engine::CreateObject("EndWithTheBattle");
        engine::DontDestroyOnLoad(watch);
        // PlayUntilOver does not go through Frame, so this component is what sets `battleStarted`
        // there. The pointer stays good because the destructor ends the engine before the members
        // go.
        watch->AddComponent<EndWithTheBattle>()->started = &battleStarted;
    }
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kGameScene));
}

SceneBattle::~SceneBattle()
{
    // The backend was built on a reference to the engine, so it goes first; the campaign's setup
    // is forgotten only once no scene is left to use it.
    backend.reset();
    engineInstance.reset();
    CampaignProgress::Forget();
}

bool SceneBattle::ok() const { return backend->ok(); }

int SceneBattle::width() const { return backend->width(); }

int SceneBattle::height() const { return backend->height(); }

void SceneBattle::PlayUntilOver()
{
    // With the headless backend the cast gives null and nothing is played.
    if (auto* window = dynamic_cast<engine::SdlBackend*>(backend.get())) {
        window->Run(0);
    }
}

void SceneBattle::Frame(int64_t lengthUs)
{
    const auto start = std::chrono::steady_clock::now();
    backend->Frame(lengthUs);
    // Once true it stays true, even if the scene later leaves the battle.
    battleStarted = battleStarted || BattleControl::share() != nullptr;
    if (inWindow) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(lengthUs));
    }
}

bool SceneBattle::started() const { return battleStarted; }

bool SceneBattle::decided() const { return Decided(BattleControl::share()); }

uint64_t SceneBattle::Digest() const { return BattleRunner::DigestOf(BattleControl::share()); }

// The 0 stands in the place of the frame count, which is not kept here; PlayScene puts in its own
// count afterwards.
BattleOutcome SceneBattle::Outcome() const { return BattleRunner::OutcomeOf(BattleControl::share(), 0); }

} // namespace game
