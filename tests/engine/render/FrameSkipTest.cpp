// A still screen is not drawn again, and any change to what it shows is. A pixel scribbled straight into
// the drawing buffer between frames tells which: a skipped frame leaves it, a drawn one paints over it.
#include <SDL.h>

#include <functional>

#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextMesh.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"

using namespace engine;
using render_test::kBlack;
using render_test::kBlue;
using render_test::kGreen;
using render_test::Near;
using render_test::Rgb;

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};

class FrameSkipTest : public render_test::RenderFixture {
protected:
    FrameSkipTest()
    {
        square = Place(Solid({1, 1, 1, 1}), {0, 0});
        Frame();
    }

    /// A magenta pixel put straight into the buffer at world (-20, -20), far from the square.
    void Scribble()
    {
        SDL_Renderer* renderer = RenderDevice::renderer();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        const SDL_Rect pixel{12, 64 - 12 - 1, 1, 1};
        SDL_RenderFillRect(renderer, &pixel);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    /// Runs one frame after a scribble; true when that frame was drawn (the scribble painted over).
    bool FrameDrawn()
    {
        Scribble();
        const int64_t drawn = Graphics::framesDrawn();
        Frame();
        const bool overPainted = !Near(Screen(12, 12), kMagenta);
        EXPECT_EQ(overPainted, Graphics::framesDrawn() != drawn) << "the counter and the picture disagree";
        return overPainted;
    }

    SpriteRenderer* square = nullptr;
};

TEST_F(FrameSkipTest, AStillScreenIsNotDrawnAgain)
{
    const int64_t skipped = Graphics::framesSkipped();
    EXPECT_FALSE(FrameDrawn());
    EXPECT_FALSE(FrameDrawn());
    EXPECT_EQ(Graphics::framesSkipped(), skipped + 2);
    // Values written again as they were change nothing.
    square->transform().SetPosition({0, 0});
    square->color = {1, 1, 1, 1};
    EXPECT_FALSE(FrameDrawn());
    // The square is still on screen as it was drawn.
    EXPECT_TRUE(Near(At({0, 0}), kWhite));
}

struct ChangeCase {
    const char* name;
    std::function<void(Camera&, SpriteRenderer&)> change;
    Rgb atCentre; ///< what the drawn frame shows at the screen's centre
};

class FrameChangeTest : public FrameSkipTest, public ::testing::WithParamInterface<int> {};

const std::vector<ChangeCase>& Changes()
{
    static const std::vector<ChangeCase> cases{
        {"a moved sprite", [](Camera&, SpriteRenderer& s) { s.transform().SetPosition({20, 20}); }, kBlack},
        {"a tint written into a field", [](Camera&, SpriteRenderer& s) { s.color = {0, 1, 0, 1}; }, kGreen},
        {"a hidden object", [](Camera&, SpriteRenderer& s) { s.sceneObject().SetActive(false); }, kBlack},
        {"new pixels in the same texture",
         [](Camera&, SpriteRenderer& s) {
             // The sprite's own texture is written again: same calls, another picture.
             const int w = s.sprite()->texture->width();
             const int h = s.sprite()->texture->height();
             std::vector<unsigned char> blue(static_cast<size_t>(w * h * 4), 0);
             for (size_t i = 2; i < blue.size(); i += 4) {
                 blue[i] = 255;
                 blue[i + 1] = 255;
             }
             s.sprite()->texture->Update(blue.data());
         },
         kBlue},
        {"a camera that moved", [](Camera& camera, SpriteRenderer&) { camera.transform().SetPosition({30, 30, -10}); }, kBlack},
        {"a new background", [](Camera& camera, SpriteRenderer& s) {
             s.sceneObject().SetActive(false);
             camera.backgroundColor = {1, 1, 1, 1};
         }, kWhite},
        {"a lost picture", [](Camera&, SpriteRenderer&) { Graphics::Invalidate(); }, kWhite},
    };
    return cases;
}

TEST_P(FrameChangeTest, AnyChangeToWhatIsShownIsDrawn)
{
    const ChangeCase& c = Changes()[static_cast<size_t>(GetParam())];
    ASSERT_FALSE(FrameDrawn()) << c.name;
    c.change(*camera, *square);
    EXPECT_TRUE(FrameDrawn()) << c.name;
    EXPECT_TRUE(Near(Screen(32, 32), c.atCentre)) << c.name << ": " << Screen(32, 32);
    EXPECT_FALSE(FrameDrawn()) << c.name << ": still again after the change";
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameChangeTest, ::testing::Range(0, 7),
                         [](const auto& info) { return "Case" + std::to_string(info.param); });

TEST_F(FrameSkipTest, TextAndUiChangesAreDrawn)
{
    auto* text = CreateObject("Counter")->AddComponent<TextMesh>();
    text->text = "1";
    text->size = 10;
    SceneObject* rootObject = CreateObject("UI Root");
    rootObject->AddComponent<UIRoot>();
    auto* label = CreateObject("Caption", rootObject)->AddComponent<UILabel>();
    label->SetText("A");
    Frame();
    EXPECT_FALSE(FrameDrawn());
    text->text = "2";
    EXPECT_TRUE(FrameDrawn());
    EXPECT_FALSE(FrameDrawn());
    label->SetText("B");
    EXPECT_TRUE(FrameDrawn());
    EXPECT_FALSE(FrameDrawn());
    label->color = {1, 0, 0, 1};
    EXPECT_TRUE(FrameDrawn());
}

TEST_F(FrameSkipTest, AScreenshotOfASkippedFrameShowsThePicture)
{
    // Presenting a window may lose the buffer's picture: reading the screen back restores it first.
    Graphics::NoteBufferLost();
    Scribble();
    const int64_t skipped = Graphics::framesSkipped();
    Frame();
    ASSERT_EQ(Graphics::framesSkipped(), skipped + 1);
    EXPECT_TRUE(Near(Screen(32, 32), kWhite));
    EXPECT_TRUE(Near(Screen(12, 12), kBlack)) << "the last frame was drawn again over the scribble";
}

} // namespace
