// A text in a rectangle, in the engine's fonts, with its rich-text colour tags; centred vertically and
// aligned horizontally inside the rectangle. Font sizes are canvas units.
#pragma once
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace orvo {

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetFont(std::string name);
    void SetFontSize(float size);
    void SetAlignment(TextAlignment alignment);
    /// Wraps at the rectangle's width when set.
    void SetWrap(bool wrap);

    /// The laid-out text; null when the font cannot be found (reported once).
    const TextLayout* Layout();
    void CollectDrawItems(const UiDrawContext& context, std::vector<DrawItem>& items) override;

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

    ORVO_TYPE(Label, Graphic);
};

}  // namespace orvo
