#pragma once
// RGBA pixels in memory that the game reads and writes (screenshots, thumbnails), uploaded to a Texture
// on Apply. Pixel (0, 0) is the bottom-left corner, as the screen's pixels are numbered.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    /// A transparent black picture; sizes below 1 become 1.
    Texture2D(int width, int height);

    // Size and sampling modes
    int width() const { return width_; }
    int height() const { return height_; }
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    /// How the picture is meant to look when drawn scaled; reading pixels here does not depend on it.
    /// (Apply does not pass it on: the uploaded texture keeps the device's nearest filtering.)
    FilterMode filterMode = FilterMode::Bilinear;

    // Pixels. Coordinates outside the picture follow wrapMode when read and are ignored when written.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Samples at (u, v) in 0..1 of the width and height (v from the bottom), always blending the four
    /// nearest pixel centres, whatever filterMode says; outside 0..1 the wrap mode repeats or clamps.
    Color GetPixelBilinear(float u, float v) const;
    /// RGBA8, rows from the bottom.
    const std::vector<uint8_t>& rawPixels() const { return pixels_; }
    std::vector<uint8_t>& rawPixels() { return pixels_; }

    /// Uploads the pixels to texture() (made on the first call; nothing without a drawing device).
    void Apply();
    /// The uploaded picture, null before Apply; Sprite::Create(texture()) makes a sprite of it.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    /// Copies `rect` of what has been drawn on the screen so far (screen pixels, origin bottom-left) into
    /// this picture with its bottom-left corner at (destX, destY). Parts outside the screen or the picture
    /// are left out. Returns false (with a log line) without a drawing device or when reading fails.
    bool ReadPixels(Rect rect, int destX, int destY);

    /// The picture as a JPEG file's bytes (quality 1..100, clamped); empty with a log line on failure.
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
