/*
 * Turns a string into positioned glyph quads and then into a mesh. LayoutText splits the text into
 * coloured runs and those into pieces, shapes each piece with HarfBuzz, breaks the pieces greedily
 * into lines and places a quad for each glyph that has an area. BuildTextMesh then writes four
 * vertices and two triangles per quad. TextBlock keeps both results behind a dirty flag, so
 * setters stay cheap and the work is done by the next call that needs a result.
 */
#include "engine/text/text_layout.h"

#include <cmath>

#include <hb.h>

#include "engine/text/rich_text.h"

namespace orvo {

namespace {

struct ShapedGlyph {
    std::uint32_t index;
    float advance;
    glm::vec2 offset;
};

/// A word with its trailing spaces, or a line break, in one colour.
struct Piece {
    std::vector<ShapedGlyph> glyphs;
    float width = 0;     // with the trailing spaces
    float inkWidth = 0;  // without them
    Color color;
    bool lineBreak = false;
};

void Shape(std::string_view text, FontAtlas& atlas, float scale, Piece& piece) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(static_cast<hb_font_t*>(atlas.ShapingFont()), buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    float inkEnd = 0;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, HarfBuzz's codepoint field holds a glyph index rather than a character.
        // Positions are read as 64ths of an atlas pixel: an advance of 640 at scale 0.5 becomes 5.
        ShapedGlyph glyph{info[i].codepoint,
                          positions[i].x_advance / 64.0f * scale,
                          {positions[i].x_offset / 64.0f * scale, positions[i].y_offset / 64.0f * scale}};
        piece.glyphs.push_back(glyph);
        piece.width += glyph.advance;
        // The cluster is the byte offset in the text that the glyph came from, which is how a
        // glyph is traced back to a blank.
        unsigned char c =
            static_cast<unsigned char>(text[std::min<std::size_t>(info[i].cluster, text.size() - 1)]);
        // Only a visible glyph moves the ink end, so inner blanks count and trailing ones don't.
        // "ab  " with letters of 10 and spaces of 5 has a width of 30 and an ink width of 20.
        if (c != ' ' && c != '\t')
            inkEnd = piece.width;
    }
    piece.inkWidth = inkEnd;
    hb_buffer_destroy(buffer);
}

std::vector<Piece> Pieces(std::string_view text, const TextStyle& style, FontAtlas& atlas, float scale) {
    std::vector<TextRun> runs = style.richText ? ParseRichText(text, style.color)
                                               : std::vector<TextRun>{{std::string(text), style.color}};
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        // A view into the run's string, which outlives the loop; the pieces keep glyphs only and
        // never point back at the text.
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                // A newline is a piece without glyphs, so two in a row leave an empty line between
                // them.
                pieces.push_back({{}, 0, 0, run.color, true});
                rest.remove_prefix(1);
                continue;
            }
            // A word runs to its last trailing space.
            std::size_t end = 0;
            // At least one byte is taken each time, since the front is not a newline here: spaces
            // at the start of a run form a piece of their own. This keeps the outer loop moving.
            while (end < rest.size() && rest[end] != ' ' && rest[end] != '\n')
                ++end;
            while (end < rest.size() && rest[end] == ' ')
                ++end;
            Piece piece;
            piece.color = run.color;
            Shape(rest.substr(0, end), atlas, scale, piece);
            pieces.push_back(std::move(piece));
            rest.remove_prefix(end);
        }
    }
    return pieces;
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style) {
    if (!style.font)
        throw FontError("A text style needs a font");
    TextLayout layout;
    // The atlas is asked for at a whole pixel size of at most 256, and scale makes up the
    // difference. A font size of 300 with an atlas of 256 gives a scale of about 1.17.
    FontAtlas& atlas = style.font->Atlas(static_cast<int>(std::lround(std::min(style.fontSize, 256.0f))));
    layout.atlas = &atlas;
    float scale = style.fontSize / atlas.PixelSize();
    float lineHeight = atlas.LineHeight() * scale * style.lineSpacing;
    // The lines below hold pointers into this vector, so it must not change until the quads are
    // built.
    std::vector<Piece> pieces = Pieces(text, style, atlas, scale);

    // Lines of pieces: greedy, breaking before a word that would pass the width.
    std::vector<std::vector<const Piece*>> lines(1);
    std::vector<float> lineWidths(1, 0);
    float pen = 0;
    for (const Piece& piece : pieces) {
        if (piece.lineBreak) {
            lines.emplace_back();
            lineWidths.push_back(0);
            pen = 0;
            continue;
        }
        // Only the ink has to fit, so trailing spaces may hang over the edge: with a maximum of
        // 100 and the pen at 60, a word with 40 of ink and 48 of width stays. A word wider than
        // the maximum gets a line of its own, because an empty line is never broken.
        if (style.maxWidth > 0 && !lines.back().empty() && pen + piece.inkWidth > style.maxWidth) {
            lines.emplace_back();
            lineWidths.push_back(0);
            pen = 0;
        }
        lines.back().push_back(&piece);
        // Assigned rather than added up, so that the line ends at the ink of its last piece and
        // trailing spaces don't shift centred or right-aligned text.
        lineWidths.back() = pen + piece.inkWidth;
        pen += piece.width;
    }

    // The top of the box is y = 0, so the first baseline lies one ascender below it and later ones
    // go further negative.
    float baseline = -atlas.Ascender() * scale;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float x = 0;
        if (style.alignment == TextAlignment::Center)
            x = -lineWidths[l] * 0.5f;
        if (style.alignment == TextAlignment::Right)
            x = -lineWidths[l];
        for (const Piece* piece : lines[l]) {
            for (const ShapedGlyph& shaped : piece->glyphs) {
                const AtlasGlyph& glyph = atlas.Glyph(shaped.index);
                // A glyph without width, as a space usually is, gets no quad but still moves the
                // pen.
                if (glyph.size.x > 0) {
                    glm::vec2 origin(x + shaped.offset.x, baseline + shaped.offset.y);
                    GlyphQuad quad;
                    // The bearing leads from the pen to the glyph's top left corner. With a
                    // bearing of 20 and a height of 25 at scale 1, the quad runs from 5 below the
                    // baseline to 20 above it.
                    quad.min = origin + glm::vec2(glyph.bearing.x, glyph.bearing.y - glyph.size.y) * scale;
                    quad.max = origin + glm::vec2(glyph.bearing.x + glyph.size.x, glyph.bearing.y) * scale;
                    quad.uvMin = glyph.uvMin;
                    quad.uvMax = glyph.uvMax;
                    quad.color = piece->color;
                    layout.quads.push_back(quad);
                }
                x += shaped.advance;
            }
        }
        layout.size.x = std::max(layout.size.x, lineWidths[l]);
        baseline -= lineHeight;
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.size.y = lineHeight * (layout.lineCount - 1) + (atlas.Ascender() - atlas.Descender()) * scale;
    return layout;
}

