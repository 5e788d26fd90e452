#pragma once
// The facts the window watch reads and the one change it makes, from the engine's screen, camera and
// input; a test gives a pretend desktop instead.
namespace game {

class DesktopWindow {
public:
    virtual ~DesktopWindow() = default;

    // Facts
    virtual bool mousePresent() const;
    virtual bool fullScreen() const;
    virtual bool hasMainCamera() const;
    /// The main camera's width / height (0 without one).
    virtual float cameraAspect() const;
    /// The display's current mode.
    virtual int displayHeight() const;
    virtual int windowHeight() const;

    // Change
    /// A windowed window of that size.
    virtual void SetWindow(int width, int height);
};

} // namespace game
