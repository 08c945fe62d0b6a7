/*
 * Keeps the CPU side of textures. Texture2D owns a byte buffer sized by width, height and format,
 * while RenderTexture records its settings and holds bytes only once WritePixels supplies them.
 * Neither uploads here: Resize and WritePixels raise a version counter to show that the stored
 * bytes changed.
 */
#include "engine/render/texture.h"

namespace orvo {

Texture2D::Texture2D(int width, int height, TextureFormat format) : _format(format) {
    if (width < 1 || height < 1)
        throw std::invalid_argument(fmt::format("Texture size {}x{} is empty", width, height));
    _width = width;
    _height = height;
    // The cast comes first so that the product is computed in size_t, not int; 3x2 in Rgba8 gives
    // 24 zeroed bytes.
    _pixels.assign(static_cast<std::size_t>(width) * height * BytesPerPixel(), 0);
}

Texture2D::Texture2D(const Image& image) : Texture2D(image.Width(), image.Height()) {
    // The delegated constructor has already sized the buffer at four bytes a pixel, so the image
    // must supply that many.
    std::memcpy(_pixels.data(), image.Pixels(), _pixels.size());
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& path) {
    auto texture = std::make_shared<Texture2D>(Image::Load(path));
    texture->SetName(path.stem().string());
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    // Built on the first call and then shared, so writing to its pixels would change it for every
    // holder.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        std::fill(t->Pixels().begin(), t->Pixels().end(), 0xFF);
        t->SetName("White");
        return t;
    }();
    return white;
}

void Texture2D::Resize(int width, int height) {
    if (width < _width || height < _height)
        throw std::invalid_argument("Texture2D::Resize only grows a texture");
    int bpp = BytesPerPixel();
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(width) * height * bpp, 0);
    // Rows are copied one by one because the stride changes: growing Rgba8 from 2 to 4 pixels wide
    // moves row 1 from byte 8 to byte 16.
    for (int y = 0; y < _height; ++y) {
        std::memcpy(&grown[static_cast<std::size_t>(y) * width * bpp],
                    &_pixels[static_cast<std::size_t>(y) * _width * bpp],
                    static_cast<std::size_t>(_width) * bpp);
    }
    _pixels = std::move(grown);
    _width = width;
    _height = height;
    Apply();
}

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : _depthBits(depthBits), _format(format) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument(fmt::format("Render texture size {}x{} is empty", width, height));
    }
    if (depthBits != 0 && depthBits != 16 && depthBits != 24) {
        throw std::invalid_argument(
            fmt::format("Render texture depth of {} bits: use 0, 16 or 24", depthBits));
    }
    _width = width;
    _height = height;
}

void RenderTexture::WritePixels(std::vector<std::uint8_t> rgba) {
    if (_format != TextureFormat::Rgba8)
        throw std::invalid_argument(fmt::format("Render texture \"{}\" keeps one channel: it takes no RGBA pixels", _name));
    const std::size_t expected = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
    if (rgba.size() != expected) {
        throw std::invalid_argument(fmt::format("Render texture \"{}\" ({}x{}) takes {} bytes of pixels, not {}",
                                                _name, _width, _height, expected, rgba.size()));
    }
    // Reached only after both checks, so a refused call keeps the previous frame and its version.
    _written = std::move(rgba);
    ++_writtenVersion;
}

}  // namespace orvo
