/*
 * Looks up the current world on each call and reads or writes its frame clock, so no time is
 * stored here; with no world the getters return 0, or 1 for the time scale.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

float Time::deltaTime()
{
    World* world = CurrentWorld();
    return world ? static_cast<float>(static_cast<double>(world->clock().deltaUs) / 1e6) : 0.0f;
}

float Time::unscaledDeltaTime()
{
    World* world = CurrentWorld();
    return world ? static_cast<float>(static_cast<double>(world->clock().unscaledDeltaUs) / 1e6) : 0.0f;
}

float Time::timeScale()
{
    World* world = CurrentWorld();
    return world ? world->clock().timeScale : 1.0f;
}

void Time::SetTimeScale(float scale)
{
    World* world = CurrentWorld();
    if (!world) {
        Log::Error("SetTimeScale with no engine running");
        return;
    }
    // Phrased as a negated comparison so that NaN, which compares false with everything, is caught
    // along with negatives; isfinite catches infinity.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Warning("SetTimeScale(" + std::to_string(scale) + ") is not a time scale; 0 used");
        scale = 0;
    }
    // BeginFrame reads this for the next frame; the current frame's deltaUs stays as computed.
    world->clock().timeScale = scale;
}

int64_t Time::timeUs()
{
    World* world = CurrentWorld();
    return world ? world->clock().timeUs : 0;
}

int64_t Time::unscaledTimeUs()
{
    World* world = CurrentWorld();
    return world ? world->clock().unscaledTimeUs : 0;
}

int64_t Time::frameCount()
{
    World* world = CurrentWorld();
    return world ? world->clock().frameCount : 0;
}

} // namespace engine
