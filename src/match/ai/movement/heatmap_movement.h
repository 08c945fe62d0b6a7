// The two movement helpers of every AI footballer: toward a low-heat cell near it, or along the heat map's
// A* path toward a target. Both answer a MovementData; neither touches the footballer.
#pragma once
#include "match/ai/heatmap/i_heatmap.h"
#include "match/ai/shared/movement_data.h"

namespace orvo {
class IReadOnlySoccerPlayer;
class IReadOnlySoccerBall;
}  // namespace orvo

namespace orvo::ai {

/// Picks a low-heat cell near the footballer, preferring cells ahead of it, keeps it while it stays among
/// the low points, and walks toward it until within a random stopping distance drawn per cell.
class HeatmapMovement {
public:
    void Initalize(IHeatmap* heatmap, float minStopDist, float maxStopDist);
    /// A zero movement without a heat map, without low points, or on arrival.
    MovementData MoveToHeatmapLowPoint(HeatmapLayer useLayers, glm::vec3 curPos, glm::vec3 forward,
                                       float moveMultiplier);

    int CachedIndex() const { return _cachedIndex; }
    glm::vec3 TargetPos() const { return _targetPos; }
    float CachedTargetDist() const { return _cachedTargetDist; }

private:
    /// Picks the cell of `points` (not empty) best aligned with `forward` and draws its stopping distance.
    void CalculateTargetPosition(const std::vector<HeatmapData>& points, glm::vec3 curPos, glm::vec3 forward);

    IHeatmap* _heatmap = nullptr;
    float _minStopDist = 0;
    float _maxStopDist = 0;
    int _cachedIndex = -1;
    glm::vec3 _targetPos{0.0f};
    float _cachedTargetDist = 0;
    std::vector<HeatmapData> _points;  // this step's low points, its storage reused from step to step
};

namespace LocalSoccerAIStateUtils {

/// Arrival distance below which a move counts as done, whatever the mover asks for.
inline constexpr float ReachedDistanceMin = 0.2f;

/// Toward `target` along the heat map's path over the footballer's UseLayers: aims at the path cell next
/// to the start, or straight at the target when there is no path; a zero vector (with the input multiplier
/// kept) when the aim point is within 1e-5 m on the ground plane. With the engine's debug drawing on, each
/// cell of the path is marked (DrawTargetDebug).
MovementData DirectedMovement(const IReadOnlySoccerPlayer& player, IHeatmap& heatmap, glm::vec3 target,
                              float heatMultiplier, float inputMultiplier);

/// Six red lines of 1 m from `target` along ±x, ±y and ±z, seen only in the engine's debug drawing.
void DrawTargetDebug(glm::vec3 target);

/// True when `ball` is set and lies in a state nobody may chase (a magnet pass or a tornado).
bool IsChasingUnreachableBall(const IReadOnlySoccerBall* ball);

/// The x-z unit vector from `from` to `to`, or zero when they are within 1e-5 m in 3D.
glm::vec2 PlanarDirection(glm::vec3 from, glm::vec3 to);

}  // namespace LocalSoccerAIStateUtils

}  // namespace orvo::ai
