// Shaping (HarfBuzz) and layout of a text into glyph quads, and the text mesh drawn from them.
// Units are pixels at font size; y up. The box's top left is the origin and lines run downward.
#pragma once
#include <array>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/draw_item.h"
#include "engine/render/mesh.h"
#include "engine/text/font.h"

namespace orvo {

enum class TextAlignment { Left, Center, Right };
ORVO_ENUM(TextAlignment, Left, Center, Right)

struct TextStyle {
    std::shared_ptr<Font> font;
    float fontSize = 32;  // pixels from line to line before spacing
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;  // a share of the font's line height
    float maxWidth = 0;     // wrap at spaces beyond this width; 0 never wraps
    bool richText = true;   // read <color> tags
};

struct GlyphQuad {
    glm::vec2 min{0}, max{0};  // bottom left, top right
    glm::vec2 uvMin{0}, uvMax{0};
    Color color;
    /// Per corner (bottom left, top left, top right, bottom right), in place of `color` when set.
    std::optional<std::array<Color, 4>> cornerColors;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0};  // width of the widest line, height of all lines
    int lineCount = 0;
    FontAtlas* atlas = nullptr;  // whose texture the uvs address
};

/// Throws FontError when the style has no font.
TextLayout LayoutText(std::string_view text, const TextStyle& style);

/// Two triangles a glyph, vertex colours from the runs; facing a camera that looks along +z.
void BuildTextMesh(const TextLayout& layout, Mesh& mesh);

/// A text as plain data: set its string and style, and it lays itself out and builds its mesh when asked.
class TextBlock {
public:
    void SetText(std::string text);
    const std::string& Text() const { return _text; }
    void SetStyle(TextStyle style);
    const TextStyle& Style() const { return _style; }

    const TextLayout& Layout();
    const std::shared_ptr<Mesh>& GetMesh();
    /// What to draw, placed by `objectToWorld` (pixels to world units are the caller's scale).
    DrawItem MakeDrawItem(const glm::mat4& objectToWorld, int layer = 0);

private:
    void Refresh();
    std::string _text;
    TextStyle _style;
    TextLayout _layout;
    std::shared_ptr<Mesh> _mesh = std::make_shared<Mesh>("Text");
    bool _dirty = true;
};

}  // namespace orvo
