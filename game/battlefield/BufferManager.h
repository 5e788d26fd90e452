#pragma once
// The pool of short-lived battle objects, keyed by object name: returned objects wait inactive under a
// holding node of their name and are handed out again instead of new ones. Nothing is ever destroyed.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace game {

class BufferManager : public engine::Component {
public:
    /// The pool of the current scene, or null.
    static BufferManager* share() { return _share; }

    // Pool
    /// The first pooled object named like the template, detached from the pool and still inactive; or,
    /// when there is none, a new object made from the template.
    engine::SceneObject* GetBufferObject(const engine::Template& objectTemplate);
    /// Deactivates `activeObject` and keeps it under the holding node of its name, at local position 0.
    void ReturnToBuffer(engine::SceneObject* activeObject);

    /// Objects waiting under `name` (tests and diagnostics).
    int PooledCount(std::string_view name) const;

    // Lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    /// A holding node and its objects in the order they came back. The list, not the node's children,
    /// says what is free: re-parenting during the engine's walk of objects takes effect only after it,
    /// and two takes in one frame must not hand out the same object.
    struct Holder {
        engine::SceneObject* node = nullptr;
        std::vector<engine::ObjectHandle> pooled;
    };
    Holder& HoldingNode(std::string_view name);

    static inline BufferManager* _share = nullptr;
    std::map<std::string, Holder, std::less<>> buffer;
};

} // namespace game
