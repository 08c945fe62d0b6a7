// The engine's quality levels (named, chosen by index), the render-pipeline asset each level uses, and the
// frame pacing the window follows (vertical sync count and target frame rate).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace orvo {

class QualitySettings {
public:
    /// The level names, in index order. Default: "Android-Performant", "Android-Balanced",
    /// "Android-HighFidelity".
    static const std::vector<std::string>& Names();
    /// Replaces the levels (and their pipeline assets, one per level or none); the current level is clamped.
    /// An empty list is refused with std::invalid_argument.
    static void SetLevels(std::vector<std::string> names,
                          std::vector<std::shared_ptr<Object>> pipelines = {});
    static int Count() { return static_cast<int>(Names().size()); }

    static int CurrentLevel();
    /// Clamped to the levels; raises LevelChanged.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

    /// The render-pipeline asset of the current level, or the one set over it; may be null.
    static std::shared_ptr<Object> RenderPipeline();
    static void SetRenderPipelineOverride(std::shared_ptr<Object> pipeline);

    /// 0: no vertical sync; 1 or more: present every n-th display refresh.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    /// Frames per second the game asks for; -1 leaves pacing to the platform.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// The share of the window's width and height the scene's cameras draw at on the current level (then
    /// scaled up to the window; the user interface keeps the full size). 1 on every level unless set: on the
    /// software rasteriser the scaling pass costs about what a scene of the front end saves at 3/4.
    static float RenderScale();
    /// Sets a level's share, clamped to 0.25..1.
    static void SetRenderScale(int level, float scale);

    /// Raised after a level, vertical-sync or frame-rate change; the window listens to apply pacing.
    static Event<>& Changed();

    /// Back to the default levels, level 2, no override, sync 1, frame rate -1, default scales (tests).
    static void Reset();
};

}  // namespace orvo
