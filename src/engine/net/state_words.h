// Networked state is a block of 32-bit words. These functions lay a registered type out in words and
// copy values in and out, from the type's description:
//   bool, 8-, 16- and 32-bit numbers, float, enums: one word each; 64-bit numbers and double: two;
//   vec2/vec3/vec4/quat: 2/3/4/4 words; records: their fields in order; the fixed containers
//   (NetworkString, NetworkArray, NetworkLinkedList) their own layouts (network_collections.h).
// Strings, lists, maps, handles and pointers cannot be networked: laying them out throws TypeError.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/type_info.h"

namespace orvo {

/// How an opaque type (a fixed networked container) is copied to and from its words.
struct WordCodec {
    std::size_t words = 0;
    void (*write)(const void* value, std::uint32_t* words) = nullptr;
    void (*read)(const std::uint32_t* words, void* value) = nullptr;
};

namespace state_words {

/// One step of copying a value to or from its words: `bytes` into the value, `word` into the words.
struct PlanStep {
    enum class Op : std::uint8_t { Copy, Bool, Int8, UInt8, Int16, UInt16, Enum, Codec };
    Op op = Op::Copy;
    std::uint32_t bytes = 0;
    std::uint32_t word = 0;
    std::uint32_t words = 0;         // Copy: how many words, one per 4 bytes of the value
    const TypeInfo* type = nullptr;  // Enum: the enumeration, narrower than a word
    void (*write)(const void* value, std::uint32_t* words) = nullptr;  // Codec
    void (*read)(const std::uint32_t* words, void* value) = nullptr;   // Codec
};

/// A type's whole layout in words as a flat list of steps, neighbouring 32-bit fields merged into one
/// copy. Built from the description on first use and kept on the type (TypeInfo::DerivedLayout).
/// A record the plan cannot measure (no default value to take field offsets from) is copied field by
/// field through its description instead.
struct Plan {
    const TypeInfo* type = nullptr;
    std::size_t words = 0;
    bool byFields = false;
    std::vector<PlanStep> steps;
};

/// Throws TypeError when the type (or a field of it) cannot be networked.
const Plan& PlanOf(const TypeInfo& type);
void Write(const Plan& plan, const void* value, std::uint32_t* words);
void Read(const Plan& plan, const std::uint32_t* words, void* value);

/// For types the registry describes as opaque (the fixed networked containers).
void RegisterCodec(const TypeInfo& type, WordCodec codec);
std::size_t Count(const TypeInfo& type);
void Write(const TypeInfo& type, const void* value, std::uint32_t* words);
void Read(const TypeInfo& type, const std::uint32_t* words, void* value);

/// The same copies, walking the description field by field on every call: records without a plan use it,
/// and it is the reference a plan's words must match.
void WriteByFields(const TypeInfo& type, const void* value, std::uint32_t* words);
void ReadByFields(const TypeInfo& type, const std::uint32_t* words, void* value);

inline std::uint32_t FromFloat(float value) {
    std::uint32_t word;
    std::memcpy(&word, &value, 4);
    return word;
}
inline float ToFloat(std::uint32_t word) {
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}

}  // namespace state_words

/// Compile-time layout of the common types and the fixed containers; records through their plan.
template <typename T>
struct StateWords {
    static const state_words::Plan& Plan() {
        static const state_words::Plan& plan = state_words::PlanOf(TypeInfoOf<T>());
        return plan;
    }
    static std::size_t Count() { return Plan().words; }
    static void Write(const T& value, std::uint32_t* words) { state_words::Write(Plan(), &value, words); }
    static T Read(const std::uint32_t* words) {
        T value{};
        state_words::Read(Plan(), words, &value);
        return value;
    }
};

/// For a record of one 32-bit number, `Member`: that number in one word, as its description lays it out.
template <typename T, auto Member>
struct OneWordStateWords {
    static constexpr std::size_t Count() { return 1; }
    static void Write(const T& value, std::uint32_t* words) { words[0] = static_cast<std::uint32_t>(value.*Member); }
    static T Read(const std::uint32_t* words) {
        T value{};
        value.*Member = static_cast<std::remove_reference_t<decltype(value.*Member)>>(words[0]);
        return value;
    }
};

template <typename T>
    requires(std::is_integral_v<T> && sizeof(T) <= 4) || (std::is_enum_v<T> && sizeof(T) <= 4)
struct StateWords<T> {
    static constexpr std::size_t Count() { return 1; }
    static void Write(const T& value, std::uint32_t* words) {
        if constexpr (std::is_same_v<T, bool>) {
            words[0] = value ? 1u : 0u;
        } else if constexpr (std::is_enum_v<T>) {
            words[0] = static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
        } else {
            words[0] = static_cast<std::uint32_t>(value);
        }
    }
    static T Read(const std::uint32_t* words) {
        if constexpr (std::is_same_v<T, bool>) {
            return words[0] != 0;
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            return static_cast<T>(static_cast<U>(words[0]));
        } else {
            return static_cast<T>(words[0]);
        }
    }
};

template <>
struct StateWords<float> {
    static constexpr std::size_t Count() { return 1; }
    static void Write(float value, std::uint32_t* words) { words[0] = state_words::FromFloat(value); }
    static float Read(const std::uint32_t* words) { return state_words::ToFloat(words[0]); }
};

template <glm::length_t L, glm::qualifier Q>
struct StateWords<glm::vec<L, float, Q>> {
    using V = glm::vec<L, float, Q>;
    static constexpr std::size_t Count() { return L; }
    static void Write(const V& value, std::uint32_t* words) {
        for (glm::length_t i = 0; i < L; ++i)
            words[i] = state_words::FromFloat(value[i]);
    }
    static V Read(const std::uint32_t* words) {
        V value;
        for (glm::length_t i = 0; i < L; ++i)
            value[i] = state_words::ToFloat(words[i]);
        return value;
    }
};

template <>
struct StateWords<glm::quat> {
    static constexpr std::size_t Count() { return 4; }
    static void Write(const glm::quat& value, std::uint32_t* words) {
        for (int i = 0; i < 4; ++i)
            words[i] = state_words::FromFloat(value[i]);
    }
    static glm::quat Read(const std::uint32_t* words) {
        glm::quat value;
        for (int i = 0; i < 4; ++i)
            value[i] = state_words::ToFloat(words[i]);
        return value;
    }
};

}  // namespace orvo
