// The root's fit to the screen, and the conversions between screen pixels and UI pixels.
#include "UITestScene.h"

namespace {

using engine::Vector2;
using uitest::UIScene;

struct FitCase {
    const char* name;
    Vector2 screen;
    bool fitWidth;
    bool fitHeight;
    float scale;
    Vector2 uiSize; ///< the whole screen in UI pixels
};

class UIRootFit : public UIScene, public ::testing::WithParamInterface<FitCase> {};

TEST_P(UIRootFit, ScaleAndVisibleSizeFollowTheFit)
{
    const FitCase& c = GetParam();
    engine::UIScreen::Simulate(c.screen);
    root->fitWidth = c.fitWidth;
    root->fitHeight = c.fitHeight;
    EXPECT_NEAR(root->scale(), c.scale, 1e-4f);
    EXPECT_NEAR(root->size().x, c.uiSize.x, 0.01f);
    EXPECT_NEAR(root->size().y, c.uiSize.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UIRootFit,
    ::testing::Values(
        // 16:9: both fits agree on the design's own shape.
        FitCase{"Design", {1136, 640}, false, true, 1.0f, {1136, 640}},
        FitCase{"FullHdByHeight", {1920, 1080}, false, true, 1.6875f, {1137.78f, 640}},
        FitCase{"FullHdByWidth", {1920, 1080}, true, false, 1920.0f / 1136, {1136, 639}}, // 1080 / 1.69
        // 4:3 by height would cut the sides off: 853 of the 1136 design pixels fit across.
        FitCase{"TabletByHeight", {1024, 768}, false, true, 1.2f, {853.33f, 640}},
        // ... so the game switches to the width, and shows more height instead.
        FitCase{"TabletByWidth", {1024, 768}, true, false, 1024.0f / 1136, {1136, 852}},
        FitCase{"TabletBoth", {1024, 768}, true, true, 1024.0f / 1136, {1136, 852}},
        FitCase{"WideBoth", {2400, 1080}, true, true, 1.6875f, {1422.22f, 640}},
        FitCase{"Neither", {800, 600}, false, false, 1.0f, {800, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIScene, SwitchingTheFitAtRunTimeTakesEffectAtOnce)
{
    engine::UIScreen::Simulate({1024, 768});
    EXPECT_NEAR(root->scale(), 1.2f, 1e-4f);
    root->fitWidth = true;
    root->fitHeight = false;
    EXPECT_NEAR(root->scale(), 1024.0f / 1136, 1e-4f);
}

TEST_F(UIScene, ScreenAndUIPointsConvertBothWaysAroundTheScreenCentre)
{
    engine::UIScreen::Simulate({1920, 1080}); // fit height: 1.6875 screen pixels per UI pixel
    EXPECT_EQ(root->ScreenToUI({960, 540}), (Vector2{0, 0}));
    const Vector2 corner = root->UIToScreen({-568, -320});
    EXPECT_NEAR(corner.x, 960 - 568 * 1.6875f, 1e-3f);
    EXPECT_NEAR(corner.y, 0, 1e-3f);

    // The world conversions go through the root object, wherever it stands.
    rootObject->transform().SetPosition({100, 50, 0});
    const engine::Vector3 screen = root->WorldToScreenPoint({110, 50, 7});
    EXPECT_NEAR(screen.x, 960 + 10 * 1.6875f, 1e-3f);
    EXPECT_NEAR(screen.y, 540, 1e-3f);
    EXPECT_EQ(screen.z, 7);
    const engine::Vector3 back = root->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, 110, 1e-3f);
    EXPECT_NEAR(back.y, 50, 1e-3f);
}

} // namespace
