// The backdrop (the clear, marked background sprites and the static layers drawn before anything else, and
// still calls after them that touch nothing between) is copied from one picture while it stays the same,
// and that copy looks exactly as the calls drawn one by one would. Each frame is drawn both ways and
// compared pixel for pixel.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/StaticLayer.h"

using namespace engine;

namespace {

class BackdropTest : public render_test::RenderFixture {
public:
    BackdropTest()
    {
        // Frames drawn whole, as on a screen whose buffer is lost with each frame shown (drawing only
        // what changed has its own tests).
        Graphics::SetPartialRedraw(false);
        camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
        // A background of many colours, tiled past the screen's edges as the game's is.
        background = Place(render_test::Pattern(), {0.3f, -0.4f}, nullptr, -20);
        background->drawMode = SpriteDrawMode::Tiled;
        background->size = {65, 65};
        background->backdrop = true;
        // A translucent floor, then terrain in a cached layer (a translucent cell among opaque ones).
        floor = Place(Solid({0.1f, 0.6f, 0.1f, 0.5f}, 40, 40), {0, 0}, nullptr, -10);
        floor->backdrop = true;
        SceneObject* terrain = CreateObject("Terrain");
        terrain->AddComponent<StaticLayer>()->sortingOrder = -5;
        cell = Place(Solid({0.9f, 0.2f, 0.1f, 1}), {-8, 8}, terrain);
        Place(Solid({1, 1, 1, 0.4f}), {8, -8}, terrain)->transform().SetRotation(30);
        // What moves, over it all, and a still panel above it in a corner, as a heads-up display's.
        tank = Place(Solid({0.2f, 0.2f, 1, 0.7f}, 6, 10), {3, 2});
        panel = Place(Solid({1, 0.9f, 0.2f, 0.6f}, 10, 6), {-24, -25}, nullptr, 10);
    }

    ~BackdropTest() override { Graphics::SetPartialRedraw(true); }

    /// Runs a frame, then draws the same frame call by call; both pictures must be the same. Returns the
    /// calls the first took from the backdrop's picture.
    int FrameBothWays(const std::string& when)
    {
        Frame();
        const int fromPicture = Graphics::backdropCalls();
        const std::vector<uint8_t> cached = render_test::Picture();
        Graphics::SetBackdropCaching(false);
        Graphics::Invalidate();
        Frame();
        const std::vector<uint8_t> direct = render_test::Picture();
        Graphics::SetBackdropCaching(true);
        Graphics::Invalidate();
        EXPECT_EQ(cached.size(), direct.size()) << when;
        size_t differing = 0;
        for (size_t i = 0; i < cached.size() && i < direct.size(); ++i) {
            differing += cached[i] != direct[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << when << ": bytes differ between the backdrop's picture and the calls";
        return fromPicture;
    }

    using RenderFixture::backend;
    using RenderFixture::camera;
    SpriteRenderer* background = nullptr;
    SpriteRenderer* floor = nullptr;
    SpriteRenderer* cell = nullptr;
    SpriteRenderer* tank = nullptr;
    SpriteRenderer* panel = nullptr;
};

TEST_F(BackdropTest, AStillBackdropIsCopiedFromItsPictureAndLooksAsDrawn)
{
    const int64_t composed = Graphics::backdropsComposed();
    const int64_t copied = Graphics::backdropsCopied();
    for (int frame = 0; frame < 5; ++frame) {
        tank->transform().SetPosition({3.0f + frame, 2.0f - frame});
        FrameBothWays("frame " + std::to_string(frame));
    }
    // Seen twice (the panel joins from the second frame, once it is known to stay), composed once, then
    // only copied.
    EXPECT_EQ(Graphics::backdropsComposed(), composed + 1);
    EXPECT_GE(Graphics::backdropsCopied(), copied + 3);
}

TEST_F(BackdropTest, AStillCallAfterWhatMovesJoinsTheBackdropUnlessItTouchesIt)
{
    // The clear, the background, the floor and the layer, then the panel drawn after the moving sprite.
    int fromPicture = 0;
    for (int frame = 0; frame < 3; ++frame) {
        tank->transform().SetPosition({3.0f + frame, 2.0f});
        fromPicture = FrameBothWays("apart, frame " + std::to_string(frame));
    }
    EXPECT_EQ(fromPicture, 5);
    // Turned, the panel's bounds reach the moving sprite though its unturned box would not: it stays after it.
    panel->transform().SetPosition({3, -7});
    panel->transform().SetRotation(40);
    for (int frame = 0; frame < 3; ++frame) {
        tank->transform().SetPosition({3.0f + frame, 4.0f});
        fromPicture = FrameBothWays("turned near, frame " + std::to_string(frame));
    }
    EXPECT_EQ(fromPicture, 4);
    // Right over it, drawn earlier it would lie under the sprite.
    panel->transform().SetRotation(0);
    panel->transform().SetPosition({4, 3});
    for (int frame = 0; frame < 3; ++frame) {
        tank->transform().SetPosition({3.0f + frame, 2.0f});
        fromPicture = FrameBothWays("over, frame " + std::to_string(frame));
    }
    EXPECT_EQ(fromPicture, 4);
}

struct BackdropChange {
    const char* name;
    std::function<void(BackdropTest&)> change;
};

class BackdropChangeTest : public BackdropTest, public ::testing::WithParamInterface<int> {};

const std::vector<BackdropChange>& BackdropChanges()
{
    static const std::vector<BackdropChange> cases{
        {"a terrain cell changed", [](BackdropTest& t) { t.cell->color = {0, 1, 1, 1}; }},
        {"the floor tinted", [](BackdropTest& t) { t.floor->color = {1, 0.5f, 0.5f, 1}; }},
        {"the camera moved", [](BackdropTest& t) {
             t.camera->transform().SetPosition({2, -3, -10});
         }},
        {"a new clear colour", [](BackdropTest& t) {
             t.background->sceneObject().SetActive(false);
             t.camera->backgroundColor = {0.9f, 0.1f, 0.5f, 1};
         }},
        {"the screen resized", [](BackdropTest& t) { t.backend.SetWindowSize(80, 48); }},
    };
    return cases;
}

TEST_P(BackdropChangeTest, AChangedBackdropIsComposedAnewAndShowsAtOnce)
{
    const BackdropChange& c = BackdropChanges()[static_cast<size_t>(GetParam())];
    FrameBothWays(std::string(c.name) + ": before");
    FrameBothWays(std::string(c.name) + ": held");
    const int64_t composed = Graphics::backdropsComposed();
    c.change(*this);
    FrameBothWays(std::string(c.name) + ": the first frame after");
    FrameBothWays(std::string(c.name) + ": the second frame after");
    FrameBothWays(std::string(c.name) + ": held again");
    EXPECT_GE(Graphics::backdropsComposed(), composed + 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BackdropChangeTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = BackdropChanges()[static_cast<size_t>(info.param)].name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST_F(BackdropTest, NothingIsCachedWhenWhatComesFirstMoves)
{
    background->backdrop = false;
    floor->backdrop = false;
    tank->sortingOrder = -30; // under everything
    const int64_t copied = Graphics::backdropsCopied();
    for (int frame = 0; frame < 3; ++frame) {
        FrameBothWays("frame " + std::to_string(frame));
    }
    EXPECT_EQ(Graphics::backdropsCopied(), copied) << "the clear alone is not worth a picture";
}

} // namespace
