#pragma once
// What both backends share: SDL, a window (on screen, or on SDL's offscreen driver), the renderer attached
// as the drawing device, the world renderer added to the engine, the audio device, and one frame:
// Step the engine (which draws), then present. Subclasses differ in how they get events and time.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/ScreenGeometry.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class WorldRenderer;

struct BackendOptions {
    /// The window's size; the game's design size unless given.
    int width = static_cast<int>(ScreenGeometry::designSize().x);
    int height = static_cast<int>(ScreenGeometry::designSize().y);
    /// The window's title (the game gives its name).
    std::string title;
    /// Ask for SDL's software renderer even where an accelerated one exists (exact pixels).
    bool software = false;
    /// Ask for the accelerated (GL) renderer: the headless backend draws in software unless asked so here
    /// or by SDL_RENDER_DRIVER naming another renderer; the window uses it by default.
    bool accelerated = false;
    /// Open the audio device (the headless backend uses SDL's dummy driver).
    bool audio = true;
    /// Window only: start in full screen; wait for the display's refresh (1) or not (0).
    bool fullScreen = false;
    int vSyncCount = 1;
    /// Frames per second the loop paces itself to when vsync is off (-1: as fast as it can).
    int targetFrameRate = 60;
    /// Headless only: the devices it claims to have (the window asks SDL instead).
    bool touchSupported = false;
    bool mousePresent = true;
};

/// The running backend also reports the screen's geometry (ScreenGeometry) while it is the current one.
class Backend : public ScreenGeometry::Source {
public:
    ~Backend() override;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    /// The backend that runs now (the last constructed), or null.
    static Backend* Current();

    /// Whether the window and renderer were made; a failed backend runs frames without drawing.
    bool ok() const { return renderer_ != nullptr; }
    Engine& engine() { return engine_; }
    WorldRenderer& worldRenderer() { return *worldRenderer_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The renderer's name ("software", "opengl", "opengles2" ...).
    const std::string& rendererName() const { return rendererName_; }
    bool software() const { return software_; }

    /// One frame that lasted `frameUs`: the engine steps (and draws), then the picture is shown. A frame
    /// equal to the picture on screen is neither drawn nor shown: returns whether it was shown.
    bool Frame(int64_t frameUs);
    /// Writes what has been drawn and not yet shown to a PNG file: call it between the engine's Step
    /// and Show (the headless backend never shows, so any time after a frame). False, with a log line,
    /// when it cannot.
    bool SavePng(const std::string& path);
    /// Hands the drawn picture to the screen (the window presents; the headless backend only flushes).
    virtual void Show();

    // Screen (the Screen facade speaks to these)
    int width() const;
    int height() const;
    /// The window in window coordinates (fewer than height() and width() on high-density displays).
    virtual Vector2 windowSize() const;
    virtual bool fullScreen() const { return false; }
    /// Maximised by the player or the window manager.
    virtual bool maximized() const;
    /// The largest window (window coordinates, frame excluded) the display's free area holds; 0 x 0 when
    /// the display tells nothing.
    virtual Vector2 usableRoom() const;
    virtual void SetFullScreen(bool fullScreen) { (void)fullScreen; }
    virtual void SetWindowSize(int width, int height);
    /// The host's own controls over the game (a page's full-screen and install buttons); none here.
    virtual void OfferHostControls(int controls) { (void)controls; }
    /// Keeps the display from sleeping while `awake` (the desktop's screen saver held off).
    virtual void KeepAwake(bool awake);
    /// A short buzz of the device, where it has one to give.
    virtual void Vibrate(int milliseconds) { (void)milliseconds; }
    // As the screen geometry's source
    bool hasSurface() const override { return ok(); }
    int surfaceWidth() const override { return width(); }
    int surfaceHeight() const override { return height(); }
    Vector2 surfaceWindowSize() const override { return windowSize(); }

    int vSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count);
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

protected:
    /// `windowFlags` are SDL_WindowFlags; the headless backend passes SDL_WINDOW_HIDDEN.
    Backend(Engine& engine, const BackendOptions& options, uint32_t windowFlags);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    bool software_ = false;
    bool audioOpened_ = false;
    int vSyncCount_ = 1;
    /// Whether presenting really waits for the display (the software renderer never does).
    bool presentVSync_ = false;
    int targetFrameRate_ = 60;
    std::unique_ptr<WorldRenderer> worldRenderer_;
    Backend* previous_ = nullptr;
};

} // namespace engine
