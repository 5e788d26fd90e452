#pragma once
// An RGBA picture in memory with the drawing primitives every painter uses.
#include <vector>

#include "tools/artgen/Color.h"

namespace artgen {

struct Point {
    float x = 0, y = 0;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    // Queries
    int width() const { return width_; }
    int height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    /// The pixel, or transparent outside the picture.
    Color Get(int x, int y) const;
    bool Opaque(int x, int y) const { return Get(x, y).a > 0; }
    bool Empty() const;
    const std::vector<Color>& pixels() const { return pixels_; }

    // Pixels (outside the picture: ignored)
    void Set(int x, int y, Color c);
    /// Paints `c` over the pixel by its alpha.
    void Blend(int x, int y, Color c);
    /// Sets the pixel only where it is already opaque (painting inside a shape).
    void SetInside(int x, int y, Color c);

    // Shapes (filled shapes blend; coordinates are pixels from the top-left)
    void Fill(Color c);
    void FillRect(int x, int y, int w, int h, Color c);
    void StrokeRect(int x, int y, int w, int h, Color c);
    void Line(int x0, int y0, int x1, int y1, Color c);
    void FillEllipse(float cx, float cy, float rx, float ry, Color c);
    void FillCircle(float cx, float cy, float r, Color c) { FillEllipse(cx, cy, r, r, c); }
    void StrokeCircle(float cx, float cy, float r, float thickness, Color c);
    void FillPolygon(const std::vector<Point>& points, Color c);
    /// A box with a one-pixel lit top/left edge and shadowed bottom/right edge.
    void Bevel(int x, int y, int w, int h, const Ramp& ramp);

    // Whole-picture passes
    /// Lights the top/left rim of every opaque shape and shades its bottom/right rim, `depth` pixels deep.
    void AutoShade(Color light, Color dark, int depth = 1);
    /// Draws `c` on every transparent pixel that touches an opaque one (4-neighbours; 8 with `corners`).
    void Outline(Color c, bool corners = false);
    /// Multiplies every pixel's alpha by `factor`.
    void ScaleAlpha(float factor);
    /// Paints `src` over this picture at (x, y).
    void Blit(const Canvas& src, int x, int y);
    /// Copies `src` (replacing, not blending) at (x, y), scaled up by a whole factor.
    void BlitScaled(const Canvas& src, int x, int y, int scale);
    /// The picture mirrored left to right.
    Canvas MirroredX() const;
    /// A copy of a region (outside: transparent).
    Canvas Crop(int x, int y, int w, int h) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

} // namespace artgen
