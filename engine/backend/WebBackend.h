#pragma once
// The game in a browser page: the window's events and drawing (the canvas), with the browser driving the
// frames, one per animation frame, and nothing that blocks or waits. The canvas fills the page at the
// device's pixel ratio (any shape from 4:3 to 21:9; beyond those, the nearest of them, centred); a hidden
// page pauses the game, and so does a page the game cannot be played on (a phone held upright, a window
// too small), which the page covers; a quit shows the first scene again, since a page is not closed by
// its game. Sound opens at the player's first touch, click or key, as browsers allow it only then. Built
// for the web only.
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
    /// The canvas fitted to the page's `width` x `height` (CSS pixels) less the screen's unsafe edges (a
    /// notch): all that room when its shape is between 4:3 and 21:9, else the largest of those shapes
    /// inside it, centred.
    void FitCanvas(double width, double height);
    /// The page was hidden (another tab, the phone locked) or shown again.
    void SetPageHidden(bool hidden);
    /// The page covers the game (it cannot be played at this size or orientation) or uncovers it. A
    /// covered game waits as a hidden one does: no frames run, and it comes back in its pause menu.
    void SetPageCovered(bool covered);
    /// A touch, click or key of the player (inside the browser's event): sound may start now.
    void OnUserGesture();

    /// The page lays the canvas out: a size the game asks for is not the page's, and the canvas stays
    /// fitted to it. Full screen is the page's (its own button, or the home screen's manifest).
    void SetWindowSize(int width, int height) override;
    void SetFullScreen(bool fullScreen) override;
    bool fullScreen() const override;
    /// The page's full-screen button (and install button) over the screens that offer them.
    void OfferHostControls(int controls) override;
    /// The screen wake lock, held while the game asks the display to stay on.
    void KeepAwake(bool awake) override;
    void Vibrate(int milliseconds) override;

    /// The buttons that take input now, with where they are drawn and the box that takes their touches,
    /// in CSS pixels from the canvas's top left: the page's tests tap them where they are drawn.
    std::string ButtonsJson() const;

    int framesRun() const { return framesRun_; }
    int quitsHandled() const { return quitsHandled_; }

private:
    static void Tick(void* self);
    void RunFrame();
    /// The game waits while the page is hidden or covered.
    void UpdateWaiting();
    /// Tells the page the frame figures (its loading cover and its tests read them).
    void ReportFrame(double frameMs) const;

    std::string titleScene_;
    int64_t lastUs_ = -1; ///< -1: the next frame is the first after a start or a hidden page
    int framesRun_ = 0;
    int quitsHandled_ = 0;
    bool hidden_ = false;
    bool covered_ = false;
    bool waiting_ = false; ///< hidden or covered: the engine was told of a pause, and no frames run
    bool wantsAudio_ = false; ///< opened at the first gesture
};

} // namespace engine
#endif
