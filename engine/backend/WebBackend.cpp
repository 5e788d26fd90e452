#ifdef __EMSCRIPTEN__
#include "engine/backend/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

namespace {

// A frame after a long stall (a debugger, a busy phone) counts as this long, so nothing jumps across
// the board.
constexpr int64_t kLongestFrameUs = 100'000;

int64_t NowUs() { return static_cast<int64_t>(std::llround(emscripten_get_now() * 1000.0)); }

EM_BOOL OnResize(int, const EmscriptenUiEvent* event, void* self)
{
    static_cast<WebBackend*>(self)->FitCanvas(event->windowInnerWidth, event->windowInnerHeight);
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self)
{
    static_cast<WebBackend*>(self)->SetPageHidden(event->hidden != 0);
    return EM_FALSE;
}

} // namespace

WebBackend::WebBackend(Engine& engine, const BackendOptions& options) : SdlBackend(engine, options)
{
    if (options.height > 0) {
        aspect_ = static_cast<double>(options.width) / options.height;
    }
    if (window_) {
        // The page lays the canvas out; SDL would otherwise stretch it over the whole page.
        SDL_SetWindowResizable(window_, SDL_FALSE);
    }
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    FitCanvas(EM_ASM_DOUBLE({ return window.innerWidth; }), EM_ASM_DOUBLE({ return window.innerHeight; }));
}

WebBackend::~WebBackend()
{
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebBackend::Run(std::string titleScene)
{
    titleScene_ = std::move(titleScene);
    // 0 frames a second: the browser's own pace (requestAnimationFrame); main returns to the browser.
    emscripten_set_main_loop_arg(&WebBackend::Tick, this, 0, 1);
    __builtin_unreachable();
}

void WebBackend::Tick(void* self) { static_cast<WebBackend*>(self)->RunFrame(); }

void WebBackend::RunFrame()
{
    const int64_t nowUs = NowUs();
    const int64_t frameUs = lastUs_ < 0 ? 1'000'000 / 60 : std::clamp<int64_t>(nowUs - lastUs_, 1, kLongestFrameUs);
    lastUs_ = nowUs;
    PumpEvents();
    if (engine_.quitRequested()) {
        engine_.QuitHandled();
        ++quitsHandled_;
        if (titleScene_.empty()) {
            Log::Info("WebBackend: quit asked; the page stays on what it shows");
        } else {
            SceneManager::LoadScene(titleScene_);
        }
    }
    const double startedMs = emscripten_get_now();
    Frame(frameUs);
    ++framesRun_;
    // The page hears of every frame: its loading cover goes at the first, and its tests read the figures.
    EM_ASM({ if (Module.onFrameDrawn) Module.onFrameDrawn($0, $1, $2, $3); }, framesRun_,
           emscripten_get_now() - startedMs, Input::touchCount(), hidden_ ? 1 : 0);
}

void WebBackend::FitCanvas(double width, double height)
{
    if (!window_ || width < 1 || height < 1) {
        return;
    }
    double fitWidth = width;
    double fitHeight = width / aspect_;
    if (fitHeight > height) {
        fitHeight = height;
        fitWidth = height * aspect_;
    }
    // SDL gives the canvas the device's pixels for a high-density window; its size on the page (CSS
    // pixels) is ours to set, as SDL leaves a canvas alone once the page has laid it out.
    const int cssWidth = std::max(1, static_cast<int>(fitWidth));
    const int cssHeight = std::max(1, static_cast<int>(fitHeight));
    SDL_SetWindowSize(window_, cssWidth, cssHeight);
    emscripten_set_element_css_size("#canvas", cssWidth, cssHeight);
}

void WebBackend::SetWindowSize(int width, int height)
{
    (void)width;
    (void)height;
    FitCanvas(EM_ASM_DOUBLE({ return window.innerWidth; }), EM_ASM_DOUBLE({ return window.innerHeight; }));
}

void WebBackend::SetFullScreen(bool fullScreen)
{
    if (fullScreen) {
        Log::Info("WebBackend: full screen is the browser's; the game fills its page");
    }
}

void WebBackend::SetPageHidden(bool hidden)
{
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    if (hidden) {
        engine_.input().ReleaseAll();
    }
    lastUs_ = -1; // the time the page spent hidden is no frame time
    engine_.Pause(hidden);
}

} // namespace engine

#endif
