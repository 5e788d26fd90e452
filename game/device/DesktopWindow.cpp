/*
 * Forwards each question and the resize straight to the engine's static input and screen
 * functions, keeping no state, so answers are fetched anew on every call and a subclass can
 * replace any of them.
 */
#include "game/device/DesktopWindow.h"

#include "engine/backend/Screen.h"
#include "engine/core/Input.h"

namespace game {

bool DesktopWindow::mousePresent() const { return engine::Input::mousePresent(); }

bool DesktopWindow::fullScreen() const { return engine::Screen::fullScreen(); }

bool DesktopWindow::maximized() const { return engine::Screen::maximized(); }

engine::Vector2 DesktopWindow::windowSize() const { return engine::Screen::windowSize(); }

engine::Vector2 DesktopWindow::usableRoom() const { return engine::Screen::usableRoom(); }

void DesktopWindow::SetWindow(int width, int height) { engine::Screen::SetResolution(width, height, false); }

} // namespace game
