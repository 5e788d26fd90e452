/*
 * Holds the program's one SDL renderer in file-level variables, beside a growing count of texture
 * changes. Textures made, drawn into or altered are stamped with that count, so a cache that
 * remembers the count it was built at can ask ChangedSince whether its sources still hold.
 * BeginTarget and EndTarget redirect drawing into a texture, and the reported size follows them.
 * PresentKeepsPicture asks the window system's GL interface how old the back buffer is.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/core/Log.h"

namespace engine {

namespace {
SDL_Renderer* gRenderer = nullptr;
bool gSoftware = false;
int gGeneration = 0;
int gTargetWidth = 0;
int gTargetHeight = 0;
bool gOnTarget = false;
// Only grows. A texture never stamped reads back as 0, which is above no version, so it counts as
// unchanged unless the device changed.
uint64_t gContentVersion = 0;
uint64_t gDeviceChanged = 0; ///< the content version when a device was last attached or detached
uint64_t gReleases = 0;

/// Stamps `texture` with the current content version, in its user data (the engine's own field of it).
void Stamp(SDL_Texture* texture)
{
    if (texture) {
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<uintptr_t>(gContentVersion)));
    }
}

#if !defined(__EMSCRIPTEN__)
/// The age of the GL back buffer about to be drawn (EGL_EXT_buffer_age, GLX_EXT_buffer_age), from the
/// context current on this thread: 1 when it holds the frame just presented, 0 when its content is
/// unknown. The window system's libraries are the ones SDL loaded already; asking for a function through
/// SDL_GL_GetProcAddress would hand back a stub of the other system's that must not be called.
int BackBufferAge()
{
    struct Egl {
        void* (*context)() = nullptr;
        void* (*display)() = nullptr;
        void* (*surface)(int32_t) = nullptr;
        uint32_t (*query)(void*, void*, int32_t, int32_t*) = nullptr;
        const char* (*extensions)(void*, int32_t) = nullptr;
    };
    struct Glx {
        void* (*context)() = nullptr;
        void* (*display)() = nullptr;
        unsigned long (*drawable)() = nullptr;
        void (*query)(void*, unsigned long, int, unsigned int*) = nullptr;
        const char* (*extensions)(void*, int) = nullptr;
        int (*screen)(void*) = nullptr;
    };
    // Looked up on the first call and kept for the program's life. RTLD_NOLOAD yields a handle
    // only for a library already in the process; the handle is never closed, which keeps the
    // function pointers valid. Whatever is not found stays null, and the checks below then pass
    // this system over.
    static const Egl egl = [] {
        Egl found;
        if (void* library = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
            found.context = reinterpret_cast<void* (*)()>(dlsym(library, "eglGetCurrentContext"));
            found.display = reinterpret_cast<void* (*)()>(dlsym(library, "eglGetCurrentDisplay"));
            found.surface = reinterpret_cast<void* (*)(int32_t)>(dlsym(library, "eglGetCurrentSurface"));
            found.query = reinterpret_cast<uint32_t (*)(void*, void*, int32_t, int32_t*)>(dlsym(library, "eglQuerySurface"));
            found.extensions = reinterpret_cast<const char* (*)(void*, int32_t)>(dlsym(library, "eglQueryString"));
        }
        return found;
    }();
    static const Glx glx = [] {
        Glx found;
        if (void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
            found.context = reinterpret_cast<void* (*)()>(dlsym(library, "glXGetCurrentContext"));
            found.display = reinterpret_cast<void* (*)()>(dlsym(library, "glXGetCurrentDisplay"));
            found.drawable = reinterpret_cast<unsigned long (*)()>(dlsym(library, "glXGetCurrentDrawable"));
            found.query = reinterpret_cast<void (*)(void*, unsigned long, int, unsigned int*)>(dlsym(library, "glXQueryDrawable"));
            found.extensions = reinterpret_cast<const char* (*)(void*, int)>(dlsym(library, "glXQueryExtensionsString"));
            if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
                found.screen = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XDefaultScreen"));
            }
        }
        return found;
    }();
    constexpr int32_t kEglDraw = 0x3059;
    constexpr int32_t kEglExtensions = 0x3055;
    constexpr int32_t kEglBufferAge = 0x313D;
    constexpr int kGlxBackBufferAge = 0x20F4;
    // A context current through EGL settles the answer, even when that answer is 0; GLX is asked
    // only when EGL has none on this thread or lacks a function.
    if (egl.context && egl.display && egl.surface && egl.query && egl.extensions && egl.context()) {
        void* display = egl.display();
        const char* extensions = display ? egl.extensions(display, kEglExtensions) : nullptr;
        int32_t age = 0;
        if (!extensions || !std::strstr(extensions, "EGL_EXT_buffer_age") ||
            !egl.query(display, egl.surface(kEglDraw), kEglBufferAge, &age)) {
            return 0;
        }
        return age;
    }
    if (glx.context && glx.display && glx.drawable && glx.query && glx.extensions && glx.screen && glx.context()) {
        void* display = glx.display();
        const char* extensions = display ? glx.extensions(display, glx.screen(display)) : nullptr;
        // The GLX query returns no status to test, so this 0 stands for "unknown" should it write
        // nothing.
        unsigned int age = 0;
        if (!extensions || !std::strstr(extensions, "GLX_EXT_buffer_age")) {
            return 0;
        }
        glx.query(display, glx.drawable(), kGlxBackBufferAge, &age);
        return static_cast<int>(age);
    }
    return 0;
}
#endif
} // namespace

void RenderDevice::Attach(SDL_Renderer* renderer, bool software)
{
    gRenderer = renderer;
    gSoftware = software;
    ++gGeneration;
    // Raised first, then copied, so the mark lies above every version noted earlier and all caches
    // built before this device are stale.
    gDeviceChanged = ++gContentVersion;
}

// The generation stays as it is, since Attach alone counts it. With the target flag dropped,
// width() and height() report 0 until the next Attach instead of a lost picture's size.
void RenderDevice::Detach()
{
    gRenderer = nullptr;
    gSoftware = false;
    gOnTarget = false;
    gDeviceChanged = ++gContentVersion;
}

uint64_t RenderDevice::contentVersion() { return gContentVersion; }

void RenderDevice::NoteContentChanged(SDL_Texture* texture)
{
    // Counting before stamping puts the stamp above every version read earlier: from a count of 12
    // the texture gets 13, so on the same device it has changed since 12 but not since 13.
    ++gContentVersion;
    Stamp(texture);
}

void RenderDevice::NoteReleased()
{
    ++gContentVersion;
    ++gReleases;
}

uint64_t RenderDevice::releases() { return gReleases; }

bool RenderDevice::ChangedSince(SDL_Texture* texture, uint64_t version)
{
    // Stamps are as wide as a pointer: in the browser the low 32 bits of the version, compared as such.
    const auto stamp = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    return gDeviceChanged > version || stamp > static_cast<uintptr_t>(version);
}

bool RenderDevice::PresentKeepsPicture()
{
#if defined(__EMSCRIPTEN__)
    return false; // a canvas's drawing buffer is cleared once the page shows it
#else
    if (!gRenderer) {
        return false;
    }
    return gSoftware || BackBufferAge() == 1;
#endif
}

SDL_Renderer* RenderDevice::renderer() { return gRenderer; }
bool RenderDevice::software() { return gSoftware; }
int RenderDevice::generation() { return gGeneration; }

SDL_Texture* RenderDevice::RemakeTarget(SDL_Texture* old, int oldGeneration, int width, int height, const char* owner)
{
    // The old picture goes before the new one is made, so the two need not fit in memory together.
    // The caller must drop `old` even when null comes back.
    if (old && oldGeneration == generation()) {
        SDL_DestroyTexture(old);
        NoteReleased();
    }
    SDL_Texture* picture =
        renderer() ? SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height) : nullptr;
    NoteContentChanged(picture);
    if (!picture) {
        Log::Warning(std::string(owner) + ": no picture of " + std::to_string(width) + "x" + std::to_string(height) +
                     ": " + SDL_GetError());
    }
    return picture;
}

bool RenderDevice::BeginTarget(SDL_Texture* target, int width, int height)
{
    // On failure the target flag and size stay untouched, so the caller must not draw as if into
    // the picture.
    if (!gRenderer || SDL_SetRenderTarget(gRenderer, target) != 0) {
        return false;
    }
    gOnTarget = true;
    // Stamped once, up front, for all that is drawn until EndTarget.
    NoteContentChanged(target);
    gTargetWidth = width;
    gTargetHeight = height;
    return true;
}

void RenderDevice::EndTarget()
{
    // Goes back to the screen, not to an earlier target, so targets do not nest. Without a
    // BeginTarget before it, SDL is not called.
    if (gRenderer && gOnTarget) {
        SDL_SetRenderTarget(gRenderer, nullptr);
    }
    gOnTarget = false;
}

bool RenderDevice::onTarget() { return gOnTarget; }

int RenderDevice::width()
{
    if (gOnTarget) {
        return gTargetWidth;
    }
    // Stays 0 without a renderer, and is put back to 0 when SDL fails.
    int w = 0;
    if (gRenderer && SDL_GetRendererOutputSize(gRenderer, &w, nullptr) != 0) {
        w = 0;
    }
    return w;
}

int RenderDevice::height()
{
    if (gOnTarget) {
        return gTargetHeight;
    }
    int h = 0;
    if (gRenderer && SDL_GetRendererOutputSize(gRenderer, nullptr, &h) != 0) {
        h = 0;
    }
    return h;
}

} // namespace engine
