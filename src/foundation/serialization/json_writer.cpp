// Writing type-named JSON.
#include <charconv>
#include <cmath>
#include <utility>

#include "foundation/serialization/json_codec.h"
#include "foundation/serialization/json_values.h"
#include "foundation/serialization/serialization_error.h"
#include "foundation/serialization/wire_types.h"
#include "foundation/utils/text_encoding.h"

namespace orvo::JsonCodec {
namespace {

using namespace detail;

// Appends one value's JSON to a single growing string. Value picks the form by the type's kind,
// and the methods for records, lists, maps and pointers call it again for what they hold. The
// buffer, the ancestor path, the list-level count and the layout cache are shared along that
// recursion, so a writer serves one payload.
class Writer {
public:
    explicit Writer(bool pretty) : _pretty(pretty) {}

    // Moves the text out and so comes last, after Value has returned.
    std::string Take() { return std::move(_out); }

    /// `depth` is the layout's (a list's elements sit two levels in: its object and its array); the limit
    /// counts a list element one level below its list, as the reader does, so that what it takes this
    /// writes back.
    void Value(const void* value, const TypeInfo& type, int depth) {
        // For a list at depth 0, an element arrives with depth 2 while _elementLevels is 1, so it
        // counts as level 1. A value exactly at kMaxDepth still passes.
        if (depth - _elementLevels > kMaxDepth) {
            throw SerializationError(
                fmt::format("The record is nested more than {} levels deep.", kMaxDepth));
        }
        switch (type.Kind()) {
            case TypeKind::Bool:
                _out += As<bool>(value) ? "true" : "false";
                return;
            case TypeKind::Int8:
                Integer(As<std::int8_t>(value));
                return;
            case TypeKind::UInt8:
                Integer(As<std::uint8_t>(value));
                return;
            case TypeKind::Int16:
                Integer(As<std::int16_t>(value));
                return;
            case TypeKind::UInt16:
                Integer(As<std::uint16_t>(value));
                return;
            case TypeKind::Int32:
                Integer(As<std::int32_t>(value));
                return;
            case TypeKind::UInt32:
                Integer(As<std::uint32_t>(value));
                return;
            case TypeKind::Int64:
                Integer(As<std::int64_t>(value));
                return;
            case TypeKind::UInt64:
                Integer(As<std::uint64_t>(value));
                return;
            case TypeKind::Float:
                // The flag makes Floating format with float precision: 0.1f goes out as 0.1, not
                // as the longer digits of its double value.
                Floating(As<float>(value), true);
                return;
            case TypeKind::Double:
                Floating(As<double>(value), false);
                return;
            case TypeKind::String:
                String(As<std::string>(value));
                return;
            case TypeKind::Enum:
                Integer(type.ReadEnum(value));
                return;
            case TypeKind::Class:
                // A date has the kind Class too, so it must be told apart here, before Record
                // would write it as an object with members.
                if (IsDate(type)) {
                    String(As<DateTime>(value).ToIso8601());
                } else {
                    Record(value, type, depth);
                }
                return;
            case TypeKind::List:
                List(value, type, depth);
                return;
            case TypeKind::Map:
                Map(value, type, depth);
                return;
            case TypeKind::Optional: {
                // An optional adds no JSON level of its own: the held value is written in its
                // place at the same depth, and an empty one becomes null.
                void* held = type.Ops().value(const_cast<void*>(value));
                if (held == nullptr) {
                    _out += "null";
                } else {
                    Value(held, *type.Element(), depth);
                }
                return;
            }
            case TypeKind::Pointer:
                Pointer(value, type, depth);
                return;
            default:
                throw SerializationError("The type " + type.Name() + " cannot be written on the wire.");
        }
    }

private:
    /// What the writer needs of a type, looked up once a payload: a record's list of many has one type.
    struct Layout {
        std::string name;
        std::vector<const FieldInfo*> fields;  // a class's, its bases' first
        // Told apart from an empty `fields`, because a class may have no fields, and because lists
        // and maps share this cache but need the name alone.
        bool hasFields = false;
        /// Compact only: the text a record of the type begins with, and each field's key as it is written.
        std::string head;
        std::vector<std::string> keys;
    };
    // The reference stays good while nested values add further types: an unordered_map may rehash
    // on insertion but does not move its elements. Record relies on this, as it holds its layout
    // across the calls to Value.
    Layout& LayoutOf(const TypeInfo& type) {
        auto it = _layouts.find(&type);
        if (it == _layouts.end()) {
            it = _layouts.emplace(&type, Layout{WireTypes::NameOf(type).ToString(), {}, false}).first;
        }
        return it->second;
    }
    const std::string& NameOf(const TypeInfo& type) { return LayoutOf(type).name; }
    Layout& RecordLayoutOf(const TypeInfo& type) {
        Layout& layout = LayoutOf(type);
        if (!layout.hasFields) {
            layout.fields = type.AllFields();
            // Compact text does not depend on depth, since Break then writes nothing, so pieces
            // built at depth 0 fit a record at any level. Indented text differs by level and is
            // built anew for each record.
            if (!_pretty) {
                // Written by the same steps as any other text, once.
                std::string out;
                // The payload so far is set aside so that BeginObject and Member write into an
                // empty buffer; the second swap puts it back. Each exchange takes one piece and
                // leaves the buffer empty for the next, giving a head like {"$type":"A, M" and
                // keys like ,"count": with their comma and colon.
                std::swap(out, _out);
                BeginObject(0, layout.name);
                layout.head = std::exchange(_out, {});
                for (const FieldInfo* field : layout.fields) {
                    Member(field->name, 0);
                    layout.keys.push_back(std::exchange(_out, {}));
                }
                std::swap(out, _out);
            }
            layout.hasFields = true;
        }
        return layout;
    }

