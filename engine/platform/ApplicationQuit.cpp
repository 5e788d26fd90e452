// Quitting lives apart from the rest of Application so that the platform library links without the
// engine's frame loop; only a program that quits pulls the engine in.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {

void Application::Quit()
{
    if (Engine* engine = Engine::TryCurrent()) {
        engine->Quit();
        return;
    }
    Log::Warning("Quit asked with no engine running");
}

} // namespace engine
