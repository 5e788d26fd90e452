#pragma once
// The game in a browser page: the window's events and drawing (the canvas), with the browser driving the
// frames, one per animation frame, and nothing that blocks or waits. The canvas keeps the game's aspect
// inside the page at the device's pixel ratio; a hidden page pauses the game; a quit shows the first scene
// again, since a page is not closed by its game. Built for the web only.
#ifdef __EMSCRIPTEN__
#include <cstdint>
#include <string>

#include "engine/backend/SdlBackend.h"

namespace engine {

class WebBackend : public SdlBackend {
public:
    explicit WebBackend(Engine& engine, const BackendOptions& options = {});
    ~WebBackend() override;

    /// Hands the frames to the browser and never returns: `titleScene` is loaded again after a quit.
    [[noreturn]] void Run(std::string titleScene);
    /// The canvas fitted to the page's `width` x `height` (CSS pixels), letterboxed to the game's aspect.
    void FitCanvas(double width, double height);
    /// The page was hidden (another tab, the phone locked) or shown again.
    void SetPageHidden(bool hidden);

    /// The page lays the canvas out: a size the game asks for is not the page's, and the canvas stays
    /// fitted to it. Full screen is the home screen's (the manifest), not the game's to toggle.
    void SetWindowSize(int width, int height) override;
    void SetFullScreen(bool fullScreen) override;
    bool fullScreen() const override { return false; }

    int framesRun() const { return framesRun_; }
    int quitsHandled() const { return quitsHandled_; }

private:
    static void Tick(void* self);
    void RunFrame();

    std::string titleScene_;
    double aspect_ = 16.0 / 9.0; ///< of the options' size
    int64_t lastUs_ = -1; ///< -1: the next frame is the first after a start or a hidden page
    int framesRun_ = 0;
    int quitsHandled_ = 0;
    bool hidden_ = false;
};

} // namespace engine
#endif
