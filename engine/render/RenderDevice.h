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
    /// Counts changes to the pixels of textures (an upload, a picture drawn into, a texture made or
    /// freed), so a frame of the same drawing calls is known to show the same picture only while the
    /// textures it draws have not changed since.
    static uint64_t contentVersion();
    /// The pixels of `texture` changed (made, uploaded, drawn into, filtered otherwise). Each texture keeps
    /// the version of its last change, so a change to one leaves pictures made of others standing.
    static void NoteContentChanged(SDL_Texture* texture);
    /// A texture was freed: its address may come back as another's (made, and so marked changed, then).
    static void NoteReleased();
    /// Whether `texture`'s pixels may differ from those it had when contentVersion() was `version` (a
    /// device attached or detached since counts as a change of all). `texture` must be alive.
    static bool ChangedSince(SDL_Texture* texture, uint64_t version);
    /// Counts NoteReleased calls: a list of calls noted before may name textures gone since.
    static uint64_t releases();
    /// Whether the picture just presented is still in the drawing buffer afterwards, so the next frame
    /// may draw only what changed: the software renderer's window surface is kept; on GL only a driver
    /// that says the new back buffer is the one just shown (a buffer age of 1) keeps it.
    static bool PresentKeepsPicture();
};

} // namespace engine
