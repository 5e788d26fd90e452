/*
 * Builds a fresh scene in code for each test, with no asset files behind it. SetUp prepares the
 * data folder, the settings and the log sink first, then the engine, and then the scene objects,
 * which need the engine to exist. The MapDisplay gets its atlas, three templates and layer
 * containers assigned directly, so a test can go straight to building a map. Tests move time
 * forward through `runner`, compare pictures by pointer and search the captured log lines. A
 * derived fixture that overrides SetUp has to call this one before it creates objects.
 */
#pragma once
// A running engine with a small battlefield: templates, an atlas of named pictures, the layer containers,
// the pool and the sound manager, and the log lines of the test. Settings live in a data folder of the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battlefield/BufferManager.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/ItemView.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/SoundManager.h"
#include "game/battlefield/StarBase.h"
#include "game/battlefield/TankView.h"
#include "game/core/MapData.h"
#include "game/progress/GameControl.h"

namespace battlefield_test {

/// Every picture the battlefield asks for by name.
inline std::string AtlasIndex()
{
    std::string index;
    auto add = [&index](const std::string& name) { index += name + " 0 0 12 12 0.5 0.5 1\n"; };
    // The number after "brick-" is a four-bit mask of the quarters still standing, so sixteen
    // pictures cover 0 to 15: a brick with data 0x502 shows "brick-5".
    for (int m = 0; m < 16; ++m) {
        add("brick-" + std::to_string(m));
    }
    // Tests also depend on what is left out: "Tank0" is not listed, and a tank of that index is
    // expected to have no picture.
    for (const char* name : {"brick0-15", "brick1-15", "brick2-15", "brick3-15", "ice-0", "ice-1", "rock-0", "rock-1",
                             "metal-0", "metal-1", "gold-0", "gold-1", "rock", "star", "star-broken", "leaf0", "leaf1", "leaf2", "fog",
                             "smoke", "sea", "lava", "snow", "sand0", "sand1", "sand2", "road", "Tank1", "Tank11",
                             "Tank4", "Tank21", "Tank31"}) {
        add(name);
    }
    return index;
}

class Battlefield : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder carries the test's name, so tests with different names do not share settings.
        dataFolder_ = std::filesystem::temp_directory_path() /
                      ("battlefield-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run of the same test may have left, since TearDown
        // would not have run then.
        std::filesystem::remove_all(dataFolder_);
        std::filesystem::create_directories(dataFolder_);
        // The path is set before the settings are reset and before the engine exists, so what
        // follows works with this test's folder.
        engine::Application::SetPersistentDataPath(dataFolder_.string());
        engine::PlayerPrefs::Reset();
        // The sink writes into this object, so it must be removed before `lines` is destroyed.
        // Setting it before the engine is made also captures messages from its start.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });

        engineInstance = std::make_unique<engine::Engine>();
        // A fixed step of a sixtieth of a second makes frame counts exact times: six frames are a
        // tenth of a second.
        runner = std::make_unique<engine::HeadlessRunner>(*engineInstance, 1.0 / 60.0);

        atlas = engine::SpriteAtlas::FromIndex(AtlasIndex(), nullptr);
        root = engine::CreateObject("Battlefield");
        display = root->AddComponent<game::MapDisplay>();
        display->atlas = atlas;
        // The function dresses a new object with its components. The life of 1 given here shows
        // through on bricks, while hard kinds such as gold replace it with their own.
        display->elementTemplate = {"Element", [](engine::SceneObject& o) {
                                        o.AddComponent<engine::SpriteRenderer>();
                                        o.AddComponent<game::Element>()->life = 1;
                                    }};
        display->tankTemplate = {"Tank", [](engine::SceneObject& o) {
                                     o.AddComponent<engine::SpriteRenderer>();
                                     o.AddComponent<game::TankView>();
                                 }};
        display->itemTemplate = {"Item", [](engine::SceneObject& o) {
                                     o.AddComponent<engine::SpriteRenderer>()->sortingOrder = 4;
                                     o.AddComponent<game::ItemView>();
                                 }};
        // The layers hang under the root, so tests can count what a map put into each of them. The
        // pool and the sound manager below are created without a parent.
        display->underGround = engine::CreateObject("UnderGround", root);
        display->ground = engine::CreateObject("Ground", root);
        display->sky = engine::CreateObject("Sky", root);
        display->items = engine::CreateObject("Items", root);
        display->others = engine::CreateObject("Others", root);
        display->outline = engine::CreateObject("Outline", root)->AddComponent<engine::SpriteRenderer>();

        pool = engine::CreateObject("Buffer")->AddComponent<game::BufferManager>();
        sounds = engine::CreateObject("Sounds")->AddComponent<game::SoundManager>();
    }

    void TearDown() override
    {
        // The runner was built on a reference to the engine, so it goes first. The engine goes
        // while the sink still works, and the folder is removed last.
        runner.reset();
        engineInstance.reset();
        engine::Log::SetSink({});
        engine::PlayerPrefs::Reset();
        std::filesystem::remove_all(dataFolder_);
    }

    /// Lines logged that contain `text`.
    int LoggedCount(std::string_view text) const
    {
        int count = 0;
        for (const auto& line : lines) {
            // Counts lines, not occurrences: a line that contains the text twice adds one.
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    const engine::Sprite* Sprite(const char* name) const { return atlas->GetSprite(name); }
    static const std::string& NameOf(const engine::Component* c) { return c->sceneObject().name(); }

    // Declared before the runner, so that even without TearDown the members are destroyed in the
    // right order, runner first.
    std::unique_ptr<engine::Engine> engineInstance;
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    // These plain pointers refer to objects of the scene; the fixture does not own them, and they
    // must not be used once the engine is reset.
    engine::SceneObject* root = nullptr;
    game::MapDisplay* display = nullptr;
    game::BufferManager* pool = nullptr;
    game::SoundManager* sounds = nullptr;
    std::vector<std::string> lines;

private:
    std::filesystem::path dataFolder_;
};

} // namespace battlefield_test
