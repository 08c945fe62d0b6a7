/*
 * Keeps the latest frame times in a ring and turns them into a line of text for the label. Update
 * feeds each unscaled frame time to CountFrame, which asks Summary for new text after half a
 * second of counted frames. ShowUI and Restart both lead back to an empty ring.
 */
#include "debug/pages/debug_benchmark_screen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/ui/label.h"

namespace orvo {

ORVO_REGISTER(DebugBenchmarkScreen) {
    type.Field("summary", &DebugBenchmarkScreen::_summary);
}

void DebugBenchmarkScreen::ShowUI() {
    UIPanel::ShowUI();
    Restart();
}

void DebugBenchmarkScreen::Restart() {
    // The write position must go back to 0 with the frames, or a refilled ring would start
    // overwriting somewhere other than its oldest entry.
    _frames.clear();
    _next = 0;
    _sinceShown = 0;
    if (Label* label = _summary.Get())
        label->SetText(Summary());
}

void DebugBenchmarkScreen::Update() {
    CountFrame(Clock::Main().UnscaledDeltaTime());
}

void DebugBenchmarkScreen::CountFrame(double seconds) {
    // The negated comparison also turns away NaN. Keeping out zero means the total that Summary
    // divides by is above zero.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;  // a paused or broken clock times nothing
    if (_frames.size() < kKeptFrames)
        _frames.push_back(seconds);
    else
        _frames[_next] = seconds;
    // The position advances while the ring fills too: the 600th frame brings it back to 0, where
    // the oldest entry lies.
    _next = (_next + 1) % kKeptFrames;
    _sinceShown += seconds;
    if (_sinceShown >= 0.5) {
        _sinceShown = 0;
        if (Label* label = _summary.Get())
            label->SetText(Summary());
    }
}

std::string DebugBenchmarkScreen::Summary() const {
    if (_frames.empty())
        return "Timing frames...";
    // Sorting a copy leaves the ring's own order, which tells CountFrame what is oldest,
    // untouched.
    std::vector<double> sorted = _frames;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double share) {
        // Nearest rank, counted from 1 and then shifted to an index: for 120 frames, 0.99 gives
        // 118.8, rounded up to 119, so index 118, the second longest.
        const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size()))) - 1;
        return sorted[std::min(index, sorted.size() - 1)];
    };
    const double median = sorted.size() % 2 == 1
                              ? sorted[sorted.size() / 2]
                              : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
    double total = 0;
    for (double frame : sorted)
        total += frame;
    // The rate is the mean over all kept frames, not the inverse of the median: 10, 10 and 40 ms
    // give a median of 10 ms but 3 / 0.06 = 50 FPS.
    return fmt::format("{} frames | median {:.2f} ms | p99 {:.2f} ms | {:.1f} FPS", sorted.size(), median * 1000,
                       at(0.99) * 1000, static_cast<double>(sorted.size()) / total);
}

}  // namespace orvo
