#ifdef __EMSCRIPTEN__
#include "engine/backend/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace engine {

namespace {

// A frame after a long stall (a debugger, a busy phone) counts as this long, so nothing jumps across
// the board.
constexpr int64_t kLongestFrameUs = 100'000;

// The shapes the game lays itself out for, from a tablet's 4:3 to a wide phone's 21:9: the canvas takes
// the whole page within them, and the nearest of them, centred, outside them.
constexpr double kNarrowestAspect = 4.0 / 3.0;
constexpr double kWidestAspect = 21.0 / 9.0;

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

/// The options of the base: sound waits for the player's first gesture (a sound device opened before it
/// stays suspended, and the browser warns of each attempt).
BackendOptions WithoutAudio(BackendOptions options)
{
    options.audio = false;
    return options;
}

} // namespace

WebBackend::WebBackend(Engine& engine, const BackendOptions& options)
    : SdlBackend(engine, WithoutAudio(options)), wantsAudio_(options.audio)
{
    if (window_) {
        // The page lays the canvas out; SDL would otherwise stretch it over the whole page.
        SDL_SetWindowResizable(window_, SDL_FALSE);
    }
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    // SDL learns of a touch screen at its first touch; the browser knows before, so a battle opened from
    // the address on a phone shows its touch controls without the keyboard's labels.
    if (EM_ASM_INT({ return navigator.maxTouchPoints > 0 || 'ontouchstart' in window ? 1 : 0; }) != 0) {
        engine_.input().SetTouchSupported(true);
    }
    FitCanvas(EM_ASM_DOUBLE({ return window.innerWidth; }), EM_ASM_DOUBLE({ return window.innerHeight; }));
    // A page opened upright, or behind another tab, waits from its first frame on.
    hidden_ = EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
    covered_ = EM_ASM_INT({ return Module.pageCovered && Module.pageCovered() ? 1 : 0; }) != 0;
    UpdateWaiting();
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
    if (waiting_) {
        // Keys still reach the page meanwhile; none of them is held when the game comes back.
        PumpEvents();
        engine_.input().ReleaseAll();
        return;
    }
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
    ReportFrame(emscripten_get_now() - startedMs);
}

void WebBackend::ReportFrame(double frameMs) const
{
    // The page hears of every frame: its loading cover goes at the first, and its tests read the figures.
    EM_ASM({ if (Module.onFrameDrawn) Module.onFrameDrawn($0, $1, $2, $3); }, framesRun_, frameMs,
           Input::touchCount(), waiting_ ? 1 : 0);
}

