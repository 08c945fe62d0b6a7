// How the rewards summary arranges its items: the content's own grid by default, a single line for a few
// items, and the content re-anchored to scroll from its corner when there are many.
#pragma once
#include <cstddef>

#include <glm/vec2.hpp>

#include "engine/core/type_info.h"
#include "engine/ui/layout/grid_layout_group.h"

namespace orvo {

class RectTransform;

struct RewardsSummaryLayout {
    GridConstraint constraint = GridConstraint::FixedColumnCount;
    GridAxis startAxis = GridAxis::Horizontal;
    glm::vec2 minAnchor{0.5f}, maxAnchor{0.5f}, pivot{0.5f};

    bool operator==(const RewardsSummaryLayout&) const = default;
};

/// The summary's layout settings, authored on the summary; the defaults are taken from the grid and the
/// content when the summary is initialised, and restored when it hides.
struct RewardsSummaryLayoutRule {
    int _maxSingleLineItems = 3;
    GridAxis _singleLineStartAxis = GridAxis::Horizontal;
    int _anchorSwitchItemThreshold = 10;
    glm::vec2 _switchMinAnchor{0, 0}, _switchMaxAnchor{1, 1}, _switchPivot{0, 0};

    GridConstraint _defaultLayoutConstraint = GridConstraint::FixedColumnCount;
    GridAxis _defaultLayoutStartAxis = GridAxis::Horizontal;
    glm::vec2 _defaultMinAnchor{0.5f}, _defaultMaxAnchor{0.5f}, _defaultPivot{0.5f};

    /// Remembers the grid's and the content's settings as the defaults.
    void TakeDefaults(const GridLayoutGroup& grid, const RectTransform& content);
    RewardsSummaryLayout Defaults() const;
    /// Up to `_maxSingleLineItems` items stand in one flexible line; above `_anchorSwitchItemThreshold`
    /// the content takes the switch anchors and pivot; otherwise the defaults hold.
    RewardsSummaryLayout For(std::size_t itemCount) const;
    static void Apply(const RewardsSummaryLayout& layout, GridLayoutGroup& grid, RectTransform& content);

    ORVO_STRUCT(RewardsSummaryLayoutRule)
};

}  // namespace orvo
