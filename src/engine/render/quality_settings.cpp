/*
 * Keeps the ordered level names, the level in force and the listeners in one static State.
 * SetNames and SetLevel work as a pair: the first guarantees a non-empty list, the second clamps
 * to it and tells the listeners only when the index really moves.
 */
#include "engine/render/quality_settings.h"

#include <stdexcept>

namespace orvo {

namespace {

struct State {
    // The three tiers a phone is sorted into; content may replace them.
    std::vector<std::string> names{"Android-Performant", "Android-Balanced", "Android-HighFidelity"};
    int level = 0;
    // Counts up without reusing a number, so an old id cannot remove a later listener.
    int nextListener = 1;
    std::vector<std::pair<int, QualitySettings::Listener>> listeners;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    return Get().names;
}

void QualitySettings::SetNames(std::vector<std::string> names) {
    if (names.empty())
        throw std::invalid_argument("Quality settings need at least one level");
    Get().names = std::move(names);
    // Re-clamps the old index to the new list: level 2 with a single name drops to 0 and is
    // announced, while an index that still fits stays silent.
    SetLevel(Get().level);
}

int QualitySettings::Level() {
    return Get().level;
}

void QualitySettings::SetLevel(int index) {
    State& state = Get();
    // The upper bound is at least 0 because the list is never empty, which std::clamp needs.
    int clamped = std::clamp(index, 0, static_cast<int>(state.names.size()) - 1);
    if (clamped == state.level)
        return;
    // Stored before the calls, so a listener that asks Level() gets the new index.
    state.level = clamped;
    auto listeners = state.listeners;  // a listener may add or remove listeners
    for (const auto& [id, listener] : listeners)
        listener(clamped);
}

int QualitySettings::Find(const std::string& name) {
    const auto& names = Get().names;
    // With duplicate names the first index is returned.
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int QualitySettings::AddListener(Listener listener) {
    int id = Get().nextListener++;
    Get().listeners.emplace_back(id, std::move(listener));
    return id;
}

void QualitySettings::RemoveListener(int id) {
    std::erase_if(Get().listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace orvo