void BuildTextMesh(const TextLayout& layout, Mesh& mesh) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    positions.reserve(layout.quads.size() * 4);
    for (const GlyphQuad& q : layout.quads) {
        auto base = static_cast<std::uint32_t>(positions.size());
        // The corner order is bottom left, top left, top right, bottom right. The uvs, the corner
        // colours and the indices below rely on the same order.
        positions.insert(
            positions.end(),
            {{q.min.x, q.min.y, 0}, {q.min.x, q.max.y, 0}, {q.max.x, q.max.y, 0}, {q.max.x, q.min.y, 0}});
        uvs.insert(
            uvs.end(),
            {{q.uvMin.x, q.uvMin.y}, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}});
        if (q.cornerColors)
            colors.insert(colors.end(), q.cornerColors->begin(), q.cornerColors->end());
        else
            colors.insert(colors.end(), 4, q.color);
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.Clear();
    mesh.SetPositions(std::move(positions));
    mesh.SetUvs(std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetIndices(std::move(indices));
}

void TextBlock::SetText(std::string text) {
    if (text == _text)
        return;
    _text = std::move(text);
    _dirty = true;
}

void TextBlock::SetStyle(TextStyle style) {
    // Styles are not compared, so setting an equal one still causes a new layout.
    _style = std::move(style);
    _dirty = true;
}

void TextBlock::Refresh() {
    if (!_dirty)
        return;
    // If this throws for want of a font, the block stays dirty and the next call tries again.
    _layout = LayoutText(_text, _style);
    // The mesh is refilled in place, so pointers handed out earlier show the new text.
    BuildTextMesh(_layout, *_mesh);
    _dirty = false;
}

const TextLayout& TextBlock::Layout() {
    Refresh();
    return _layout;
}

const std::shared_ptr<Mesh>& TextBlock::GetMesh() {
    Refresh();
    return _mesh;
}

DrawItem TextBlock::MakeDrawItem(const glm::mat4& objectToWorld, int layer) {
    Refresh();
    DrawItem item;
    // The item holds plain pointers, so the block must outlive its use.
    item.mesh = _mesh.get();
    item.material = _layout.atlas->GetMaterial().get();
    item.objectToWorld = objectToWorld;
    item.layer = layer;
    return item;
}

}  // namespace orvo
