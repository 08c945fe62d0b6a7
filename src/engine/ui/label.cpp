#include "engine/ui/label.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {

ORVO_REGISTER(Label) {
    type.Field("text", &Label::_text)
        .Field("font", &Label::_font)
        .Field("fontSize", &Label::_fontSize)
        .Field("alignment", &Label::_alignment)
        .Field("wrap", &Label::_wrap);
}

void Label::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}
void Label::SetFont(std::string name) {
    _font = std::move(name);
    _dirty = true;
    _reportedError = false;
}
void Label::SetFontSize(float size) {
    _fontSize = size;
    _dirty = true;
}
void Label::SetAlignment(TextAlignment alignment) {
    _alignment = alignment;
    _dirty = true;
}
void Label::SetWrap(bool wrap) {
    _wrap = wrap;
    _dirty = true;
}

bool Label::Refresh() {
    float width = 0;
    if (_wrap) {
        if (RectTransform* rect = GetRect())
            width = rect->Rect().size.x;
    }
    if (!(color == _builtColor) || width != _wrapWidth)
        _dirty = true;
    if (!_dirty)
        return _block.Style().font != nullptr;
    _dirty = false;
    _builtColor = color;
    _wrapWidth = width;
    TextStyle style;
    try {
        style.font = Font::Find(_font);
    } catch (const FontError& error) {
        if (!_reportedError)
            Log::Error("ui", "{}: {}", GetSceneObject().Path(), error.what());
        _reportedError = true;
        _block.SetStyle(style);
        return false;
    }
    style.fontSize = _fontSize;
    style.color = color;
    style.alignment = _alignment;
    style.maxWidth = width;
    _block.SetStyle(style);
    _block.SetText(_text);
    return true;
}

const TextLayout* Label::Layout() { return Refresh() ? &_block.Layout() : nullptr; }

void Label::CollectDrawItems(const UiDrawContext& context, std::vector<DrawItem>& items) {
    RectTransform* rect = GetRect();
    if (!rect || _text.empty() || !Refresh())
        return;
    const TextLayout& layout = _block.Layout();
    UiRect area = UiGeometry::CanvasRect(*rect);
    float share = _alignment == TextAlignment::Left ? 0.0f : _alignment == TextAlignment::Center ? 0.5f : 1.0f;
    // The layout's x = 0 is the line's left end, centre or right end, as aligned.
    glm::vec2 topLeft(area.position.x + area.size.x * share,
                      area.position.y + (area.size.y + layout.size.y) * 0.5f);
    _tint.SetColor("_Color", Color(1, 1, 1, context.alpha));
    DrawItem item = _block.MakeDrawItem(glm::translate(glm::mat4(1), glm::vec3(topLeft, 0.0f)));
    item.block = &_tint;
    item.sortingOrder = context.order;
    items.push_back(item);
}

}  // namespace orvo
