// Anchors: sides, corners and centre of the screen or its safe area, pixel offsets, and re-anchoring
// when the screen changes.
#include "engine/ui/UIAnchor.h"

#include "UITestScene.h"

namespace {

using engine::UIAnchorSide;
using engine::Vector2;
using uitest::UIScene;

struct AnchorCase {
    const char* name;
    UIAnchorSide side;
    Vector2 offset;
    Vector2 expected; ///< UI pixels, on a 1024 x 768 screen fitted by width (1136 x 852 UI pixels)
};

class UIAnchorPlacement : public UIScene, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(UIAnchorPlacement, SitsOnItsSidePlusTheOffset)
{
    const AnchorCase& c = GetParam();
    engine::UIScreen::Simulate({1024, 768});
    root->fitWidth = true;
    root->fitHeight = false;
    engine::SceneObject* object = engine::CreateObject("Anchored", rootObject);
    object->transform().SetLocalPosition({0, 0, 5});
    auto* anchor = object->AddComponent<engine::UIAnchor>();
    anchor->side = c.side;
    anchor->pixelOffset = c.offset;
    Step();
    const engine::Vector3 position = object->transform().position();
    EXPECT_NEAR(position.x, c.expected.x, 0.01f);
    EXPECT_NEAR(position.y, c.expected.y, 0.01f);
    EXPECT_EQ(position.z, 5) << "the anchor leaves the depth alone";
}

INSTANTIATE_TEST_SUITE_P(
    Sides, UIAnchorPlacement,
    ::testing::Values(AnchorCase{"Center", UIAnchorSide::Center, {0, 0}, {0, 0}},
                      AnchorCase{"TopLeft", UIAnchorSide::TopLeft, {40, -30}, {-528, 396}},
                      AnchorCase{"BottomRight", UIAnchorSide::BottomRight, {-40, 30}, {528, -396}},
                      AnchorCase{"Right", UIAnchorSide::Right, {0, 0}, {568, 0}},
                      AnchorCase{"Top", UIAnchorSide::Top, {0, -10}, {0, 416}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIScene, AnchorsFollowTheScreenWhenItsSizeChanges)
{
    engine::SceneObject* parent = engine::CreateObject("Panel", rootObject);
    parent->transform().SetLocalPosition({200, 100, 0}); // the anchor places in world terms, not local
    engine::SceneObject* object = engine::CreateObject("Anchored", parent);
    auto* anchor = object->AddComponent<engine::UIAnchor>();
    anchor->side = UIAnchorSide::BottomLeft;
    anchor->pixelOffset = {10, 10};
    Step();
    EXPECT_EQ(object->transform().position().xy(), (Vector2{-558, -310}));

    engine::UIScreen::Simulate({1024, 768}); // fit height: 853.33 x 640 UI pixels
    Step();
    EXPECT_NEAR(object->transform().position().x, -1024 / 1.2f / 2 + 10, 0.01f);
    EXPECT_NEAR(object->transform().position().y, -310, 0.01f);

    anchor->pixelOffset = {0, 0}; // a new offset (as a shift on a notched screen sets) shows next frame
    Step();
    EXPECT_NEAR(object->transform().position().x, -1024 / 1.2f / 2, 0.01f);
}

TEST_F(UIScene, SafeAreaAnchorsKeepClearOfTheCutOut)
{
    // A phone in landscape with a 44-pixel cut-out on the left and 34 pixels of rounded corner below.
    engine::UIScreen::Simulate({1136, 640}, {44, 34, 1136 - 88, 640 - 34});
    engine::SceneObject* safe = engine::CreateObject("Safe", rootObject);
    auto* safeAnchor = safe->AddComponent<engine::UIAnchor>();
    safeAnchor->side = UIAnchorSide::BottomLeft;
    safeAnchor->useSafeArea = true;
    safeAnchor->pixelOffset = {5, 0};
    engine::SceneObject* plain = engine::CreateObject("Plain", rootObject);
    auto* plainAnchor = plain->AddComponent<engine::UIAnchor>();
    plainAnchor->side = UIAnchorSide::BottomLeft;
    Step();
    EXPECT_EQ(safe->transform().position().xy(), (Vector2{-568 + 44 + 5, -320 + 34}));
    EXPECT_EQ(plain->transform().position().xy(), (Vector2{-568, -320}));
}

TEST_F(UIScene, SafeAreaAnchorsFollowTheFitOnEveryScreenShape)
{
    // A cut-out of 88 screen pixels on the left and 60 on the right, the whole height safe; anchors on
    // the safe area's left and right sides, 10 UI pixels inside.
    struct Case {
        const char* name;
        Vector2 screen;
        bool fitWidth;
        float scale;
    };
    const Case cases[] = {
        {"16:9 by height", {1920, 1080}, false, 1080.0f / 640},
        {"4:3 by width", {1024, 768}, true, 1024.0f / 1136},
        {"21:9 by height", {2520, 1080}, false, 1080.0f / 640},
    };
    engine::SceneObject* left = engine::CreateObject("Left", rootObject);
    auto* leftAnchor = left->AddComponent<engine::UIAnchor>();
    leftAnchor->side = UIAnchorSide::TopLeft;
    leftAnchor->useSafeArea = true;
    leftAnchor->pixelOffset = {10, -10};
    engine::SceneObject* right = engine::CreateObject("Right", rootObject);
    auto* rightAnchor = right->AddComponent<engine::UIAnchor>();
    rightAnchor->side = UIAnchorSide::Right;
    rightAnchor->useSafeArea = true;
    rightAnchor->pixelOffset = {-10, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UIScreen::Simulate(c.screen, {88, 0, c.screen.x - 88 - 60, c.screen.y});
        root->fitWidth = c.fitWidth;
        root->fitHeight = !c.fitWidth;
        Step();
        const Vector2 half = c.screen * (0.5f / c.scale);
        EXPECT_NEAR(left->transform().position().x, -half.x + 88 / c.scale + 10, 0.01f);
        EXPECT_NEAR(left->transform().position().y, half.y - 10, 0.01f);
        EXPECT_NEAR(right->transform().position().x, half.x - 60 / c.scale - 10, 0.01f);
        EXPECT_NEAR(right->transform().position().y, 0, 0.01f);
        // Where it is drawn: the left anchor sits 10 UI pixels right of the cut-out's edge on screen.
        EXPECT_NEAR(root->WorldToScreenPoint(left->transform().position()).x, 88 + 10 * c.scale, 0.01f);
    }
}

TEST_F(UIScene, ApplyPlacesAtOnceForComponentsThatMeasureAtTheirFirstFrame)
{
    engine::SceneObject* object = engine::CreateObject("Anchored", rootObject);
    auto* anchor = object->AddComponent<engine::UIAnchor>();
    anchor->side = UIAnchorSide::Left;
    anchor->pixelOffset = {100, 0};
    anchor->Apply();
    EXPECT_EQ(object->transform().position().xy(), (Vector2{-468, 0}));
}

} // namespace
