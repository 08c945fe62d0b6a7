// The footballer's skill move on the host: the flick picked from the stick and the facing, the trick's
// state requested with the footballer's own skill cooldown.
#include "engine/core/random.h"
#include "engine/net/network_runner.h"
#include "match/footballers/action_states/skill_state.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

namespace {

/// The candidate whose vector has the strictly greatest dot product with the stick; the first of equals.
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
    FlickDirection best = FlickDirection::Forward;
    float bestDot = -1;
    for (const auto& [flick, direction] : candidates) {
        const float dot = glm::dot(direction, input);
        if (dot > bestDot) {
            bestDot = dot;
            best = flick;
        }
    }
    return best;
}

}  // namespace

void MPSoccerPlayer::StartSkill(glm::vec2 inputDirection) {
    const FlickDirection flick = PickFlick(inputDirection, Forward());
    const glm::vec3 movement = glm::dot(inputDirection, inputDirection) < 1e-10f
                                   ? Forward()
                                   : glm::vec3(inputDirection.x, 0, inputDirection.y);
    SkillActionStateData data(CurrentState(), flick, movement, GlobalStats().SkillDuration, _skillCooldown,
                              HasActiveIncomingSlideTackleThreat());
    SetState(ActionStateKey::Skill, &data, false);
}

void MPSoccerPlayer::StartSkill(FlickDirection flick) {
    SkillActionStateData data(CurrentState(), flick, Forward(), GlobalStats().SkillDuration, _skillCooldown,
                              false);
    SetState(ActionStateKey::Skill, &data, false);
}

}  // namespace orvo
