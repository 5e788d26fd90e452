#pragma once
// A template builds a scene object with its components; Instantiate runs it.
#include <functional>
#include <string>

namespace engine {

class SceneObject;

/// The object made from a template is named `name`; `build` adds its components, children and field values.
/// Awake and OnEnable of everything it adds run after `build` returns, so components see their fields set.
struct Template {
    std::string name;
    std::function<void(SceneObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

} // namespace engine
