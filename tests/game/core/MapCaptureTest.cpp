// Map thumbnails: the centred square of the screen, reduced to 256 x 256 and written as a JPEG named after
// the campaign index, in the folder above the one the capture works from.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/core/MapCapture.h"

using game::MapCapture;

namespace {

struct Rgb {
    int r, g, b;
};

// Reads one pixel, counting y from the bottom although SDL stores the top row first: in a 256-row
// image, 128 from the bottom is stored row 127. The copy in RGB24 gives three bytes per pixel in
// r, g, b order whatever the source format, and rows are stepped by pitch because they may be
// padded. Only the copy is freed; the caller keeps ownership of the surface.
Rgb PixelOf(SDL_Surface* surface, int x, int yFromBottom)
{
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + (rgb->h - 1 - yFromBottom) * rgb->pitch;
    const Rgb pixel{row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
    SDL_FreeSurface(rgb);
    return pixel;
}

// Places a one-coloured rectangle in the scene by stretching a 4 x 4 picture to the given size
// around its centre. The sprite is also stored in keep, so the caller holds a share of it for as
// long as that vector lives.
void AddSolid(engine::Color color, engine::Vector2 at, engine::Vector2 size,
              std::vector<std::shared_ptr<engine::Sprite>>& keep)
{
    engine::Texture2D picture(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.SetPixel(x, y, color);
        }
    }
    picture.Apply();
    keep.push_back(engine::Sprite::Create(picture.texture()));
    engine::SceneObject* object = engine::CreateObject("Solid");
    object->transform().SetPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::shared_ptr<const engine::Sprite>(keep.back()));
    renderer->size = size;
}

} // namespace

TEST(MapCapture, NamesAndTheSquareItTakes)
{
    // The index is padded to four digits, and a longer one is kept whole instead of being cut.
    EXPECT_EQ(MapCapture::FileName(7), "CoreMap-0007");
    EXPECT_EQ(MapCapture::FileName(23), "CoreMap-0023");
    EXPECT_EQ(MapCapture::FileName(12345), "CoreMap-12345");
    // The side is the screen height and the left edge is half of what remains: (1920 - 1080) / 2 =
    // 420. For 1137 the half is 248.5, which drops to 248.
    EXPECT_EQ(MapCapture::CentreSquare(1920, 1080), (engine::Rect{420, 0, 1080, 1080}));
    EXPECT_EQ(MapCapture::CentreSquare(640, 640), (engine::Rect{0, 0, 640, 640}));
    EXPECT_EQ(MapCapture::CentreSquare(1137, 640), (engine::Rect{248, 0, 640, 640})) << "integer division";
}

TEST(MapCapture, TheThumbnailSamplesFromTheBottomLeftCornerToJustShortOfTheTopRight)
{
    engine::Texture2D square(512, 512);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            // A gentle ramp that jumps to full only in the last column and row.
            square.SetPixel(x, y, {x == 511 ? 1.0f : x / 1022.0f, y == 511 ? 1.0f : y / 1022.0f, 0.5f, 1});
        }
    }
    const engine::Texture2D image = MapCapture::Reduce(square);
    ASSERT_EQ(image.width(), 256);
    ASSERT_EQ(image.height(), 256);
    EXPECT_EQ(image.wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_EQ(image.filterMode, engine::FilterMode::Point);
    const engine::Color corner = image.GetPixel(0, 0);
    // The tolerance of 0.004 is just above one step of an 8-bit channel, 1/255 or about 0.0039.
    EXPECT_NEAR(corner.r, 0, 0.004);
    EXPECT_NEAR(corner.g, 0, 0.004);
    const engine::Color far = image.GetPixel(255, 255);
    // Pixel 255 samples at 255/256 of the width, which is 510 of 512 texels. The ramp is still
    // near 0.5 there, so a value near 1 would mean that the sample had reached the last column.
    const engine::Color expected = square.GetPixelBilinear(255.0f / 256, 255.0f / 256);
    EXPECT_NEAR(far.r, expected.r, 0.004);
    EXPECT_NEAR(far.g, expected.g, 0.004);
    EXPECT_LT(far.r, 0.6f) << "not the top-right corner itself";
    EXPECT_LT(far.g, 0.6f);
}

TEST(MapCapture, CaptureWritesTheCentreSquareAsAJpegAboveTheWorkingFolder)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "map-capture-test";
    // Files left by an earlier run are removed first, or an old JPEG could make the test pass
    // without anything being written.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    std::string logged;
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    {
        // The inner block ends the backend and the engine before the log sink, which refers to the
        // local string, is removed.
        engine::Engine engine;
        // 400 x 200: the square is x 100 to 300; one world unit per pixel, the origin in the middle.
        engine::HeadlessBackend backend(engine, engine::BackendOptions{.width = 400, .height = 200, .software = true,
                                                                       .audio = false});
        engine::SceneObject* cameraObject = engine::CreateObject("Camera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        // Half the visible height: 100 units up and 100 down cover the 200 pixels.
        camera->orthographicSize = 100;
        camera->backgroundColor = engine::Color::black();
        std::vector<std::shared_ptr<engine::Sprite>> keep;
        // Centred on -150 and 100 wide, it spans world x -200 to -100, which is screen x 0 to 100
        // and ends where the square begins.
        AddSolid({1, 0, 0, 1}, {-150, 0}, {100, 200}, keep); // left of the square: never in the thumbnail
        // This one spans screen x 100 to 200. The other half of the square, 200 to 300, shows only
        // the black background.
        AddSolid({0, 0, 1, 1}, {-50, 0}, {100, 200}, keep);  // the square's left half
        auto* capture = cameraObject->AddComponent<MapCapture>();
        capture->cam = camera;
        capture->index = 7;
        // Only the parent of this path receives the file, so the JPEG lands directly in the test
        // folder.
        capture->workingFolder = (folder / "exchange").string(); // need not exist
        backend.Run(1);
        capture->CaptureImage();
        // A capture is spread over frames: the request only starts it, and the result can be read
        // once the frames that follow have run.
        EXPECT_TRUE(capture->isCapturing());
        backend.Run(6);
        EXPECT_FALSE(capture->isCapturing());
        EXPECT_TRUE(capture->lastWritten()) << logged;

        // A folder that is not there cannot take the file: the capture says so and goes on.
        capture->workingFolder = (folder / "no" / "such" / "place").string();
        capture->CaptureImage();
        backend.Run(6);
        EXPECT_FALSE(capture->lastWritten());
        EXPECT_NE(logged.find("could not write"), std::string::npos) << logged;
    }
    engine::Log::SetSink({});

    const std::string path = (folder / "CoreMap-0007.jpg").string();
    SDL_Surface* jpeg = IMG_Load(path.c_str());
    ASSERT_NE(jpeg, nullptr) << path << ": " << IMG_GetError();
    EXPECT_EQ(jpeg->w, 256);
    EXPECT_EQ(jpeg->h, 256);
    // The samples lie well away from the colour border at x = 128, where JPEG compression blends
    // neighbours, and the limits below are loose for the same reason. Red on the left would mean
    // that the square was taken too far to the left.
    const Rgb left = PixelOf(jpeg, 20, 128);
    const Rgb right = PixelOf(jpeg, 236, 128);
    EXPECT_LT(left.r, 40);
    EXPECT_GT(left.b, 200);
    EXPECT_LT(right.r + right.g + right.b, 60);
    SDL_FreeSurface(jpeg);
    std::filesystem::remove_all(folder);
}
