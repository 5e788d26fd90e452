#pragma once
// The engine system that draws the world: every enabled SpriteRenderer, TextMesh, ParticleSystem and
// StaticLayer of active objects, through the main camera, in sorting order and then hierarchy order
// (depth first, child order; roots in their own order). The backends add one to their engine.
//
// Order is kept cheaply: drawables register themselves (with their engine) when enabled; each frame one
// walk over the subtrees that hold drawables numbers the objects in hierarchy order, in time linear in
// the drawables and the roots, and last frame's sorted list is re-sorted by insertion, which costs one
// pass when nothing moved (a wholesale reorder falls back to a full sort).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Component;
class SceneObject;
class SpriteRenderer;
class StaticLayer;

class WorldRenderer : public EngineSystem {
public:
    WorldRenderer();
    ~WorldRenderer() override;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    /// The renderer of the running program (the last constructed), or null.
    static WorldRenderer* Current();

    /// Clears with the main camera's background and draws the world.
    void Draw() override;
    /// Ends the frame the drawing step noted: drawn only when it differs from the picture on screen.
    void AfterDraw() override;

    /// Items drawn in the last frame (a static layer counts once) (tests, benchmarks).
    int drawnCount() const { return drawn_; }

    // Registration (the drawable components call these from OnEnable / OnDisable / their destructor)
    enum class Kind : uint8_t { Sprite, Text, Particles, Layer };
    static void Register(Component* component, Kind kind);
    static void Unregister(Component* component);
    /// Made: its bookkeeping is made now, so that enabling it later (a pooled object taken out during
    /// play) allocates nothing.
    static void Reserve(Component* component);
    /// The component is going away: its bookkeeping goes too.
    static void Forget(Component* component);
    /// Items in the current engine's list of drawables, those of lately disabled components included
    /// (tests, benchmarks: it stays near the drawables' count, drawn or not).
    static size_t listedCount();

private:
    void Number();
    void GrowSlots(uint32_t slot);
    void Gather(const Camera& camera);
    void DrawLayer(StaticLayer& layer, const Camera& camera, bool first);
    bool RenderLayerPicture(StaticLayer& layer, float unitsPerPixel, bool opaque, Color background);

    std::vector<uint32_t> orderOf_;    ///< hierarchy number by object slot
    std::vector<StaticLayer*> layerOf_; ///< enclosing caching layer by object slot (null: none)
    std::vector<const SceneObject*> roots_;
    std::vector<std::pair<const SceneObject*, StaticLayer*>> stack_;
    std::vector<uint32_t> visitedIn_;  ///< frame mark by object slot: reached by this frame's walk
    std::vector<StaticLayer*> layerAt_; ///< the caching layer held by an object slot (during the walk)
    std::vector<uint32_t> rootMark_;   ///< frame mark by object slot: a root that holds drawables
    std::vector<StaticLayer*> layers_;  ///< caching layers met this frame
    uint32_t frameMark_ = 0;
    int drawn_ = 0;
};

} // namespace engine
