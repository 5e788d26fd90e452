// Pixels in memory: sampling by wrap and filter mode, reading the screen, and JPEG files a second decoder opens.
#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

// 2 x 2: black (0,0), white (1,0), red (0,1), blue (1,1).
Texture2D Quad(TextureWrapMode wrap, FilterMode filter)
{
    Texture2D texture(2, 2);
    texture.SetPixel(0, 0, {0, 0, 0, 1});
    texture.SetPixel(1, 0, {1, 1, 1, 1});
    texture.SetPixel(0, 1, {1, 0, 0, 1});
    texture.SetPixel(1, 1, {0, 0, 1, 1});
    texture.wrapMode = wrap;
    texture.filterMode = filter;
    return texture;
}

struct SampleCase {
    TextureWrapMode wrap;
    float u, v;
    Color expected;
};

} // namespace

TEST(Texture2DTest, SamplingBlendsByWrapModeWhateverTheFilterMode)
{
    using W = TextureWrapMode;
    const SampleCase cases[] = {
        // Pixel centres give the pixel itself.
        {W::Clamp, 0.25f, 0.25f, {0, 0, 0, 1}},
        {W::Clamp, 0.75f, 0.75f, {0, 0, 1, 1}},
        // Halfway between the bottom two pixels, then the middle of all four.
        {W::Clamp, 0.5f, 0.25f, {0.5f, 0.5f, 0.5f, 1}},
        {W::Clamp, 0.5f, 0.5f, {0.5f, 0.25f, 0.5f, 1}},
        // A quarter of the way from the black centre to the white one, and up to the red one.
        {W::Clamp, 0.375f, 0.25f, {0.25f, 0.25f, 0.25f, 1}},
        {W::Clamp, 0.25f, 0.375f, {0.25f, 0, 0, 1}},
        // At the border clamp holds the edge pixel; repeat blends with the opposite side.
        {W::Clamp, 0.0f, 0.25f, {0, 0, 0, 1}},
        {W::Repeat, 0.0f, 0.25f, {0.5f, 0.5f, 0.5f, 1}},
        {W::Repeat, 0.25f, 1.0f, {0.5f, 0, 0, 1}},
        // Far outside: clamp sticks to the corner, repeat comes round again.
        {W::Clamp, 7.25f, -3.0f, {1, 1, 1, 1}},
        {W::Clamp, -5.0f, 9.0f, {1, 0, 0, 1}},
        {W::Repeat, 1.25f, 1.75f, {1, 0, 0, 1}},
        {W::Repeat, -0.75f, 0.25f, {0, 0, 0, 1}},
        {W::Repeat, 1.5f, -0.5f, {0.5f, 0.25f, 0.5f, 1}},
        // Beyond any pixel number: still the edge, or the same place of the period.
        {W::Clamp, 3e9f, 0.25f, {1, 1, 1, 1}},
        {W::Repeat, -3e9f, 0.75f, {0.5f, 0, 0.5f, 1}},
    };
    // The filter mode is how the picture draws when scaled; sampling blends under both.
    for (const FilterMode filter : {FilterMode::Bilinear, FilterMode::Point}) {
        for (const SampleCase& c : cases) {
            const Color got = Quad(c.wrap, filter).GetPixelBilinear(c.u, c.v);
            const std::string where = "u " + std::to_string(c.u) + " v " + std::to_string(c.v) +
                                      (c.wrap == W::Repeat ? " repeat" : " clamp") +
                                      (filter == FilterMode::Point ? " point" : " bilinear");
            EXPECT_NEAR(got.r, c.expected.r, 0.01) << where;
            EXPECT_NEAR(got.g, c.expected.g, 0.01) << where;
            EXPECT_NEAR(got.b, c.expected.b, 0.01) << where;
        }
    }
}

