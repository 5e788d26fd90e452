// While the drawing buffer holds the last frame, a frame draws again only where it differs from it. Over a
// run of frames (movement, sprites that appear and vanish, a turned and a stretched sprite, a counter's new
// text, a layer redrawn over what moves, a clip, a resize, a new device), each frame drawn in part is
// compared byte for byte with the same frame drawn whole, on the software renderer and on GL.
#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

using namespace engine;
using render_test::Pattern;
using render_test::Picture;
using render_test::Place;
using render_test::Solid;

namespace {

constexpr int kSize = 64;

/// Draws, in the drawing step after the world, a panel cut by a clip with a square sliding inside it.
class ClippedPanel : public EngineSystem {
public:
    void Draw() override
    {
        if (!shown) {
            return;
        }
        Graphics::SetClip({4, 44, 20, 14});
        Graphics::DrawRect({0, 40, 30, 30}, {0.3f, 0.1f, 0.5f, 0.8f});
        Graphics::DrawRect({slide, 46, 9, 9}, {1, 1, 0.2f, 0.7f});
        Graphics::ClearClip();
    }
    bool shown = false;
    float slide = 2;
};

/// The software renderer (true) or GL (false) at 64 x 64.
BackendOptions Screen(bool software)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under the address checker Mesa's JIT rasteriser frees what it allocated with another call, which
    // the checker stops at; the rasteriser without a JIT draws through the same GL calls.
    if (!software) {
        setenv("GALLIUM_DRIVER", "softpipe", 0);
    }
#endif
    return BackendOptions{.width = kSize, .height = kSize, .software = software, .accelerated = !software, .audio = false};
}

