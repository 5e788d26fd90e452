#pragma once
// A running engine with a battle built the way the game builds it, on a small map made in code, with
// scripted drivers for the players' tanks and direct control of the enemy wave.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/battle/BattleBuilder.h"
#include "game/battle/BattleControl.h"
#include "game/battle/BattleHeadsUp.h"
#include "game/battle/BattleScene.h"
#include "game/battle/Bullet.h"
#include "game/battle/Item.h"
#include "game/battle/Tank.h"
#include "game/battle/TankControl.h"
#include "game/battle/TankInputControl.h"
#include "game/battle/TankSequence.h"
#include "game/battlefield/BufferManager.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/StarBase.h"
#include "game/core/BattleRandom.h"
#include "game/core/MapCore.h"
#include "game/core/MapData.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace battle_test {

using game::GameDefine::Direction;
using game::GameDefine::Location;
using game::GameDefine::TankSide;

/// A driver whose wishes the test sets.
class ScriptedDriver : public game::TankInputControl {
public:
    void Hold(Direction direction, bool fire = false)
    {
        _direction = direction;
        _isFire = fire;
    }
};

/// Counts the calls the battle makes on its scene.
class SceneProbe : public game::BattleScene {
public:
    void LoadGameCompletedMenu() override { ++completed; }
    void LoadGameOverMenu() override { ++over; }
    int completed = 0;
    int over = 0;
};

/// An open map: plain floor, the players at the bottom, enemies at the top, the base bottom centre.
inline game::MapData OpenMap(int size = 16)
{
    game::MapData map(size);
    const int top = size - 2;
    map.others = {{2, 0}, {size - 4, 0}, {0, top}, {size / 2 - 1, top}, {top, top}, {size / 2 - 1, 2}};
    return map;
}

inline void SetCell(game::MapData& map, std::vector<int>& layer, int x, int y, int code)
{
    layer[static_cast<std::size_t>(y * map.boardSize + x)] = code;
}

class BattleRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataFolder = std::filesystem::temp_directory_path() /
                     ("battle-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder.string());
        engine::PlayerPrefs::Reset();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        gameEngine = std::make_unique<engine::Engine>();
        game::BattleRandom::Seed(7);
        control = &game::GameControl::share();
        status = &game::GameStatus::share();
        control->SetIsSoundOn(false);
        control->SetHasMoveDelay(false);
        control->SetIsEasyShoot(false);
        status->playerLife = 3;
        status->helperLife = 0;
        status->playerTankLevel = 0;
        status->helperTankLevel = 0;
        status->currentLand = 0;
        status->currentArea = 1;
        status->currentLevel = 0;
    }

    void TearDown() override
    {
        gameEngine.reset();
        mainPad = nullptr;
        secondPad = nullptr;
        objects = {};
        battle = nullptr;
        mainTank = nullptr;
        helper = nullptr;
        scene = {};
        lines.clear();
        engine::Log::SetSink({});
        engine::PlayerPrefs::Reset();
        std::filesystem::remove_all(dataFolder);
    }

    /// Builds the battle of `map` with `enemySlots` computer enemies whose wave is `wave` (types in order of
    /// entry) and whose drops are `drops`. The battle is started but no frame has run. By default one enemy
    /// waits with no slot to enter by, so the battle is neither won nor lost.
    game::BattleControl* StartBattle(const game::MapData& map, int enemySlots = 0, std::vector<int> wave = {1},
                                     std::vector<int> drops = {})
    {
        objects = game::BattleBuilder::Build();
        battle = objects.battle;
        battle->sceneControl = &scene;
        battle->uiControl = headsUp;
        objects.map->AdjustBoard(map.boardSize);
        EXPECT_TRUE(battle->CreateBattle(map));
        objects.sequence->tanks = std::move(wave);
        objects.sequence->items = std::move(drops);
        mainTank = battle->ConfigHumanPlayer(true, &mainDriver());
        if (control->IsTwoPlayMode()) {
            helper = battle->ConfigHumanPlayer(false, &secondDriver());
        } else {
            helper = battle->ConfigComputerTankPlayer(false);
        }
        for (int slot = 0; slot < enemySlots; ++slot) {
            battle->ConfigComputerTankPlayer(true);
        }
        battle->isGameStart = true;
        return battle;
    }

    ScriptedDriver& mainDriver()
    {
        if (!mainPad) {
            mainPad = engine::CreateObject("MainPad")->AddComponent<ScriptedDriver>();
        }
        return *mainPad;
    }
    ScriptedDriver& secondDriver()
    {
        if (!secondPad) {
            secondPad = engine::CreateObject("SecondPad")->AddComponent<ScriptedDriver>();
        }
        return *secondPad;
    }

    /// Runs frames of `seconds` each.
    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i) {
            gameEngine->Step(static_cast<int64_t>(seconds * 1e6 + 0.5));
        }
    }
    /// Runs frames of `seconds` until `total` seconds of game time have passed, the last frame cut short
    /// (the engine counts a frame longer than a third of a second as a third of a second).
    void RunFor(double total, double seconds = 1.0 / 60.0)
    {
        const int64_t end = engine::Time::timeUs() + static_cast<int64_t>(total * 1e6 + 0.5);
        const int64_t frame = static_cast<int64_t>(seconds * 1e6 + 0.5);
        while (engine::Time::timeUs() < end) {
            gameEngine->Step(std::min(frame, end - engine::Time::timeUs()));
        }
    }

    /// Spawns tank `tank` at `location` as the battle would, alive with its spawn shield gone.
    void PlaceTank(game::TankControl* tank, Location location, int viewNumber, int level, int angle = 0)
    {
        tank->tank->index = viewNumber;
        tank->ConfigLocation(location);
        tank->SetTankAngle(angle);
        tank->level = level;
        tank->ConfigTankParameter();
        tank->InitialCreate();
        tank->shieldTimer = 0;
    }

    game::Element* ElementAt(int x, int y) const { return objects.map->GetElement(x, y); }

    int LoggedCount(std::string_view text) const
    {
        int count = 0;
        for (const auto& line : lines) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path dataFolder;
    std::vector<std::string> lines;
    std::unique_ptr<engine::Engine> gameEngine;
    game::GameControl* control = nullptr;
    game::GameStatus* status = nullptr;
    game::BattleObjects objects;
    game::BattleControl* battle = nullptr;
    game::TankControl* mainTank = nullptr;
    game::TankControl* helper = nullptr;
    SceneProbe scene;
    /// The display the next StartBattle hands the battle, or none.
    game::BattleHeadsUp* headsUp = nullptr;

private:
    ScriptedDriver* mainPad = nullptr;
    ScriptedDriver* secondPad = nullptr;
};

} // namespace battle_test
