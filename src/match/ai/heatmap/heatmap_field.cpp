/*
 * Answers each geometry question by forwarding it to the object Field() picks at that moment; the
 * goal-area test accepts either side's area, asking for Away only when Home says no.
 */
#include "match/ai/heatmap/heatmap_field.h"

#include "match/core/field/field_boundaries.h"

namespace orvo::ai {

const FieldBoundaries& FieldBoundariesHeatmapField::Field() const {
    return _field != nullptr ? *_field : FieldBoundaries::Get();
}

glm::vec2 FieldBoundariesHeatmapField::PitchSize() const { return Field().PitchSize(); }

float FieldBoundariesHeatmapField::PitchScale() const { return Field().PitchScale; }

bool FieldBoundariesHeatmapField::IsInGoalArea(const glm::vec3& position) const {
    return Field().IsWithinGoalArea(position, TeamSide::Home) || Field().IsWithinGoalArea(position, TeamSide::Away);
}

}  // namespace orvo::ai
