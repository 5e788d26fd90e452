#pragma once
// Position, rotation about the screen axis and scale of a scene object, local to its parent.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

/// World values are derived from the parent chain: world = parent.world * (T(local) R(local) S(local)).
/// Rotation is in degrees, counter-clockwise, about the axis out of the screen.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    // Local values
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    // World values
    Vector3 position() const;
    void SetPosition(Vector3 position);
    float rotation() const;
    void SetRotation(float degrees);
    /// The product of the scales up the chain: exact while no object turns relative to a parent whose x
    /// and y scales differ (then, as with any skew, world values are an approximation).
    Vector3 lossyScale() const;

    /// Point conversions between this object's local space and the world.
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    SceneObject& sceneObject() const { return owner_; }
    /// Changes whenever the world values were recomputed (after a change here or up the chain), so a
    /// cache of something derived from them knows when to redo it.
    uint32_t worldVersion() const
    {
        if (dirty_) { // checked here too: casts ask this of every collider
            UpdateWorld();
        }
        return worldVersion_;
    }

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;

    SceneObject& owner_;
    Vector3 localPosition_{0, 0, 0};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};

    // Cached world values, recomputed on read after any change up the chain. The flag and the version
    // sit together: casts read them for every collider.
    mutable bool dirty_ = true;
    mutable uint32_t worldVersion_ = 0;
    mutable Vector3 worldPosition_;
    mutable float worldRotation_ = 0;
    mutable Vector3 worldScale_{1, 1, 1};
};

} // namespace engine
