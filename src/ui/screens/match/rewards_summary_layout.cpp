/*
 * Chooses how the rewards grid is arranged for a given item count and copies that choice onto the
 * grid and its content. TakeDefaults has to run before the first Apply, because Apply overwrites
 * the same five fields that TakeDefaults reads.
 */
#include "ui/screens/match/rewards_summary_layout.h"

#include "engine/ui/rect_transform.h"

namespace orvo {

// The settings authored on the summary; the defaults are read from the layout, never authored.
ORVO_REGISTER(RewardsSummaryLayoutRule) {
    type.Field("maxSingleLineItems", &RewardsSummaryLayoutRule::_maxSingleLineItems)
        .Field("singleLineStartAxis", &RewardsSummaryLayoutRule::_singleLineStartAxis)
        .Field("anchorSwitchItemThreshold", &RewardsSummaryLayoutRule::_anchorSwitchItemThreshold)
        .Field("switchMinAnchor", &RewardsSummaryLayoutRule::_switchMinAnchor)
        .Field("switchMaxAnchor", &RewardsSummaryLayoutRule::_switchMaxAnchor)
        .Field("switchPivot", &RewardsSummaryLayoutRule::_switchPivot);
}

void RewardsSummaryLayoutRule::TakeDefaults(const GridLayoutGroup& grid, const RectTransform& content) {
    _defaultLayoutConstraint = grid.constraint;
    _defaultLayoutStartAxis = grid.startAxis;
    _defaultMinAnchor = content.anchorMin;
    _defaultMaxAnchor = content.anchorMax;
    _defaultPivot = content.pivot;
}

RewardsSummaryLayout RewardsSummaryLayoutRule::Defaults() const {
    return {_defaultLayoutConstraint, _defaultLayoutStartAxis, _defaultMinAnchor, _defaultMaxAnchor, _defaultPivot};
}

// Each branch changes only part of a copy of the defaults. With thresholds 3 and 10, 3 items get
// the flexible line on default anchors, 4 to 10 the plain defaults, and 11 the switch anchors on
// the default grid.
RewardsSummaryLayout RewardsSummaryLayoutRule::For(std::size_t itemCount) const {
    RewardsSummaryLayout layout = Defaults();
    // Clamped before the cast, since -1 as a size_t would be huge and match every count.
    if (itemCount <= static_cast<std::size_t>(std::max(0, _maxSingleLineItems))) {
        layout.constraint = GridConstraint::Flexible;
        layout.startAxis = _singleLineStartAxis;
    } else if (itemCount > static_cast<std::size_t>(std::max(0, _anchorSwitchItemThreshold))) {
        layout.minAnchor = _switchMinAnchor;
        layout.maxAnchor = _switchMaxAnchor;
        layout.pivot = _switchPivot;
    }
    return layout;
}

void RewardsSummaryLayoutRule::Apply(const RewardsSummaryLayout& layout, GridLayoutGroup& grid,
                                     RectTransform& content) {
    grid.constraint = layout.constraint;
    grid.startAxis = layout.startAxis;
    content.anchorMin = layout.minAnchor;
    content.anchorMax = layout.maxAnchor;
    content.pivot = layout.pivot;
}

}  // namespace orvo
