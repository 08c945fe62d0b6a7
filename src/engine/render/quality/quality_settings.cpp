/*
 * Holds the quality levels, pipeline assets, render scales and frame pacing in one static State
 * that every accessor reaches through Current(). The level index ties them together: it picks the
 * entry in both the pipeline and the scale list, and either list may be shorter than the names.
 * The level, vertical-sync and frame-rate setters store their value first and then invoke Changed,
 * so a listener reads the new one.
 */
#include "engine/render/quality/quality_settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvo {

namespace {

struct State {
    std::vector<std::string> names{"Android-Performant", "Android-Balanced", "Android-HighFidelity"};
    std::vector<std::shared_ptr<Object>> pipelines;
    std::shared_ptr<Object> pipelineOverride;
    int current = 2;
    int vSyncCount = 1;
    int targetFrameRate = -1;
    std::vector<float> renderScales;  // by level; 1 past the end
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    return Current().names;
}

void QualitySettings::SetLevels(std::vector<std::string> names,
                                std::vector<std::shared_ptr<Object>> pipelines) {
    // Tested before the state is touched, so a refused call leaves the old levels in place.
    if (names.empty()) {
        throw std::invalid_argument("The quality levels need at least one level.");
    }
    State& state = Current();
    state.names = std::move(names);
    state.pipelines = std::move(pipelines);
    // Count() reads the names just stored, so this has to follow the assignment. With level 2 in
    // force and two new names, the level becomes 1.
    state.current = std::clamp(state.current, 0, std::max(0, Count() - 1));
}

int QualitySettings::CurrentLevel() {
    return Current().current;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    // With three levels, index 99 gives 2 and -5 gives 0. Changed is raised even when the level
    // stays the same.
    Current().current = std::clamp(index, 0, std::max(0, Count() - 1));
    Changed().Invoke();
}

std::shared_ptr<Object> QualitySettings::RenderPipeline() {
    State& state = Current();
    if (state.pipelineOverride)
        return state.pipelineOverride;
    auto index = static_cast<std::size_t>(state.current);
    // The override wins on every level; without one, a level that has no entry in the list yields
    // null.
    return index < state.pipelines.size() ? state.pipelines[index] : nullptr;
}

void QualitySettings::SetRenderPipelineOverride(std::shared_ptr<Object> pipeline) {
    Current().pipelineOverride = std::move(pipeline);
}

int QualitySettings::VSyncCount() {
    return Current().vSyncCount;
}

void QualitySettings::SetVSyncCount(int count) {
    Current().vSyncCount = std::max(0, count);
    Changed().Invoke();
}

int QualitySettings::TargetFrameRate() {
    return Current().targetFrameRate;
}

void QualitySettings::SetTargetFrameRate(int framesPerSecond) {
    Current().targetFrameRate = framesPerSecond;
    Changed().Invoke();
}

float QualitySettings::RenderScale() {
    const State& state = Current();
    const auto index = static_cast<std::size_t>(state.current);
    return index < state.renderScales.size() ? state.renderScales[index] : 1.0f;
}

void QualitySettings::SetRenderScale(int level, float scale) {
    if (level < 0)
        return;
    State& state = Current();
    // The list only grows, and skipped levels get 1: setting level 2 to 0.5 on an empty list
    // stores 1, 1, 0.5.
    if (state.renderScales.size() <= static_cast<std::size_t>(level))
        state.renderScales.resize(static_cast<std::size_t>(level) + 1, 1.0f);
    // std::clamp would let NaN through, hence the finite test; an infinite scale also becomes 1.
    state.renderScales[static_cast<std::size_t>(level)] = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

Event<>& QualitySettings::Changed() {
    // Kept outside State, so Reset leaves the subscribed listeners in place.
    static Event<> changed;
    return changed;
}

void QualitySettings::Reset() {
    Current() = State{};
}

}  // namespace orvo
