// The screen "Enter Benchmark" opens: it times the frames the game draws while it shows and reads out,
// twice a second, how many it timed, the median and the 99th percentile of their times, and the frames a
// second those make. Closing it (its X, or the back action) ends the run; showing it again starts afresh.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class Label;

class DebugBenchmarkScreen : public UIPanel {
public:
    static constexpr const char* kScreenName = "UIBenchmark";
    /// The frames the figures are taken over: the latest ones.
    static constexpr std::size_t kKeptFrames = 600;

    std::string GetPanelName() const override { return kScreenName; }
    void ShowUI() override;

    /// Times one frame of `seconds`; the figures' text is rebuilt every half second of frames.
    void CountFrame(double seconds);
    /// "120 frames | median 16.67 ms | p99 18.20 ms | 60.0 FPS", or "Timing frames..." before any.
    std::string Summary() const;
    /// Forgets the frames timed.
    void Restart();

    Ref<Label> _summary;

protected:
    void Update() override;

private:
    std::vector<double> _frames;  // a ring of the latest kKeptFrames
    std::size_t _next = 0;
    double _sinceShown = 0;

    ORVO_TYPE(DebugBenchmarkScreen, UIPanel);
};

}  // namespace orvo
