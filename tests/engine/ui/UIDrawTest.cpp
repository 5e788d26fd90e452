// What the UI draws, read back from the headless software renderer in the same frame: depth and
// hierarchy order, 9-slicing, and a label's new text (or language) in the frame it changed.
#include <SDL.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::Color;

/// Reads the picture at the end of the drawing step, once every system has drawn and the frame is made.
class PixelGrab : public engine::EngineSystem {
public:
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;

    void AfterDraw() override
    {
        SDL_Renderer* renderer = engine::RenderDevice::renderer();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(SDL_GetRendererOutputSize(renderer, &width, &height), 0);
        rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4), 0)
            << SDL_GetError();
    }

    /// Screen point with y up, as the UI places things.
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4]; }
    bool IsRed(int x, int y) const
    {
        const unsigned char* p = At(x, y);
        return p[0] > 200 && p[1] < 60 && p[2] < 60;
    }
    /// Columns that hold at least one red pixel: the width of red text on screen.
    int RedColumns() const
    {
        int columns = 0;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (IsRed(x, y)) {
                    ++columns;
                    break;
                }
            }
        }
        return columns;
    }
};

/// Runs a function in Update, as a menu filling its texts does.
class DuringUpdate : public engine::Component {
public:
    std::function<void()> action;
    void Update() override
    {
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

class UIDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::BackendOptions options;
        options.software = true;
        options.audio = false;
        backend = std::make_unique<engine::HeadlessBackend>(engine, options);
        ASSERT_TRUE(backend->ok());
        rootObject = engine::CreateObject("UI Root");
        root = rootObject->AddComponent<engine::UIRoot>();
        engine.AddSystem(&grab); // after the root: it sees what the UI drew
        driver = engine::CreateObject("Driver")->AddComponent<DuringUpdate>();
    }

    void TearDown() override
    {
        engine.RemoveSystem(&grab);
        engine::Localization::SetLanguage(engine::Localization::kEnglish);
    }

    /// A sprite over a texture of `w` x `h` pixels, rows from the top.
    static std::shared_ptr<engine::Sprite> MakeSprite(int w, int h, const std::vector<unsigned char>& rgba)
    {
        return engine::Sprite::Create(engine::Texture::FromPixels(w, h, rgba.data()));
    }

    engine::UISprite* MakeSquare(const char* name, Color color, int depth, engine::Vector2 size = {40, 40})
    {
        static const std::vector<unsigned char> white{255, 255, 255, 255};
        auto* sprite = engine::CreateObject(name, rootObject)->AddComponent<engine::UISprite>();
        sprite->SetSprite(MakeSprite(1, 1, white));
        sprite->color = color;
        sprite->depth = depth;
        sprite->size = size;
        return sprite;
    }

    engine::Engine engine;
    std::unique_ptr<engine::HeadlessBackend> backend;
    engine::SceneObject* rootObject = nullptr;
    engine::UIRoot* root = nullptr;
    PixelGrab grab;
    DuringUpdate* driver = nullptr;
};

