/*
 * Registers a layer with WorldRenderer while it is enabled, compares the looks of cached sprites
 * and frees the picture on destruction. Disabling empties both lists but keeps the picture, so
 * enabling sets dirty_ to have it drawn afresh.
 */
#include "engine/render/StaticLayer.h"

#include <SDL.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

// Floats are compared exactly, so even the smallest move or turn counts as another look.
bool StaticLayer::Entry::operator==(const Entry& other) const
{
    return renderer == other.renderer && sprite == other.sprite && x == other.x && y == other.y &&
           rotation == other.rotation && scaleX == other.scaleX && scaleY == other.scaleY && width == other.width &&
           height == other.height && color == other.color && sortingOrder == other.sortingOrder &&
           flips == other.flips;
}

StaticLayer::StaticLayer() = default;

StaticLayer::~StaticLayer()
{
    WorldRenderer::Forget(this);
    // A picture of an earlier device went with that device's renderer.
    if (picture_ && RenderDevice::renderer() && deviceGeneration_ == RenderDevice::generation()) {
        SDL_DestroyTexture(picture_);
        RenderDevice::NoteReleased();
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
