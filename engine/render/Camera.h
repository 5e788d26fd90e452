#pragma once
// An orthographic camera: it shows orthographicSize world units above and below its object's position;
// the width follows the screen's aspect. The main camera draws the world's sprite renderers.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 160;
    /// Cameras draw in depth order (lower first); the UI is drawn after every camera.
    int depth = 0;
    /// Clears the screen with this colour before drawing when it is the lowest-depth camera.
    Color backgroundColor{0, 0, 0, 1};

    /// Screen width / height (of the viewport: the whole screen).
    float aspect() const;
    /// Screen pixels (origin bottom-left) to world and back, on the plane of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// World units per screen pixel.
    float unitsPerPixel() const;

    /// The enabled camera of lowest depth, or null.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
