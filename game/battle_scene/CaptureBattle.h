#pragma once
// Takes a picture of the board as it is drawn on screen (the controls over it included) and keeps it
// as "BattleMap.jpg" in the data folder, for the capture menu's preview and for sharing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Camera;
}

namespace game {

class MapDisplay;

class CaptureBattle : public engine::Component {
public:
    static constexpr const char* kFileName = "BattleMap.jpg";
    static constexpr int kQuality = 75;

    // Set up with the scene
    engine::Camera* cam = nullptr;
    MapDisplay* map = nullptr;

    // The last capture
    /// The full path of the last picture written; empty until one was.
    std::string filename;
    /// The last picture taken; each capture replaces it.
    std::unique_ptr<engine::Texture2D> image;

    /// Over three frames: reads the board's rectangle of the drawn frame, encodes it, writes the file.
    engine::Sequence TakeImageScquence();

    /// The board's rectangle on screen, in whole pixels from the bottom-left corner.
    engine::Rect BoardRectOnScreen() const;
};

} // namespace game
