/*
 * Creates, decodes, writes and compares pictures held as packed RGBA8 bytes without row padding.
 * Loading reads the whole file and hands its bytes to the decoder, which always asks for four
 * channels, so the rest of the code addresses pixels the same way whatever the file held. Failures
 * to open, decode or write are raised as ImageError. The only state shared between pictures is an
 * atomic decode counter.
 */
#include "engine/render/image.h"

#include <atomic>
#include <cstdlib>

#include <stb_image.h>
#include <stb_image_write.h>

namespace orvo {

Image::Image(int width, int height, Color fill) : _width(width), _height(height) {
    // Checked before the resize, since a negative size would turn into a huge unsigned one; zero
    // is allowed and gives an empty picture.
    if (width < 0 || height < 0)
        throw ImageError(fmt::format("Image size {}x{} is negative", width, height));
    _pixels.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t rgba = fill.ToRgba8();
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
        std::memcpy(&_pixels[i], &rgba, 4);
}

Color Image::GetPixel(int x, int y) const {
    // The caller keeps x and y inside the picture. In one 10 pixels wide, (3, 2) starts at byte (2
    // * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color color) {
    std::uint32_t rgba = color.ToRgba8();
    std::memcpy(&_pixels[(static_cast<std::size_t>(y) * _width + x) * 4], &rgba, 4);
}

void Image::FlipVertically() {
    std::size_t row = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Stopping at half the height swaps each pair of rows once; going on would undo it. With 5
    // rows, two swaps happen and the middle row stays.
    for (int y = 0; y < _height / 2; ++y) {
        std::uint8_t* top = &_pixels[y * row];
        std::uint8_t* bottom = &_pixels[(_height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

namespace {
std::atomic<std::size_t> gDecoded{0};
}  // namespace

std::size_t Image::Decoded() {
    return gDecoded.load();
}

Image Image::Decode(const void* bytes, std::size_t size, const std::string& nameForErrors) {
    // Counted before decoding, so failed attempts count too.
    ++gDecoded;
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &width,
                                          &height, &channels, 4);
    if (!data) {
        throw ImageError(
            fmt::format("\"{}\" is not a readable picture: {}", nameForErrors, stbi_failure_reason()));
    }
    Image image(width, height);
    // The decoder's buffer holds exactly width * height * 4 bytes, as the new picture does; it
    // belongs to stb and goes back through its own free function.
    std::memcpy(image._pixels.data(), data, image._pixels.size());
    stbi_image_free(data);
    return image;
}

Image Image::Load(const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw ImageError(fmt::format("Picture \"{}\" cannot be opened", path.string()));
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return Decode(bytes.data(), bytes.size(), path.string());
}

void Image::SavePng(const std::filesystem::path& path) const {
    if (IsEmpty())
        throw ImageError(fmt::format("Cannot write an empty picture to \"{}\"", path.string()));
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
        throw ImageError(fmt::format("Picture \"{}\" cannot be written", path.string()));
    }
}

ImageDifference CompareImages(const Image& a, const Image& b, int tolerance) {
    ImageDifference result;
    result.sameSize = a.Width() == b.Width() && a.Height() == b.Height();
    // Pixels of differently sized pictures do not correspond, so the result reports the greatest
    // possible difference.
    if (!result.sameSize) {
        result.maxChannelDelta = 255;
        result.differingShare = 1;
        return result;
    }
    std::size_t pixels = static_cast<std::size_t>(a.Width()) * a.Height();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(a.Pixels()[i * 4 + c] - b.Pixels()[i * 4 + c]));
        // The largest delta is kept even when it lies within the tolerance; only the count depends
        // on it. Deltas 0, 3, 1, 0 at tolerance 2 count as one differing pixel, not as several
        // channels.
        result.maxChannelDelta = std::max(result.maxChannelDelta, worst);
        if (worst > tolerance)
            ++differing;
    }
    // Two empty pictures of one size give 0 instead of dividing by zero.
    result.differingShare = pixels ? static_cast<double>(differing) / pixels : 0;
    return result;
}

}  // namespace orvo
