#include "foundation/serialization/json_codec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "foundation/serialization/date_time.h"
#include "foundation/serialization/metagame_server_compatible_serialization_binder.h"
#include "foundation/serialization/serialization_error.h"
#include "foundation/serialization/wire_types.h"
#include "foundation/utils/text_encoding.h"

namespace orvo::JsonCodec {
namespace {

constexpr std::string_view kTypeMember = "$type";
constexpr std::string_view kValuesMember = "$values";

bool IsDate(const TypeInfo& type) {
    return &type == &TypeInfoOf<DateTime>();
}

/// A wire name for messages: never throws.
std::string Describe(const TypeInfo& type) {
    try {
        return WireTypes::NameOf(type).ToString();
    } catch (const SerializationError&) {
        return type.Name();
    }
}

template <typename T>
T& As(void* value) {
    return *static_cast<T*>(value);
}
template <typename T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    explicit Writer(bool pretty) : _pretty(pretty) {}

    std::string Take() { return std::move(_out); }

    void Value(const void* value, const TypeInfo& type, int depth) {
        if (depth > kMaxDepth) {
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
    const std::string& NameOf(const TypeInfo& type) {
        auto it = _names.find(&type);
        if (it == _names.end()) {
            it = _names.emplace(&type, WireTypes::NameOf(type).ToString()).first;
        }
        return it->second;
    }

    void Record(const void* value, const TypeInfo& type, int depth) {
        if (type.IsObject()) {
            throw SerializationError("The scene object type " + type.Name() +
                                     " cannot be written on the wire.");
        }
        BeginObject(depth, NameOf(type));
        for (const FieldInfo* field : type.AllFields()) {
            Member(field->name, depth);
            Value(field->In(value), *field->type, depth + 1);
        }
        EndObject(depth);
    }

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
                Value(type.Ops().at(list, i), *type.Element(), depth + 2);
            }
            Break(depth + 1);
            _out += ']';
        }
        EndObject(depth);
    }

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
        if (dynamicType == nullptr) {
            throw SerializationError("A record held as " + type.Element()->Name() +
                                     " has a class that is not registered and cannot be written.");
        }
        if (std::find(_path.begin(), _path.end(), record) != _path.end()) {
            throw SerializationError("The record graph has a cycle through a " + dynamicType->Name() +
                                     ": it cannot be written.");
        }
        _path.push_back(record);
        Value(record, *dynamicType, depth);
        _path.pop_back();
    }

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
        fmt::format_to(std::back_inserter(_out), "{}", value);
    }

    void Floating(double value, bool single) {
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
        if (_out.find_first_of(".eE", start) == std::string::npos) {
            _out += ".0";
        }
    }

    void String(std::string_view text) {
        std::string sanitized;
        if (!TextEncoding::IsValidUtf8(text)) {
            sanitized = TextEncoding::SanitizeUtf8(text);
            text = sanitized;
        }
        _out += '"';
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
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
                _out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                _out += static_cast<char>(c);
            }
        }
        _out += '"';
    }

    bool _pretty;
    std::string _out;
    std::vector<const void*> _path;  // records on the way down, to refuse a cycle
    std::unordered_map<const TypeInfo*, std::string> _names;
};

// ---------------------------------------------------------------------------------------------------------------
// Reading

using Json = nlohmann::ordered_json;

std::string_view KindOf(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "text";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unreadable value";
    }
}

