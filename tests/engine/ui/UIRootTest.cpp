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
        // 21:9 by height: the whole design height, more width at the sides.
        FitCase{"UltraWideByHeight", {2520, 1080}, false, true, 1.6875f, {1493.33f, 640}},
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

TEST_F(UIScene, DrawingTouchesAndConversionsAgreeUnderAScaledRoot)
{
    // The scenes lay the 1136 x 640 design over a 568 x 320 world (root scale 0.5); on 4:3 they fit
    // the width. The joystick measures itself with the conversions, the button is hit by the touch and
    // the picture is drawn by the placement: all three must put the widget at the same screen point.
    engine::UIScreen::Simulate({1024, 768});
    root->fitWidth = true;
    root->fitHeight = false;
    rootObject->transform().SetLocalScale({0.5f, 0.5f, 1});
    engine::UIButton* button = MakeButton("Stick", {100, 50}, {40, 40});
    uitest::EventCount events;
    events.Bind(*button);

    const float s = 1024.0f / 1136;
    const Vector2 expected{512 + 100 * s, 384 + 50 * s};
    const engine::Vector3 world = button->transform().position();
    EXPECT_NEAR(world.x, 50, 1e-4f);
    const engine::Vector3 screen = root->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, expected.x, 1e-3f);
    EXPECT_NEAR(screen.y, expected.y, 1e-3f);
    const engine::UIWidget::ScreenPlacement placement = button->target->PlaceOnScreen(*root);
    EXPECT_NEAR(placement.position.x, expected.x, 1e-3f);
    EXPECT_NEAR(placement.position.y, expected.y, 1e-3f);
    EXPECT_NEAR(placement.scale.x, s, 1e-5f) << "the root's own scale is not the widget's";
    const engine::Vector3 back = root->ScreenToWorldPoint({expected.x + 10 * s, expected.y, 0});
    EXPECT_NEAR(back.x, 50 + 10 * 0.5f, 1e-3f);
    EXPECT_NEAR(back.y, 25, 1e-3f);

    Click(expected + Vector2{19 * s, 0}); // just inside the 40-pixel box
    Click(expected + Vector2{21 * s, 0}); // just outside
    EXPECT_EQ(events.press, 1);
}

} // namespace
