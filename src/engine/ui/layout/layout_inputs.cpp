/*
 * Feeds the values a layout depends on to Add: rectangle fields, component settings and reported
 * sizes. Type descriptions tell where a component's settings lie; the resulting byte ranges are
 * worked out once per class and reused for its other instances. Values are compared by their bits,
 * so 0 and -0 count as different.
 */
#include "engine/ui/layout/layout_inputs.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/scene/object_copy.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace orvo {
namespace {

/// Where a type's plain values sit inside an instance, as byte ranges from the Object's address: constant
/// for one class, so found once per class.
struct Span {
    // Signed, since a field can lie before the Object part of an instance that has several bases.
    std::ptrdiff_t offset;
    std::size_t size;
};

// Accepts kinds whose whole value lies in their own bytes. A text or list may keep its content
// elsewhere, where a change would leave these bytes as they were.
bool IsPlain(TypeKind kind) {
    switch (kind) {
        case TypeKind::Bool:
        case TypeKind::Int8:
        case TypeKind::UInt8:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64:
        case TypeKind::UInt64:
        case TypeKind::Float:
        case TypeKind::Double:
        case TypeKind::Enum:
        case TypeKind::Vec2:
        case TypeKind::Vec3:
        case TypeKind::Vec4:
        case TypeKind::Quat:
            return true;
        default:
            return false;
    }
}

void AddSpans(const char* base, const void* value, const TypeInfo& type, std::vector<Span>& spans, int depth) {
    if (IsPlain(type.Kind())) {
        spans.push_back({static_cast<const char*>(value) - base, type.Size()});
        return;
    }
    // Nested structures, such as a group's padding, are opened down to their plain fields. What is
    // left out here, by kind or by depth, adds nothing, so a change in it goes unnoticed.
    if (type.Kind() != TypeKind::Class || depth > 4)
        return;  // texts, lists, references: no layout setting is one
    for (const FieldInfo* field : type.AllFields()) {
        // A field may be declared in a base, and is read relative to that base's address.
        const void* owner = type.UpcastTo(const_cast<void*>(value), *field->declaringType);
        if (owner != nullptr)
            AddSpans(base, field->In(owner), *field->type, spans, depth + 1);
    }
}

struct Spans {
    std::vector<Span> spans;
    bool known = true;  // false: a class its description does not fit (never taken as unchanged)
};

const Spans& SpansOf(const Object& object) {
    static std::unordered_map<std::type_index, Spans> byClass;
    // The dynamic type, so instances passed as Object still get the ranges of their own class.
    const std::type_index key(typeid(object));
    auto found = byClass.find(key);
    if (found != byClass.end())
        return found->second;
    Spans made;
    Object& mutableObject = const_cast<Object&>(object);
    const char* base = reinterpret_cast<const char*>(&object);
    try {
        for (const FieldInfo* field : object.GetType().AllFields()) {
            if (!field->wrapperType)
                AddSpans(base, field->In(InstanceAs(mutableObject, *field->declaringType)), *field->type,
                         made.spans, 0);
        }
    } catch (const TypeError&) {
        // Discards the ranges gathered before the error; half a description would miss changes.
        made = Spans{{}, false};
    }
    // Failures are cached too. The returned reference survives later insertions, because an
    // unordered_map does not move its elements.
    return byClass.emplace(key, std::move(made)).first->second;
}

}  // namespace

void LayoutInputs::AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    // Twelve bytes become one full word and one holding the last four. Copying with memcpy avoids
    // any demand on alignment.
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        Add(word);
    }
    if (at < size) {
        // Starting from zero gives the bytes beyond the data a fixed value; leftovers would make
        // equal inputs differ.
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, size - at);
        Add(word);
    }
}

void LayoutInputs::AddRect(const RectTransform& rect) {
    AddBytes(&rect.anchorMin, sizeof rect.anchorMin);
    AddBytes(&rect.anchorMax, sizeof rect.anchorMax);
    AddBytes(&rect.pivot, sizeof rect.pivot);
    AddBytes(&rect.anchoredPosition, sizeof rect.anchoredPosition);
    AddBytes(&rect.sizeDelta, sizeof rect.sizeDelta);
}

void LayoutInputs::AddSettings(const Object& component) {
    const Spans& spans = SpansOf(component);
    if (!spans.known) {
        // Shared by all calls, so successive calls add different numbers even for the same
        // component.
        static std::uint64_t unique = 0;
        Add(++unique);  // its settings cannot be read: the branch is laid out every time
        return;
    }
    // Has to be the address of the Object part, from which SpansOf measured the offsets.
    const char* base = reinterpret_cast<const char*>(&component);
    for (const Span& span : spans.spans)
        AddBytes(base + span.offset, span.size);
}

// Includes the -1 answers, so gaining or losing a say changes what is added.
void LayoutInputs::AddSizes(const LayoutSizes& sizes) {
    Add(sizes.min);
    Add(sizes.preferred);
    Add(sizes.flexible);
}

}  // namespace orvo
