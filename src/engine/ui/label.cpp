/*
 * Lays out a text and turns it into at most one draw item per call. The setters only mark the
 * label dirty; Refresh passes text and style to the block when something changed, and measuring,
 * character access and drawing go through it first. Tint and canvas alpha travel in a property
 * block, so a fade costs no new layout, while a change of the authored colour does. Character
 * edits are made on a copy, which leaves the cached layout intact.
 */
#include "engine/ui/label.h"

#include <stdexcept>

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
        .Field("wrap", &Label::_wrap)
        .Field("maxVisibleCharacters", &Label::maxVisibleCharacters);
}

void Label::SetText(std::string text) {
    // An equal text keeps the layout, so a caller may set it every frame for the price of a
    // comparison.
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}
void Label::SetFont(std::string name) {
    _font = std::move(name);
    _dirty = true;
    // A new name may fail for a new reason, so its error may be logged again.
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
    // Stays 0 without wrapping, so resizing the rectangle then causes no rebuild.
    float width = 0;
    if (_wrap) {
        if (RectTransform* rect = GetRect())
            width = rect->Rect().size.x;
    }
    // The colour is a public field and the rectangle is resized from outside, so neither can set
    // the flag; both are compared with the values of the last build.
    if (!(color == _builtColor) || width != _wrapWidth)
        _dirty = true;
    // After a failed font lookup this keeps answering from the stored style, and the font is not
    // looked up again until something marks the label dirty.
    if (!_dirty)
        return _block.Style().font != nullptr;
    _dirty = false;
    // The one-line width belongs to the previous text or style; a negative value makes
    // PreferredSize measure again.
    _unwrappedWidth = -1;
    _builtColor = color;
    _wrapWidth = width;
    TextStyle style;
    try {
        style.font = Font::Find(_font);
    } catch (const FontError& error) {
        if (!_reportedError)
            Log::Error("ui", "{}: {}", GetSceneObject().Path(), error.what());
        _reportedError = true;
        // Find threw before assigning, so the block receives a style without a found font, which
        // is what the early return above tests.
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

const TextLayout* Label::Layout() {
    return Refresh() ? &_block.Layout() : nullptr;
}

void Label::SetCharacterModifier(CharacterModifier modifier) {
    _modifier = std::move(modifier);
}

int Label::CharacterCount() {
    const TextLayout* layout = Layout();
    return layout ? static_cast<int>(layout->quads.size()) : 0;
}

const GlyphQuad& Label::Character(int index) {
    const TextLayout* layout = Layout();
    if (!layout || index < 0 || index >= static_cast<int>(layout->quads.size()))
        throw std::out_of_range(
            fmt::format("{}: no character {} in \"{}\"", GetSceneObject().Path(), index, _text));
    // Refers into the cached layout, so the reference must not be kept across a change of the
    // label.
    return layout->quads[static_cast<std::size_t>(index)];
}

glm::vec2 Label::PreferredSize() {
    const TextLayout* layout = Layout();
    if (!layout)
        return glm::vec2(0);
    // Measured once per rebuild. When wrapping, the block's width is that of the broken lines, so
    // a second layout with no width limit supplies the one-line width; the height still comes from
    // the wrapped layout.
    if (_unwrappedWidth < 0) {
        _unwrappedWidth = layout->size.x;
        if (_wrap) {
            TextStyle style = _block.Style();
            style.maxWidth = 0;
            _unwrappedWidth = LayoutText(_text, style).size.x;
        }
    }
    return {_unwrappedWidth, layout->size.y};
}

LayoutSizes Label::GetLayoutSizes(int axis) const {
    glm::vec2 preferred =
        const_cast<Label*>(this)->PreferredSize();  // measuring caches, nothing else changes
    // A minimum of 0 is an answer, the flexible -1 is none.
    return {0, preferred[axis], -1};
}

std::shared_ptr<Material> Label::DefaultMaterial() {
    const TextLayout* layout = _text.empty() ? nullptr : Layout();
    return layout && layout->atlas ? layout->atlas->GetUiMaterial() : nullptr;
}

void Label::CollectDrawItems(const UiDrawContext& context, std::vector<DrawItem>& items) {
    RectTransform* rect = GetRect();
    if (!rect || _text.empty() || !Refresh())
        return;
    const TextLayout& layout = _block.Layout();
    UiGeometry::Space space = UiGeometry::CanvasSpace(*rect);
    UiRect area{glm::vec2(0), rect->Rect().size};  // in the label's own units, scaled below
    // In a rectangle 200 by 50 with a layout 30 high, centred text gets x = 100 and right-aligned
    // text x = 200; the top is at (50 + 30) / 2 = 40, leaving 10 above and below.
    float share = _alignment == TextAlignment::Left     ? 0.0f
                  : _alignment == TextAlignment::Center ? 0.5f
                                                        : 1.0f;
    // The layout's x = 0 is the line's left end, centre or right end, as aligned.
    glm::vec2 topLeft(area.position.x + area.size.x * share,
                      area.position.y + (area.size.y + layout.size.y) * 0.5f);
    Color tint = CurrentTint();
    tint.a *= context.alpha;
    _tint.SetColor("_Color", tint);
    // Applies right to left: the offset is in label units and has to be scaled before the canvas
    // origin is added.
    glm::mat4 place = glm::translate(glm::mat4(1), glm::vec3(space.origin, 0.0f)) *
                      glm::scale(glm::mat4(1), glm::vec3(space.scale, 1.0f)) *
                      glm::translate(glm::mat4(1), glm::vec3(topLeft, 0.0f));
    DrawItem item = _block.MakeDrawItem(place);
    if (_modifier || maxVisibleCharacters >= 0) {
        // A copy of the layout, cut short and edited, in a mesh of the label's own.
        _edited = layout;
        // Cut before the modifier runs, so the modifier sees only characters that will be drawn.
        if (maxVisibleCharacters >= 0 &&
            static_cast<std::size_t>(maxVisibleCharacters) < _edited.quads.size())
            _edited.quads.resize(static_cast<std::size_t>(maxVisibleCharacters));
        if (_modifier)
            for (std::size_t i = 0; i < _edited.quads.size(); ++i)
                _modifier(static_cast<int>(i), _edited.quads[i]);
        if (_edited.quads.empty())
            return;
        BuildTextMesh(_edited, _editedMesh);
        item.mesh = &_editedMesh;
    }
    if (HasOwnMaterial()) {
        if (Material* own = MaterialForRendering())
            item.material = own;
    } else if (layout.atlas) {
        item.material = layout.atlas->GetUiMaterial().get();
    }
    // The item points at members of this label, which must therefore outlive the drawing. Another
    // call rewrites the tint, and the edited mesh if used, for items collected earlier.
    item.block = &_tint;
    item.sortingOrder = context.order;
    items.push_back(item);
}

}  // namespace orvo
