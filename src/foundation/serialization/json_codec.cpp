/*
 * Reads a JSON payload into an object whose layout is known only through its TypeInfo. Read wraps
 * ReadText and reports its failures as SerializationError; ReadText checks the size, decodes the
 * text, parses it whole and hands the document to a Reader. Reader::Value chooses by the target's
 * kind and is called again by the record, pointer, list and map methods for their contents, with
 * depth counting the levels. Alongside, _path records the steps taken so that a failure can name
 * its place. A leading type name is checked against the expected type before the contents are
 * read.
 */
#include "foundation/serialization/json_codec.h"

#include <cmath>
#include <limits>

#include "foundation/serialization/json_document.h"
#include "foundation/serialization/json_values.h"
#include "foundation/serialization/metagame_server_compatible_serialization_binder.h"
#include "foundation/serialization/serialization_error.h"
#include "foundation/serialization/wire_types.h"
#include "foundation/utils/text_encoding.h"

namespace orvo::JsonCodec {
namespace {

using namespace detail;

/// A wire name for messages: never throws.
std::string Describe(const TypeInfo& type) {
    try {
        return WireTypes::NameOf(type).ToString();
    } catch (const SerializationError&) {
        // The registry's own name stands in, so that the failure being reported is not replaced by
        // one about naming.
        return type.Name();
    }
}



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

// One instance serves one read. A throw leaves steps behind in _path, which does not matter
// because Fail has already put them in the message and the instance is dropped.
class Reader {
public:
    void Value(const Json& json, void* value, const TypeInfo& type, int depth) {
        // The root has depth 0, so level 200 is still read and level 201 is refused. Nested values
        // all come back through Value, so this one test also bounds the recursion.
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
                // Dates are of kind Class but travel as text, so they are split off before Record,
                // which would refuse text.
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
                    // The optional is not a level of its own: its content is read at the same
                    // depth, straight into the storage that emplace returns.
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
        // toupper is undefined for a negative char, hence the cast. A finished message looks like
        // "Expected a boolean, found text (at $.items[2].open)."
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
        // Callers see only the mapped name, so both their comparisons and their error messages use
        // it rather than the name as written.
        return MetagameServerCompatibleSerializationBinder::Map(written.module, written.fullName);
    }

    /// The record class a "$type" names; it must be `expected` or derive from it.
    const TypeInfo& ResolveRecord(const WireName& name, const TypeInfo& expected, bool exact) const {
        const TypeInfo* found = WireTypes::Find(name);
        if (found == nullptr || found->Kind() != TypeKind::Class) {
            Fail("the payload names the type '" + Excerpt(name.ToString()) + "', which is not a known type");
        }
        // A record held by value has room for exactly its own type, so a derived one is refused
        // there, while a pointer can take one. The exact case compares addresses, which relies on
        // a single TypeInfo per class.
        if (exact ? found != &expected : !found->DerivesFrom(expected)) {
            Fail("the payload's type '" + Excerpt(name.ToString()) + "' is not a " + Describe(expected));
        }
        return *found;
    }

    void ExpectCollectionType(const WireName& name, const TypeInfo& expected) const {
        // Unlike a record behind a pointer, a collection gets no leeway for derived types: the
        // mapped name must equal the expected type's wire name.
        if (name != WireTypes::NameOf(expected)) {
            Fail("the payload's type '" + Excerpt(name.ToString()) + "' is not a " + Describe(expected));
        }
    }

    void Record(const Json& json, void* value, const TypeInfo& type, int depth) {
        if (json.is_null()) {
            return;  // a record held by value keeps what its constructor gave it
        }
        if (!json.is_object())
            Mismatch(json, "an object for " + type.Name());
        // The name is only checked here, as the storage already exists and its type cannot change.
        if (auto name = TypeNameOf(json)) {
            ResolveRecord(*name, type, true);
        }
        Members(json, value, type, depth);
    }

    void Members(const Json& json, void* value, const TypeInfo& type, int depth) {
        bool typed = false;
        for (const auto& member : json.items()) {
            // Only a leading "$type" names the class, and a record names one: a second would be another
            // answer, silently ignored.
            if (member.key() == kTypeMember && std::exchange(typed, true)) {
                Fail("the record has a second $type member");
            }
            const FieldInfo* field = type.FindField(member.key());
            if (field == nullptr) {
                continue;  // members the class does not have are skipped
            }
            _path.push_back("." + member.key());
            Value(member.value(), field->In(value), *field->type, depth + 1);
            _path.pop_back();
        }
    }

    // Fills a new record and attaches it at the end, so when a member fails the pointer has not
    // been touched. Members gets the same depth, as the pointer adds no level.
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
        // A base may lie at another address inside the derived object, so the element's address is
        // worked out from the full object. This has to come before the move below, which leaves
        // record empty.
        void* asElement = actual.UpcastTo(record.get(), element);
        type.Ops().setPointer(value, std::move(record), asElement);
    }

    void List(const Json& json, void* value, const TypeInfo& type, int depth) {
        // Clearing first makes the payload replace the old content instead of adding to it, and
        // turns null into an empty list.
        type.Ops().clear(value);
        if (json.is_null()) {
            return;
        }
        // A list arrives bare, as [1, 2], or wrapped in an object with $type and $values; items
        // ends up pointing at the array in both cases.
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
            // The empty step adds nothing to the printed path but keeps the number of steps equal
            // in both branches, so the one pop after the loop fits either.
            _path.push_back("");
        }
        if (!items->is_array())
            Mismatch(*items, "an array");
        std::size_t index = 0;
        for (const Json& item : *items) {
            _path.push_back(fmt::format("[{}]", index++));
            // append returns the slot of the new element, which is filled before the next append,
            // since growing a list may move its earlier elements.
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
            // Skips the leading $type, so an object with $type and "a" inserts only "a". The
            // exchange clears the flag on the first entry whether or not a name was found, so a
            // $type further on is taken as an ordinary key.
            if (std::exchange(first, false) && name) {
                continue;
            }
            _path.push_back("." + Excerpt(entry.key()));
            Value(entry.value(), type.Ops().insert(value, entry.key()), *type.Element(), depth + 1);
            _path.pop_back();
        }
    }

