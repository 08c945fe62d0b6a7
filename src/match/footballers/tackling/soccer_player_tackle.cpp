/*
 * Turns a tackle request into a slide, and the slide's contacts into tackles. A request takes its
 * speed from the tackler's defence, works out a direction and asks the tackler for the Tackle
 * state. The collision callbacks only queue the ids of touched footballers, and only on the
 * server. The next FixedUpdateNetwork looks those ids up again and, while the tackler is still in
 * the Tackle state, runs the radius query that calls PerformTackle on each footballer found. The
 * queue is what links the physics step to the tick, so tackles are resolved in the tick and not
 * inside a collision callback.
 */
#include "match/footballers/tackling/soccer_player_tackle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/peer_request_checks.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/gameplay_server_events.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(MPSoccerPlayerTackle) {}

namespace {

constexpr std::size_t kMaxContactsPerTick = 16;  // more footballers than the pitch holds

// Height is dropped before measuring, so from (0, 0, 0) to (3, 5, 4) the length is 5 and the
// result is (0.6, 0, 0.8). Points that coincide on the ground give a zero vector, because dividing
// by a length near zero would give NaN or huge values.
glm::vec3 HorizontalDirection(glm::vec3 from, glm::vec3 to) {
    glm::vec3 offset = to - from;
    offset.y = 0;
    const float length = glm::length(offset);
    return length < 0.00001f ? glm::vec3(0) : offset / length;
}

}  // namespace

MPSoccerPlayer& MPSoccerPlayerTackle::Player() const {
    // Looked up on first use and cached; a missing component throws, so callers can use the
    // reference without a null check.
    if (_soccerPlayer == nullptr) {
        _soccerPlayer = GetSceneObject().GetComponent<MPSoccerPlayer>();
        if (_soccerPlayer == nullptr)
            throw InvalidOperationError("MPSoccerPlayerTackle needs an MPSoccerPlayer on its object.");
    }
    return *_soccerPlayer;
}

void MPSoccerPlayerTackle::SlideTackle(NetworkBehaviourID targetId) {
    MPSoccerPlayer& tackler = Player();
    const SoccerPlayerGlobalStats& stats = tackler.GlobalStats();
    // The clamp keeps the interpolated speed between the two limits: with 6 and 10, a defence of
    // 0.25 gives 7 and one of 1.4 gives 10.
    const float d = std::clamp(tackler.Stats().Defence(), 0.0f, 1.0f);
    const float speed =
        stats.SlideTackleMinSpeed + (stats.SlideTackleMaxSpeed - stats.SlideTackleMinSpeed) * d;
    // Without a target the slide follows the current movement, or the facing when standing still,
    // since normalising a zero velocity would give NaN. This path returns before any opponent is
    // warned or an attempt is reported.
    if (targetId.IsNone()) {
        const glm::vec3 velocity = tackler.GetVelocity();
        const glm::vec3 direction =
            glm::dot(velocity, velocity) > 0 ? glm::normalize(velocity) : tackler.Forward();
        const SlideTackleActionStateData data(tackler.CurrentState(), speed, direction);
        tackler.RequestState(ActionStateKey::Tackle, data);
        return;
    }
    // The id comes from a peer's input: an opponent or the ball, or the slide is refused.
    NetworkBehaviour* found = Runner() != nullptr ? Runner()->FindBehaviour(targetId) : nullptr;
    MPSoccerPlayer* targetPlayer = dynamic_cast<MPSoccerPlayer*>(found);
    const auto* targetBall = dynamic_cast<const IReadOnlySoccerBall*>(found);
    glm::vec3 targetPosition{0}, targetVelocity{0};
    // A footballer who fails the check ends in the refusal, because the ball branch needs the
    // first cast to have failed. An id that finds nothing fails both casts and is refused too.
    if (targetPlayer != nullptr && IsTackleTargetValid(tackler, targetPlayer)) {
        targetPosition = targetPlayer->Position();
        targetVelocity = targetPlayer->GetVelocity();
    } else if (targetPlayer == nullptr && targetBall != nullptr) {
        targetPosition = targetBall->Position();
        targetVelocity = targetBall->GetVelocity();
    } else {
        Log::Warning("Tackle",
                     "{} was asked to slide at object {}, which is neither an opponent nor the ball; refused",
                     tackler.GetSceneObject().GetName(), targetId._objectId);
        return;
    }
    float t = 0;
    if (const IGameplayUtilsPassing* rules = BallPlayRules::Passing)
        t = rules->CalculateTargetInterceptionTime(tackler.Position(), speed, targetPosition, targetVelocity);
    // The negated comparison also catches NaN, which compares false with everything. A time of 0
    // aims at where the target is now.
    if (!(t >= 0) || !std::isfinite(t))
        t = 0;
    if (targetPlayer != nullptr)
        targetPlayer->NotifyIncomingSlideTackle(t);
    // A target at x 10 moving at 2 along x, with t at 1.5, is aimed at as if it stood at x 13.
    const glm::vec3 direction = HorizontalDirection(tackler.Position(), targetPosition + targetVelocity * t);
    const SlideTackleActionStateData data(tackler.CurrentState(), speed, direction);
    tackler.RequestState(ActionStateKey::Tackle, data);
    // Reported even when the slide itself was refused.
    if (MPGameMode* mode = MPGameMode::Of(Runner());
        mode != nullptr && mode->GameplayServerEvents() != nullptr)
        mode->GameplayServerEvents()->NotifyTackleAttempted(tackler, targetPlayer, t);
}

