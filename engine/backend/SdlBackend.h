#pragma once
// The game's window: resizable, of the design size at first, vsync or a target frame rate. It turns SDL's events
// into the engine's input (keys, mouse with y flipped to the bottom-left origin, finger touches, a game
// controller acting as arrow keys, Space, Backspace and Escape), focus changes into pause and resume, closing into
// quit; F11 and Alt+Enter toggle full screen. It opens inside the display's free area (shrunk, keeping its
// aspect, where the display is smaller); full screen is the window manager's, or without one (a bare X
// server) the window itself moved over the whole display and back.
#include <array>
#include <cstdint>

#include "engine/backend/Backend.h"
#include "engine/backend/FramePacer.h"
#include "engine/backend/WindowBounds.h"
#include "engine/core/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlBackend : public Backend {
public:
    explicit SdlBackend(Engine& engine, const BackendOptions& options = {});
    ~SdlBackend() override;

    /// Frames until the engine asks to quit (or `maxFrames` ran, when positive).
    void Run(int maxFrames = 0);
    /// Handles every waiting event; returns false once the window was closed.
    bool PumpEvents();
    /// Translates one event into the engine (tests feed made-up events through it).
    void HandleEvent(const SDL_Event& event);

    bool fullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    void SetWindowSize(int width, int height) override;

    /// SDL key code to the engine's (KeyCode::None for keys the game does not know).
    static KeyCode TranslateKey(int sdlKeycode);
    /// Stick deflection (of 32767) below which an axis counts as centred.
    static constexpr int kStickDeadZone = 12000;

private:
    /// Puts a window of `width` x `height` inside its display's free area, frame included.
    void PlaceInDisplay(int width, int height);
    /// The display's free area and the window manager's frame; false when the display tells nothing.
    bool UsableArea(WindowRect& usable, WindowFrame& frame) const;
    /// Notes where the window is and how large, for leaving full screen.
    void RememberWindowed();
    /// Keeps the pacer told of the frame interval: the display's refresh with vsync, else the target rate.
    void ConfigurePacer();
    /// Tells the input which pointing devices there are (at start-up and when one comes or goes).
    void ReportDevices();
    void OpenControllers();
    void HandleControllerAxis(int axis, int value);
    void SetVirtualKey(KeyCode key, int source, bool down);

    /// SDL numbers fingers with 64-bit ids that grow without bound; the game wants small stable ids,
    /// lowest free first, as phones give them. Up to ten fingers; more are ignored.
    struct FingerTable {
        std::array<int64_t, 10> sdl{};
        std::array<bool, 10> used{};
        int Find(int64_t finger) const;
        int Claim(int64_t finger);
        void Release(int id) { used[static_cast<size_t>(id)] = false; }
        void Clear() { used.fill(false); }
    };

    std::array<_SDL_GameController*, 4> controllers_{};
    FingerTable fingers_;
    /// Arrow keys held by the d-pad (bit 0) and the stick (bit 1), so either keeps the key down.
    std::array<uint8_t, 4> arrowSources_{};
    /// Full screen done by hand (no window manager), and the window it came from.
    bool ownFullScreen_ = false;
    int windowedX_ = 0;
    int windowedY_ = 0;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    FramePacer pacer_;
    int64_t pacedPeriodUs_ = -1; ///< what the pacer was last configured with
    bool pacedVSync_ = false;
    bool focused_ = true;
    int touchDevices_ = 0; ///< touch screens last reported to the input
};

} // namespace engine
