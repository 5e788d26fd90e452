#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

HeadlessRunner::HeadlessRunner(Engine& engine, double frameSeconds) : engine_(engine), frameSeconds_(frameSeconds) {}

void HeadlessRunner::Run(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Frame k ends at round(k × frame time): the frames share out the rounding, nothing drifts.
        ++frames_;
        const int64_t end = std::llround(static_cast<double>(frames_) * frameSeconds_ * 1e6);
        const int64_t length = end - elapsedUs_;
        elapsedUs_ = end;
        engine_.Step(length);
    }
}

} // namespace engine
