// The screen's size below drawing and the backends: the running backend's surface when it has one, else
// the size set without a backend, else the design size the game gave.
#include <gtest/gtest.h>

#include "engine/core/ScreenGeometry.h"

namespace {

using engine::ScreenGeometry;
using engine::Vector2;

struct FakeSurface : ScreenGeometry::Source {
    bool surface = true;
    bool hasSurface() const override { return surface; }
    int surfaceWidth() const override { return 800; }
    int surfaceHeight() const override { return 450; }
    Vector2 surfaceWindowSize() const override { return {400, 225}; }
};

TEST(ScreenGeometry, TheBackendsSurfaceWinsThenTheSetSizeThenTheDesign)
{
    const Vector2 design = ScreenGeometry::designSize();
    ScreenGeometry::SetDesignSize({1000, 500});
    ScreenGeometry::SetDesignSize({-1, 3}); // no size: ignored
    EXPECT_EQ(ScreenGeometry::designSize(), (Vector2{1000, 500}));

    FakeSurface backend;
    ScreenGeometry::Source* before = ScreenGeometry::SetSource(&backend);
    EXPECT_EQ(ScreenGeometry::width(), 800);
    EXPECT_EQ(ScreenGeometry::height(), 450);
    EXPECT_EQ(ScreenGeometry::windowSize(), (Vector2{400, 225}));
    EXPECT_EQ(ScreenGeometry::safeArea().width, 800);

    backend.surface = false; // a backend that failed reports what was set
    ScreenGeometry::SetUnattachedSize(640, 480);
    ScreenGeometry::SetUnattachedSize(0, 480); // ignored
    EXPECT_EQ(ScreenGeometry::width(), 640);
    EXPECT_EQ(ScreenGeometry::height(), 480);
    EXPECT_EQ(ScreenGeometry::windowSize(), (Vector2{640, 480}));

    EXPECT_EQ(ScreenGeometry::SetSource(before), &backend);
    ScreenGeometry::SetDesignSize(design);
    ScreenGeometry::SetUnattachedSize(static_cast<int>(design.x), static_cast<int>(design.y));
}

} // namespace
