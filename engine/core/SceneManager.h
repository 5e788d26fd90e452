#pragma once
// Scenes registered by name with a builder. A load takes effect at the end of the frame: every object not
// marked persistent is destroyed (OnDisable, OnDestroy), then the builder makes the new scene's objects.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using SceneBuilder = std::function<void()>;

class SceneManager {
public:
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    /// At the end of the current frame, or at the start of the next Step when called between frames.
    /// An unknown name is logged and ignored.
    static void LoadScene(std::string_view name);
    /// The name of the scene built last ("" before the first).
    static const std::string& activeSceneName();
};

} // namespace engine