class Reader {
public:
    void Value(const Json& json, void* value, const TypeInfo& type, int depth) {
        if (depth > kMaxDepth) {
            Fail(fmt::format("the payload is nested more than {} levels deep", kMaxDepth));
        }
        switch (type.Kind()) {
            case TypeKind::Bool:
                if (!json.is_boolean())
                    Mismatch(json, "a boolean");
                As<bool>(value) = json.get<bool>();
                return;
            case TypeKind::Int8:
                As<std::int8_t>(value) = Integer<std::int8_t>(json);
                return;
            case TypeKind::UInt8:
                As<std::uint8_t>(value) = Integer<std::uint8_t>(json);
                return;
            case TypeKind::Int16:
                As<std::int16_t>(value) = Integer<std::int16_t>(json);
                return;
            case TypeKind::UInt16:
                As<std::uint16_t>(value) = Integer<std::uint16_t>(json);
                return;
            case TypeKind::Int32:
                As<std::int32_t>(value) = Integer<std::int32_t>(json);
                return;
            case TypeKind::UInt32:
                As<std::uint32_t>(value) = Integer<std::uint32_t>(json);
                return;
            case TypeKind::Int64:
                As<std::int64_t>(value) = Integer<std::int64_t>(json);
                return;
            case TypeKind::UInt64:
                As<std::uint64_t>(value) = Integer<std::uint64_t>(json);
                return;
            case TypeKind::Float:
                As<float>(value) = Single(json);
                return;
            case TypeKind::Double:
                As<double>(value) = Floating(json);
                return;
            case TypeKind::String:
                if (json.is_null()) {
                    As<std::string>(value).clear();  // text has no absent state here
                } else if (json.is_string()) {
                    As<std::string>(value) = json.get_ref<const std::string&>();
                } else {
                    Mismatch(json, "text");
                }
                return;
            case TypeKind::Enum:
                Enum(json, value, type);
                return;
            case TypeKind::Class:
                if (IsDate(type)) {
                    Date(json, value);
                } else {
                    Record(json, value, type, depth);
                }
                return;
            case TypeKind::List:
                List(json, value, type, depth);
                return;
            case TypeKind::Map:
                Map(json, value, type, depth);
                return;
            case TypeKind::Optional:
                if (json.is_null()) {
                    type.Ops().reset(value);
                } else {
                    Value(json, type.Ops().emplace(value), *type.Element(), depth);
                }
                return;
            case TypeKind::Pointer:
                Pointer(json, value, type, depth);
                return;
            default:
                Fail("the type " + type.Name() + " cannot be read from the wire");
        }
    }

    [[noreturn]] void Fail(const std::string& what) const {
        std::string message = what;
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
        throw SerializationError(message + " (at " + Path() + ").");
    }

private:
    std::string Path() const {
        std::string path = "$";
        for (const std::string& step : _path) {
            path += step;
        }
        return path;
    }

    [[noreturn]] void Mismatch(const Json& json, std::string_view expected) const {
        Fail(fmt::format("expected {}, found {}", expected, KindOf(json)));
    }

    /// The type that a leading "$type" member names, mapped through the binder; empty when there is none.
    std::optional<WireName> TypeNameOf(const Json& json) const {
        if (!json.is_object() || json.empty()) {
            return std::nullopt;
        }
        const auto first = json.items().begin();
        if (first.key() != kTypeMember) {
            return std::nullopt;
        }
        if (!first.value().is_string()) {
            Fail("the member $type must be text");
        }
        const WireName written = WireName::Parse(first.value().get_ref<const std::string&>());
        return MetagameServerCompatibleSerializationBinder::Map(written.module, written.fullName);
    }

    /// The record class a "$type" names; it must be `expected` or derive from it.
    const TypeInfo& ResolveRecord(const WireName& name, const TypeInfo& expected, bool exact) const {
        const TypeInfo* found = WireTypes::Find(name);
        if (found == nullptr || found->Kind() != TypeKind::Class) {
            Fail("the payload names the type '" + name.ToString() + "', which is not a known type");
        }
        if (exact ? found != &expected : !found->DerivesFrom(expected)) {
            Fail("the payload's type '" + name.ToString() + "' is not a " + Describe(expected));
        }
        return *found;
    }

    void ExpectCollectionType(const WireName& name, const TypeInfo& expected) const {
        if (name != WireTypes::NameOf(expected)) {
            Fail("the payload's type '" + name.ToString() + "' is not a " + Describe(expected));
        }
    }

