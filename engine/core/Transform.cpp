/*
 * Keeps local values as the source of truth and derives world values from them on demand. Setters
 * store a local value and mark the subtree dirty; a world getter then recomputes through the
 * parent chain and caches the result. World setters convert their argument through the parent and
 * end in a local setter.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

/// Sine and cosine that are exact at quarter turns, so grid positions under turned parents stay exact.
void SinCos(float degrees, float& s, float& c)
{
    const float wrapped = std::fmod(degrees, 360.0f);
    const float turns = wrapped / 90.0f;
    if (turns == std::floor(turns)) {
        static constexpr float kSin[4] = {0, 1, 0, -1};
        static constexpr float kCos[4] = {1, 0, -1, 0};
        // fmod keeps the sign, so a negative turn needs the extra 4: -90 degrees gives -1, then 3,
        // hence sine -1 and cosine 0.
        const int q = ((static_cast<int>(turns) % 4) + 4) % 4;
        s = kSin[q];
        c = kCos[q];
        return;
    }
    const double radians = static_cast<double>(wrapped) * M_PI / 180.0;
    s = static_cast<float>(std::sin(radians));
    c = static_cast<float>(std::cos(radians));
}

Vector2 Rotate(Vector2 v, float degrees)
{
    float s, c;
    SinCos(degrees, s, c);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An axis scaled to zero has no inverse; 0 keeps infinity and NaN out of the stored positions.
float SafeDivide(float a, float b) { return b != 0 ? a / b : 0.0f; }

} // namespace

// ---- Local values

void Transform::SetLocalPosition(Vector3 position)
{
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees)
{
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale)
{
    localScale_ = scale;
    MarkDirty();
}

// ---- World values

Vector3 Transform::position() const
{
    UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 position)
{
    const SceneObject* parent = owner_.parent();
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    const Transform& p = parent->transform();
    const Vector2 local = p.InverseTransformPoint(position.xy());
    // Turns are about the z axis, so z needs no rotation, just the parent's offset and scale
    // removed.
    const float z = SafeDivide(position.z - p.position().z, p.lossyScale().z);
    SetLocalPosition({local.x, local.y, z});
}

float Transform::rotation() const
{
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(float degrees)
{
    const SceneObject* parent = owner_.parent();
    SetLocalRotation(parent ? degrees - parent->transform().rotation() : degrees);
}

Vector3 Transform::lossyScale() const
{
    UpdateWorld();
    return worldScale_;
}

Vector2 Transform::TransformPoint(Vector2 local) const
{
    UpdateWorld();
    const Vector2 scaled{local.x * worldScale_.x, local.y * worldScale_.y};
    return worldPosition_.xy() + Rotate(scaled, worldRotation_);
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const
{
    UpdateWorld();
    // Undoes TransformPoint in reverse order: offset, turn, scale. For an object at (10, 0) turned
    // 90 degrees with scale 2, world (10, 4) becomes (0, 4), then (4, 0), then local (2, 0).
    const Vector2 unrotated = Rotate(world - worldPosition_.xy(), -worldRotation_);
    return {SafeDivide(unrotated.x, worldScale_.x), SafeDivide(unrotated.y, worldScale_.y)};
}

// ---- Cache

void Transform::MarkDirty()
{
    // A dirty node has only dirty descendants, so the walk can stop at one.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    for (SceneObject* child : owner_.children()) {
        child->transform().MarkDirty();
    }
}

void Transform::UpdateWorld() const
{
    if (!dirty_) {
        return;
    }
    const SceneObject* parent = owner_.parent();
    if (!parent) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        const Transform& p = parent->transform();
        // Reading the parent also cleans it, so a clean node has only clean ancestors. MarkDirty's
        // early stop depends on that.
        const Vector2 xy = p.TransformPoint(localPosition_.xy());
        const Vector3 parentScale = p.lossyScale();
        worldPosition_ = {xy.x, xy.y, p.position().z + localPosition_.z * parentScale.z};
        worldRotation_ = p.rotation() + localRotation_;
        worldScale_ = {parentScale.x * localScale_.x, parentScale.y * localScale_.y, parentScale.z * localScale_.z};
    }
    dirty_ = false;
    ++worldVersion_;
}

} // namespace engine
