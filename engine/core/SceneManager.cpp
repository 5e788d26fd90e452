/*
 * Forwards scene registration, lookup and loading to the current world, which keeps the scenes.
 * With no world, Register and LoadScene log an error and drop the request, while the two queries
 * quietly answer false or an empty name.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::Register(std::string name, SceneBuilder builder)
{
    if (World* world = CurrentWorld()) {
        world->RegisterScene(std::move(name), std::move(builder));
        return;
    }
    Log::Error("SceneManager::Register(\"" + name + "\") with no engine running");
}

bool SceneManager::IsRegistered(std::string_view name)
{
    World* world = CurrentWorld();
    return world && world->IsSceneRegistered(name);
}

void SceneManager::LoadScene(std::string_view name)
{
    if (World* world = CurrentWorld()) {
        world->RequestSceneLoad(name);
        return;
    }
    Log::Error("SceneManager::LoadScene(\"" + std::string(name) + "\") with no engine running");
}

const std::string& SceneManager::activeSceneName()
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    World* world = CurrentWorld();
    return world ? world->activeSceneName() : none;
}

} // namespace engine
