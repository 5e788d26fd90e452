/*
 * Keeps an RGBA picture in ordinary memory with row 0 at the bottom, and turns the rows over where
 * the other side counts from the top. SetPixel and ReadPixels change only pixels_; Apply has to
 * follow before the change reaches texture_, the drawn copy. GetPixel and GetPixelBilinear read
 * the memory through wrapMode and EncodeToJPG compresses it, so these work without a device, while
 * ReadPixels needs one to copy from.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <turbojpeg.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// The C++ remainder keeps the sign of its left side, so a negative one is moved up by one size:
// with size 4, -1 becomes 3 and 5 becomes 1. Clamping turns the same two into 0 and 3. `size` must
// be at least 1.
int Wrap(int coordinate, int size, TextureWrapMode mode)
{
    if (mode == TextureWrapMode::Repeat) {
        const int wrapped = coordinate % size;
        return wrapped < 0 ? wrapped + size : wrapped;
    }
    return std::clamp(coordinate, 0, size - 1);
}

// Clamped before scaling, so 1.2 gives 255 instead of running past a byte; 0.5 gives 127.5, which
// rounds to 128.
uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

Color Mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

// Sizes below 1 are raised to 1, so there is a pixel to read at any time and Wrap never divides by
// zero. The picture starts as transparent black.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<size_t>(width_) * height_ * 4, 0)
{
}

Color Texture2D::GetPixel(int x, int y) const
{
    x = Wrap(x, width_, wrapMode);
    y = Wrap(y, height_, wrapMode);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color color)
{
    // Outside coordinates are dropped here, not wrapped as in GetPixel, so drawing over an edge
    // does not come out on the other side.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = Byte(color.r);
    p[1] = Byte(color.g);
    p[2] = Byte(color.b);
    p[3] = Byte(color.a);
}

Color Texture2D::GetPixelBilinear(float u, float v) const
{
    // Converting NaN or infinity to int is undefined, so such coordinates take the corner pixel
    // before any arithmetic.
    if (!std::isfinite(u) || !std::isfinite(v)) {
        return GetPixel(0, 0);
    }
    // Brought into one period (repeat) or onto the picture (clamp) first, which samples the same, so that
    // a far-off coordinate cannot overflow the pixel numbers.
    if (wrapMode == TextureWrapMode::Repeat) {
        // floor goes down for negatives too, so -0.25 becomes 0.75, the same place one period on.
        u -= std::floor(u);
        v -= std::floor(v);
    } else {
        u = std::clamp(u, 0.0f, 1.0f);
        v = std::clamp(v, 0.0f, 1.0f);
    }
    const float fx = u * static_cast<float>(width_);
    const float fy = v * static_cast<float>(height_);
    // Pixel centres sit at half-pixel positions.
    const float x = fx - 0.5f;
    const float y = fy - 0.5f;
    // With width 4, u = 0.5 gives x = 1.5: pixels 1 and 2, half of each. At u = 0, x is -0.5 and
    // x0 is -1, which GetPixel turns into the last column when repeating or the first when
    // clamping. floor is needed because a plain cast would round -0.5 to 0 and make tx negative.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float tx = x - static_cast<float>(x0);
    const float ty = y - static_cast<float>(y0);
    const Color bottom = Mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Mix(bottom, top, ty);
}

void Texture2D::Apply()
{
    // Texture rows run from the top, ours from the bottom.
    std::vector<uint8_t> flipped(pixels_.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        std::copy_n(&pixels_[static_cast<size_t>(y) * row], row, &flipped[static_cast<size_t>(height_ - 1 - y) * row]);
    }
    // Updating in place keeps the same Texture object, so whoever shares it sees the new pixels.
    // When native() is null, for want of a device or because it has changed, a new object takes
    // its place.
    if (texture_ && texture_->native()) {
        texture_->Update(flipped.data());
        return;
    }
    texture_ = Texture::FromPixels(width_, height_, flipped.data());
}

// The rectangle is measured from the bottom-left of the screen. False means no device or a failed
// read, and then pixels_ is unchanged.
bool Texture2D::ReadPixels(Rect rect, int destX, int destY)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (!renderer) {
        Log::Warning("Texture2D: ReadPixels without a drawing device");
        return false;
    }
    const int64_t screenWidth = RenderDevice::width();
    const int64_t screenHeight = RenderDevice::height();
    // Whole pixels, cut to the screen and to this picture; in 64 bits and from a bounded float, so that
    // no rectangle, however wild, overflows.
    const auto whole = [](float value) {
        return std::isfinite(value) ? static_cast<int64_t>(std::lround(std::clamp(value, -1e9f, 1e9f))) : 0;
    };
    int64_t left = whole(rect.x);
    int64_t bottom = whole(rect.y);
    int64_t width = whole(rect.width);
    int64_t height = whole(rect.height);
    int64_t toX = destX;
    int64_t toY = destY;
    // How far the lower edges must move in for source and destination both to start at 0 or more.
    // With rect.x = -3 and destX = 2 the cut is 3: reading starts at 0, writing at 5, and the
    // width shrinks by 3.
    const int64_t cutLeft = std::max({int64_t{0}, -left, -toX});
    const int64_t cutBottom = std::max({int64_t{0}, -bottom, -toY});
    left += cutLeft;
    toX += cutLeft;
    width -= cutLeft;
    bottom += cutBottom;
    toY += cutBottom;
    height -= cutBottom;
    // The upper edges are cut by whichever ends first, the screen or this picture. A negative
    // width or height in the rectangle also ends up at the test below.
    width = std::min({width, screenWidth - left, width_ - toX});
    height = std::min({height, screenHeight - bottom, height_ - toY});
    if (width <= 0 || height <= 0) {
        return true; // nothing of it lies on both
    }
    destX = static_cast<int>(toX);
    destY = static_cast<int>(toY);
    std::vector<uint8_t> read(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!RenderDevice::onTarget()) {
        Graphics::RestorePicture(); // a skipped frame shows the picture a presented one may have lost
    }
    // SDL wants the top edge counted downwards: on a screen 600 high, bottom 100 and height 50
    // give 450.
    const SDL_Rect area{static_cast<int>(left), static_cast<int>(screenHeight - bottom - height), static_cast<int>(width),
                        static_cast<int>(height)};
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, read.data(), area.w * 4) != 0) {
        Log::Error(std::string("Texture2D: cannot read the screen: ") + SDL_GetError());
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(area.w) * 4;
    for (int row = 0; row < area.h; ++row) {
        // Read rows run from the top of the area.
        const int y = destY + area.h - 1 - row;
        std::copy_n(&read[row * rowBytes], rowBytes, &pixels_[(static_cast<size_t>(y) * width_ + destX) * 4]);
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// Works in two calls into JavaScript, since the vector can be sized only once the length is known:
// the first encodes and parks the result on Module, the second copies it out and deletes it.
std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const
{
    // The browser has a JPEG encoder of its own, so the page's download carries none: the pixels go
    // through a canvas, top row first as the canvas wants them.
    std::vector<uint8_t> topDown(pixels_.size());
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int row = 0; row < height_; ++row) {
        std::copy_n(&pixels_[static_cast<size_t>(height_ - 1 - row) * rowBytes], rowBytes, &topDown[row * rowBytes]);
    }
    const int size = EM_ASM_INT({
        if (typeof document === 'undefined' || $1 <= 0 || $2 <= 0) {
            return 0; // no page to draw in (the unit tests run under node)
        }
        const canvas = document.createElement('canvas');
        canvas.width = $1;
        canvas.height = $2;
        const context = canvas.getContext('2d');
        const image = context.createImageData($1, $2);
        image.data.set(HEAPU8.subarray($0, $0 + $1 * $2 * 4));
        context.putImageData(image, 0, 0);
        const address = canvas.toDataURL('image/jpeg', $3 / 100);
        Module.encodedPicture = atob(address.slice(address.indexOf(',') + 1));
        return Module.encodedPicture.length;
    }, topDown.data(), width_, height_, std::clamp(quality, 1, 100));
    // An empty result stands for failure, both here and in the build with turbojpeg.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(size, 0)));
    if (bytes.empty()) {
        Log::Error("Texture2D: the browser gave no JPEG for the picture");
        return bytes;
    }
    EM_ASM({
        const text = Module.encodedPicture;
        for (let i = 0; i < text.length; ++i) {
            // atob gives one character for each byte, so the character code is the byte itself.
            HEAPU8[$0 + i] = text.charCodeAt(i);
        }
        delete Module.encodedPicture;
    }, bytes.data());
    return bytes;
}
#else
std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const
{
    std::vector<uint8_t> bytes;
    tjhandle compressor = tjInitCompress();
    if (!compressor) {
        Log::Error(std::string("Texture2D: no JPEG compressor: ") + tjGetErrorStr());
        return bytes;
    }
    // Left null so that turbojpeg allocates the output itself; that buffer belongs to its own
    // allocator and has to go back through tjFree.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Our rows run from the bottom, as a bottom-up bitmap's.
    if (tjCompress2(compressor, pixels_.data(), width_, width_ * 4, height_, TJPF_RGBA, &jpeg, &size, TJSAMP_420,
                    std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP | TJFLAG_ACCURATEDCT) != 0) {
        Log::Error(std::string("Texture2D: JPEG encoding failed: ") + tjGetErrorStr2(compressor));
    } else {
        // Copied out before the buffer is freed below; on failure `bytes` stays empty and both
        // releases still run.
        bytes.assign(jpeg, jpeg + size);
    }
    tjFree(jpeg);
    tjDestroy(compressor);
    return bytes;
}
#endif

} // namespace engine
