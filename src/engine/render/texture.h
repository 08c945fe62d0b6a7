// Textures: pictures uploaded on first use, and render textures that cameras draw into.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gpu_handle.h"
#include "engine/render/image.h"

namespace orvo {

enum class TextureFormat { Rgba8, R8 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
public:
    virtual ~Texture() = default;
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    GpuHandle& Gpu() const { return _gpu; }

protected:
    int _width = 0;
    int _height = 0;
    std::string _name;
    mutable GpuHandle _gpu;
};

/// Pixels kept in memory; changes reach the GPU at the next draw after Apply().
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::Rgba8);
    explicit Texture2D(const Image& image);

    /// Throws ImageError naming the file.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& path);
    /// One opaque white pixel: what a material samples when a texture property is unset.
    static const std::shared_ptr<Texture2D>& White();

    TextureFormat Format() const { return _format; }
    int BytesPerPixel() const { return _format == TextureFormat::Rgba8 ? 4 : 1; }
    /// Rows top to bottom; uv (0, 0) is the bottom left.
    std::vector<std::uint8_t>& Pixels() { return _pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    /// Grows the texture, keeping the existing pixels at the top left; new pixels are zero.
    void Resize(int width, int height);
    /// Marks the pixels changed.
    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }

private:
    TextureFormat _format;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
};

/// A colour and depth target for a camera. Its pixels live only on the GPU; ReadPixels brings them back.
class RenderTexture : public Texture {
public:
    /// depthBits 0, 16 or 24. Sizes below 1 are refused with std::invalid_argument. An R8 target keeps the
    /// red channel alone (a quarter of the memory); sampled, it reads (r, 0, 0, 1).
    RenderTexture(int width, int height, int depthBits = 24, TextureFormat format = TextureFormat::Rgba8);
    int DepthBits() const { return _depthBits; }
    TextureFormat Format() const { return _format; }

    /// Fills the target from memory (a decoded video frame): RGBA rows top to bottom, exactly width ×
    /// height × 4 bytes, else std::invalid_argument. The pixels reach the GPU at the next draw that
    /// samples the texture; a camera drawing into it afterwards draws over them. Rgba8 targets only.
    void WritePixels(std::vector<std::uint8_t> rgba);
    const std::vector<std::uint8_t>& WrittenPixels() const { return _written; }
    /// Moves with every WritePixels; 0 before the first.
    std::uint64_t WrittenVersion() const { return _writtenVersion; }

private:
    int _depthBits;
    TextureFormat _format;
    std::vector<std::uint8_t> _written;
    std::uint64_t _writtenVersion = 0;
};

}  // namespace orvo
