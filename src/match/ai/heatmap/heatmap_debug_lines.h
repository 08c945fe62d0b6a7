// The heat map's debug tiles as coloured lines for the window's line pass: each visible tile's outline in
// its heat colour, with a cross where the tile is hotter than half the colour range. Added only while the
// debug view is on (ToggleHeatMapVisible); the caller clears the batch each frame.
#pragma once

namespace orvo {
class LineBatch;
}

namespace orvo::ai {

class Heatmap;

/// Appends the visible tiles of `heatmap` to `lines`; answers how many tiles were added.
int AddHeatmapDebugLines(const Heatmap& heatmap, LineBatch& lines);

}  // namespace orvo::ai
