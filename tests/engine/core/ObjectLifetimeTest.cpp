// Objects that go together: every hook of a removal runs before any of its objects is freed; what a
// scene's OnDestroy makes ends with the scene; replacing the engine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Probe.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::Record;

namespace {

/// A scene's manager that its users sign out of, as the game's managers are reached: by a plain pointer
/// the scene builder set.
class Roster : public Component {
public:
    Record* record = nullptr;
    std::string title = "roster";
    void SignOut(const std::string& who, const char* hook)
    {
        record->push_back(who + " left the " + title + " in " + hook);
    }
};

class Member : public Component {
public:
    Roster* roster = nullptr;
    std::string who;
    void OnDisable() override { roster->SignOut(who, "OnDisable"); }
    void OnDestroy() override { roster->SignOut(who, "OnDestroy"); }
};

/// Builds what the scene of every case holds: the roster first (so it is removed first), a member on a
/// root of its own and one below another root.
void BuildRosterScene(Record& record)
{
    auto* roster = CreateObject("Roster")->AddComponent<Roster>();
    roster->record = &record;
    for (const char* who : {"a", "b"}) {
        SceneObject* holder = CreateObject(std::string("holder ") + who);
        SceneObject* object = who[0] == 'a' ? holder : CreateObject(who, holder);
        auto* member = object->AddComponent<Member>();
        member->roster = roster;
        member->who = who;
    }
}

} // namespace

TEST(ObjectLifetimeTest, EveryHookOfARemovalRunsBeforeAnyOfItsObjectsIsFreed)
{
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<Engine>&, HeadlessRunner&)> end;
    };
    const std::vector<Case> cases = {
        {"destroyed in one frame",
         [](std::unique_ptr<Engine>&, HeadlessRunner& run) {
             for (const char* name : {"Roster", "holder a", "holder b"}) {
                 Destroy(FindObject(name));
             }
             run.Run(1);
         }},
        {"scene load",
         [](std::unique_ptr<Engine>&, HeadlessRunner& run) {
             SceneManager::LoadScene("Empty");
             run.Run(1);
         }},
        {"engine shutdown", [](std::unique_ptr<Engine>& engine, HeadlessRunner&) { engine.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record record;
        auto engine = std::make_unique<Engine>();
        HeadlessRunner run(*engine);
        SceneManager::Register("Roster", [&] { BuildRosterScene(record); });
        SceneManager::Register("Empty", [] {});
        SceneManager::LoadScene("Roster");
        run.Run(1);
        c.end(engine, run);
        EXPECT_EQ(record, (Record{"a left the roster in OnDisable", "b left the roster in OnDisable",
                                  "a left the roster in OnDestroy", "b left the roster in OnDestroy"}));
    }
}

TEST(ObjectLifetimeTest, WhatAnOnDestroyMakesEndsWithItsSceneButOutlivesAPlainDestroy)
{
    // A wreck leaves debris behind: in the battle the debris stays, but a scene that ends takes it along.
    struct Wreck : Component {
        Record* record = nullptr;
        void OnDestroy() override
        {
            SceneObject* debris = CreateObject("Debris");
            debris->AddComponent<enginetest::Probe>(*record, "debris");
        }
    };
    Record record;
    Engine engine;
    HeadlessRunner run(engine);
    const auto wreck = [&] { CreateObject("Wreck")->AddComponent<Wreck>()->record = &record; };
    SceneManager::Register("Battle", wreck);
    SceneManager::Register("Menu", [] { CreateObject("Title"); });

    wreck();
    Destroy(FindObject("Wreck"));
    run.Run(1);
    EXPECT_NE(FindObject("Debris"), nullptr);
    Destroy(FindObject("Debris"));

    SceneManager::LoadScene("Battle");
    run.Run(1);
    record.clear();
    SceneManager::LoadScene("Menu");
    run.Run(1);
    EXPECT_EQ(FindObject("Debris"), nullptr);
    EXPECT_NE(FindObject("Title"), nullptr);
    EXPECT_EQ(engine.world().objectCount(), 1);
    EXPECT_EQ(record, (Record{"debris.Awake", "debris.OnEnable", "debris.OnDisable", "debris.OnDestroy"}));
}

TEST(ObjectLifetimeTest, AReplacedEngineLeavesItsSuccessorCurrent)
{
    auto engine = std::make_unique<Engine>();
    CreateObject("old");
    engine = std::make_unique<Engine>(); // the new one is made before the old one goes
    EXPECT_EQ(Engine::TryCurrent(), engine.get());
    ASSERT_NE(CreateObject("new"), nullptr);
    EXPECT_EQ(engine->world().objectCount(), 1);

    {
        Engine inner; // a test's own engine inside a fixture's: current while it lives
        EXPECT_EQ(Engine::TryCurrent(), &inner);
    }
    EXPECT_EQ(Engine::TryCurrent(), engine.get());
    engine.reset();
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
}
