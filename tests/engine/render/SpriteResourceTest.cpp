// Pictures read by name from the assets folder: the extensions tried in turn, names that would leave the
// folder, and files that are missing or not pictures.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/PlatformTestSupport.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Writes a small tree of pictures to disk and checks which file Sprite::LoadResource picks for a
// name and which names it refuses. The fixture saves the files, then points Application at the
// assets folder, leaving one picture outside it. Each readable picture has its own size, so the
// size of a loaded sprite tells which file was read.
void SavePng(const std::string& path, int width, int height, SDL_Color color)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

void SaveJpg(const std::string& path, int width, int height)
{
    Texture2D picture(width, height);
    const std::vector<uint8_t> bytes = picture.EncodeToJPG();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

class SpriteResourceTest : public render_test::RenderFixture {
protected:
    SpriteResourceTest()
    {
        std::filesystem::create_directories(folder / "assets/Art");
        SavePng(folder / "assets/Art/Both.png", 3, 2, {255, 0, 0, 255});
        SaveJpg(folder / "assets/Art/Both.jpg", 5, 5);
        SaveJpg(folder / "assets/Art/Photo.jpg", 6, 4);
        SavePng(folder / "assets/Art/Plain.png", 2, 7, {0, 0, 255, 255});
        SavePng(folder / "outside.png", 4, 4, {0, 255, 0, 255});
        // This file exists under a name that will be found, so it fails in decoding and not in the
        // search.
        std::ofstream(folder / "assets/Art/Broken.png") << "not a picture";
        Application::SetAssetPath(folder / "assets");
    }
    ~SpriteResourceTest() override { Application::SetAssetPath(""); }

    // As a member it is made before the constructor body writes into it and destroyed after the
    // destructor body has reset the asset path.
    platform_test::TempFolder folder;
};

} // namespace

TEST_F(SpriteResourceTest, PngThenJpgThenTheNameAsGiven)
{
    struct Case {
        const char* name;
        int width, height;
    };
    // Both exists in two formats, and 3 x 2 rather than 5 x 5 shows that PNG is tried first. Photo
    // has only a JPEG, so it needs the second try.
    const Case cases[] = {{"Art/Both", 3, 2}, {"Art/Photo", 6, 4}, {"Art/Plain.png", 2, 7}, {"Art/Photo.jpg", 6, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Sprite> sprite = Sprite::LoadResource(c.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->rect, (RectInt{0, 0, c.width, c.height}));
        EXPECT_EQ(sprite->name, c.name);
    }
    // Pivot and scale as asked; and it draws.
    const std::shared_ptr<Sprite> plain = Sprite::LoadResource("Art/Plain", {0, 1}, 0.5f);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pivot, (Vector2{0, 1}));
    // 2 x 7 pixels at half a pixel per unit make 4 x 14 units.
    EXPECT_EQ(plain->size(), (Vector2{4, 14}));
    Place(plain, {0, 0});
    Frame();
    // With its pivot at the top left, the sprite reaches right and down from the origin, so (1,
    // -1) lies inside it.
    EXPECT_TRUE(render_test::Near(At({1, -1}), render_test::kBlue));
}

TEST_F(SpriteResourceTest, MissingBrokenAndEscapingNamesGiveNullWithALogLine)
{
    // The names that climb out, and the absolute path, lead to a picture that really exists, so
    // null there means refusal and not a missing file.
    const std::string names[] = {"Art/missing", "Art/Broken", "../outside", "Art/../../outside",
                                 folder / "outside.png", ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new capture for each name keeps one name's log line from passing for another's.
        platform_test::LogCapture log;
        EXPECT_EQ(Sprite::LoadResource(name), nullptr);
        EXPECT_FALSE(log.lines().empty());
    }
}