    void Record(const void* value, const TypeInfo& type, int depth) {
        if (type.IsObject()) {
            throw SerializationError("The scene object type " + type.Name() +
                                     " cannot be written on the wire.");
        }
        const Layout& layout = RecordLayoutOf(type);
        // Gives the same members in the same order as the indented path below, but from the cached
        // pieces. keys[i] belongs to fields[i], so the two vectors must stay in step.
        if (!_pretty) {
            _out += layout.head;
            for (std::size_t i = 0; i < layout.fields.size(); ++i) {
                _out += layout.keys[i];
                Value(layout.fields[i]->In(value), *layout.fields[i]->type, depth + 1);
            }
            _out += '}';
            return;
        }
        BeginObject(depth, layout.name);
        for (const FieldInfo* field : layout.fields) {
            Member(field->name, depth);
            Value(field->In(value), *field->type, depth + 1);
        }
        EndObject(depth);
    }

    // A list is wrapped in an object so that it can carry its type name:
    // {"$type":"...","$values":[1,2]}. The object takes one layout level and the array another,
    // hence depth + 2 for the elements.
    void List(const void* value, const TypeInfo& type, int depth) {
        BeginObject(depth, NameOf(type));
        Member(kValuesMember, depth);
        void* list = const_cast<void*>(value);
        const std::size_t count = type.Ops().size(list);
        if (count == 0) {
            _out += "[]";
        } else {
            _out += '[';
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0)
                    _out += ',';
                Break(depth + 2);
                // Raised just around the element, so that the depth check in Value takes off one
                // level for every enclosing list. An exception skips the decrement, which does no
                // harm because Write gives up the writer with it.
                ++_elementLevels;
                Value(type.Ops().at(list, i), *type.Element(), depth + 2);
                --_elementLevels;
            }
            Break(depth + 1);
            _out += ']';
        }
        EndObject(depth);
    }

    // Entries become members beside "$type", in the order forEach yields them. A key that itself
    // reads "$type" is written as a further member after the marker.
    void Map(const void* value, const TypeInfo& type, int depth) {
        BeginObject(depth, NameOf(type));
        type.Ops().forEach(const_cast<void*>(value), [&](const std::string& key, void* entry) {
            Member(key, depth);
            Value(entry, *type.Element(), depth + 1);
        });
        EndObject(depth);
    }

    void Pointer(const void* value, const TypeInfo& type, int depth) {
        void* record = type.Ops().getDynamic(value);
        if (record == nullptr) {
            _out += "null";
            return;
        }
        const TypeInfo* dynamicType = type.Ops().dynamicType(value);
        // The class is taken from the object itself, not from the declared element type, so a
        // derived record goes out under its own name and with its own fields.
        if (dynamicType == nullptr) {
            throw SerializationError("A record held as " + type.Element()->Name() +
                                     " has a class that is not registered and cannot be written.");
        }
        // The path holds just the records being written at this moment, so one record reached from
        // two siblings is written twice, while one that reaches itself is refused. A root passed
        // by reference is not on the path: with A to B to A, the second A is entered and the cycle
        // is caught at the second B.
        if (std::find(_path.begin(), _path.end(), record) != _path.end()) {
            throw SerializationError("The record graph has a cycle through a " + dynamicType->Name() +
                                     ": it cannot be written.");
        }
        _path.push_back(record);
        Value(record, *dynamicType, depth);
        _path.pop_back();
    }

    // Writes the type marker first in the object. Member depends on that: it puts a comma before
    // every name without asking whether the name is the first.
    void BeginObject(int depth, const std::string& typeName) {
        _out += '{';
        Break(depth + 1);
        Key(kTypeMember);
        String(typeName);
    }

    void Member(std::string_view name, int depth) {
        _out += ',';
        Break(depth + 1);
        Key(name);
    }

