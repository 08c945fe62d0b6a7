// Typefaces (FreeType) and their glyph atlases: one atlas per face and pixel size, filled as glyphs are
// first used. Needs no GL context; the atlas texture uploads when a text is drawn.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace orvo {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The faces the game uses.
namespace Fonts {
constexpr const char* Heading = "BebasNeue-Regular";  // headings and numbers
constexpr const char* Body = "Lato-Regular";
constexpr const char* BodyBold = "Lato-Bold";
}  // namespace Fonts

class FontAtlas;

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Throws FontError naming the file when it is missing or not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    /// By file stem ("Lato-Regular"): the content's fonts/ folder first, then the system's font folders.
    /// Loaded once and kept. Throws FontError listing where it looked.
    static std::shared_ptr<Font> Find(const std::string& name);

    const std::string& Name() const { return _name; }
    const std::string& FamilyName() const { return _familyName; }

    /// The atlas of this face at a pixel size (rounded, 4..256).
    FontAtlas& Atlas(int pixelSize);

    struct Impl;
    Impl& GetImpl() const { return *_impl; }

private:
    Font() = default;
    std::unique_ptr<Impl> _impl;
    std::string _name;
    std::string _familyName;
    std::unordered_map<int, std::unique_ptr<FontAtlas>> _atlases;
};

struct AtlasGlyph {
    glm::ivec2 size{0};     // pixels; zero for blanks
    glm::ivec2 bearing{0};  // from the pen to the bitmap's left and top, y up
    glm::vec2 uvMin{0}, uvMax{0};
};

class FontAtlas {
public:
    FontAtlas(Font& font, int pixelSize);
    ~FontAtlas();

    int PixelSize() const { return _pixelSize; }
    float Ascender() const { return _ascender; }
    float Descender() const { return _descender; }  // negative: below the baseline
    float LineHeight() const { return _lineHeight; }

    /// Rasterised on first use. A glyph that no longer fits leaves a blank and logs once.
    const AtlasGlyph& Glyph(std::uint32_t glyphIndex);
    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    /// The material texts of this atlas draw with: "Orvo/Text", alpha blended, no depth writes.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    /// The same for the user interface's labels, which draw in order over whatever is there: no depth test
    /// either, so that a canvas never needs the scene's depth cleared for its texts.
    const std::shared_ptr<Material>& GetUiMaterial() const { return _uiMaterial; }

    /// The HarfBuzz font at this size, for shaping.
    void* ShapingFont() const { return _hbFont; }

private:
    Font& _font;
    int _pixelSize;
    void* _face = nullptr;  // FT_Face at this size
    void* _hbFont = nullptr;
    float _ascender = 0, _descender = 0, _lineHeight = 0;
    std::shared_ptr<Texture2D> _texture;
    std::shared_ptr<Material> _material, _uiMaterial;
    std::unordered_map<std::uint32_t, AtlasGlyph> _glyphs;
    glm::ivec2 _shelf{1, 1};  // where the next glyph goes
    int _shelfHeight = 0;
    bool _reportedFull = false;
};

}  // namespace orvo