class PartialRedrawTest : public ::testing::TestWithParam<bool> {
protected:
    PartialRedrawTest() : backend(engine, Screen(GetParam()))
    {
        engine.AddSystem(&panel);
        camera = CreateObject("Camera")->AddComponent<Camera>();
        camera->orthographicSize = kSize / 2.0f;
        camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
        SpriteRenderer* background = Place(Pattern(), {0.3f, -0.4f}, nullptr, -20);
        background->drawMode = SpriteDrawMode::Tiled;
        background->size = {70, 70};
        background->backdrop = true;
        // Terrain under what moves, and foliage over it, each in a cached layer.
        SceneObject* terrain = CreateObject("Terrain");
        terrain->AddComponent<StaticLayer>()->sortingOrder = -5;
        Place(Solid({0.9f, 0.2f, 0.1f, 1}), {-8, 8}, terrain);
        Place(Solid({1, 1, 1, 0.4f}), {8, -8}, terrain)->transform().SetRotation(30);
        SceneObject* foliage = CreateObject("Foliage");
        foliage->AddComponent<StaticLayer>()->sortingOrder = 5;
        leaf = Place(Solid({0.1f, 0.8f, 0.2f, 0.6f}, 6, 6), {14, 14}, foliage);
        Place(Solid({0.1f, 0.5f, 0.2f, 0.7f}, 6, 6), {20, 12}, foliage);
        // What moves: at fractional places, one turned, one stretched, one reaching past the screen.
        tank = Place(Solid({0.2f, 0.2f, 1, 0.7f}, 6, 10), {3.3f, 2.6f});
        turret = Place(Solid({1, 0.5f, 0.1f, 0.9f}, 3, 9), {-10, -12});
        turret->transform().SetRotation(20);
        shell = Place(Solid({0.9f, 0.9f, 0.9f, 1}, 4, 4), {-20, 5});
        shell->size = {7, 5};
        // A still picture stretched to a size not a whole multiple of its own, which what moves crosses.
        Texture2D stripes(5, 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                stripes.SetPixel(x, y, {x / 4.0f, 0.5f + y / 6.0f, 1 - x / 5.0f, 0.9f});
            }
        }
        stripes.Apply();
        Place(Sprite::Create(stripes.texture()), {-3.5f, -20.3f})->size = {23, 13};
        edge = Place(Solid({0.6f, 0.1f, 0.6f, 0.8f}, 10, 10), {30, -20});
        counter = CreateObject("Counter")->AddComponent<TextMesh>();
        counter->transform().SetPosition({-16, 24});
        counter->text = "1";
        counter->size = 9;
        Place(Solid({1, 0.9f, 0.2f, 0.6f}, 10, 6), {-24, -25}, nullptr, 10); // a still panel in a corner
    }

    ~PartialRedrawTest() override { engine.RemoveSystem(&panel); }

    /// Runs a frame over the last one, then draws the same frame whole; both pictures must be the same.
    /// Returns whether the first was drawn in part.
    bool FrameBothWays(const std::string& when)
    {
        const int64_t inPart = Graphics::framesDrawnInPart();
        backend.Run(1);
        const bool drawnInPart = Graphics::framesDrawnInPart() != inPart;
        const std::vector<uint8_t> part = Picture();
        Graphics::Invalidate(); // drawn whole, whatever the buffer holds
        backend.Run(1);
        const std::vector<uint8_t> whole = Picture();
        EXPECT_EQ(part.size(), whole.size()) << when;
        size_t differing = 0;
        for (size_t i = 0; i < part.size() && i < whole.size(); ++i) {
            differing += part[i] != whole[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << when << (drawnInPart ? " (drawn in part)" : " (drawn whole)")
                                 << ": bytes differ from the frame drawn whole";
        return drawnInPart;
    }

    Engine engine;
    HeadlessBackend backend;
    ClippedPanel panel;
    Camera* camera = nullptr;
    SpriteRenderer* leaf = nullptr;
    SpriteRenderer* tank = nullptr;
    SpriteRenderer* turret = nullptr;
    SpriteRenderer* shell = nullptr;
    SpriteRenderer* edge = nullptr;
    TextMesh* counter = nullptr;
};

TEST_P(PartialRedrawTest, FramesDrawnInPartLookAsFramesDrawnWhole)
{
    if (backend.software() != GetParam()) {
        GTEST_SKIP() << "no accelerated renderer here";
    }
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps{
        {"moved", [&] { tank->transform().SetPosition({4.1f, 3.2f}); }},
        {"moved under the foliage", [&] { tank->transform().SetPosition({13.4f, 12.7f}); }},
        {"turned", [&] { turret->transform().SetRotation(55); }},
        {"turned and moved", [&] {
             turret->transform().SetRotation(170);
             turret->transform().SetPosition({-9.5f, -11.2f});
         }},
        {"stretched, moved", [&] { shell->transform().SetPosition({-17.6f, 5.3f}); }},
        {"moved over a stretched picture", [&] { tank->transform().SetPosition({-6.2f, -18.6f}); }},
        {"and along it", [&] { tank->transform().SetPosition({-1.7f, -22.4f}); }},
        {"past the edge", [&] { edge->transform().SetPosition({33.5f, -21}); }},
        {"gone", [&] { shell->sceneObject().SetActive(false); }},
        {"back", [&] { shell->sceneObject().SetActive(true); }},
        {"new ones appear", [&] {
             for (int i = 0; i < 12; ++i) {
                 Place(Solid({0.1f * i, 1, 0.5f, 0.9f}, 2, 2), {-28.0f + 4.5f * i, -5.0f + (i % 3)});
             }
         }},
        {"tinted", [&] { tank->color = {1, 0.4f, 0.4f, 0.9f}; }},
        {"a counter's new text", [&] { counter->text = "27"; }},
        {"and again", [&] { counter->text = "3"; }},
        {"foliage redrawn", [&] { leaf->color = {0.9f, 0.9f, 0.1f, 0.6f}; }},
        {"a clipped panel shows", [&] { panel.shown = true; }},
        {"sliding inside its clip", [&] { panel.slide = 14; }},
        {"sliding out of it", [&] { panel.slide = 24; }},
        {"the clip goes", [&] { panel.shown = false; }},
        {"nothing but a move", [&] { tank->transform().SetPosition({-2, 0}); }},
        // Smaller: the offscreen GL surface keeps the size it was made with, and pixels past it are not kept.
        {"resized", [&] { backend.SetWindowSize(56, 40); }},
        {"moved after the resize", [&] { tank->transform().SetPosition({5, 1}); }},
        {"moved again", [&] { tank->transform().SetPosition({7.5f, 1.5f}); }},
        {"a new device", [&] {
             RenderDevice::Detach();
             RenderDevice::Attach(backend.renderer(), backend.software());
             // What was made on the old device is gone with it: what moves gets new pictures.
             tank->SetSprite(std::shared_ptr<const Sprite>(Solid({0.2f, 0.9f, 1, 0.8f}, 6, 10)));
             turret->SetSprite(std::shared_ptr<const Sprite>(Solid({1, 0.5f, 0.1f, 0.9f}, 3, 9)));
         }},
        {"moved on the new device", [&] { tank->transform().SetPosition({9, -3}); }},
        {"turned on the new device", [&] { turret->transform().SetRotation(80); }},
    };
    FrameBothWays("first");
    FrameBothWays("second");
    int inPart = 0;
    for (const Step& step : steps) {
        step.change();
        inPart += FrameBothWays(step.name) ? 1 : 0;
        FrameBothWays(std::string(step.name) + ", the frame after");
    }
    // Most changes are drawn in part (not those right after a resize, a new device, or a changed clip).
    EXPECT_GE(inPart, static_cast<int>(steps.size()) / 2);
}

TEST_P(PartialRedrawTest, ASmallMoveDrawsLittleAndALostBufferIsDrawnWhole)
{
    if (backend.software() != GetParam()) {
        GTEST_SKIP() << "no accelerated renderer here";
    }
    FrameBothWays("first");
    FrameBothWays("second"); // the backdrop is seen again: its picture is made
    const int64_t pixels = Graphics::pixelsDrawn();
    tank->transform().SetPosition({5, 5});
    EXPECT_TRUE(FrameBothWays("a small move"));
    const int64_t drawn = Graphics::pixelsDrawn() - pixels - kSize * kSize; // less the frame drawn whole
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, kSize * kSize / 4) << "a 6 x 10 sprite moved by two pixels";
    // A buffer that may hold anything is drawn whole; once it holds a frame again, frames are drawn in
    // part again (after the backdrop's picture is made anew, the still calls left out of it).
    Graphics::NoteBufferLost();
    tank->transform().SetPosition({6, 5});
    EXPECT_FALSE(FrameBothWays("after the buffer was lost"));
    bool again = false;
    for (int frame = 0; frame < 3 && !again; ++frame) {
        tank->transform().SetPosition({7.0f + frame, 5});
        again = FrameBothWays("frame " + std::to_string(frame) + " after");
    }
    EXPECT_TRUE(again);
}

INSTANTIATE_TEST_SUITE_P(Renderers, PartialRedrawTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "software" : "gl"; });

} // namespace