    void EndObject(int depth) {
        Break(depth);
        _out += '}';
    }

    void Key(std::string_view name) {
        String(name);
        _out += _pretty ? ": " : ":";
    }

    void Break(int depth) {
        if (_pretty) {
            _out += '\n';
            _out.append(static_cast<std::size_t>(depth) * 2, ' ');
        }
    }

    template <typename I>
    void Integer(I value) {
        // The longest 64-bit integers, -9223372036854775808 and 18446744073709551615, take 20
        // characters, so to_chars has room and its error code needs no check. It also writes 8-bit
        // types as numbers, not as characters.
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        _out.append(digits, written.ptr);
    }

    void Floating(double value, bool single) {
        // JSON has no literal for NaN or the infinities, so they go out as quoted strings.
        if (std::isnan(value)) {
            _out += "\"NaN\"";
            return;
        }
        if (std::isinf(value)) {
            _out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
            return;
        }
        const std::size_t start = _out.size();
        if (single) {
            fmt::format_to(std::back_inserter(_out), "{}", static_cast<float>(value));
        } else {
            fmt::format_to(std::back_inserter(_out), "{}", value);
        }
        // The search begins at `start`, or a dot in earlier text would count. A bare 3 becomes
        // 3.0, and -0 becomes -0.0, which ParseDocument keeps as a floating-point value with its
        // sign; 1e+20 stays as it is.
        if (_out.find_first_of(".eE", start) == std::string::npos) {
            _out += ".0";
        }
    }

    void String(std::string_view text) {
        std::string sanitized;
        // `sanitized` is declared outside this block because `text` goes on viewing it through the
        // whole loop.
        if (!TextEncoding::IsValidUtf8(text)) {
            sanitized = TextEncoding::SanitizeUtf8(text);
            text = sanitized;
        }
        _out += '"';
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Most text needs no escape: its plain bytes go out in one append.
            const std::size_t plain = PlainRun(text, i);
            // For ab"c the run ends at index 2: ab is appended, the quote is escaped, and the next
            // run appends c and reaches the end. The check for the end must come before text[i] is
            // read.
            if (plain > i) {
                _out.append(text.data() + i, plain - i);
                i = plain;
                if (i == text.size()) {
                    break;
                }
            }
            const auto c = static_cast<unsigned char>(text[i]);
            // In these cases `continue` moves the outer loop on to the next byte; `break` leaves
            // just the switch, for the control and multi-byte checks below.
            switch (c) {
                case '"':
                    _out += "\\\"";
                    continue;
                case '\\':
                    _out += "\\\\";
                    continue;
                case '\b':
                    _out += "\\b";
                    continue;
                case '\f':
                    _out += "\\f";
                    continue;
                case '\n':
                    _out += "\\n";
                    continue;
                case '\r':
                    _out += "\\r";
                    continue;
                case '\t':
                    _out += "\\t";
                    continue;
                default:
                    break;
            }
            if (c < 0x20) {
                fmt::format_to(std::back_inserter(_out), "\\u{:04x}", c);
            } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
                _out += "\\u0085";  // next line: breaks JavaScript readers
                ++i;
            } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8) {
                // The separators are the bytes E2 80 A8 and E2 80 A9; masking off the lowest bit
                // matches both, and the last byte picks the escape. The two bytes skipped here and
                // the loop's own step consume all three.
                _out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                // Reached by other characters that start with C2 or E2, such as the euro sign, E2
                // 82 AC: the first byte goes out here and the rest with the next plain run.
                _out += static_cast<char>(c);
            }
        }
        _out += '"';
    }

    /// The end of the run of bytes from `from` that are written as they are: not a quote, a backslash, a
    /// control character, nor the first byte of a line or paragraph separator.
    static std::size_t PlainRun(std::string_view text, std::size_t from) {
        std::size_t i = from;
        while (i < text.size()) {
            const auto c = static_cast<unsigned char>(text[i]);
            // Every byte that String may escape has to stop the run here, or it would be written
            // raw. C2 and E2 also start ordinary characters, which String then sorts out.
            if (c < 0x20 || c == '"' || c == '\\' || c == 0xC2 || c == 0xE2) {
                break;
            }
            ++i;
        }
        return i;
    }

    bool _pretty;
    int _elementLevels = 0;  // list elements enclosing the value being written
    std::string _out;
    std::vector<const void*> _path;  // records on the way down, to refuse a cycle
    std::unordered_map<const TypeInfo*, Layout> _layouts;
};


}  // namespace

// Each call has its own writer, so no cache or path outlives it, and a failure part way leaves the
// caller with an exception and no partial text.
std::string Write(const void* value, const TypeInfo& type, bool pretty) {
    Writer writer(pretty);
    writer.Value(value, type, 0);
    return writer.Take();
}

}  // namespace orvo::JsonCodec
