#pragma once
// A 64 x 64 headless scene on the software renderer (exact pixels) whose camera shows one world unit per
// pixel with the world's origin at screen pixel (32, 32); helpers make solid sprites and read pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace render_test {

/// A sprite of one colour, `width` x `height` pixels, one pixel per unit, pivot at its centre.
inline std::shared_ptr<engine::Sprite> Solid(engine::Color color, int width = 8, int height = 8)
{
    engine::Texture2D picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.SetPixel(x, y, color);
        }
    }
    picture.Apply();
    return engine::Sprite::Create(picture.texture());
}

/// A 7 x 5 picture whose every pixel differs from its neighbours, so a misplaced or mis-sampled copy shows.
inline std::shared_ptr<engine::Sprite> Pattern()
{
    engine::Texture2D pattern(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            pattern.SetPixel(x, y, {x / 7.0f, y / 5.0f, (x + y) % 2 * 0.8f, 1});
        }
    }
    pattern.Apply();
    return engine::Sprite::Create(pattern.texture());
}

/// A new object at `at` showing `sprite`.
inline engine::SpriteRenderer* Place(const std::shared_ptr<engine::Sprite>& sprite, engine::Vector2 at,
                                     engine::SceneObject* parent = nullptr, int sortingOrder = 0)
{
    engine::SceneObject* object = engine::CreateObject("Sprite", parent);
    object->transform().SetPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::shared_ptr<const engine::Sprite>(sprite));
    renderer->sortingOrder = sortingOrder;
    return renderer;
}

/// Every byte of the last frame's screen, to compare two ways of drawing it.
inline std::vector<uint8_t> Picture()
{
    const int width = engine::Graphics::screenWidth();
    const int height = engine::Graphics::screenHeight();
    engine::Texture2D screen(width, height);
    EXPECT_TRUE(screen.ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0));
    return screen.rawPixels();
}


struct Rgb {
    int r, g, b;
};

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() : backend(engine, engine::BackendOptions{.width = 64, .height = 64, .software = true, .audio = false})
    {
        cameraObject = engine::CreateObject("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 32;
        camera->backgroundColor = engine::Color::black();
    }

    std::shared_ptr<engine::Sprite> Solid(engine::Color color, int width = 8, int height = 8)
    {
        return render_test::Solid(color, width, height);
    }
    engine::SpriteRenderer* Place(const std::shared_ptr<engine::Sprite>& sprite, engine::Vector2 at,
                                  engine::SceneObject* parent = nullptr, int sortingOrder = 0)
    {
        return render_test::Place(sprite, at, parent, sortingOrder);
    }

    /// The drawn colour at world point `at` (the pixel whose centre is nearest), after one more frame.
    Rgb At(engine::Vector2 at)
    {
        const engine::Vector3 screen = camera->WorldToScreenPoint(at);
        return Screen(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    /// Screen pixel (x from the left, y from the bottom) of the last frame.
    Rgb Screen(int x, int y)
    {
        engine::Texture2D pixel(1, 1);
        EXPECT_TRUE(pixel.ReadPixels({static_cast<float>(x), static_cast<float>(y), 1, 1}, 0, 0));
        const auto& raw = pixel.rawPixels();
        return {raw[0], raw[1], raw[2]};
    }
    void Frame() { backend.Run(1); }

    engine::Engine engine;
    engine::HeadlessBackend backend;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

inline bool Near(Rgb a, Rgb b, int tolerance = 2)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, Rgb c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

} // namespace render_test
