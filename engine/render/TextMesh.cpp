/*
 * Passes the current text and alignment, with the caller's pixel size, to a TextImage, and ties
 * its WorldRenderer entry to the component's life.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/WorldRenderer.h"

namespace engine {

const Sprite& TextMesh::Prepare(int pixelSize)
{
    image_.Set(text, pixelSize, alignment);
    return image_.sprite();
}

TextMesh::TextMesh() { WorldRenderer::Reserve(this); }

TextMesh::~TextMesh() { WorldRenderer::Forget(this); }

void TextMesh::OnEnable() { WorldRenderer::Register(this, WorldRenderer::Kind::Text); }

void TextMesh::OnDisable() { WorldRenderer::Unregister(this); }

} // namespace engine
