// Networked state is a block of 32-bit words. These functions lay a registered type out in words and
// copy values in and out, from the type's description:
//   bool, 8-, 16- and 32-bit numbers, float, enums: one word each; 64-bit numbers and double: two;
//   vec2/vec3/vec4/quat: 2/3/4/4 words; records: their fields in order; the fixed containers
//   (NetworkString, NetworkArray, NetworkLinkedList) their own layouts (network_collections.h).
// Strings, lists, maps, handles and pointers cannot be networked: laying them out throws TypeError.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/type_info.h"

namespace orvo {

struct WordCodec {
    std::size_t words = 0;
    std::function<void(const void* value, std::uint32_t* words)> write;
    std::function<void(const std::uint32_t* words, void* value)> read;
};

namespace state_words {

/// For types the registry describes as opaque (the fixed networked containers).
void RegisterCodec(const TypeInfo& type, WordCodec codec);
std::size_t Count(const TypeInfo& type);
void Write(const TypeInfo& type, const void* value, std::uint32_t* words);
void Read(const TypeInfo& type, const std::uint32_t* words, void* value);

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

/// Compile-time layout of the common types; anything else goes through the registry.
template <typename T>
struct StateWords {
    static std::size_t Count() { return state_words::Count(TypeInfoOf<T>()); }
    static void Write(const T& value, std::uint32_t* words) {
        state_words::Write(TypeInfoOf<T>(), &value, words);
    }
    static T Read(const std::uint32_t* words) {
        T value{};
        state_words::Read(TypeInfoOf<T>(), words, &value);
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
