#include "match/footballers/presentation/wall_pass_preview.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "foundation/logging/debug_switches.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(WallPassPreview) {
    type.Field("_line", &WallPassPreview::_line)
        .Field("_lineHeight", &WallPassPreview::_lineHeight)
        .Field("_wallPassColor", &WallPassPreview::_wallPassColor)
        .Field("_lobColor", &WallPassPreview::_lobColor)
        .Field("_tailFadeFractionMin", &WallPassPreview::_tailFadeFractionMin)
        .Field("_tailFadeFractionMax", &WallPassPreview::_tailFadeFractionMax);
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
        const IDebugEffectSwitches* debug = DebugSwitches::Effects();
        if (debug == nullptr || debug->EnableWallPassVisuals()) {
            Show(_wallPassColor, passer.Stats().Pass());
        } else {
            _shown = true;  // still a wall pass, only its line is switched off in the debug menu
            if (LineRenderer* line = _line.Get())
                line->GetSceneObject().SetActive(false);
        }
        return true;
    }
    _route.clear();
    if (target == nullptr && type == PassType::Lob && TryLobRoute(input, visualOrigin, passer)) {
        _valid = false;
        Show(_lobColor, passer.Stats().Pass());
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

float PreviewTailFraction(float passStat01, float tailAtWorst, float tailAtBest) {
    const float stat = std::isfinite(passStat01) ? std::clamp(passStat01, 0.0f, 1.0f) : 0.0f;
    return std::clamp(tailAtWorst + (tailAtBest - tailAtWorst) * stat, 0.0f, 1.0f);
}

float PreviewAlpha(float s, float tail) {
    if (tail <= 0.0001f)
        return 1;
    const float fadeStart = 1 - tail;
    return s <= fadeStart ? 1.0f : std::clamp(1 - (s - fadeStart) / tail, 0.0f, 1.0f);
}

void WallPassPreview::Show(Color color, float passStat01) {
    _shown = true;
    LineRenderer* line = _line.Get();
    if (line == nullptr)
        return;
    // Cut into short steps, so that the tail's fade runs smoothly along the line.
    constexpr float kStep = 0.3f;  // metres
    std::vector<glm::vec3> points;
    for (std::size_t i = 0; i < _route.size(); ++i) {
        glm::vec3 to = _route[i];
        to.y = _lineHeight;  // flat on the pitch
        if (!points.empty()) {
            const glm::vec3 from = points.back();
            const int steps = std::clamp(static_cast<int>(glm::distance(from, to) / kStep), 1, 64);
            for (int k = 1; k < steps; ++k)
                points.push_back(glm::mix(from, to, static_cast<float>(k) / steps));
        }
        points.push_back(to);
    }
    const float tail = PreviewTailFraction(passStat01, _tailFadeFractionMin, _tailFadeFractionMax);
    Gradient fade;
    fade.alphaKeys = {{1, 0}, {1, 1 - tail}, {0, 1}};
    line->SetPositions(std::move(points));
    line->SetColor(color);
    line->SetColorGradient(std::move(fade));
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
