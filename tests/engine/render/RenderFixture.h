#pragma once
// A 64 x 64 headless scene on the software renderer (exact pixels) whose camera shows one world unit per
// pixel with the world's origin at screen pixel (32, 32); helpers make solid sprites and read pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace render_test {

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

    /// A sprite of one colour, `width` x `height` pixels, one pixel per unit, pivot at its centre.
    std::shared_ptr<engine::Sprite> Solid(engine::Color color, int width = 8, int height = 8)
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

    engine::SpriteRenderer* Place(const std::shared_ptr<engine::Sprite>& sprite, engine::Vector2 at,
                                  engine::SceneObject* parent = nullptr, int sortingOrder = 0)
    {
        engine::SceneObject* object = engine::CreateObject("Sprite", parent);
        object->transform().SetPosition(at);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(std::shared_ptr<const engine::Sprite>(sprite));
        renderer->sortingOrder = sortingOrder;
        return renderer;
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
