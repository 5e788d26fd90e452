#pragma once
// Draws the same picture as the window, with no window on screen: SDL's offscreen video driver (forced),
// its accelerated renderer where that works, SDL's software renderer when asked or when
// SDL_RENDER_DRIVER=software; dummy audio. Frames are stepped with a fixed frame time, without drift.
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
    double frameSeconds_;
    int64_t frames_ = 0;
    int64_t elapsedUs_ = 0;
};

} // namespace engine
