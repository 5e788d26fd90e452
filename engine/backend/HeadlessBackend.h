#pragma once
// Draws the same picture as the window, with no window on screen: SDL's offscreen video driver (forced),
// SDL's software renderer unless the accelerated one is asked for (BackendOptions::accelerated, or
// SDL_RENDER_DRIVER=opengl / opengles2); dummy audio. Frames are stepped with a fixed frame time, without
// drift. On the CPU-bound GL of a headless machine the software renderer is the faster and far smaller one.
#include "engine/backend/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Engine& engine, const BackendOptions& options = {}, double frameSeconds = 1.0 / 60.0);

    /// Runs `frames` frames of the fixed frame time (events of the offscreen driver are drained).
    void Run(int frames);
    /// Keeps the drawn picture (nothing is shown), so SavePng and ReadPixels see the last frame.
    void Show() override;
    /// No window anyone sees: the surface's size.
    Vector2 windowSize() const override;
    /// Frames run so far.
    int64_t framesRun() const { return frames_; }

private:
    /// glFinish of the GL renderer (null in software): nothing ever swaps a hidden window's buffers, and GL
    /// work queued but never finished keeps its memory, frame after frame.
    void* finishGl_ = nullptr;
    double frameSeconds_;
    int64_t frames_ = 0;
    int64_t elapsedUs_ = 0;
};

} // namespace engine