TEST_F(UIDraw, DepthThenHierarchyOrderDecidesWhatIsOnTop)
{
    constexpr Color kRed{1, 0, 0, 1};
    constexpr Color kGreen{0, 1, 0, 1};
    struct Case {
        const char* name;
        int firstDepth;
        int secondDepth;
        bool redOnTop; ///< the first (red) square shows at the centre
    };
    const Case cases[] = {
        {"higher depth above, though earlier", 5, 1, true},
        {"equal depth: later in hierarchy above", 0, 0, false},
        {"higher depth above when later", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UISprite* first = MakeSquare("Red", kRed, c.firstDepth);
        engine::UISprite* second = MakeSquare("Green", kGreen, c.secondDepth);
        backend->Run(1);
        EXPECT_EQ(grab.IsRed(568, 320), c.redOnTop);
        EXPECT_EQ(grab.At(568, 320)[1] > 200, !c.redOnTop);
        engine::Destroy(&first->sceneObject());
        engine::Destroy(&second->sceneObject());
        backend->Run(1);
    }
}

TEST_F(UIDraw, NineSlicedSpriteKeepsItsCornersAndStretchesItsMiddle)
{
    // A 3 x 3 picture, rows from the top: each texel its own colour, the bottom-left one red.
    const std::vector<unsigned char> texels{
        10, 10, 10, 255,  20, 20, 20, 255,   30, 30, 30, 255,
        40, 40, 40, 255,  0, 0, 255, 255,    60, 60, 60, 255,
        255, 0, 0, 255,   0, 255, 0, 255,    90, 90, 90, 255,
    };
    auto* panel = engine::CreateObject("Panel", rootObject)->AddComponent<engine::UISprite>();
    panel->SetSprite(MakeSprite(3, 3, texels));
    panel->SetBorder({1, 1, 1, 1});
    panel->size = {30, 30}; // at (568, 320): covers x 553..582 and y 305..334
    backend->Run(1);

    EXPECT_TRUE(grab.IsRed(553, 305)) << "the bottom-left corner is one pixel of the bottom-left texel";
    const unsigned char* bottomEdge = grab.At(554, 305);
    EXPECT_GT(bottomEdge[1], 200) << "right of it starts the stretched bottom edge (green)";
    EXPECT_LT(bottomEdge[0], 60);
    const unsigned char* middle = grab.At(568, 320);
    EXPECT_GT(middle[2], 200) << "the middle stretches the centre texel (blue)";
    EXPECT_LT(middle[0], 60);
    EXPECT_EQ(grab.At(582, 334)[0], 30) << "the top-right corner stays one pixel";
}

TEST_F(UIDraw, NineSlicedSpriteLeavesNoSeamsAtAnyScale)
{
    // Menus on a 4:3 screen sit at a scale that is not a whole number: slice edges then fall between
    // pixels, and each slice rounded on its own left lines of background between them.
    const std::vector<unsigned char> white(5 * 5 * 4, 255);
    auto* panel = engine::CreateObject("Panel", rootObject)->AddComponent<engine::UISprite>();
    panel->SetSprite(MakeSprite(5, 5, white));
    panel->SetBorder({2, 2, 2, 2});
    panel->size = {61, 37};
    for (const float scale : {1.0f, 0.84507f, 1.1267f, 1.37f, 0.6f}) {
        for (const float offset : {0.0f, 0.3f, 0.5f, 0.71f}) {
            panel->transform().SetLocalScale({scale, scale, 1});
            panel->transform().SetLocalPosition({offset, -offset, 0});
            backend->Run(1);
            // Every pixel well inside the panel's outline is covered.
            const float halfW = 61 * scale / 2 - 1.5f;
            const float halfH = 37 * scale / 2 - 1.5f;
            int holes = 0;
            for (int x = static_cast<int>(568 + offset - halfW); x <= static_cast<int>(568 + offset + halfW); ++x) {
                for (int y = static_cast<int>(320 - offset - halfH); y <= static_cast<int>(320 - offset + halfH);
                     ++y) {
                    holes += grab.At(x, y)[0] < 200 ? 1 : 0;
                }
            }
            EXPECT_EQ(holes, 0) << "scale " << scale << ", offset " << offset;
        }
    }
}

TEST_F(UIDraw, ALabelShowsItsNewTextInTheFrameItChanged)
{
    auto* label = engine::CreateObject("Caption", rootObject)->AddComponent<engine::UILabel>();
    label->color = {1, 0, 0, 1};
    label->fontSize = 40;
    label->SetText("I");
    backend->Run(1);
    const int before = grab.RedColumns();
    ASSERT_GT(before, 0) << "no font drew the text";

    driver->action = [&] { label->SetText("IIIIIIII"); };
    backend->Run(1);
    EXPECT_GT(grab.RedColumns(), 4 * before);

    // Shrunk to its width limit, the same text is narrower.
    const int unlimited = grab.RedColumns();
    driver->action = [&] { label->maxWidth = 20; };
    backend->Run(1);
    EXPECT_LE(grab.RedColumns(), 21);
    EXPECT_LT(grab.RedColumns(), unlimited);
}

TEST_F(UIDraw, ALabelFollowsALanguageChangeInTheSameFrame)
{
    auto* label = engine::CreateObject("Caption", rootObject)->AddComponent<engine::UILabel>();
    label->color = {1, 0, 0, 1};
    label->fontSize = 40;
    // Wide, narrow and middle texts stand in for the three languages.
    label->SetLocalizedText("IIIIIIII", "I", "IIII");
    backend->Run(1);
    const int english = grab.RedColumns();
    ASSERT_GT(english, 0) << "no font drew the text";

    driver->action = [] { engine::Localization::SetLanguage(engine::Localization::kChineseTraditional); };
    backend->Run(1);
    EXPECT_EQ(label->text(), "I");
    EXPECT_LT(grab.RedColumns() * 4, english);
}

} // namespace
