#pragma once
// Takes the centred square of what the screen shows, reduces it to a 256 x 256 thumbnail and writes it as
// a JPEG named after a campaign map index. Each step runs after a frame has been drawn, over several frames.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"

namespace game {

class MapCapture : public engine::Component {
public:
    static constexpr int imageSize = 256;

    // Set up with the scene
    engine::Camera* cam = nullptr; ///< the tool's camera; the capture reads the screen, not the camera
    /// Campaign map index of the thumbnail (land x 10 + area).
    int index = 0;
    /// The folder the capture works from: the thumbnail lands in the folder above it. Empty: the
    /// process's working folder.
    std::string workingFolder;

    // Names
    /// "CoreMap-0023" for index 23: four digits at least, no level.
    std::string fileName() const { return FileName(index); }
    static std::string FileName(int mapIndex);
    /// Where the thumbnail of `index` is written: "<workingFolder>/../<fileName>.jpg", made plain.
    std::string FilePath() const;

    // Capture
    void CaptureImage();
    /// A capture is under way (the tool's batch waits for it before the next map).
    bool isCapturing() const { return capturing.IsRunning(); }
    /// Whether the last finished capture wrote its file.
    bool lastWritten() const { return written; }

    // Steps of the capture, also used on their own
    /// The centred square of a w x h screen: x = (w - h) / 2, y = 0, h wide and high.
    static engine::Rect CentreSquare(int screenWidth, int screenHeight);
    /// The thumbnail of a square picture: pixel (i, j) samples (i / 256, j / 256) bilinearly.
    static engine::Texture2D Reduce(const engine::Texture2D& square);

private:
    engine::Sequence CaptureSequence();

    engine::SequenceHandle capturing;
    bool written = false;
};

} // namespace game
