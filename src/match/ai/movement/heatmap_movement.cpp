/*
 * Turns heat map answers into one step of movement for a footballer. The low-point mover remembers
 * its chosen cell and stopping distance from step to step and chooses again once the map no longer
 * lists that cell. The directed mover keeps no state: it asks for a path at each call and aims at
 * the cell after the start. In both, world x and z become the x and y of the movement vector.
 */
#include "match/ai/movement/heatmap_movement.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/render/debug_draw.h"
#include "match/ai/opponent/abilities_helper.h"
#include "match/core/shared/read_only_views.h"

namespace orvo::ai {

// The map is held by plain pointer and must outlive the calls that use it. The two distances are
// read when a cell is chosen, so changing them leaves the current stopping distance as it was.
void HeatmapMovement::Initalize(IHeatmap* heatmap, float minStopDist, float maxStopDist) {
    _heatmap = heatmap;
    _minStopDist = minStopDist;
    _maxStopDist = maxStopDist;
}

MovementData HeatmapMovement::MoveToHeatmapLowPoint(HeatmapLayer useLayers, glm::vec3 curPos,
                                                    glm::vec3 forward, float moveMultiplier) {
    if (_heatmap == nullptr) {
        return {};
    }
    // The cached cell is kept while it stays among the low points: the list is only needed without it.
    bool keep = false;
    if (_cachedIndex >= 0) {
        // When this answers true, _points may hold any list and must not be read. When it answers
        // false, _points is the full list, so the choice below needs no second query.
        keep = _heatmap->FindMovePoint(curPos, useLayers, _cachedIndex, _points);
    } else {
        _heatmap->FillMovePoints(curPos, useLayers, _points);
    }
    if (!keep) {
        if (_points.empty()) {
            // Returns before the cache is touched, so the old cell can be taken up again if a
            // later list contains it.
            return {};
        }
        CalculateTargetPosition(_points, curPos, forward);
    }
    float distance = glm::distance(curPos, _targetPos);
    // Being strictly farther than a stopping distance of zero or more also keeps the divisor above
    // zero. An offset of (3, 0, 4) has distance 5 and gives the direction (0.6, 0.8).
    if (distance > _cachedTargetDist) {
        return MovementData(
            glm::vec3((_targetPos.x - curPos.x) / distance, (_targetPos.z - curPos.z) / distance, 0.0f),
            moveMultiplier);
    }
    return {};
}

void HeatmapMovement::CalculateTargetPosition(const std::vector<HeatmapData>& points, glm::vec3 curPos,
                                              glm::vec3 forward) {
    float best = -1.0f;
    const HeatmapData* chosen = nullptr;
    for (const HeatmapData& point : points) {
        glm::vec3 toPoint = point.Pos - curPos;
        float length = glm::length(toPoint);
        // A cell at the footballer's own position gets alignment 0: it loses to cells ahead and
        // beats cells behind.
        glm::vec3 direction = length > 1e-5f ? toPoint / length : glm::vec3(0.0f);
        float alignment = glm::dot(forward, direction);
        // The strict comparison lets the earliest cell in the list win a tie.
        if (alignment > best) {
            best = alignment;
            chosen = &point;
        }
    }
    _cachedIndex = chosen != nullptr ? chosen->Index : -1;
    _targetPos = chosen != nullptr ? chosen->Pos : glm::vec3(0.0f);
    // Drawn once per chosen cell, not per step, so the arrival limit stays fixed during the walk.
    // Limits of 0.5 and 1.5 with a draw of 0.25 give 0.75.
    _cachedTargetDist = _minStopDist + Random::Main().Value() * (_maxStopDist - _minStopDist);
}

namespace LocalSoccerAIStateUtils {

MovementData DirectedMovement(const IReadOnlySoccerPlayer& player, IHeatmap& heatmap, glm::vec3 target,
                              float heatMultiplier, float inputMultiplier) {
    glm::vec3 position = player.Position();
    glm::vec3 aim = target;
    glm::ivec2 next;
    if (DebugDraw::Enabled()) {
        // The whole path, for its marks; the aim is the same cell the next-cell answer gives.
        const std::vector<glm::ivec2> path = heatmap.GetMovePath(position, player.UseLayers(), target, heatMultiplier);
        for (const glm::ivec2& cell : path)
            DrawTargetDebug(heatmap.GetSlicePosition(cell.x, cell.y));
        if (path.size() >= 2)  // target first, start last: the cell next to the start
            aim = heatmap.GetSlicePosition(path[path.size() - 2].x, path[path.size() - 2].y);
    } else if (heatmap.GetMovePathNextCell(position, player.UseLayers(), target, heatMultiplier, next)) {
        aim = heatmap.GetSlicePosition(next.x, next.y);
    }
    // Height is left out before the length is taken, so the direction has length 1 on the ground
    // plane whatever the heights are.
    glm::vec2 delta(aim.x - position.x, aim.z - position.z);
    float length = glm::length(delta);
    if (length > 1e-5f) {
        delta /= length;
        return MovementData(glm::vec3(delta, 0.0f), inputMultiplier);
    }
    return MovementData(glm::vec3(0.0f), inputMultiplier);
}

void DrawTargetDebug(glm::vec3 target) {
    constexpr Color kRed{1, 0, 0, 1};
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
        DebugDraw::Line(target, target + axis, kRed);
        DebugDraw::Line(target, target - axis, kRed);
    }
}

// Negates CanChaseStrayBall, so the list of states is kept in that one place.
bool IsChasingUnreachableBall(const IReadOnlySoccerBall* ball) {
    return ball != nullptr && !AbilitiesHelper::CanChaseStrayBall(ball->GetState());
}

glm::vec2 PlanarDirection(glm::vec3 from, glm::vec3 to) {
    glm::vec3 delta = to - from;
    float length = glm::length(delta);
    if (length < 1e-5f) {
        return glm::vec2(0.0f);
    }
    // Divides by the 3D length and then drops the height; for points at one height (3, 0, 4)
    // becomes the unit vector (0.6, 0.8).
    delta /= length;
    return {delta.x, delta.z};
}

}  // namespace LocalSoccerAIStateUtils

}  // namespace orvo::ai
