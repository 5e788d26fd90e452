#pragma once
// A picture on the drawing device (GPU or software renderer). Made by atlases, text and Texture2D::Apply.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;

namespace engine {

class Texture {
public:
    /// Loads a PNG from a file; null (with a log line) when it cannot. `pixels`, when given, receives its
    /// RGBA rows (width × 4 bytes each, from the top) for a look at them.
    static std::shared_ptr<Texture> Load(const std::string& path, std::vector<unsigned char>* pixels = nullptr);
    /// RGBA8 pixels, rows from the top.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const unsigned char* rgba);

    explicit Texture(SDL_Texture* native, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The device's texture; null without a device, or when it was made on a device that has gone.
    SDL_Texture* native() const;
    /// Replaces the pixels (same size); used by Texture2D::Apply and re-rendered text.
    void Update(const unsigned char* rgba);
    /// Nearest (pixel art, the default) or linear filtering when scaled.
    void SetLinearFiltering(bool linear);

    /// Every pixel has one colour, as last uploaded: drawing it is filling a rectangle.
    bool plain() const { return plain_; }
    /// That colour as 0xRRGGBBAA.
    uint32_t plainColor() const { return plainColor_; }
    /// Whether the `area` of RGBA rows (`width` pixels each) is all one colour, and which.
    static bool PlainArea(const unsigned char* rgba, int width, int areaX, int areaY, int areaWidth, int areaHeight,
                          uint32_t& color);

private:
    SDL_Texture* native_ = nullptr;
    int deviceGeneration_ = 0; ///< the device it was made on: a later device must not free it
    int width_ = 0;
    int height_ = 0;
    bool plain_ = false;
    uint32_t plainColor_ = 0;
};

} // namespace engine
