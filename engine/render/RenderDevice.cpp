#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
SDL_Renderer* gRenderer = nullptr;
bool gSoftware = false;
int gGeneration = 0;
int gTargetWidth = 0;
int gTargetHeight = 0;
bool gOnTarget = false;
uint64_t gContentVersion = 0;
} // namespace

void RenderDevice::Attach(SDL_Renderer* renderer, bool software)
{
    gRenderer = renderer;
    gSoftware = software;
    ++gGeneration;
    ++gContentVersion;
}

void RenderDevice::Detach()
{
    gRenderer = nullptr;
    gSoftware = false;
    gOnTarget = false;
    ++gContentVersion;
}

uint64_t RenderDevice::contentVersion() { return gContentVersion; }
void RenderDevice::NoteContentChanged() { ++gContentVersion; }

SDL_Renderer* RenderDevice::renderer() { return gRenderer; }
bool RenderDevice::software() { return gSoftware; }
int RenderDevice::generation() { return gGeneration; }

SDL_Texture* RenderDevice::RemakeTarget(SDL_Texture* old, int oldGeneration, int width, int height, const char* owner)
{
    if (old && oldGeneration == generation()) {
        SDL_DestroyTexture(old);
    }
    SDL_Texture* picture =
        renderer() ? SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height) : nullptr;
    if (!picture) {
        Log::Warning(std::string(owner) + ": no picture of " + std::to_string(width) + "x" + std::to_string(height) +
                     ": " + SDL_GetError());
    }
    return picture;
}

bool RenderDevice::BeginTarget(SDL_Texture* target, int width, int height)
{
    if (!gRenderer || SDL_SetRenderTarget(gRenderer, target) != 0) {
        return false;
    }
    gOnTarget = true;
    ++gContentVersion;
    gTargetWidth = width;
    gTargetHeight = height;
    return true;
}

void RenderDevice::EndTarget()
{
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
