#include "engine/render/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TiledPicture.h"

namespace engine {

namespace {

// One listed drawable with its sort keys. The component is null in a hole left by Unregister until
// the next sweep; `order` is the hierarchy number, or UINT32_MAX when the object is not to be
// drawn this frame.
struct Item {
    Component* component;
    WorldRenderer::Kind kind;
    bool inLayer;
    int sortingOrder;
    uint32_t order;
    uint32_t sequence; ///< registration order: the last tie-break, so equal keys keep their place
};

/// A component's place in `items`, or kUnlisted while it is disabled: its node stays until the component
/// is gone, so a pooled bullet shown and hidden again and again registers without allocating.
constexpr size_t kUnlisted = SIZE_MAX;

/// The drawables of one engine. It belongs to the engine, not to a renderer: components enabled before a
/// backend exists are drawn once it does, and a second engine's objects never reach this one's picture.
struct Registry : EngineState {
    std::vector<Item> items;
    std::unordered_map<Component*, size_t> indexOf;
    uint32_t nextSequence = 0;
    size_t holes = 0; ///< items of components no longer drawn, swept before drawing or once they are many
    bool drawing = false; ///< the items are being walked: a sweep waits
};

// Null when no engine is current, which Register, Unregister and Forget have to allow for.
Registry* Drawables()
{
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->State<Registry>() : nullptr;
}

WorldRenderer* gCurrent = nullptr;

// The explicit sorting order wins, then the place in the hierarchy, then registration. Several
// drawables on one object share the first two keys when their sorting orders agree, so the
// sequence decides between them.
bool DrawsBefore(const Item& a, const Item& b)
{
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    if (a.order != b.order) {
        return a.order < b.order;
    }
    return a.sequence < b.sequence;
}

// The casts are unchecked: the kind given to Register has to match the component's real type.
int SortingOrderOf(const Item& item)
{
    switch (item.kind) {
    case WorldRenderer::Kind::Sprite: return static_cast<const SpriteRenderer*>(item.component)->sortingOrder;
    case WorldRenderer::Kind::Text: return static_cast<const TextMesh*>(item.component)->sortingOrder;
    case WorldRenderer::Kind::Particles: return static_cast<const ParticleSystem*>(item.component)->sortingOrder;
    case WorldRenderer::Kind::Layer: return static_cast<const StaticLayer*>(item.component)->sortingOrder;
    }
    return 0;
}

/// Drawn before anything that moves, the clear and such items make the screen's backdrop: sprites marked
/// so, and static layers (their pictures change only when their terrain does).
bool PartOfBackdrop(const Item& item)
{
    switch (item.kind) {
    case WorldRenderer::Kind::Sprite: return static_cast<const SpriteRenderer*>(item.component)->backdrop;
    case WorldRenderer::Kind::Layer: return static_cast<const StaticLayer*>(item.component)->caching;
    default: return false;
    }
}

/// Sorts in place; returns whether anything moved. Insertion sort: one pass when last frame's order holds.
/// A wholesale change (a pool's objects reordered at once) would make it quadratic: past a few moves per
/// item it hands over to a full sort. No two items compare equal, so both give the same order.
bool Sort(std::vector<Item>& items)
{
    bool moved = false;
    // Counts the shifts of the whole pass, not of one item: 100 items may move 464 places in total
    // before the full sort takes over.
    size_t budget = 4 * items.size() + 64;
    for (size_t i = 1; i < items.size(); ++i) {
        if (!DrawsBefore(items[i], items[i - 1])) {
            continue;
        }
        moved = true;
        Item held = items[i];
        size_t j = i;
        while (j > 0 && DrawsBefore(held, items[j - 1])) {
            items[j] = items[j - 1];
            --j;
        }
        // Put back before the budget is checked, so the full sort gets a complete list with no
        // item doubled or lost.
        items[j] = held;
        const size_t shifts = i - j;
        if (shifts > budget) {
            std::sort(items.begin(), items.end(), DrawsBefore);
            return true;
        }
        budget -= shifts;
    }
    return moved;
}

/// Every listed component has its node (the holes are swept before this): the places are rewritten in place.
void Reindex(Registry& registry)
{
    for (size_t i = 0; i < registry.items.size(); ++i) {
        registry.indexOf.find(registry.items[i].component)->second = i;
    }
}

/// Drops the items of components no longer drawn, keeping the others' order.
void Sweep(Registry& registry)
{
    std::erase_if(registry.items, [](const Item& item) { return item.component == nullptr; });
    registry.holes = 0;
    Reindex(registry);
}

/// Holes past this many, and past the listed items, are swept at once: a world that is stepped without
/// being drawn (a battle run headless) keeps its list as long as its drawables, not its activations.
constexpr size_t kHolesBeforeSweep = 64;

/// World to pixels of whatever is drawn on: `origin` is the world point at pixel (0, 0) (bottom-left).
struct View {
    Vector2 origin;
    float unitsPerPixel;
    // Divides by unitsPerPixel, which must not be zero. With the origin at x = -2 and 0.01 units
    // per pixel, world x = 0 is pixel 200.
    Vector2 ToPixels(Vector2 world) const { return (world - origin) / unitsPerPixel; }
};

// Puts the camera's position at the middle of the screen. For 800x600 pixels at 0.01 units each
// and an eye at (0, 0), the origin is (-4, -3). The camera's turn is not read.
View CameraView(const Camera& camera)
{
    const float upp = camera.unitsPerPixel();
    const Vector3 eye = camera.transform().position();
    const Vector2 half{static_cast<float>(RenderDevice::width()) / 2, static_cast<float>(RenderDevice::height()) / 2};
    return {eye.xy() - half * upp, upp};
}

// Serves both the screen and a layer's picture; the view alone decides where pixel (0, 0) lies and
// how large a unit is.
void DrawSpriteRenderer(const SpriteRenderer& renderer, const View& view)
{
    const Sprite* sprite = renderer.sprite();
    if (!sprite) {
        return;
    }
    const Transform& transform = renderer.transform();
    const Vector3 scale = transform.lossyScale();
    const Vector2 size = renderer.drawnSize();
    // The signs of the scale are kept, because a negative side is how mirroring reaches the
    // drawing call.
    const Vector2 pixels{size.x * scale.x / view.unitsPerPixel, size.y * scale.y / view.unitsPerPixel};
    if (renderer.drawMode == SpriteDrawMode::Tiled) {
        const Vector2 own = sprite->size();
        // A tile is the sprite's own size, not the drawn size. It is made positive because
        // TiledPicture draws nothing for a tile side that is not above zero; the mirroring travels
        // in `pixels`.
        const Vector2 tile{std::fabs(own.x * scale.x) / view.unitsPerPixel, std::fabs(own.y * scale.y) / view.unitsPerPixel};
        renderer.tiledPicture().Draw(*sprite, view.ToPixels(transform.position().xy()), pixels, tile,
                                     transform.rotation(), renderer.color, renderer.flipX, renderer.flipY);
        return;
    }
    Graphics::DrawSprite(*sprite, view.ToPixels(transform.position().xy()), pixels, transform.rotation(),
                         renderer.color, renderer.flipX, renderer.flipY);
}

// The text's height in screen pixels, so that letters are prepared at the size they are shown:
// size 0.5 at a vertical scale of 2 and 0.01 units per pixel gives 100. The clamp keeps tiny text
// at one pixel and bounds the picture made for a close zoom.
int TextPixelSize(const TextMesh& text, float unitsPerPixel)
{
    const float pixels = text.size * std::fabs(text.transform().lossyScale().y) / unitsPerPixel;
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, 512);
}

void DrawText(TextMesh& text, const View& view)
{
    if (text.text.empty()) {
        return;
    }
    const Sprite& sprite = text.Prepare(TextPixelSize(text, view.unitsPerPixel));
    if (!sprite) {
        return;
    }
    const Transform& transform = text.transform();
    // The number is read as a 3x3 grid: the remainder by 3 is the column from the left, the
    // quotient the row from the top. Anchor 0 with a 100x20 picture puts the centre at (50, -10),
    // so the top-left corner lies on the object.
    const auto anchor = static_cast<int>(text.anchor);
    const float w = static_cast<float>(sprite.rect.width);
    const float h = static_cast<float>(sprite.rect.height);
    // From the anchor point to the picture's centre, in pixels, then turned with the object.
    const Vector2 offset{(1 - anchor % 3) * w / 2, (anchor / 3 - 1) * h / 2};
    const float radians = transform.rotation() * 3.14159265f / 180.0f;
    // Turns the offset about the anchor point, so the text swings around its object: (50, -10)
    // turned by 90 degrees becomes (10, 50).
    const Vector2 turned{offset.x * std::cos(radians) - offset.y * std::sin(radians),
                         offset.x * std::sin(radians) + offset.y * std::cos(radians)};
    // Drawn at the picture's own pixel size, since the object's vertical scale already went into
    // TextPixelSize; applying it here would count it twice.
    Graphics::DrawSprite(sprite, view.ToPixels(transform.position().xy()) + turned, {w, h}, transform.rotation(),
                         text.color);
}

void DrawParticles(const ParticleSystem& system, const View& view)
{
    if (!system.sprite) {
        return;
    }
    // The whole system occupies one place in the sorted list, so its particles are drawn in
    // storage order with no other drawable between them.
    for (const ParticleSystem::Particle& particle : system.particles()) {
        if (!particle.alive || particle.age < 0) {
            continue;
        }
        const float size = system.SizeAt(particle) / view.unitsPerPixel;
        Graphics::DrawSprite(*system.sprite, view.ToPixels(particle.position), {size, size}, 0,
                             system.ColorAt(particle));
    }
}

/// The world rectangle a sprite covers (its turned box's bounds).
Rect Bounds(const SpriteRenderer& renderer)
{
    const Transform& transform = renderer.transform();
    const Vector3 scale = transform.lossyScale();
    const Vector2 size = renderer.drawnSize();
    const Sprite* sprite = renderer.sprite();
    const float w = std::fabs(size.x * scale.x);
    const float h = std::fabs(size.y * scale.y);
    const Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    const Vector2 corners[4] = {{-pivot.x * w, -pivot.y * h}, {(1 - pivot.x) * w, -pivot.y * h},
                                {-pivot.x * w, (1 - pivot.y) * h}, {(1 - pivot.x) * w, (1 - pivot.y) * h}};
    // All four corners are turned and the extremes taken, so a centred 2x1 sprite turned by 90
    // degrees reports a box 1 wide and 2 high.
    const float radians = transform.rotation() * 3.14159265f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector2 at = transform.position().xy();
    // Starting values beyond ordinary world coordinates, so the first corner replaces all four.
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (const Vector2& corner : corners) {
        const float x = at.x + corner.x * c - corner.y * s;
        const float y = at.y + corner.x * s + corner.y * c;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    return {left, bottom, right - left, top - bottom};
}

// A layer needing a longer side than this gets no picture, and its sprites are drawn one by one.
constexpr int kMaxLayerPixels = 4096;

/// A layer's picture holds premultiplied colour: sprites blended onto a transparent clear come out as
/// colour × alpha. Composited as such, a translucent sprite looks as it would drawn straight on the screen.
bool CompositePremultiplied(SDL_Texture* picture)
{
    // Result = source + destination * (1 - source alpha), for colour and alpha alike. Colour 200
    // at alpha 128 is stored as about 100; over 50 it gives 100 + 50 * 127 / 255, about 125, the
    // same as blending the sprite directly. Composed once and kept.
    static const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // False when the renderer refuses the mode, which sends RenderLayerPicture to StraightenAlpha.
    return SDL_SetTextureBlendMode(picture, premultiplied) == 0;
}

/// SDL's software renderer has no custom blend modes: the picture (the current target, ARGB8888) is turned
/// back into straight alpha instead and blended as usual. Only when the picture is redrawn.
void StraightenAlpha(SDL_Texture* picture, int width, int height, std::vector<uint32_t>& pixels)
{
    // The buffer belongs to the caller and keeps its memory, so a redraw at the same size
    // allocates nothing here.
    pixels.resize(static_cast<size_t>(width) * height);
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) {
        Log::Warning(std::string("StaticLayer: cannot read the picture back: ") + SDL_GetError());
        return;
    }
    for (uint32_t& pixel : pixels) {
        const uint32_t alpha = pixel >> 24;
        // Alpha 0 has no colour to recover and would divide by zero; at 255 the premultiplied and
        // straight values are equal.
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        uint32_t straight = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t channel = (pixel >> shift) & 0xFF;
            // Adding half of alpha rounds to nearest: channel 100 at alpha 128 gives (25500 + 64)
            // / 128 = 199. The cap is needed because rounding during blending can leave a channel
            // slightly above its alpha, and the excess would spill into the next channel.
            straight |= std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha) << shift;
        }
        pixel = straight;
    }
    if (SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4) != 0) {
        Log::Warning(std::string("StaticLayer: cannot write the picture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Registration

void WorldRenderer::Register(Component* component, Kind kind)
{
    Registry* drawables = Drawables();
    if (!drawables) {
        Log::Error("A drawable enabled with no engine running is not drawn");
        return;
    }
    Registry& registry = *drawables;
    // A new node and the kept node of a disabled component both read kUnlisted here; any other
    // value means the component is already listed, so registering twice changes nothing.
    auto [place, added] = registry.indexOf.try_emplace(component, kUnlisted);
    if (place->second != kUnlisted) {
        return;
    }
    place->second = registry.items.size();
    // The zero keys are placeholders that Gather overwrites before the sort. The sequence is new
    // on each enabling, so a re-enabled component comes after those with otherwise equal keys.
    registry.items.push_back({component, kind, false, 0, 0, registry.nextSequence++});
}

void WorldRenderer::Reserve(Component* component)
{
    Registry* drawables = Drawables();
    if (!drawables) {
        return;
    }
    drawables->indexOf.try_emplace(component, kUnlisted);
    // Room for every drawable made to be listed at once (a pool's objects all out at its busiest).
    if (drawables->items.capacity() < drawables->indexOf.size()) {
        drawables->items.reserve(drawables->indexOf.size() * 2);
    }
}

void WorldRenderer::Unregister(Component* component)
{
    Registry* drawables = Drawables();
    if (!drawables) {
        return;
    }
    Registry& registry = *drawables;
    auto found = registry.indexOf.find(component);
    if (found == registry.indexOf.end() || found->second == kUnlisted) {
        return;
    }
    registry.items[found->second].component = nullptr;
    found->second = kUnlisted;
    ++registry.holes;
    if (!registry.drawing && registry.holes > kHolesBeforeSweep && registry.holes * 2 > registry.items.size()) {
        Sweep(registry);
    }
}

// For a component that is going away: also drops the node that Unregister keeps. Unregister has to
// come first, because it finds the list entry through that node; otherwise the list would keep a
// pointer to a dead component.
void WorldRenderer::Forget(Component* component)
{
    Unregister(component);
    if (Registry* drawables = Drawables()) {
        drawables->indexOf.erase(component);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Lifecycle

WorldRenderer::WorldRenderer() { gCurrent = this; }

WorldRenderer::~WorldRenderer()
{
    // A renderer constructed later has already taken the place, and destroying the older one must
    // not clear it.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

WorldRenderer* WorldRenderer::Current() { return gCurrent; }

// ---------------------------------------------------------------------------------------------------------
// Drawing

void WorldRenderer::Draw()
{
    drawn_ = 0;
    if (!RenderDevice::renderer()) {
        return;
    }
    // The whole drawing step, the UI's included, is one frame: drawn at its end if it changed.
    Graphics::BeginFrame();
    Camera* camera = Camera::main();
    Graphics::Clear(camera ? camera->backgroundColor : Color::black());
    if (!camera) {
        return;
    }

    Registry& registry = *Drawables(); // drawn inside its engine's frame
    if (registry.holes > 0) {
        Sweep(registry);
    }
    Number();
    Gather(*camera);
    if (Sort(registry.items)) {
        Reindex(registry);
    }

    const View view = CameraView(*camera);
    registry.drawing = true;
    bool backdrop = true;
    for (const Item& item : registry.items) {
        if (item.inLayer || item.order == UINT32_MAX) {
            continue;
        }
        if (backdrop && !PartOfBackdrop(item)) {
            Graphics::EndBackdrop();
            backdrop = false;
        }
        switch (item.kind) {
        case Kind::Sprite: DrawSpriteRenderer(*static_cast<SpriteRenderer*>(item.component), view); break;
        case Kind::Text: DrawText(*static_cast<TextMesh*>(item.component), view); break;
        case Kind::Particles: DrawParticles(*static_cast<ParticleSystem*>(item.component), view); break;
        case Kind::Layer: DrawLayer(*static_cast<StaticLayer*>(item.component), *camera, drawn_ == 0); break;
        }
        ++drawn_;
    }
    if (backdrop) {
        Graphics::EndBackdrop();
    }
    registry.drawing = false;
}

size_t WorldRenderer::listedCount()
{
    const Registry* drawables = Drawables();
    return drawables ? drawables->items.size() : 0;
}

void WorldRenderer::AfterDraw() { Graphics::EndFrame(); }

// Numbers, in hierarchy order, every active object of the subtrees that hold drawables, and notes the
// innermost caching layer above each.
void WorldRenderer::Number()
{
    Registry& registry = *Drawables();
    ++frameMark_;
    // Room for every object there is, shown or not: a pooled object's first showing grows nothing.
    if (const size_t slots = Engine::Current().world().slotCount(); slots > 0) {
        GrowSlots(static_cast<uint32_t>(slots - 1));
    }
    roots_.clear();
    layers_.clear();
    // The roots that hold drawables are marked, then taken in the world's own order of roots.
    for (const Item& item : registry.items) {
        const SceneObject* object = &item.component->sceneObject();
        GrowSlots(object->id().index);
        while (object->parent()) {
            object = object->parent();
        }
        GrowSlots(object->id().index);
        rootMark_[object->id().index] = frameMark_;
    }
    for (const SceneObject* root : Engine::Current().world().roots()) {
        const uint32_t slot = root->id().index;
        if (slot < rootMark_.size() && rootMark_[slot] == frameMark_) {
            roots_.push_back(root);
        }
    }
    for (const Item& item : registry.items) {
        if (item.kind == Kind::Layer) {
            auto* layer = static_cast<StaticLayer*>(item.component);
            if (layer->caching && layer->isActiveAndEnabled()) {
                layerAt_[layer->sceneObject().id().index] = layer;
            }
        }
    }

    uint32_t next = 0;
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) {
        stack_.push_back({*root, nullptr});
    }
    while (!stack_.empty()) {
        auto [object, layer] = stack_.back();
        stack_.pop_back();
        if (!object->activeInHierarchy()) {
            continue;
        }
        const uint32_t slot = object->id().index;
        GrowSlots(slot); // objects without drawables can sit in slots above every drawable's
        orderOf_[slot] = next++;
        visitedIn_[slot] = frameMark_;
        if (StaticLayer* own = layerAt_[slot]) {
            // The layer object itself is drawn outside its own picture; what lies below goes into it.
            layerOf_[slot] = layer;
            layer = own;
            if (std::find(layers_.begin(), layers_.end(), own) == layers_.end()) {
                layers_.push_back(own);
            }
        } else {
            layerOf_[slot] = layer;
        }
        const auto& children = object->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            stack_.push_back({*child, layer});
        }
    }
    for (StaticLayer* layer : layers_) {
        layerAt_[layer->sceneObject().id().index] = nullptr;
    }
}

// Makes `slot` valid in all five arrays, which are kept at one length so a single check covers
// them. Doubling keeps repeated growth cheap: with 100 slots, asking for slot 120 gives 200.
// Existing entries are kept.
void WorldRenderer::GrowSlots(uint32_t slot)
{
    if (slot < orderOf_.size()) {
        return;
    }
    const size_t size = std::max<size_t>(slot + 1, orderOf_.size() * 2);
    orderOf_.resize(size, UINT32_MAX);
    layerOf_.resize(size, nullptr);
    visitedIn_.resize(size, 0);
    layerAt_.resize(size, nullptr);
    rootMark_.resize(size, 0);
}

// Reads each drawable's keys for this frame and hands the sprites under caching layers to their layers.
void WorldRenderer::Gather(const Camera& camera)
{
    // Clearing keeps the capacity, so a layer with a steady number of sprites does not allocate
    // each frame.
    for (StaticLayer* layer : layers_) {
        layer->current_.clear();
    }
    for (Item& item : Drawables()->items) {
        const SceneObject& object = item.component->sceneObject();
        const uint32_t slot = object.id().index;
        // The stamp must be checked before orderOf_ is used, as an object skipped by the walk
        // still holds a number from an earlier frame. An object can also be active while this
        // component is disabled.
        const bool visible = slot < visitedIn_.size() && visitedIn_[slot] == frameMark_ && item.component->isActiveAndEnabled();
        item.order = visible ? orderOf_[slot] : UINT32_MAX;
        item.sortingOrder = SortingOrderOf(item);
        item.inLayer = false;
        // Only sprites are collected; text, particles and nested layers below a caching layer
        // remain separate items in the main list.
        if (!visible || item.kind != Kind::Sprite || !layerOf_[slot]) {
            continue;
        }
        item.inLayer = true;
        const auto* renderer = static_cast<const SpriteRenderer*>(item.component);
        const Transform& transform = renderer->transform();
        const Vector3 position = transform.position();
        const Vector3 scale = transform.lossyScale();
        const Vector2 size = renderer->drawnSize();
        // One bit each for the two flips and the tiled mode, so a tiled sprite with flipX gives 5.
        const uint8_t flips = static_cast<uint8_t>((renderer->flipX ? 1 : 0) | (renderer->flipY ? 2 : 0) |
                                                   (renderer->drawMode == SpriteDrawMode::Tiled ? 4 : 0));
        // A snapshot of the sprite's state this frame, which DrawLayer compares with the snapshot
        // its picture was drawn from. A new property that alters how a sprite looks has to be
        // added here, or changing it would leave the old picture on screen.
        layerOf_[slot]->current_.push_back({renderer, renderer->sprite(), position.x, position.y,
                                            transform.rotation(), scale.x, scale.y, size.x, size.y,
                                            renderer->color, renderer->sortingOrder, item.order, flips});
    }
    (void)camera;
}

void WorldRenderer::DrawLayer(StaticLayer& layer, const Camera& camera, bool first)
{
    if (!layer.caching || layer.current_.empty()) {
        return;
    }
    const float upp = camera.unitsPerPixel();
    // Gathered in last frame's drawing order, so nearly sorted: insertion keeps it one pass, allocation-free.
    auto& entries = layer.current_;
    const auto before = [](const StaticLayer::Entry& a, const StaticLayer::Entry& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
    };
    for (size_t i = 1; i < entries.size(); ++i) {
        const StaticLayer::Entry held = entries[i];
        size_t j = i;
        for (; j > 0 && before(held, entries[j - 1]); --j) {
            entries[j] = entries[j - 1];
        }
        entries[j] = held;
    }
    const Color background = camera.backgroundColor;
    const bool opaque = first && background.a >= 1;
    const bool stale = layer.dirty_ || !layer.picture_ || layer.deviceGeneration_ != RenderDevice::generation() ||
                       layer.pictureUnitsPerPixel_ != upp || layer.pictureOpaque_ != opaque ||
                       (opaque && !(layer.pictureBackground_ == background)) || layer.current_ != layer.drawn_;
    if (stale && !RenderLayerPicture(layer, upp, opaque, background)) {
        // No picture: draw the sprites one by one this frame, as if there were no layer.
        const View view = CameraView(camera);
        for (const StaticLayer::Entry& entry : layer.current_) {
            DrawSpriteRenderer(*entry.renderer, view);
        }
        return;
    }
    const View view = CameraView(camera);
    const Vector2 corner = view.ToPixels({layer.pictureWorld_.x, layer.pictureWorld_.y});
    Graphics::DrawPicture(layer.picture_, {corner.x, static_cast<float>(RenderDevice::height()) - corner.y - layer.pictureHeight_,
                                           static_cast<float>(layer.pictureWidth_), static_cast<float>(layer.pictureHeight_)});
}

bool WorldRenderer::RenderLayerPicture(StaticLayer& layer, float unitsPerPixel, bool opaque, Color background)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (const StaticLayer::Entry& entry : layer.current_) {
        const Rect box = Bounds(*entry.renderer);
        left = std::min(left, box.x);
        right = std::max(right, box.x + box.width);
        bottom = std::min(bottom, box.y);
        top = std::max(top, box.y + box.height);
    }
    // Whole pixels from the world origin, so the picture's pixels line up with the screen's as the
    // sprites' own would.
    left = std::floor(left / unitsPerPixel) * unitsPerPixel;
    bottom = std::floor(bottom / unitsPerPixel) * unitsPerPixel;
    const int width = std::max(1, static_cast<int>(std::ceil((right - left) / unitsPerPixel)));
    const int height = std::max(1, static_cast<int>(std::ceil((top - bottom) / unitsPerPixel)));
    if (width > kMaxLayerPixels || height > kMaxLayerPixels) {
        return false;
    }
    if (!layer.picture_ || layer.pictureWidth_ != width || layer.pictureHeight_ != height ||
        layer.deviceGeneration_ != RenderDevice::generation()) {
        layer.picture_ = RenderDevice::RemakeTarget(layer.picture_, layer.deviceGeneration_, width, height, "StaticLayer");
        if (!layer.picture_) {
            return false;
        }
        layer.pictureWidth_ = width;
        layer.pictureHeight_ = height;
        layer.deviceGeneration_ = RenderDevice::generation();
    }
    if (!RenderDevice::BeginTarget(layer.picture_, width, height)) {
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    if (opaque) {
        SDL_SetRenderDrawColor(renderer, channel(background.r), channel(background.g), channel(background.b), 255);
    } else {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    }
    SDL_RenderClear(renderer);
    const View view{{left, bottom}, unitsPerPixel};
    for (const StaticLayer::Entry& entry : layer.current_) {
        DrawSpriteRenderer(*entry.renderer, view);
    }
    if (opaque) {
        SDL_SetTextureBlendMode(layer.picture_, SDL_BLENDMODE_NONE);
    } else if (!CompositePremultiplied(layer.picture_)) {
        StraightenAlpha(layer.picture_, width, height, layer.pixels_);
    }
    RenderDevice::EndTarget();

    layer.pictureWorld_ = {left, bottom, width * unitsPerPixel, height * unitsPerPixel};
    layer.pictureUnitsPerPixel_ = unitsPerPixel;
    layer.pictureOpaque_ = opaque;
    layer.pictureBackground_ = background;
    layer.drawn_ = layer.current_;
    layer.dirty_ = false;
    ++layer.redraws_;
    return true;
}

} // namespace engine
