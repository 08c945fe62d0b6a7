/*
 * Finds and loads font files, and rasterises their glyphs into one texture per pixel size. A Font
 * owns the raw file bytes and a map of atlases; each FontAtlas opens its own FreeType face on
 * those bytes, because a face holds a single current size. Glyph fills the atlas on demand,
 * packing bitmaps left to right on shelves that stack downwards, and remembers the outcome of each
 * request. The bytes must stay in place and unchanged while an atlas exists.
 */
#include "engine/text/font.h"

#include <cstdlib>
#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/content/content.h"
#include "engine/core/log.h"

namespace orvo {

namespace {

constexpr int kAtlasSize = 1024;

// Starts FreeType on the first call and shares the one handle afterwards. If the start fails, the
// exception leaves the static uninitialised, so the next call tries again.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            throw FontError("The font rasteriser could not start");
        return made;
    }();
    return library;
}

// The order is the priority: Find stops at the first folder that holds the font.
std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    // The game's content folder (ORVO_CONTENT, else beside the program), wherever it was started from.
    folders.push_back(Content::DefaultRoot() / "fonts");
    folders.push_back("content/fonts");
    folders.push_back("/usr/share/fonts/opentype/bebas-neue");
    folders.push_back("/usr/share/fonts/truetype/lato");
    return folders;
}

}  // namespace

struct Font::Impl {
    std::vector<std::uint8_t> bytes;  // FreeType reads faces from this buffer for the font's life
};

// The atlases go before the bytes their faces read from. The destructor also has to be defined
// below Impl, which is incomplete in the header.
Font::~Font() {
    _atlases.clear();
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw FontError(fmt::format("Font \"{}\" cannot be opened", path.string()));
    std::shared_ptr<Font> font(new Font());
    font->_impl = std::make_unique<Impl>();
    font->_impl->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    FT_Face face = nullptr;
    // This face only proves that the data is a font and supplies the family name, so it is closed
    // again below.
    if (FT_New_Memory_Face(Library(), font->_impl->bytes.data(),
                           static_cast<FT_Long>(font->_impl->bytes.size()), 0, &face) != 0) {
        throw FontError(fmt::format("\"{}\" is not a font FreeType can read", path.string()));
    }
    font->_name = path.stem().string();
    font->_familyName = face->family_name ? face->family_name : font->_name;
    FT_Done_Face(face);
    return font;
}

std::shared_ptr<Font> Font::Find(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Font>> loaded;
    if (auto it = loaded.find(name); it != loaded.end())
        return it->second;
    std::string looked;
    for (const auto& folder : FontFolders()) {
        for (const char* extension : {".ttf", ".otf"}) {
            std::filesystem::path path = folder / (name + extension);
            // Load runs before the map entry is made, so a file that fails to load leaves no null
            // font behind in the cache.
            if (std::filesystem::exists(path))
                return loaded[name] = Load(path);
        }
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    throw FontError(fmt::format("No font \"{}\" in {}", name, looked));
}

FontAtlas& Font::Atlas(int pixelSize) {
    // Clamped before the lookup, so that sizes 256 and 300 share one atlas.
    pixelSize = std::clamp(pixelSize, 4, 256);
    // A new slot starts out null. Should the constructor throw, it stays null and the next call
    // tries again.
    auto& atlas = _atlases[pixelSize];
    if (!atlas)
        atlas = std::make_unique<FontAtlas>(*this, pixelSize);
    return *atlas;
}

FontAtlas::FontAtlas(Font& font, int pixelSize) : _font(font), _pixelSize(pixelSize) {
    const auto& bytes = font.GetImpl().bytes;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
        throw FontError(fmt::format("Font \"{}\" cannot be opened at {} pixels", font.Name(), pixelSize));
    }
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    _face = face;
    _hbFont = hb_ft_font_create_referenced(face);
    // The same light hinting target as in Glyph, so that shaping measures the glyph shapes that
    // are drawn.
    hb_ft_font_set_load_flags(static_cast<hb_font_t*>(_hbFont), FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
    // FreeType gives these metrics in 1/64 pixel: 1184 is 18.5 pixels.
    _ascender = face->size->metrics.ascender / 64.0f;
    _descender = face->size->metrics.descender / 64.0f;
    _lineHeight = face->size->metrics.height / 64.0f;
    _texture = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, TextureFormat::R8);
    _texture->SetName(fmt::format("{} {}px", font.Name(), pixelSize));
    _material = Material::Create("Orvo/Text", _texture->Name());
    _material->SetTexture("_MainTex", _texture);
    _material->blend = BlendMode::Alpha;
    _material->cull = CullMode::Off;
    _material->depthWrite = false;
    // The stencil properties of the user-interface shaders, so that masking effects can copy and set them.
    _material->SetInt("_Stencil", 0);
    _material->SetInt("_StencilComp", 8);
    _material->SetInt("_StencilOp", 0);
    // Cloned only after the texture, blending and stencil values are set, so that both materials
    // share them and differ in the depth test alone.
    _uiMaterial = _material->Clone();
    _uiMaterial->depthTest = false;
}

FontAtlas::~FontAtlas() {
    // The HarfBuzz font holds the last reference to the face and releases it.
    hb_font_destroy(static_cast<hb_font_t*>(_hbFont));
}

const AtlasGlyph& FontAtlas::Glyph(std::uint32_t glyphIndex) {
    if (auto it = _glyphs.find(glyphIndex); it != _glyphs.end())
        return it->second;
    // Stored before loading, so a glyph that fails or is blank is not tried again. References to
    // map elements survive later insertions, so callers may hold on to the result.
    AtlasGlyph& glyph = _glyphs[glyphIndex];
    auto face = static_cast<FT_Face>(_face);
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
    int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    if (width == 0 || height == 0)
        return glyph;
    // The extra 1 keeps an empty pixel between glyphs. At x = 1000 a glyph 30 wide would reach
    // 1031, past 1024, so a new shelf starts below the tallest glyph of this one.
    if (_shelf.x + width + 1 > kAtlasSize) {
        _shelf = {1, _shelf.y + _shelfHeight + 1};
        _shelfHeight = 0;
    }
    if (_shelf.y + height + 1 > kAtlasSize) {
        if (!_reportedFull)
            Log::Warning("text", "Glyph atlas {} is full; further glyphs are left blank", _texture->Name());
        _reportedFull = true;
        return glyph;
    }
    auto& pixels = _texture->Pixels();
    // Copied row by row, because pitch, the distance between bitmap rows, can be larger than the
    // width.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(_shelf.y + y) * kAtlasSize + _shelf.x],
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
                    static_cast<std::size_t>(width));
    }
    _texture->Apply();
    glyph.size = {width, height};
    // Rows run top to bottom and v from the bottom up.
    float size = kAtlasSize;
    // For a glyph of 20 by 30 at (1, 1), u runs from 1/1024 to 21/1024 and v from 1 - 31/1024 to 1
    // - 1/1024.
    glyph.uvMin = {_shelf.x / size, 1 - (_shelf.y + height) / size};
    glyph.uvMax = {(_shelf.x + width) / size, 1 - _shelf.y / size};
    _shelf.x += width + 1;
    _shelfHeight = std::max(_shelfHeight, height);
    return glyph;
}

}  // namespace orvo
