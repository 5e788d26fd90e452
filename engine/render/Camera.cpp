#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/backend/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

std::vector<Camera*>& Enabled()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

// The screen the camera shows: the drawing surface when there is one, else the Screen facade's.
Vector2 ScreenSize()
{
    if (RenderDevice::available()) {
        return {static_cast<float>(RenderDevice::width()), static_cast<float>(RenderDevice::height())};
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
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
    for (Camera* camera : Enabled()) {
        if (!best || camera->depth < best->depth) {
            best = camera;
        }
    }
    return best;
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

} // namespace engine
