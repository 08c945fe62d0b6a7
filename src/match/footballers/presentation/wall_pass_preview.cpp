#include "match/footballers/presentation/wall_pass_preview.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(WallPassPreview) {
    type.Field("_line", &WallPassPreview::_line)
        .Field("_lineHeight", &WallPassPreview::_lineHeight)
        .Field("_wallPassColor", &WallPassPreview::_wallPassColor)
        .Field("_lobColor", &WallPassPreview::_lobColor);
}

namespace {
constexpr float kShortestDirection = 0.00001f;

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool WallPassPreview::UpdatePreview(const PlayerInputData& input, glm::vec3 visualOrigin,
                                    const MPSoccerPlayer& passer, const MPSoccerPlayer* target, PassType type,
                                    std::optional<float> xWall, std::optional<float> zWall) {
    ++_revision;
    _route.clear();
    if (target != nullptr && xWall.has_value() != zWall.has_value() &&
        TryWallRoute(visualOrigin, passer, *target, type, xWall, zWall)) {
        _valid = true;
        Show(_wallPassColor);
        return true;
    }
    _route.clear();
    if (target == nullptr && type == PassType::Lob && TryLobRoute(input, visualOrigin, passer)) {
        _valid = false;
        Show(_lobColor);
        return false;
    }
    Hide();
    return false;
}

bool WallPassPreview::TryWallRoute(glm::vec3 origin, const MPSoccerPlayer& passer,
                                   const MPSoccerPlayer& target, PassType type, std::optional<float> xWall,
                                   std::optional<float> zWall) {
    const IGameplayUtilsPassing* rules = BallPlayRules::Passing;
    if (rules == nullptr || &target == &passer || target.Team() != passer.Team())
        return false;
    // The speed the host kicks a wall pass of this charge at.
    const float speed =
        passer.CalculatePassSpeed(type == PassType::Charged ? PassType::Charged : PassType::Normal, false, 1);
    float passTime = 0;
    glm::vec3 destination(0), velocity(0), bounce(0);
    if (!std::isfinite(speed) || speed <= 0 ||
        !rules->TryCalcaulateBouncePass(origin, speed, target, xWall, zWall, passTime, destination, velocity,
                                        bounce) ||
        !std::isfinite(passTime) || passTime <= 0 || !IsFinite(destination) || !IsFinite(bounce))
        return false;
    _route = {origin, bounce, destination};
    return true;
}

bool WallPassPreview::TryLobRoute(const PlayerInputData& input, glm::vec3 origin,
                                  const MPSoccerPlayer& passer) {
    const IGameplayUtilsPassing* rules = BallPlayRules::Passing;
    const glm::vec3 direction = passer.CalculateLobPassDirection(input);
    if (rules == nullptr || glm::length(direction) <= kShortestDirection)
        return false;
    const float speed =
        passer.CalculatePassSpeed(PassType::Lob, false, MPSoccerPlayer::GetRawInputMagnitude(input));
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    glm::vec3 landing(0);
    float passTime = 0;
    std::vector<glm::vec3> bounces;
    if (!rules->TryCalculateLobWallPassPosition(passer, direction, speed,
                                                locator != nullptr ? locator->GetBallPosition().y : 0,
                                                landing, passTime, bounces) ||
        !IsFinite(landing))
        return false;
    _route.push_back(origin);
    for (const glm::vec3& bounce : bounces)
        if (IsFinite(bounce))
            _route.push_back(bounce);
    _route.push_back(landing);
    return true;
}

void WallPassPreview::Show(Color color) {
    _shown = true;
    LineRenderer* line = _line.Get();
    if (line == nullptr)
        return;
    std::vector<glm::vec3> points = _route;
    for (glm::vec3& point : points)
        point.y = _lineHeight;  // flat on the pitch
    line->SetPositions(std::move(points));
    line->SetColor(color);
    line->GetSceneObject().SetActive(true);
}

bool WallPassPreview::IsDrawn() const {
    const LineRenderer* line = _line.Get();
    return _shown || !_route.empty() || (line != nullptr && line->GetSceneObject().IsActiveSelf());
}

void WallPassPreview::Hide() {
    ++_revision;
    _shown = false;
    _valid = false;
    _route.clear();
    if (LineRenderer* line = _line.Get())
        line->GetSceneObject().SetActive(false);
}

}  // namespace orvo