    void Record(const Json& json, void* value, const TypeInfo& type, int depth) {
        if (json.is_null()) {
            return;  // a record held by value keeps what its constructor gave it
        }
        if (!json.is_object())
            Mismatch(json, "an object for " + type.Name());
        if (auto name = TypeNameOf(json)) {
            ResolveRecord(*name, type, true);
        }
        Members(json, value, type, depth);
    }

    void Members(const Json& json, void* value, const TypeInfo& type, int depth) {
        for (const auto& member : json.items()) {
            const FieldInfo* field = type.FindField(member.key());
            if (field == nullptr) {
                continue;  // members the class does not have are skipped
            }
            _path.push_back("." + member.key());
            Value(member.value(), field->In(value), *field->type, depth + 1);
            _path.pop_back();
        }
    }

    void Pointer(const Json& json, void* value, const TypeInfo& type, int depth) {
        const TypeInfo& element = *type.Element();
        if (json.is_null()) {
            type.Ops().setPointer(value, nullptr, nullptr);
            return;
        }
        if (!json.is_object())
            Mismatch(json, "an object for " + element.Name());
        const std::optional<WireName> name = TypeNameOf(json);
        const TypeInfo& actual = name ? ResolveRecord(*name, element, false) : element;
        if (actual.IsObject() || actual.IsAbstract()) {
            Fail("the type " + Describe(actual) + " cannot be made from data: it is abstract");
        }
        std::shared_ptr<void> record = actual.MakeValue();
        Members(json, record.get(), actual, depth);
        void* asElement = actual.UpcastTo(record.get(), element);
        type.Ops().setPointer(value, std::move(record), asElement);
    }

    void List(const Json& json, void* value, const TypeInfo& type, int depth) {
        type.Ops().clear(value);
        if (json.is_null()) {
            return;
        }
        const Json* items = &json;
        if (json.is_object()) {
            const std::optional<WireName> name = TypeNameOf(json);
            if (!name)
                Fail("expected a list for " + Describe(type) + ", found an object without $type");
            ExpectCollectionType(*name, type);
            auto values = json.find(kValuesMember);
            if (values == json.end())
                Fail("the list has no $values member");
            items = &*values;
            _path.push_back(".$values");
        } else {
            _path.push_back("");
        }
        if (!items->is_array())
            Mismatch(*items, "an array");
        std::size_t index = 0;
        for (const Json& item : *items) {
            _path.push_back(fmt::format("[{}]", index++));
            Value(item, type.Ops().append(value), *type.Element(), depth + 1);
            _path.pop_back();
        }
        _path.pop_back();
    }

    void Map(const Json& json, void* value, const TypeInfo& type, int depth) {
        type.Ops().clear(value);
        if (json.is_null()) {
            return;
        }
        if (!json.is_object())
            Mismatch(json, "an object for " + Describe(type));
        const std::optional<WireName> name = TypeNameOf(json);
        if (name) {
            ExpectCollectionType(*name, type);
        }
        bool first = true;
        for (const auto& entry : json.items()) {
            if (std::exchange(first, false) && name) {
                continue;
            }
            _path.push_back("." + entry.key());
            Value(entry.value(), type.Ops().insert(value, entry.key()), *type.Element(), depth + 1);
            _path.pop_back();
        }
    }

    template <typename I>
    I Integer(const Json& json) const {
        using Limits = std::numeric_limits<I>;
        if (json.is_number_unsigned()) {
            const auto raw = json.get<std::uint64_t>();
            if (raw > static_cast<std::uint64_t>(Limits::max()))
                OutOfRange(json);
            return static_cast<I>(raw);
        }
        if (json.is_number_integer()) {
            const auto raw = json.get<std::int64_t>();
            if (raw < 0 && !Limits::is_signed)
                OutOfRange(json);
            if (Limits::is_signed && (raw < static_cast<std::int64_t>(Limits::min()) ||
                                      raw > static_cast<std::int64_t>(Limits::max()))) {
                OutOfRange(json);
            }
            return static_cast<I>(raw);
        }
        if (json.is_number_float()) {
            const double raw = json.get<double>();
            if (std::trunc(raw) != raw)
                Mismatch(json, "a whole number");
            if (!(raw >= static_cast<double>(Limits::min()) && raw < std::ldexp(1.0, Limits::digits))) {
                OutOfRange(json);
            }
            return static_cast<I>(raw);
        }
        Mismatch(json, "a whole number");
    }