void WebBackend::FitCanvas(double width, double height)
{
    // The page's body keeps out of a phone's notch and rounded corners (its padding is the screen's safe
    // area): the canvas fills what is left.
    width -= EM_ASM_DOUBLE({
        const style = getComputedStyle(document.body);
        return (parseFloat(style.paddingLeft) || 0) + (parseFloat(style.paddingRight) || 0);
    });
    height -= EM_ASM_DOUBLE({
        const style = getComputedStyle(document.body);
        return (parseFloat(style.paddingTop) || 0) + (parseFloat(style.paddingBottom) || 0);
    });
    if (!window_ || width < 1 || height < 1) {
        return;
    }
    // The game fits itself to whatever shape it is given (wider screens see more width, taller ones more
    // height), so the canvas is the page's own shape as far as the game's layouts reach.
    const double aspect = std::clamp(width / height, kNarrowestAspect, kWidestAspect);
    double fitWidth = width;
    double fitHeight = width / aspect;
    if (fitHeight > height) {
        fitHeight = height;
        fitWidth = height * aspect;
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
    // The browser grants full screen only just after a touch or click; the page says when it refuses.
    if (fullScreen) {
        EM_ASM({ if (Module.requestFullScreen) Module.requestFullScreen(); });
    } else {
        EM_ASM({ if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen(); });
    }
}

bool WebBackend::fullScreen() const
{
    return EM_ASM_INT({ return document.fullscreenElement || document.webkitFullscreenElement ? 1 : 0; }) != 0;
}

void WebBackend::OfferHostControls(int controls)
{
    // 1: full screen, 2: full screen and install (Screen::HostControls).
    EM_ASM({ if (Module.offerControls) Module.offerControls(["", "pause", "first"][$0] || ""); }, controls);
}

void WebBackend::KeepAwake(bool awake)
{
    EM_ASM({ if (Module.keepAwake) Module.keepAwake($0 != 0); }, awake ? 1 : 0);
}

void WebBackend::Vibrate(int milliseconds)
{
    EM_ASM({ if (Module.vibrate) Module.vibrate($0); }, milliseconds);
}

void WebBackend::SetPageHidden(bool hidden)
{
    hidden_ = hidden;
    UpdateWaiting();
}

void WebBackend::SetPageCovered(bool covered)
{
    covered_ = covered;
    UpdateWaiting();
}

void WebBackend::UpdateWaiting()
{
    const bool waiting = hidden_ || covered_;
    if (waiting == waiting_) {
        return;
    }
    waiting_ = waiting;
    if (waiting) {
        engine_.input().ReleaseAll();
    }
    lastUs_ = -1; // the time the page spent waiting is no frame time
    engine_.Pause(waiting);
    if (framesRun_ > 0) {
        ReportFrame(0);
    }
}

std::string WebBackend::ButtonsJson() const
{
    int cssWidth = 0;
    int cssHeight = 0;
    if (window_) {
        SDL_GetWindowSize(window_, &cssWidth, &cssHeight);
    }
    if (cssWidth <= 0 || width() <= 0) {
        return {};
    }
    const float density = static_cast<float>(width()) / static_cast<float>(cssWidth);
    const float screenHeight = static_cast<float>(height());
    std::vector<UIButton*> buttons;
    for (const SceneObject* object : engine_.world().roots()) {
        if (object->activeInHierarchy()) {
            object->GetComponentsInChildren(buttons);
        }
    }
    std::string json;
    char entry[320];
    for (const UIButton* button : buttons) {
        const UIRoot* root = UIRoot::Of(button->sceneObject());
        // Key-only buttons are listed (marked); buttons a modal menu covers take nothing now.
        if (!root || !button->acceptsInput() || !button->target || (button->takesPointers && !root->Reachable(*button))) {
            continue;
        }
        // Screen pixels (from the bottom left) to CSS pixels (from the top left).
        const auto css = [&](Vector2 low, Vector2 high) {
            return Rect{low.x / density, (screenHeight - high.y) / density, (high.x - low.x) / density,
                        (high.y - low.y) / density};
        };
        const auto placed = button->target->PlaceOnScreen(*root);
        const Rect local = button->target->localRect();
        const Vector2 drawnLow{placed.position.x + local.x * placed.scale.x, placed.position.y + local.y * placed.scale.y};
        const Rect drawn = css(drawnLow, {drawnLow.x + local.width * placed.scale.x, drawnLow.y + local.height * placed.scale.y});
        const Rect box = button->TouchBox(*root);
        const auto onScreen = [&](Vector2 point) {
            return root->WorldToScreenPoint(Vector3(button->transform().TransformPoint(point))).xy();
        };
        const Vector2 a = onScreen({box.x, box.y});
        const Vector2 b = onScreen({box.x + box.width, box.y + box.height});
        const Rect touch = css({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
        std::snprintf(entry, sizeof entry, "%s{\"name\":\"%.120s\",\"pointers\":%s,\"drawn\":[%.1f,%.1f,%.1f,%.1f],"
                      "\"touch\":[%.1f,%.1f,%.1f,%.1f]}",
                      json.empty() ? "" : ",", button->sceneObject().name().c_str(),
                      button->takesPointers ? "true" : "false", drawn.x, drawn.y, drawn.width, drawn.height, touch.x,
                      touch.y, touch.width, touch.height);
        json += entry;
    }
    return json;
}

void WebBackend::OnUserGesture()
{
    if (wantsAudio_ && !audioOpened_) {
        audioOpened_ = Audio::Open();
    }
}

} // namespace engine

// ---------------------------------------------------------------------------------------------------------
// What the page tells the game.

extern "C" {

/// The page covers the game (1: held upright, or too small) or shows it again (0).
EMSCRIPTEN_KEEPALIVE void tankbattle_set_covered(int covered)
{
    if (auto* backend = dynamic_cast<engine::WebBackend*>(engine::Backend::Current())) {
        backend->SetPageCovered(covered != 0);
    }
}

/// Called by the page inside the browser's handler of a touch, click or key.
EMSCRIPTEN_KEEPALIVE void tankbattle_user_gesture()
{
    if (auto* backend = dynamic_cast<engine::WebBackend*>(engine::Backend::Current())) {
        backend->OnUserGesture();
    }
}

/// The buttons that take input now, for the page's tests: a JSON list of {"name", "pointers" (false: keys
/// only, such as a marker on a map that picks by itself), "drawn": [left, top, width, height], "touch":
/// [...]} in CSS pixels from the canvas's top left corner: where each button's picture is drawn, and the
/// box that takes its touches.
EMSCRIPTEN_KEEPALIVE const char* tankbattle_buttons()
{
    static std::string json;
    json = "[";
    auto* backend = dynamic_cast<engine::WebBackend*>(engine::Backend::Current());
    if (backend) {
        json += backend->ButtonsJson();
    }
    json += "]";
    return json.c_str();
}

} // extern "C"
#endif
