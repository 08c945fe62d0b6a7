// The table of named object layers: up to 32, index 0 is "Default".
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace orvo {

class LayerNames {
public:
    static constexpr int kCount = 32;

    /// The layer's index, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The layer's name, empty when the slot is unnamed or out of range.
    static const std::string& LayerToName(int layer);
    /// Names slot `layer`; throws std::invalid_argument for an index outside 0..31 or an empty name.
    static void Define(int layer, std::string name);
    /// Back to only "Default" (tests).
    static void Reset();

private:
    static std::array<std::string, kCount>& Table();
};

}  // namespace orvo
