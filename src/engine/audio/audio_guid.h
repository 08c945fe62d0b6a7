// The 128-bit id of a sound event, with its text form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvo {

struct AudioGuid {
    /// The bytes in the order the text form writes them.
    std::array<std::uint8_t, 16> bytes{};

    bool IsNull() const;
    /// Lower-case hexadecimal, 8-4-4-4-12, no braces.
    std::string ToString() const;
    /// Accepts the text form with or without surrounding braces, in either case; nullopt for anything else.
    static std::optional<AudioGuid> Parse(std::string_view text);

    friend bool operator==(const AudioGuid&, const AudioGuid&) = default;
    friend auto operator<=>(const AudioGuid&, const AudioGuid&) = default;
};

static_assert(sizeof(AudioGuid) == 16);

}  // namespace orvo

template <>
struct std::hash<orvo::AudioGuid> {
    std::size_t operator()(const orvo::AudioGuid& id) const noexcept;
};
