/*
 * Forwards each query of the window watch to the engine's screen, camera and input at the moment
 * of the call, caching nothing, so an answer can change between two calls.
 */
#include "game/device/DesktopWindow.h"

#include "engine/backend/Screen.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"

namespace game {

bool DesktopWindow::mousePresent() const { return engine::Input::mousePresent(); }

bool DesktopWindow::fullScreen() const { return engine::Screen::fullScreen(); }

bool DesktopWindow::hasMainCamera() const { return engine::Camera::main() != nullptr; }

float DesktopWindow::cameraAspect() const
{
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera this gives 0, so callers ask hasMainCamera first.
    return camera ? camera->aspect() : 0;
}

int DesktopWindow::displayHeight() const { return engine::Screen::currentResolution().height; }

int DesktopWindow::windowHeight() const { return static_cast<int>(engine::Screen::windowSize().y); }

void DesktopWindow::SetWindow(int width, int height) { engine::Screen::SetResolution(width, height, false); }

} // namespace game
