// A text in the world: laid out in pixels and scaled to world units by pixelsPerUnit. Faces a camera that
// looks along +z; the object's position is the text box's anchor (its top left, centre or right edge,
// following the alignment).
#pragma once
#include "engine/render/components/renderer.h"
#include "engine/text/text_layout.h"

namespace orvo {

class TextRenderer : public Renderer {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetColor(Color color);
    void SetFontSize(float pixels);
    void SetFont(std::string name);
    void SetAlignment(TextAlignment alignment);
    void SetMaxWidth(float pixels);
    void SetPixelsPerUnit(float pixels) { _pixelsPerUnit = pixels; }

    /// The laid-out text (in pixels); null when the font cannot be found.
    const TextLayout* Layout();
    void CollectDrawItems(std::vector<DrawItem>& items) override;

private:
    bool Refresh();

    std::string _text;
    std::string _font = Fonts::Body;
    float _fontSize = 32;
    Color _color = Color::White();
    TextAlignment _alignment = TextAlignment::Left;
    float _maxWidth = 0;
    float _pixelsPerUnit = 100;

    TextBlock _block;
    bool _dirty = true;
    bool _reportedError = false;

    ORVO_TYPE(TextRenderer, Renderer);
};

}  // namespace orvo