    template <typename I>
    I Integer(const Json& json) const {
        using Limits = std::numeric_limits<I>;
        // A value stored as unsigned also answers true to is_number_integer, so this test has to
        // come first. Comparing as 64-bit unsigned keeps 2^63 from turning negative; a stored 300
        // exceeds the 255 of an 8-bit target and is refused.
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
            // A whole number written with a fraction or an exponent arrives as an integer when 64 bits hold
            // it (see ParseDocument): a floating-point value left here is a fraction or beyond every integer.
            const double raw = json.get<double>();
            // So 1e30 is reported as out of range, while 1.5 falls through and is reported as not
            // being a whole number.
            if (std::trunc(raw) == raw && std::abs(raw) >= std::ldexp(1.0, 63)) {
                OutOfRange(json);
            }
        }
        Mismatch(json, "a whole number");
    }

    [[noreturn]] void OutOfRange(const Json& json) const {
        Fail("the number " + json.dump() + " is out of range");
    }

    double Floating(const Json& json) const {
        // Integers count too, so 3 reads as 3.0. JSON has no literals for NaN and the infinities,
        // so they come as text and must match exactly: "nan" or "1.5" in quotes fails.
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
            Fail("the text \"" + Excerpt(text) + "\" is not a number");
        }
        Mismatch(json, "a number");
    }

    float Single(const Json& json) const {
        const double value = Floating(json);
        constexpr double kMax = std::numeric_limits<float>::max();
        // NaN and the infinities skip this block and reach the plain cast at the end.
        if (std::isfinite(value) && std::abs(value) > kMax) {
            // Up to half a step above the largest float the value rounds to it; beyond, no float holds it.
            if (std::abs(value) >= kMax + std::ldexp(1.0, 103)) {
                Fail("the number " + json.dump() + " is out of range for a float");
            }
            return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
        }
        return static_cast<float>(value);
    }

    void Enum(const Json& json, void* value, const TypeInfo& type) const {
        std::int64_t raw = 0;
        if (json.is_string()) {
            const auto found = type.EnumeratorValue(json.get_ref<const std::string&>());
            if (!found)
                Fail("\"" + Excerpt(json.get_ref<const std::string&>()) + "\" is not a value of " + type.Name());
            raw = *found;
        } else {
            raw = Integer<std::int64_t>(json);
            // The registry does not tell the underlying type's sign: take what either sign of that size
            // holds.
            if (type.Size() < 8) {
                const std::int64_t bits = static_cast<std::int64_t>(type.Size()) * 8;
                // A one-byte enum thus takes -128 to 255, a four-byte one -2^31 to 2^32 - 1.
                // Eight-byte enums stay out of this test because shifting by 64 would be
                // undefined.
                if (raw < -(std::int64_t{1} << (bits - 1)) || raw >= (std::int64_t{1} << bits)) {
                    OutOfRange(json);
                }
            }
        }
        // A number need not match a declared enumerator; only text is looked up by name.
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
            Fail("\"" + Excerpt(json.get_ref<const std::string&>()) + "\" is not an ISO 8601 date");
        As<DateTime>(value) = *parsed;
    }

    std::vector<std::string> _path;
};

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void ReadText(std::span<const std::uint8_t> bytes, void* value, const TypeInfo& type) {
    // Tested on the raw bytes before decoding and parsing, so an oversized payload costs no
    // further memory.
    if (bytes.size() > kMaxPayloadBytes) {
        throw SerializationError(fmt::format("The payload of {} bytes is larger than the limit of {} bytes.",
                                             bytes.size(), kMaxPayloadBytes));
    }
    const std::string text = TextEncoding::DecodeWithByteOrderMark(bytes);
    const bool nullable = type.Kind() == TypeKind::Pointer || type.Kind() == TypeKind::Optional;
    if (IsBlank(text)) {
        if (!nullable) {
            throw SerializationError("The payload is empty, but a " + Describe(type) + " cannot be absent.");
        }
        // A default Json is null, so a blank payload resets the pointer or optional just as a
        // written null would.
        Reader().Value(Json(), value, type, 0);
        return;
    }
    // The record's depth is checked as it is read (the Reader below). The text's own bound only has to stop
    // a nesting no record needs: a list costs the text two levels (the array and its element) where the
    // record counts one, so the deepest record the writer writes lies within twice the record's bound.
    const Json document = ParseDocument(text, {2 * kMaxDepth + 2, kMaxPayloadValues});
    // Without this test a null at the root would pass unnoticed: Record would keep the old values
    // and List would just empty the list.
    if (document.is_null() && !nullable) {
        throw SerializationError("The payload is null, but a " + Describe(type) + " cannot be absent.");
    }
    Reader().Value(document, value, type, 0);
}

}  // namespace

void Read(std::span<const std::uint8_t> bytes, void* value, const TypeInfo& type) {
    try {
        ReadText(bytes, value, type);
    } catch (const SerializationError&) {
        // Passed on unchanged, because its message is already complete and needs no further
        // prefix.
        throw;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to stand before the general
        // one to give this message.
        throw SerializationError("The payload could not be read: it needs more memory than is free.");
    } catch (const std::exception& error) {
        throw SerializationError(std::string("The payload could not be read: ") + error.what());
    }
}

}  // namespace orvo::JsonCodec
