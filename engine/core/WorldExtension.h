#pragma once
// A part of the engine that joins the world from a folder above it (physics): the world follows the
// components that chose it through their life and steps it once a frame, without knowing what it is.
// A component chooses its extension when it is added (Component::JoinWorld); the world makes each kind
// of extension on first use (World::extension) and keeps it as long as itself.
namespace engine {

class Component;

class WorldExtension {
public:
    virtual ~WorldExtension() = default;

    /// A component that chose this extension was added to an object (once, before its Awake).
    virtual void Adopted(Component& component) = 0;
    /// It is switched on, before its OnEnable, and off: before its OnDisable, or when the world frees it
    /// without hooks. A component switched on is known exactly until it is switched off.
    virtual void Enabled(Component& component) = 0;
    virtual void Disabled(Component& component) = 0;
    /// The frame's step for this extension (the contact step: after input, skipped at time scale 0).
    virtual void Step() = 0;
};

} // namespace engine
