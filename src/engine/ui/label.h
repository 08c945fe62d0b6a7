// A text in a rectangle, in the engine's fonts, with its rich-text colour tags; centred vertically and
// aligned horizontally inside the rectangle. Font sizes are canvas units. Its characters (the laid-out
// glyphs, in text order) can be read, shown only up to a count, and moved or recoloured one by one.
#pragma once
#include <functional>
#include "engine/text/text_layout.h"

#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_element.h"

namespace orvo {

class Label : public Graphic, public ILayoutElement {
public:
    Label() { raycastTarget = false; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    const std::string& Font() const { return _font; }
    void SetFont(std::string name);
    void SetFontSize(float size);
    void SetAlignment(TextAlignment alignment);
    /// Wraps at the rectangle's width when set.
    void SetWrap(bool wrap);

    /// Characters past this count are not drawn; negative draws all.
    int maxVisibleCharacters = -1;
    /// Edits a character's quad (position in the text's own units, colour) before drawing.
    using CharacterModifier = std::function<void(int index, GlyphQuad& quad)>;
    void SetCharacterModifier(CharacterModifier modifier);

    /// The laid-out text; null when the font cannot be found (reported once).
    const TextLayout* Layout();
    /// The drawable characters (glyphs) of the text, rich-text tags left out.
    int CharacterCount();
    /// The `index`th character's quad as laid out, before any modifier; throws std::out_of_range.
    const GlyphQuad& Character(int index);
    /// The width of the text on one line, and the height it takes at the rectangle's width when wrapping.
    glm::vec2 PreferredSize();
    LayoutSizes GetLayoutSizes(int axis) const override;
    void CollectDrawItems(const UiDrawContext& context, std::vector<DrawItem>& items) override;
    /// The material of the font's atlas at the label's size; null while nothing is laid out.
    std::shared_ptr<Material> DefaultMaterial() override;

private:
    bool Refresh();

    std::string _text;
    std::string _font = Fonts::Body;
    float _fontSize = 32;
    TextAlignment _alignment = TextAlignment::Center;
    bool _wrap = false;
    float _wrapWidth = 0;
    Color _builtColor;
    TextBlock _block;
    MaterialPropertyBlock _tint;
    bool _dirty = true;
    bool _reportedError = false;
    CharacterModifier _modifier;
    Mesh _editedMesh{"Text"};
    TextLayout _edited;
    float _unwrappedWidth = -1;  // measured for the text as it is now

    ORVO_TYPE(Label, Graphic);
};

}  // namespace orvo