TEST(Texture2DTest, PixelsOutsideAreIgnoredWhenWrittenAndNonFiniteSamplesAreSafe)
{
    Texture2D texture(3, 2);
    texture.SetPixel(-1, 0, {1, 1, 1, 1});
    texture.SetPixel(3, 1, {1, 1, 1, 1});
    texture.SetPixel(0, 2, {1, 1, 1, 1});
    for (uint8_t byte : texture.rawPixels()) {
        EXPECT_EQ(byte, 0);
    }
    texture.SetPixel(2, 1, {0.5f, 2.0f, -1.0f, 1});
    const Color stored = texture.GetPixel(2, 1);
    EXPECT_NEAR(stored.r, 128 / 255.0f, 1e-6);
    EXPECT_EQ(stored.g, 1.0f);
    EXPECT_EQ(stored.b, 0.0f);
    const Color odd = texture.GetPixelBilinear(std::nanf(""), INFINITY);
    EXPECT_TRUE(std::isfinite(odd.r));
    EXPECT_EQ(Texture2D(0, -4).width(), 1);
}

TEST(Texture2DTest, JpegOpensInAnotherDecoderUprightWithItsColours)
{
    // Top half red, bottom half blue: a file written upside down shows at once.
    Texture2D texture(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            texture.SetPixel(x, y, y >= 8 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
        }
    }
    const std::vector<uint8_t> jpeg = texture.EncodeToJPG(75);
    ASSERT_GT(jpeg.size(), 100u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    SDL_RWops* bytes = SDL_RWFromConstMem(jpeg.data(), static_cast<int>(jpeg.size()));
    SDL_Surface* decoded = IMG_Load_RW(bytes, 1);
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    EXPECT_EQ(decoded->w, 32);
    EXPECT_EQ(decoded->h, 16);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto pixel = [&](int x, int row) {
        return static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch + x * 4;
    };
    const uint8_t* top = pixel(16, 2);    // rows from the top in the file
    const uint8_t* bottom = pixel(16, 13);
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 60);
    EXPECT_LT(bottom[0], 60);
    EXPECT_GT(bottom[2], 200);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(decoded);

    // Quality is clamped, not refused.
    EXPECT_FALSE(texture.EncodeToJPG(0).empty());
    EXPECT_FALSE(texture.EncodeToJPG(500).empty());
}

class ReadPixelsTest : public render_test::RenderFixture {};

TEST_F(ReadPixelsTest, CopiesTheDrawnScreenBottomUpAndCutsAtTheEdges)
{
    Place(Solid({1, 0, 0, 1}, 64, 32), {0, -16}); // lower half red
    Place(Solid({0, 0, 1, 1}, 64, 32), {0, 16});  // upper half blue
    Frame();

    Texture2D grab(8, 8);
    ASSERT_TRUE(grab.ReadPixels({28, 28, 8, 8}, 0, 0));
    EXPECT_EQ(grab.GetPixel(0, 0).r, 1.0f); // bottom rows from the lower (red) half
    EXPECT_EQ(grab.GetPixel(7, 3).r, 1.0f);
    EXPECT_EQ(grab.GetPixel(0, 4).b, 1.0f); // top rows from the blue half
    EXPECT_EQ(grab.GetPixel(7, 7).b, 1.0f);

    // Hanging over the screen's corner and placed at an offset: only what lies on both is copied.
    Texture2D corner(8, 8);
    ASSERT_TRUE(corner.ReadPixels({60, 60, 10, 10}, 2, 2));
    EXPECT_EQ(corner.GetPixel(1, 1).a, 0.0f);    // untouched
    EXPECT_EQ(corner.GetPixel(2, 2).b, 1.0f);    // screen (60, 60)
    EXPECT_EQ(corner.GetPixel(5, 5).b, 1.0f);    // screen (63, 63)
    EXPECT_EQ(corner.GetPixel(6, 6).a, 0.0f);    // beyond the screen
    Texture2D outside(4, 4);
    EXPECT_TRUE(outside.ReadPixels({-40, -40, 10, 10}, 0, 0));
    EXPECT_TRUE(outside.ReadPixels({-3e9f, 1e30f, INFINITY, 5}, 0, 0));
    EXPECT_TRUE(outside.ReadPixels({0, 0, 64, 64}, INT_MIN, INT_MAX));
    for (uint8_t byte : outside.rawPixels()) {
        EXPECT_EQ(byte, 0);
    }

    // Made into a sprite, the grabbed picture draws like any other.
    grab.Apply();
    auto sprite = Sprite::Create(grab.texture());
    Place(sprite, {0, 0}, nullptr, 10);
    Frame();
    EXPECT_TRUE(render_test::Near(At({0, -3}), render_test::kRed));
    EXPECT_TRUE(render_test::Near(At({0, 3}), render_test::kBlue));
}
