#include "engine/net/state_words.h"

#include <map>
#include <unordered_map>

namespace orvo::state_words {
namespace {

std::map<const TypeInfo*, WordCodec>& Codecs() {
    static std::map<const TypeInfo*, WordCodec> codecs;
    return codecs;
}

const WordCodec* FindCodec(const TypeInfo& type) {
    auto it = Codecs().find(&type);
    return it == Codecs().end() ? nullptr : &it->second;
}

[[noreturn]] void Unsupported(const TypeInfo& type) {
    throw TypeError(
        fmt::format("{} cannot be networked: use a fixed-size value (NetworkString, NetworkArray, "
                    "NetworkLinkedList, ids or records of numbers)",
                    type.Name()));
}

template <typename T>
void WriteScalar(const void* value, std::uint32_t* words) {
    StateWords<T>::Write(*static_cast<const T*>(value), words);
}
template <typename T>
void ReadScalar(const std::uint32_t* words, void* value) {
    *static_cast<T*>(value) = StateWords<T>::Read(words);
}

void Write64(std::uint64_t bits, std::uint32_t* words) {
    words[0] = static_cast<std::uint32_t>(bits);
    words[1] = static_cast<std::uint32_t>(bits >> 32);
}
std::uint64_t Read64(const std::uint32_t* words) {
    return words[0] | (static_cast<std::uint64_t>(words[1]) << 32);
}

/// A record's fields, bases first, listed once per type and thread: the state of every networked record
/// is copied through here each tick, and types are fully described before a runner starts.
const std::vector<const FieldInfo*>& FieldsOf(const TypeInfo& type) {
    thread_local std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> listed;
    auto found = listed.find(&type);
    if (found == listed.end())
        found = listed.emplace(&type, type.AllFields()).first;
    return found->second;
}

}  // namespace

void RegisterCodec(const TypeInfo& type, WordCodec codec) {
    Codecs()[&type] = std::move(codec);
}

std::size_t Count(const TypeInfo& type) {
    switch (type.Kind()) {
        case TypeKind::Bool:
        case TypeKind::Int8:
        case TypeKind::UInt8:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Float:
            return 1;
        case TypeKind::Enum:
            return type.Size() <= 4 ? 1 : 2;
        case TypeKind::Int64:
        case TypeKind::UInt64:
        case TypeKind::Double:
            return 2;
        case TypeKind::Vec2:
            return 2;
        case TypeKind::Vec3:
            return 3;
        case TypeKind::Vec4:
        case TypeKind::Quat:
            return 4;
        case TypeKind::Class: {
            std::size_t words = 0;
            for (const FieldInfo* field : FieldsOf(type))
                words += Count(*field->type);
            return words;
        }
        case TypeKind::Opaque:
            if (const WordCodec* codec = FindCodec(type)) {
                return codec->words;
            }
            Unsupported(type);
        default:
            Unsupported(type);
    }
}

void Write(const TypeInfo& type, const void* value, std::uint32_t* words) {
    switch (type.Kind()) {
        case TypeKind::Bool:
            return WriteScalar<bool>(value, words);
        case TypeKind::Int8:
            return WriteScalar<std::int8_t>(value, words);
        case TypeKind::UInt8:
            return WriteScalar<std::uint8_t>(value, words);
        case TypeKind::Int16:
            return WriteScalar<std::int16_t>(value, words);
        case TypeKind::UInt16:
            return WriteScalar<std::uint16_t>(value, words);
        case TypeKind::Int32:
            return WriteScalar<std::int32_t>(value, words);
        case TypeKind::UInt32:
            return WriteScalar<std::uint32_t>(value, words);
        case TypeKind::Float:
            return WriteScalar<float>(value, words);
        case TypeKind::Enum: {
            auto raw = static_cast<std::uint64_t>(type.ReadEnum(value));
            if (type.Size() <= 4) {
                words[0] = static_cast<std::uint32_t>(raw);
            } else {
                Write64(raw, words);
            }
            return;
        }
        case TypeKind::Int64:
        case TypeKind::UInt64:
        case TypeKind::Double: {
            std::uint64_t bits;
            std::memcpy(&bits, value, 8);
            return Write64(bits, words);
        }
        case TypeKind::Vec2:
            return WriteScalar<glm::vec2>(value, words);
        case TypeKind::Vec3:
            return WriteScalar<glm::vec3>(value, words);
        case TypeKind::Vec4:
            return WriteScalar<glm::vec4>(value, words);
        case TypeKind::Quat:
            return WriteScalar<glm::quat>(value, words);
        case TypeKind::Class:
            for (const FieldInfo* field : FieldsOf(type)) {
                const void* owner = type.UpcastTo(const_cast<void*>(value), *field->declaringType);
                Write(*field->type, field->In(owner), words);
                words += Count(*field->type);
            }
            return;
        case TypeKind::Opaque:
            if (const WordCodec* codec = FindCodec(type)) {
                return codec->write(value, words);
            }
            Unsupported(type);
        default:
            Unsupported(type);
    }
}

void Read(const TypeInfo& type, const std::uint32_t* words, void* value) {
    switch (type.Kind()) {
        case TypeKind::Bool:
            return ReadScalar<bool>(words, value);
        case TypeKind::Int8:
            return ReadScalar<std::int8_t>(words, value);
        case TypeKind::UInt8:
            return ReadScalar<std::uint8_t>(words, value);
        case TypeKind::Int16:
            return ReadScalar<std::int16_t>(words, value);
        case TypeKind::UInt16:
            return ReadScalar<std::uint16_t>(words, value);
        case TypeKind::Int32:
            return ReadScalar<std::int32_t>(words, value);
        case TypeKind::UInt32:
            return ReadScalar<std::uint32_t>(words, value);
        case TypeKind::Float:
            return ReadScalar<float>(words, value);
        case TypeKind::Enum: {
            std::int64_t raw = type.Size() <= 4 ? static_cast<std::int32_t>(words[0])
                                                : static_cast<std::int64_t>(Read64(words));
            return type.WriteEnum(value, raw);
        }
        case TypeKind::Int64:
        case TypeKind::UInt64:
        case TypeKind::Double: {
            std::uint64_t bits = Read64(words);
            std::memcpy(value, &bits, 8);
            return;
        }
        case TypeKind::Vec2:
            return ReadScalar<glm::vec2>(words, value);
        case TypeKind::Vec3:
            return ReadScalar<glm::vec3>(words, value);
        case TypeKind::Vec4:
            return ReadScalar<glm::vec4>(words, value);
        case TypeKind::Quat:
            return ReadScalar<glm::quat>(words, value);
        case TypeKind::Class:
            for (const FieldInfo* field : FieldsOf(type)) {
                void* owner = type.UpcastTo(value, *field->declaringType);
                Read(*field->type, words, field->In(owner));
                words += Count(*field->type);
            }
            return;
        case TypeKind::Opaque:
            if (const WordCodec* codec = FindCodec(type)) {
                return codec->read(words, value);
            }
            Unsupported(type);
        default:
            Unsupported(type);
    }
}

}  // namespace orvo::state_words
