/*
 * Builds a closed ring of points around the local origin and hands it to the line renderer, sized
 * by the match's ball radius and coloured by side.
 */
#include "match/core/field/shooting_target.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "foundation/utils/small_utilities.h"
#include "match/core/field/gameplay_match_systems.h"

namespace orvo {

ORVO_REGISTER(ShootingTarget) {
    type.Field("_circlePositionCount", &ShootingTarget::_circlePositionCount)
        .Field("_circleLine", &ShootingTarget::_circleLine);
}

namespace {
constexpr int kMaxRingPoints = 4096;  // a content slip beyond this would only cost memory

}  // namespace

std::vector<glm::vec3> ShootingTarget::RingPoints(int count, float radius) {
    if (count < 1 || count > kMaxRingPoints) {
        throw std::invalid_argument(fmt::format(
            "ShootingTarget: _circlePositionCount is {}; a ring needs 1 to {} points.", count, kMaxRingPoints));
    }
    std::vector<glm::vec3> points(static_cast<std::size_t>(count));
    // With count 5 the angles are 0, 90, 180 and 270 degrees. With count 1 the loop is skipped, so
    // count - 1 never divides as zero.
    for (int i = 0; i + 1 < count; ++i) {
        float angle = static_cast<float>(i) * 6.2831855f / static_cast<float>(count - 1);
        points[static_cast<std::size_t>(i)] = {0, radius * std::cos(angle), radius * std::sin(angle)};
    }
    // Copied, not computed, so rounding leaves no gap.
    points.back() = points.front();
    return points;
}

void ShootingTarget::Initialize(bool isLocalUser) {
    // Built before the line is checked, so a bad count throws even without a line.
    auto points = RingPoints(_circlePositionCount, GameplayMatchSystems::BallRadius());
    LineRenderer* line = _circleLine.Get();
    if (line == nullptr)
        return;  // a template without a line draws nothing
    line->SetPositions(std::move(points));
    line->SetColor(Color::FromVec4(TeamColourUtils::Current().GetTeamPrimaryColor(isLocalUser)));
}

}  // namespace orvo
