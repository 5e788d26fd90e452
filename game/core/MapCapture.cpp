/*
 * Saves the centre square of the screen as a JPEG scaled to imageSize. CaptureImage starts
 * CaptureSequence unless one is running; the sequence reads the screen, shrinks it with Reduce,
 * encodes it and writes it to FilePath, waiting for the end of a frame between stages. written is
 * cleared at the start and becomes true only once the file is written.
 */
#include "game/core/MapCapture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/backend/Screen.h"
#include "engine/core/SequenceAwaiters.h"
#include "game/core/GameLog.h"

namespace game {

std::string MapCapture::FileName(int mapIndex)
{
    char name[40];
    // Pads to four digits, so 7 gives CoreMap-0007; longer numbers keep all their digits, and 40
    // bytes hold any int.
    std::snprintf(name, sizeof name, "CoreMap-%04d", mapIndex);
    return name;
}

std::string MapCapture::FilePath() const
{
    // The picture goes beside the working folder, not into it: build/run leads to build. An empty
    // setting means the current directory, so its parent is used.
    const std::filesystem::path folder = workingFolder.empty() ? std::filesystem::path(".")
                                                               : std::filesystem::path(workingFolder);
    // Made plain by hand, so the working folder itself need not exist.
    return (folder / ".." / (fileName() + ".jpg")).lexically_normal().string();
}

engine::Rect MapCapture::CentreSquare(int screenWidth, int screenHeight)
{
    // The square takes the full height: at 1920 by 1080, left is 420 and the side 1080.
    const int left = (screenWidth - screenHeight) / 2;
    return {static_cast<float>(left), 0, static_cast<float>(screenHeight), static_cast<float>(screenHeight)};
}

engine::Texture2D MapCapture::Reduce(const engine::Texture2D& square)
{
    engine::Texture2D image(imageSize, imageSize);
    for (int i = 0; i < imageSize; ++i) {
        for (int j = 0; j < imageSize; ++j) {
            // The cast comes before the division, as dividing whole numbers would give 0 for each
            // pixel.
            const float u = static_cast<float>(i) / imageSize;
            const float v = static_cast<float>(j) / imageSize;
            image.SetPixel(i, j, square.GetPixelBilinear(u, v));
        }
    }
    image.wrapMode = engine::TextureWrapMode::Clamp;
    image.filterMode = engine::FilterMode::Point;
    return image;
}

void MapCapture::CaptureImage()
{
    if (isCapturing()) {
        GameLog::Print("a map capture is already under way; " + fileName() + " waits for it to end");
        return;
    }
    written = false;
    capturing = StartSequence(CaptureSequence());
}

engine::Sequence MapCapture::CaptureSequence()
{
    co_await engine::WaitForEndOfFrame{};

    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const engine::Rect square = CentreSquare(w, h);
    engine::Texture2D screen(h, h);
    if (!screen.ReadPixels(square, 0, 0)) {
        GameLog::Print("the map capture could not read the screen; no " + fileName() + ".jpg");
        co_return;
    }
    co_await engine::WaitForEndOfFrame{};

    engine::Texture2D image = Reduce(screen);
    image.Apply(); // "WorldImage": committed as the tool's thumbnail picture
    co_await engine::WaitForEndOfFrame{};

    const std::vector<uint8_t> bytes = image.EncodeToJPG();
    const std::string path = FilePath();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!bytes.empty() && file) {
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
    }
    // Checked after close, so an error while flushing the last bytes counts as a failure, as does
    // a file that did not open.
    written = !bytes.empty() && file.good();
    if (!written) {
        GameLog::Print("the map capture could not write " + path);
    }
    co_await engine::WaitForEndOfFrame{};
}

} // namespace game
