// An RGBA8 picture in memory, rows top to bottom: what screenshots, goldens and texture files become.
#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace orvo {

/// A file that is not a readable picture, or a picture that could not be written.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _width == 0 || _height == 0; }

    /// Four bytes a pixel, R G B A.
    std::uint8_t* Pixels() { return _pixels.data(); }
    const std::uint8_t* Pixels() const { return _pixels.data(); }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void FlipVertically();

    /// Throws ImageError naming the path when the file is missing or is no PNG/JPEG/TGA/BMP.
    static Image Load(const std::filesystem::path& path);
    static Image Decode(const void* bytes, std::size_t size, const std::string& nameForErrors);
    /// Pictures decoded by this process so far (a peer that draws nothing should decode none).
    static std::size_t Decoded();
    /// Throws ImageError naming the path when it cannot be written.
    void SavePng(const std::filesystem::path& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

/// How far two pictures of one size are apart.
struct ImageDifference {
    bool sameSize = false;
    int maxChannelDelta = 0;    // 0..255
    double differingShare = 0;  // share of pixels with a channel beyond the tolerance
};

/// A pixel differs when any channel is more than `tolerance` (0..255) apart.
ImageDifference CompareImages(const Image& a, const Image& b, int tolerance);

}  // namespace orvo
