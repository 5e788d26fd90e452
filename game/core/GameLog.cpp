#include "game/core/GameLog.h"

#include <utility>

#include "engine/core/Log.h"

namespace game {

namespace {

// One route for the whole process: the device services outlive every scene and install it once.
GameLog::Route& CurrentRoute()
{
    static GameLog::Route route;
    return route;
}

} // namespace

void GameLog::Print(std::string_view line)
{
    if (const auto& route = CurrentRoute()) {
        route(line);
        return;
    }
    engine::Log::Info(line);
}

void GameLog::SetRoute(Route route) { CurrentRoute() = std::move(route); }

} // namespace game