    [[noreturn]] void OutOfRange(const Json& json) const {
        Fail("the number " + json.dump() + " is out of range");
    }

    double Floating(const Json& json) const {
        if (json.is_number()) {
            return json.get<double>();
        }
        if (json.is_string()) {
            const auto& text = json.get_ref<const std::string&>();
            if (text == "NaN")
                return std::numeric_limits<double>::quiet_NaN();
            if (text == "Infinity")
                return std::numeric_limits<double>::infinity();
            if (text == "-Infinity")
                return -std::numeric_limits<double>::infinity();
            Fail("the text \"" + text + "\" is not a number");
        }
        Mismatch(json, "a number");
    }

    float Single(const Json& json) const {
        const double value = Floating(json);
        constexpr double kMax = std::numeric_limits<float>::max();
        if (std::isfinite(value) && std::abs(value) > kMax) {
            // Beyond half a step above the largest float the value rounds to infinity, below it to the
            // largest.
            const float limit = std::abs(value) >= kMax + std::ldexp(1.0, 103)
                                    ? std::numeric_limits<float>::infinity()
                                    : std::numeric_limits<float>::max();
            return value > 0 ? limit : -limit;
        }
        return static_cast<float>(value);
    }

    void Enum(const Json& json, void* value, const TypeInfo& type) const {
        std::int64_t raw = 0;
        if (json.is_string()) {
            const auto found = type.EnumeratorValue(json.get_ref<const std::string&>());
            if (!found)
                Fail("\"" + json.get<std::string>() + "\" is not a value of " + type.Name());
            raw = *found;
        } else {
            raw = Integer<std::int64_t>(json);
            // The registry does not tell the underlying type's sign: take what either sign of that size
            // holds.
            if (type.Size() < 8) {
                const std::int64_t bits = static_cast<std::int64_t>(type.Size()) * 8;
                if (raw < -(std::int64_t{1} << (bits - 1)) || raw >= (std::int64_t{1} << bits)) {
                    OutOfRange(json);
                }
            }
        }
        type.WriteEnum(value, raw);
    }

    void Date(const Json& json, void* value) const {
        if (json.is_null()) {
            return;
        }
        if (!json.is_string())
            Mismatch(json, "a date as text");
        const auto parsed = DateTime::ParseIso8601(json.get_ref<const std::string&>());
        if (!parsed)
            Fail("\"" + json.get<std::string>() + "\" is not an ISO 8601 date");
        As<DateTime>(value) = *parsed;
    }

    std::vector<std::string> _path;
};

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string Write(const void* value, const TypeInfo& type, bool pretty) {
    Writer writer(pretty);
    writer.Value(value, type, 0);
    return writer.Take();
}

void Read(std::span<const std::uint8_t> bytes, void* value, const TypeInfo& type) {
    const std::string text = TextEncoding::DecodeWithByteOrderMark(bytes);
    const bool nullable = type.Kind() == TypeKind::Pointer || type.Kind() == TypeKind::Optional;
    if (IsBlank(text)) {
        if (!nullable) {
            throw SerializationError("The payload is empty, but a " + Describe(type) + " cannot be absent.");
        }
        Reader().Value(Json(), value, type, 0);
        return;
    }
    Json document;
    try {
        nlohmann::detail::json_sax_dom_parser<Json> builder(document, true);
        // Not strict: whatever follows the first complete value is ignored.
        Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, false);
    } catch (const Json::exception& error) {
        throw SerializationError(std::string("The payload is not valid JSON: ") + error.what());
    }
    if (document.is_null() && !nullable) {
        throw SerializationError("The payload is null, but a " + Describe(type) + " cannot be absent.");
    }
    Reader().Value(document, value, type, 0);
}

}  // namespace orvo::JsonCodec
