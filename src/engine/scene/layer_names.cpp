/*
 * Keeps one process-wide table of 32 layer names that can be searched by name or by index. Slot 0
 * is named from the first use, and Define keeps names unique so that a name leads to one index.
 */
#include "engine/scene/layer_names.h"

#include <stdexcept>

namespace orvo {

std::array<std::string, LayerNames::kCount>& LayerNames::Table() {
    static std::array<std::string, kCount> table = [] {
        std::array<std::string, kCount> names;
        names[0] = "Default";
        return names;
    }();
    return table;
}

int LayerNames::NameToLayer(std::string_view name) {
    const auto& table = Table();
    for (int i = 0; i < kCount; ++i) {
        // Unnamed slots are skipped, so looking up an empty name gives -1 and not the first free
        // slot.
        if (!table[i].empty() && table[i] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerNames::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Table()[layer] : none;
}

void LayerNames::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        throw std::invalid_argument("Layer " + std::to_string(layer) + " is outside 0 to 31.");
    }
    if (name.empty()) {
        throw std::invalid_argument("Layer " + std::to_string(layer) + " needs a name.");
    }
    int existing = NameToLayer(name);
    // Giving a slot its own name again is allowed; with "Water" on layer 4, defining it on layer 5
    // throws before the table changes.
    if (existing >= 0 && existing != layer) {
        throw std::invalid_argument("The layer name \"" + name + "\" is already used by layer " +
                                    std::to_string(existing) + ".");
    }
    Table()[layer] = std::move(name);
}

void LayerNames::Reset() {
    auto& table = Table();
    table.fill({});
    table[0] = "Default";
}

}  // namespace orvo
