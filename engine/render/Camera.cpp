#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScreenGeometry.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

/// The enabled cameras of one engine: a camera of a second engine (a test beside the game, a tool) is
/// never the first one's main camera, and none outlives the engine it was made in.
struct EnabledCameras : EngineState {
    std::vector<Camera*> cameras;
};

std::vector<Camera*>* Enabled()
{
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->State<EnabledCameras>().cameras : nullptr;
}

// The screen the camera shows: the drawing surface when there is one, else the Screen facade's.
Vector2 ScreenSize()
{
    if (RenderDevice::available()) {
        return {static_cast<float>(RenderDevice::width()), static_cast<float>(RenderDevice::height())};
    }
    return {static_cast<float>(ScreenGeometry::width()), static_cast<float>(ScreenGeometry::height())};
}

} // namespace

float Camera::aspect() const
{
    const Vector2 size = ScreenSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

float Camera::unitsPerPixel() const
{
    const Vector2 size = ScreenSize();
    return size.y > 0 ? 2.0f * orthographicSize / size.y : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const Vector2 size = ScreenSize();
    const Vector3 eye = transform().position();
    const float upp = unitsPerPixel();
    return {eye.x + (screen.x - size.x / 2) * upp, eye.y + (screen.y - size.y / 2) * upp, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector2 size = ScreenSize();
    const Vector3 eye = transform().position();
    const float upp = unitsPerPixel();
    return {(world.x - eye.x) / upp + size.x / 2, (world.y - eye.y) / upp + size.y / 2, world.z};
}

Camera* Camera::main()
{
    Camera* best = nullptr;
    std::vector<Camera*>* enabled = Enabled();
    if (!enabled) {
        return nullptr;
    }
    for (Camera* camera : *enabled) {
        if (!best || camera->depth < best->depth) {
            best = camera;
        }
    }
    return best;
}

void Camera::OnEnable()
{
    if (std::vector<Camera*>* enabled = Enabled()) {
        enabled->push_back(this);
    }
}

void Camera::OnDisable()
{
    if (std::vector<Camera*>* enabled = Enabled()) {
        std::erase(*enabled, this);
    }
}

} // namespace engine
