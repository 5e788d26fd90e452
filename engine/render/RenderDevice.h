#pragma once
// The drawing device the backends attach: one SDL renderer for the whole program. Textures, text and the
// immediate drawing calls reach it through here; without one (pure logic tests) they quietly do nothing.
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderDevice {
public:
    // Attachment (backends)
    /// Makes `renderer` the device; `software` says it is SDL's software renderer (exact pixels, slow tints).
    static void Attach(SDL_Renderer* renderer, bool software);
    /// Forgets the device; the backend calls it before destroying the renderer (atlases are unloaded first).
    static void Detach();

    /// Drawing goes into `target` (a render-target texture of that size) until EndTarget; width() and
    /// height() then report the target's size, so screen-pixel drawing lands right in it.
    static bool BeginTarget(SDL_Texture* target, int width, int height);
    static void EndTarget();
    /// A new render-target picture of width x height in place of `old`, which is freed when it was made
    /// by this device (`oldGeneration`; an earlier device's went with its renderer). Null, with a log line
    /// naming `owner`, when the device cannot make one.
    static SDL_Texture* RemakeTarget(SDL_Texture* old, int oldGeneration, int width, int height, const char* owner);
    /// Between BeginTarget and EndTarget (a picture being drawn cannot start another).
    static bool onTarget();

    // Queries
    static SDL_Renderer* renderer();
    static bool available() { return renderer() != nullptr; }
    static bool software();
    /// Size of what is drawn on, in pixels (the current render target's output).
    static int width();
    static int height();
    /// Counts Attach calls, so caches made on an earlier device know they are stale.
    static int generation();
    /// Counts changes to the pixels of any texture (an upload, a picture drawn into, a texture freed),
    /// so a frame of the same drawing calls is known to show the same picture only while it holds.
    static uint64_t contentVersion();
    static void NoteContentChanged();
};

} // namespace engine
