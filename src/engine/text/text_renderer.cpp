/*
 * Places a TextBlock in the world as a component. Setters store a value and mark it stale; Layout
 * and CollectDrawItems first go through Refresh, which finds the font by name and hands style and
 * text to the block.
 */
#include "engine/text/text_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(TextRenderer) {
    type.Field("text", &TextRenderer::_text)
        .Field("font", &TextRenderer::_font)
        .Field("fontSize", &TextRenderer::_fontSize)
        .Field("color", &TextRenderer::_color)
        .Field("alignment", &TextRenderer::_alignment)
        .Field("maxWidth", &TextRenderer::_maxWidth)
        .Field("pixelsPerUnit", &TextRenderer::_pixelsPerUnit);
}

void TextRenderer::SetText(std::string text) {
    _text = std::move(text);
    _dirty = true;
}
void TextRenderer::SetColor(Color color) {
    _color = color;
    _dirty = true;
}
void TextRenderer::SetFontSize(float pixels) {
    _fontSize = pixels;
    _dirty = true;
}
void TextRenderer::SetFont(std::string name) {
    _font = std::move(name);
    _dirty = true;
    // A new name may fail in its own right, so its error is logged again.
    _reportedError = false;
}
void TextRenderer::SetAlignment(TextAlignment alignment) {
    _alignment = alignment;
    _dirty = true;
}
void TextRenderer::SetMaxWidth(float pixels) {
    _maxWidth = pixels;
    _dirty = true;
}

bool TextRenderer::Refresh() {
    if (!_dirty)
        return _block.Style().font != nullptr;
    // Cleared before the lookup, so a missing font is not looked up again until a setter marks the
    // text stale.
    _dirty = false;
    TextStyle style;
    try {
        style.font = Font::Find(_font);
    } catch (const FontError& error) {
        if (!_reportedError)
            Log::Error("text", "{}: {}", GetSceneObject().Path(), error.what());
        _reportedError = true;
        // This style has no font, which drops the previous one and makes later calls report
        // failure too.
        _block.SetStyle(style);
        return false;
    }
    style.fontSize = _fontSize;
    style.color = _color;
    style.alignment = _alignment;
    style.maxWidth = _maxWidth;
    _block.SetStyle(style);
    _block.SetText(_text);
    return true;
}

const TextLayout* TextRenderer::Layout() {
    return Refresh() ? &_block.Layout() : nullptr;
}

void TextRenderer::CollectDrawItems(std::vector<DrawItem>& items) {
    if (!Refresh() || _text.empty())
        return;
    // 100 pixels per unit give a scale of 0.01; the lower bound keeps a zero or negative setting
    // from dividing by zero or mirroring the text.
    float scale = 1 / std::max(_pixelsPerUnit, 1e-6f);
    glm::mat4 world =
        GetTransform().LocalToWorldMatrix() * glm::scale(glm::mat4(1), glm::vec3(scale, scale, 1));
    DrawItem item = _block.MakeDrawItem(world, GetSceneObject().Layer());
    item.sortingOrder = _sortingOrder;
    items.push_back(item);
}

}  // namespace orvo
