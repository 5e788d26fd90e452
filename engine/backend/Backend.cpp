#include "engine/backend/Backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenGeometry.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UIScreen.h"

namespace engine {

namespace {

Backend* gCurrent = nullptr;

// The accelerated option outranks both other wishes: with accelerated and software both set, the
// answer is false. An unset SDL_RENDER_DRIVER counts as no wish for software.
bool SoftwareAsked(const BackendOptions& options)
{
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return !options.accelerated && (options.software || (driver && std::strcmp(driver, "software") == 0));
}

/// The renderer to ask SDL for: -1 lets SDL choose (and follow SDL_RENDER_DRIVER); a renderer asked for
/// in code goes by its index, which SDL's choice would override with a "software" hint.
int AcceleratedDriver(const BackendOptions& options)
{
    if (!options.accelerated) {
        return -1;
    }
    // Takes the first driver not named software. With none, -1 leaves the choice to SDL after all,
    // so the constructor reads the real renderer's name back afterwards.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") != 0) {
            return i;
        }
    }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
// The GL driver SDL loads for itself keeps a few KB it never frees, and SDL unloads it before the leak
// checker runs, which then cannot say whose they are ("unknown module"). Keeping every library that is
// loaded once the renderer exists resident lets the checker name them, and these suppressions skip them.
void KeepLoadedLibrariesResident()
{
    std::vector<std::string> names;
    // Names are gathered first and opened afterwards, because the loader holds its own lock while
    // the callback runs. The main program reports an empty name and is skipped; returning 0
    // continues the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    for (const std::string& name : names) {
        // RTLD_NOLOAD brings in nothing new and merely finds a library already in memory;
        // RTLD_NODELETE then pins it there.
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}
#else
void KeepLoadedLibrariesResident() {}
#endif

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// What the system libraries SDL drives keep until exit (GL driver, D-Bus, X11), by library name.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libEGL\nleak:libGL\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\nleak:libglapi\nleak:libgbm\n"
           "leak:libdrm\nleak:libdbus\nleak:libX11\n";
}
#endif

Backend* Backend::Current() { return gCurrent; }

Backend::Backend(Engine& engine, const BackendOptions& options, uint32_t windowFlags)
    : engine_(engine), vSyncCount_(options.vSyncCount), targetFrameRate_(options.targetFrameRate),
      worldRenderer_(std::make_unique<WorldRenderer>()), previous_(gCurrent)
{
    gCurrent = this;
    ScreenGeometry::SetSource(this);
    engine_.AddSystem(worldRenderer_.get());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Backend: no video: ") + SDL_GetError());
        return;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Warning(std::string("Backend: no PNG support: ") + IMG_GetError());
    }
    const bool wantSoftware = SoftwareAsked(options);
    if (wantSoftware) {
        // Otherwise the window surface goes through the GL stack, which the software renderer does not need.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, windowFlags);
    if (!window_) {
        Log::Error(std::string("Backend: no window: ") + SDL_GetError());
        return;
    }
    if (!wantSoftware) {
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vSyncCount > 0 ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, AcceleratedDriver(options), flags);
        if (!renderer_) {
            Log::Info(std::string("Backend: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        }
    }
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(std::string("Backend: no renderer: ") + SDL_GetError());
        return;
    }
    KeepLoadedLibrariesResident();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) {
        rendererName_ = info.name;
        presentVSync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    software_ = rendererName_ == "software";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RenderDevice::Attach(renderer_, software_);
    if (options.audio) {
        audioOpened_ = Audio::Open();
    }
}

Backend::~Backend()
{
    engine_.RemoveSystem(worldRenderer_.get());
    // Everything that holds device textures lets go before the renderer does.
    SpriteAtlas::UnloadAll();
    Font::CloseAll();
    if (audioOpened_) {
        Audio::Close();
    }
    if (renderer_) {
        RenderDevice::Detach();
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (TTF_WasInit()) {
        TTF_Quit();
    }
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    gCurrent = previous_;
    ScreenGeometry::SetSource(previous_);
}

bool Backend::Frame(int64_t frameUs)
{
    // Every change of the drawing surface (a resize, maximise, full screen, the page's canvas) is told
    // to the engine in one place, as the UI lays it out (a simulated screen wins).
    engine_.ReportScreenSize(UIScreen::size(), UIScreen::safeArea());
    const int64_t skippedBefore = Graphics::framesSkipped();
    engine_.Step(frameUs);
    if (Graphics::framesSkipped() != skippedBefore) {
        return false;
    }
    Show();
    return true;
}

void Backend::Show()
{
    if (renderer_) {
        SDL_RenderPresent(renderer_);
        Graphics::NotePresented();
    }
}

bool Backend::SavePng(const std::string& path)
{
    if (!renderer_) {
        Log::Error("Backend: nothing drawn to save in " + path);
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Backend: no memory for a screenshot: ") + SDL_GetError());
        return false;
    }
    bool saved = false;
    Graphics::RestorePicture();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        Log::Error(std::string("Backend: cannot read the screen: ") + SDL_GetError());
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("Backend: cannot write " + path + ": " + IMG_GetError());
    } else {
        saved = true;
    }
    SDL_FreeSurface(surface);
    return saved;
}

int Backend::width() const
{
    int w = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, nullptr) != 0) {
        return 0;
    }
    return w;
}

int Backend::height() const
{
    int h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, nullptr, &h) != 0) {
        return 0;
    }
    return h;
}

Vector2 Backend::windowSize() const
{
    int w = 0;
    int h = 0;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Backend::maximized() const
{
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

Vector2 Backend::usableRoom() const
{
    if (!window_) {
        return {0, 0};
    }
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area) != 0) {
        return {0, 0};
    }
    // The frame counts where the window manager tells it (by now it has; 0 without one).
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;
    }
    const int width = area.w - left - right;
    const int height = area.h - top - bottom;
    if (width <= 0 || height <= 0) {
        return {0, 0};
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Backend::SetWindowSize(int width, int height)
{
    if (window_ && width > 0 && height > 0) {
        SDL_SetWindowSize(window_, width, height);
    }
}

void Backend::KeepAwake(bool awake)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

// Any positive count becomes 1, so 2 is stored as 1 and -1 as 0. The wish is stored even without a
// renderer or when the renderer refuses; presentVSync_ changes only on success, so the two can
// differ.
void Backend::SetVSyncCount(int count)
{
    vSyncCount_ = count > 0 ? 1 : 0;
    if (!renderer_) {
        return;
    }
    if (SDL_RenderSetVSync(renderer_, vSyncCount_) != 0) {
        Log::Info(std::string("Backend: vsync cannot change here: ") + SDL_GetError());
        return;
    }
    presentVSync_ = vSyncCount_ > 0;
}

} // namespace engine
