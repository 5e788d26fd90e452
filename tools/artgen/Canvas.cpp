/*
 * Paints on a row-major grid of RGBA pixels that starts out transparent. Shapes and blits work out
 * which pixels they cover and hand them to Blend, while Set writes a colour and its alpha as they
 * are. Both drop coordinates off the picture, so a shape may hang over an edge without clipping.
 * Reads off the picture give transparent, which is why the passes that look at neighbours treat
 * the picture's border as the edge of a shape.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace artgen {

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_))
{
}

Color Canvas::Get(int x, int y) const
{
    if (!Contains(x, y))
        return {};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool Canvas::Empty() const
{
    return std::none_of(pixels_.begin(), pixels_.end(), [](Color c) { return c.a > 0; });
}

void Canvas::Set(int x, int y, Color c)
{
    if (Contains(x, y))
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Canvas::Blend(int x, int y, Color c)
{
    if (!Contains(x, y) || c.a == 0)
        return;
    Color& d = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // With the colour opaque or the pixel empty, the result is the colour itself. Past this point
    // both alphas are above 0, so oa cannot be 0 in the divisions below.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Standard "over" composition, kept in floats: the art is small and this runs once per build.
    float sa = c.a / 255.0f, da = d.a / 255.0f;
    // For white at alpha 128 over opaque black, sa is 0.502 and oa is 1, which gives grey 128 at
    // alpha 255.
    float oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t t) {
        return static_cast<uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
    };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
}

void Canvas::SetInside(int x, int y, Color c)
{
    if (Opaque(x, y))
        Set(x, y, c);
}

void Canvas::Fill(Color c)
{
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Canvas::FillRect(int x, int y, int w, int h, Color c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Blend(i, j, c);
}

void Canvas::StrokeRect(int x, int y, int w, int h, Color c)
{
    // Rows first, then columns without their end pixels, so a see-through colour is not blended
    // twice on the corners. The h and w tests do the same for boxes one pixel thick.
    for (int i = x; i < x + w; ++i) {
        Blend(i, y, c);
        if (h > 1)
            Blend(i, y + h - 1, c);
    }
    for (int j = y + 1; j < y + h - 1; ++j) {
        Blend(x, j, c);
        if (w > 1)
            Blend(x + w - 1, j, c);
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Color c)
{
    // Integer Bresenham with dy held negative, so one error term serves lines in every direction.
    // From (0,0) to (3,1) err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Blend(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Color c)
{
    if (rx <= 0 || ry <= 0)
        return;
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Pixel centres inside the ellipse: crisp edges, no anti-aliasing (pixel art).
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f)
                Blend(x, y, c);
        }
}

void Canvas::StrokeCircle(float cx, float cy, float r, float thickness, Color c)
{
    int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= r && d > r - thickness)
                Blend(x, y, c);
        }
}

void Canvas::FillPolygon(const std::vector<Point>& points, Color c)
{
    if (points.size() < 3)
        return;
    float minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<float> crossings;
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        float sy = y + 0.5f;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // Counting one end of an edge and not the other makes a corner count once where the
            // outline passes through it, so crossings come in pairs. Level edges never match,
            // which also keeps b.y - a.y from being 0.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        // Fills from the first crossing to the second, the third to the fourth and so on.
        // Crossings 2.3 and 5.0 start at ceil(1.8) = 2 and end at 4, whose centre 4.5 is the last
        // one inside.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5f));
                 x + 0.5f <= crossings[i + 1]; ++x)
                Blend(x, y, c);
    }
}

// The dark edges go on last, so they own the top-right and bottom-left corners.
void Canvas::Bevel(int x, int y, int w, int h, const Ramp& ramp)
{
    FillRect(x, y, w, h, ramp.base);
    FillRect(x, y, w, 1, ramp.light);
    FillRect(x, y, 1, h, ramp.light);
    FillRect(x, y + h - 1, w, 1, ramp.dark);
    FillRect(x + w - 1, y, 1, h, ramp.dark);
}

void Canvas::AutoShade(Color light, Color dark, int depth)
{
    Canvas source = *this;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (!source.Opaque(x, y))
                continue;
            // The nearest rim decides, and at equal distance light wins. With depth 2, a tall bar
            // 3 pixels wide has columns of light, light and dark away from its ends.
            for (int d = 1; d <= depth; ++d) {
                if (!source.Opaque(x - d, y) || !source.Opaque(x, y - d)) {
                    Set(x, y, light.WithAlpha(source.Get(x, y).a));
                    break;
                }
                if (!source.Opaque(x + d, y) || !source.Opaque(x, y + d)) {
                    Set(x, y, dark.WithAlpha(source.Get(x, y).a));
                    break;
                }
            }
        }
}

void Canvas::Outline(Color c, bool corners)
{
    // Neighbours are read from the copy; otherwise fresh outline pixels would count as shape and
    // the outline would spread. A shape needs a free pixel around it, as nothing is drawn past the
    // border.
    Canvas source = *this;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (source.Opaque(x, y))
                continue;
            bool touches = source.Opaque(x - 1, y) || source.Opaque(x + 1, y) || source.Opaque(x, y - 1) ||
                           source.Opaque(x, y + 1);
            if (!touches && corners)
                touches = source.Opaque(x - 1, y - 1) || source.Opaque(x + 1, y - 1) ||
                          source.Opaque(x - 1, y + 1) || source.Opaque(x + 1, y + 1);
            if (touches)
                Set(x, y, c);
        }
}

void Canvas::ScaleAlpha(float factor)
{
    for (Color& c : pixels_)
        c.a = static_cast<uint8_t>(std::clamp(c.a * factor + 0.5f, 0.0f, 255.0f));
}

void Canvas::Blit(const Canvas& src, int x, int y)
{
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
            Blend(x + i, y + j, src.Get(i, j));
}

void Canvas::BlitScaled(const Canvas& src, int x, int y, int scale)
{
    // Whole-number division repeats a source pixel scale times each way. A scale of 0 or less runs
    // no loop, so it never divides by 0.
    for (int j = 0; j < src.height() * scale; ++j)
        for (int i = 0; i < src.width() * scale; ++i)
            Blend(x + i, y + j, src.Get(i / scale, j / scale));
}

Canvas Canvas::MirroredX() const
{
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.Set(width_ - 1 - x, y, Get(x, y));
    return out;
}

Canvas Canvas::Crop(int x, int y, int w, int h) const
{
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.Set(i, j, Get(x + i, y + j));
    return out;
}

} // namespace artgen
