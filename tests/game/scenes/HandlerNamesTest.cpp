// Every name a scene's buttons and menus send is answered there: each button's handler by its target, each
// name a menu asks its scene controller for by that controller, each delayed call of a menu by the menu.
// Hidden buttons and menus count too: a name nobody answers would pass silently the day one is shown.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/CCButton.h"
#include "game/core/CCMenu.h"
#include "game/scenes/SceneBuilders.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

std::filesystem::path SourceRoot()
{
    const char* data = std::getenv("TANKBATTLE_TEST_DATA");
    return data ? std::filesystem::path(data).parent_path().parent_path() : std::filesystem::path();
}

/// "game::MainStageMenu" for a component of that class.
std::string ClassName(const engine::Component& component)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(component).name());
}

/// The text of the class's own source file (one class per file, named as the class), or "".
std::string SourceOf(const std::string& className)
{
    const std::string file = className.substr(className.rfind(':') + 1) + ".cpp";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot() / "game")) {
        if (entry.path().filename() == file) {
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return {};
}

/// The names written as `call("Name"` in the source.
std::set<std::string> NamesIn(const std::string& source, const std::vector<std::string>& calls)
{
    std::set<std::string> names;
    for (const std::string& call : calls) {
        const std::string opening = call + "(\"";
        for (size_t at = source.find(opening); at != std::string::npos; at = source.find(opening, at + 1)) {
            const size_t first = at + opening.size();
            const size_t last = source.find('"', first);
            if (last != std::string::npos) {
                names.insert(source.substr(first, last - first));
            }
        }
    }
    return names;
}

bool Answered(const engine::SceneObject* object, const std::string& name)
{
    if (!object) {
        return false;
    }
    for (const auto& component : object->components()) {
        if (component->Answers(name)) {
            return true;
        }
    }
    return false;
}

class HandlerNames : public testing::ProgressTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(HandlerNames, EveryNameSentInTheSceneIsAnswered)
{
    ASSERT_FALSE(SourceRoot().empty()) << "TANKBATTLE_TEST_DATA is not set";
    auto backend = std::make_unique<engine::HeadlessBackend>(*gameEngine, engine::BackendOptions{.audio = false});
    SceneBuilders::RegisterAll();
    engine::SceneManager::LoadScene(std::string(GetParam()));
    backend->Run(2);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), GetParam());

    const std::vector<std::string> controllerCall = {"CallFunction"};
    const std::vector<std::string> delayedCall = {"Invoke", "InvokeRealtime"};
    std::vector<std::string> unanswered;
    int buttons = 0;
    int menus = 0;
    int controllerCalls = 0;
    engine::CurrentWorld()->ForEachComponent(false, [&](engine::Component& component) {
        const std::string where = component.sceneObject().name();
        if (const auto* button = dynamic_cast<const CCButton*>(&component)) {
            ++buttons;
            if (!button->functionName().empty() && !Answered(button->target(), button->functionName())) {
                unanswered.push_back("button " + where + ": " + button->functionName());
            }
        }
        if (const auto* menu = dynamic_cast<const CCMenu*>(&component)) {
            ++menus;
            const std::string source = SourceOf(ClassName(*menu));
            EXPECT_FALSE(source.empty()) << "no source file for " << ClassName(*menu);
            for (const std::string& name : NamesIn(source, controllerCall)) {
                ++controllerCalls;
                if (!Answered(menu->mainControl.Get(), name)) {
                    unanswered.push_back("menu " + where + " asks its controller for " + name);
                }
            }
            for (const std::string& name : NamesIn(source, delayedCall)) {
                if (!menu->Answers(name)) {
                    unanswered.push_back("menu " + where + " calls itself later: " + name);
                }
            }
        }
    });
    EXPECT_GT(buttons, 0);
    if (menus > 0) {
        EXPECT_GT(controllerCalls, 0) << "the menus' sources were read";
    }
    EXPECT_TRUE(unanswered.empty()) << ::testing::PrintToString(unanswered);
}

// The startup scene (the title fading in and out) has no button and no menu.
INSTANTIATE_TEST_SUITE_P(Scenes, HandlerNames,
                         ::testing::Values(SceneBuilders::kMainScene, SceneBuilders::kGameScene,
                                           SceneBuilders::kConstructionScene),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace game