void MPSoccerPlayerTackle::SlideTacklePerformed(MPSoccerPlayer& target) {
    MPSoccerPlayer& tackler = Player();
    const IReadOnlyTeam* team = target.Team();
    if (team == nullptr || Runner() == nullptr)
        return;
    const SoccerPlayerGlobalStats& stats = tackler.GlobalStats();
    const float defence = tackler.Stats().Defence();
    const float d = std::clamp(defence, 0.0f, 1.0f);
    team->GetPlayersInRadius(_tackledPlayersCache, tackler.Position(), stats.SlideTackleImpactRadius);
    // Copied: a resolution may change the team's list (a footballer leaves the match).
    const std::vector<const IReadOnlySoccerPlayer*> hit = _tackledPlayersCache;
    for (const IReadOnlySoccerPlayer* view : hit) {
        // The team hands out read-only views, so the footballer to change is found by id, and one
        // that no longer resolves is skipped.
        auto* footballer = dynamic_cast<MPSoccerPlayer*>(Runner()->FindBehaviour(view->NetworkBehaviourID()));
        if (footballer == nullptr)
            continue;
        const TackleType type = footballer == &target ? TackleType::Slide : TackleType::SplashSlide;
        // The push direction is worked out for each footballer, pointing from the tackler to him.
        // The big stun compares the raw defence, while the impact speed uses the clamped one.
        const TackleStunData stun(
            stats.SlideTackleStunTime, HorizontalDirection(tackler.Position(), footballer->Position()),
            stats.SlideTackleMinImpactSpeed +
                (stats.SlideTackleMaxImpactSpeed - stats.SlideTackleMinImpactSpeed) * d,
            defence > stats.MinBigStunStrengthStat, type, 0, SoccerPlayerAudioName::TackleImpact);
        tackler.PerformTackle(*footballer, stun);
    }
}

void MPSoccerPlayerTackle::OnContact(MPSoccerPlayer& other) {
    // The state is read for each contact, so once the slide has ended the contacts still waiting
    // do nothing.
    if (&other != &Player() && Player().GetCurrentActionStateKey() == ActionStateKey::Tackle)
        SlideTacklePerformed(other);
}

void MPSoccerPlayerTackle::QueueContact(const Collision& collision) {
    if (Runner() == nullptr || !Runner()->IsServer() || collision.gameObject == nullptr)
        return;
    auto* other = collision.gameObject->GetComponentInParent<MPSoccerPlayer>();
    if (other == nullptr || _pendingContacts.size() >= kMaxContactsPerTick)
        return;
    // Enter and stay may both report the same footballer, so his id is queued once per tick
    // however many callbacks arrive.
    const NetworkBehaviourID id = other->Id();
    if (std::find(_pendingContacts.begin(), _pendingContacts.end(), id) == _pendingContacts.end())
        _pendingContacts.push_back(id);
}

void MPSoccerPlayerTackle::FixedUpdateNetwork() {
    if (_pendingContacts.empty() || Runner() == nullptr)
        return;
    std::vector<NetworkBehaviourID> contacts;
    // Swapping empties the member before anything is resolved, so a contact queued meanwhile waits
    // for the next tick and cannot disturb this loop.
    contacts.swap(_pendingContacts);
    for (NetworkBehaviourID id : contacts) {
        // Looked up again: the footballer touched in the physics step may have left since.
        if (auto* other = dynamic_cast<MPSoccerPlayer*>(Runner()->FindBehaviour(id)))
            OnContact(*other);
    }
}

}  // namespace orvo
