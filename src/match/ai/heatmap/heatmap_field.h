// The heat map's view of the match's field geometry: the pitch between the goal areas' outer edges, the
// playable width, the scale, and both goal areas. The match hub hands one to Heatmap::SetField.
#pragma once
#include "match/ai/heatmap/i_heatmap.h"

namespace orvo {
class FieldBoundaries;
}

namespace orvo::ai {

class FieldBoundariesHeatmapField : public IHeatmapField {
public:
    /// Not owned; must outlive this view. Null reads the field asset (FieldBoundaries::Get) on every call.
    explicit FieldBoundariesHeatmapField(const FieldBoundaries* field = nullptr) : _field(field) {}
    glm::vec2 PitchSize() const override;
    float PitchScale() const override;
    bool IsInGoalArea(const glm::vec3& position) const override;

private:
    const FieldBoundaries& Field() const;
    const FieldBoundaries* _field;
};

}  // namespace orvo::ai
