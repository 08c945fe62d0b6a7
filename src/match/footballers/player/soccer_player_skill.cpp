// The footballer's skill move on the host: the flick picked from the stick and the facing, the trick's
// state requested with the footballer's own skill cooldown; a move from the stick that starts is reported to
// the match's gameplay events with its flick and the stick's screen direction.
#include "engine/core/random.h"
#include "engine/net/network_runner.h"
#include "match/core/match/game_mode.h"
#include "match/footballers/action_states/skill_state.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

namespace {

/// The candidate whose vector has the strictly greatest dot product with the stick, starting from the first
/// with a best of -1, so the first of equals wins.
template <typename T, std::size_t N>
T Nearest(const std::pair<T, glm::vec2> (&candidates)[N], glm::vec2 input) {
    T best = candidates[0].first;
    float bestDot = -1;
    for (const auto& [candidate, direction] : candidates) {
        const float dot = glm::dot(direction, input);
        if (dot > bestDot) {
            bestDot = dot;
            best = candidate;
        }
    }
    return best;
}

/// The flick against the footballer's facing; a random one for an idle stick.
FlickDirection PickFlick(glm::vec2 input, glm::vec3 forward) {
    if (glm::dot(input, input) < 1e-10f) {
        static constexpr FlickDirection kAny[] = {FlickDirection::Forward, FlickDirection::Backward,
                                                  FlickDirection::Left, FlickDirection::Right};
        return kAny[Random::Main().Range(4)];
    }
    glm::vec2 f(forward.x, forward.z);
    const float length = glm::length(f);
    f = length > 0.00001f ? f / length : glm::vec2(0);
    const std::pair<FlickDirection, glm::vec2> candidates[] = {{FlickDirection::Forward, {f.x, f.y}},
                                                               {FlickDirection::Backward, {-f.x, -f.y}},
                                                               {FlickDirection::Right, {f.y, -f.x}},
                                                               {FlickDirection::Left, {-f.y, f.x}}};
    return Nearest(candidates, input);
}

/// The stick's direction on the screen; `None` for an idle stick.
FlickInputDirection PickFlickInput(glm::vec2 input) {
    if (glm::dot(input, input) < 1e-10f)
        return FlickInputDirection::None;
    const std::pair<FlickInputDirection, glm::vec2> candidates[] = {{FlickInputDirection::Up, {0, 1}},
                                                                    {FlickInputDirection::Down, {0, -1}},
                                                                    {FlickInputDirection::Right, {1, 0}},
                                                                    {FlickInputDirection::Left, {-1, 0}}};
    return Nearest(candidates, input);
}

}  // namespace

void MPSoccerPlayer::StartSkill(glm::vec2 inputDirection) {
    const FlickDirection flick = PickFlick(inputDirection, Forward());
    const glm::vec3 movement = glm::dot(inputDirection, inputDirection) < 1e-10f
                                   ? Forward()
                                   : glm::vec3(inputDirection.x, 0, inputDirection.y);
    SkillActionStateData data(CurrentState(), flick, movement, GlobalStats().SkillDuration, _skillCooldown,
                              HasActiveIncomingSlideTackleThreat());
    if (!SetState(ActionStateKey::Skill, &data, false))
        return;
    if (MPGameMode* mode = MPGameMode::Of(Runner());
        mode != nullptr && mode->GameplayServerEvents() != nullptr)
        mode->GameplayServerEvents()->NotifySkillTriggered(
            *this, static_cast<std::int32_t>(flick),
            static_cast<std::int32_t>(PickFlickInput(inputDirection)));
}

void MPSoccerPlayer::StartSkill(FlickDirection flick) {
    SkillActionStateData data(CurrentState(), flick, Forward(), GlobalStats().SkillDuration, _skillCooldown,
                              false);
    SetState(ActionStateKey::Skill, &data, false);
}

}  // namespace orvo
