#include "engine/render/StaticLayer.h"

#include <SDL.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

StaticLayer::StaticLayer() = default;

StaticLayer::~StaticLayer()
{
    // A picture of an earlier device went with that device's renderer.
    if (picture_ && RenderDevice::renderer() && deviceGeneration_ == RenderDevice::generation()) {
        SDL_DestroyTexture(picture_);
    }
}

void StaticLayer::OnEnable()
{
    dirty_ = true;
    WorldRenderer::Register(this, WorldRenderer::Kind::Layer);
}

void StaticLayer::OnDisable()
{
    WorldRenderer::Unregister(this);
    current_.clear();
    drawn_.clear();
}

} // namespace engine
