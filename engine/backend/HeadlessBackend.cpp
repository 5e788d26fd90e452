#include "engine/backend/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Input.h"

namespace engine {

namespace {

using FinishGl = void(APIENTRY*)();

/// Whether SDL_RENDER_DRIVER names a renderer other than the software one.
bool AcceleratedInEnvironment()
{
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return driver && driver[0] != '\0' && std::strcmp(driver, "software") != 0;
}

// Runs before the base class starts SDL: no window may reach a screen, and no sound a speaker.
BackendOptions Offscreen(const BackendOptions& options)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    BackendOptions offscreen = options;
    if (!offscreen.accelerated && !AcceleratedInEnvironment()) {
        offscreen.software = true;
    }
    return offscreen;
}

} // namespace

HeadlessBackend::HeadlessBackend(Engine& engine, const BackendOptions& options, double frameSeconds)
    : Backend(engine, Offscreen(options), SDL_WINDOW_HIDDEN), frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0)
{
    engine_.input().SetTouchSupported(options.touchSupported);
    engine_.input().SetMousePresent(options.mousePresent);
    if (renderer() && !software()) {
        finishGl_ = SDL_GL_GetProcAddress("glFinish");
    }
}

void HeadlessBackend::Run(int frames)
{
    for (int i = 0; i < frames; ++i) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ++frames_;
        // Frame k ends at round(k × frame time): whole microseconds without drift.
        const auto endUs = static_cast<int64_t>(std::llround(static_cast<double>(frames_) * frameSeconds_ * 1e6));
        Frame(endUs - elapsedUs_);
        elapsedUs_ = endUs;
    }
}

void HeadlessBackend::Show()
{
    // Nobody looks: keep the picture for SavePng and ReadPixels, and hand the queued drawing to the device.
    if (renderer()) {
        SDL_RenderFlush(renderer());
    }
    // ... and on GL wait for it (the flush left the renderer's context current): presenting would, but
    // that would also throw the picture away.
    if (finishGl_) {
        reinterpret_cast<FinishGl>(finishGl_)();
    }
}

Vector2 HeadlessBackend::windowSize() const
{
    return {static_cast<float>(width()), static_cast<float>(height())};
}

} // namespace engine
