/*
 * Runs a summoned tornado that chases the ball, swallows it and flings it onward. Activation
 * places the tornado object and sets an end time; each fixed update then checks for the end, moves
 * the tornado and tries to collect, in that order. Chasing and collecting have separate rules, so
 * a tornado that stands still can still take a ball within reach. Once the ball is taken,
 * _ballCollected lets the tornado end as soon as the ball leaves its tornado states, and the
 * cooldown restarts at that end.
 */
#include "match/footballers/abilities/tornado_roulette.h"

#include "engine/core/random.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/core/field/field_boundaries.h"
#include "match/footballers/abilities/ability_effects.h"
#include "match/footballers/abilities/ability_match.h"
#include "match/footballers/audio/soccer_audio_behaviour.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(TornadoRoulette) {
    type.Field("_tornadoRouletteData", &TornadoRoulette::_tornadoRouletteData)
        .Field("_isActive", &TornadoRoulette::_isActive);
}

namespace {

bool IsTornadoState(BallState state) {
    return state == BallState::TornadoCollect || state == BallState::TornadoSpin;
}

bool IsGoalkeeper(const MPBasePlayer* player) {
    return player != nullptr && player->PlayerType() == GameplayPlayerType::GoalKeeper;
}

}  // namespace

const TornadoRouletteData& TornadoRoulette::Data() const {
    static const TornadoRouletteData kDefaults;
    return _tornadoRouletteData != nullptr ? *_tornadoRouletteData : kDefaults;
}

TornadoRouletteFX* TornadoRoulette::FX() const {
    return GetSceneObject().GetComponent<TornadoRouletteFX>();
}

bool TornadoRoulette::CanUseAbility() const {
    if (Player().HasPossession())
        return false;
    return BaseCanUseAbility() && !Player().IsReceivingBall() && !_isActive.Get();
}

InputActionData TornadoRoulette::CalculateInputActionData(glm::vec2 d) const {
    InputActionData data;
    data.ActionVector = glm::vec3(d.x, 0, d.y);
    data.RawInput = d;
    return data;
}

void TornadoRoulette::EnsureTornadoTemplate() const {
    const std::string& key = Data().TornadoPrefab();
    // The table is global, so the lookup keeps a key from being registered again by another
    // footballer or by the second of the two calls in this class.
    NetworkPrefabTable& table = NetworkPrefabTable::Global();
    if (!key.empty() && table.Find(NetworkPrefabRef::FromKey(key)) == nullptr)
        table.RegisterTemplate(key);  // a content template, named by the data
}

void TornadoRoulette::Spawned() {
    EnsureTornadoTemplate();
}

void TornadoRoulette::Initialize() {
    AbilityBase::Initialize();
    // The template has to be in the table before the effect component is asked to spawn an object
    // from the same key.
    EnsureTornadoTemplate();
    if (TornadoRouletteFX* fx = FX())
        fx->SpawnTornadoObject(Data().TornadoPrefab());
}

NetworkObject* TornadoRoulette::TornadoObject() const {
    TornadoRouletteFX* fx = FX();
    return fx != nullptr ? fx->TornadoObject() : nullptr;
}

glm::vec3 TornadoRoulette::TornadoPosition() const {
    NetworkObject* tornado = TornadoObject();
    // Without a tornado object the footballer's position is used, so the distance checks still
    // have a defined point.
    return tornado != nullptr ? tornado->GetTransform().Position() : Player().Position();
}

void TornadoRoulette::ActivateTornado(glm::vec3 aim) {
    _isActive = true;
    // Cleared for the new run; a flag left from the last one would end this tornado at its first
    // fixed update with the ball outside it.
    _ballCollected = false;
    // Stored as a point in time, not a countdown. The placement that follows scales with the
    // stick: half a push with a summoning distance of 8 puts the tornado 4 from the footballer.
    _activationEndTime = Now() + Data().TornadoDuration();
    // The raw stick, not normalised: a light push summons it nearer.
    if (NetworkObject* tornado = TornadoObject())
        tornado->GetTransform().SetPosition(Player().Position() +
                                            glm::vec3(aim.x, 0, aim.z) * Data().SummoningDistance());
    if (TornadoRouletteFX* fx = FX())
        fx->OnTornadoActivated(Data().StunRadius(), Data().CollectionRadius());
    NotifyTriggered();
}

void TornadoRoulette::DeactivateTornado() {
    _isActive = false;
    _cooldownProgress = 0;
    if (TornadoRouletteFX* fx = FX())
        fx->OnTornadoDeactivated();
}

void TornadoRoulette::OnAbilityInputCancel() {
    AbilityBase::OnAbilityInputCancel();
    if (TornadoRouletteFX* fx = FX())
        fx->OnActionCancelled();
}

void TornadoRoulette::OnClientInput(const PlayerInputData& input) {
    if (input.ActionState == InputActionState::Execute)
        if (TornadoRouletteFX* fx = FX())
            fx->PlayAbilityActivatedFX();
}

bool TornadoRoulette::CanMoveTowardsBall() const {
    IAbilityBall* ball = Ball();
    if (ball == nullptr)
        return false;
    const TeamSide own = Player().TeamSide();
    // A held ball is chased only when an opposing outfield player has it. A pass is left alone if
    // it is meant for the summoner's side, while one without a known target is chased.
    switch (ball->GetState()) {
        case BallState::Possessed: {
            const MPBasePlayer* holder = ball->Owner();
            return holder != nullptr && !IsGoalkeeper(holder) && holder->TeamSide() != own;
        }
        case BallState::Pass: {
            const MPBasePlayer* target = ball->PassTarget();
            return target == nullptr || target->TeamSide() != own;
        }
        case BallState::Goal:
        case BallState::TornadoCollect:
        case BallState::TornadoSpin:
            return false;
        default:
            return true;
    }
}

bool TornadoRoulette::CanCollectBall() const {
    IAbilityBall* ball = Ball();
    if (ball == nullptr)
        return false;
    float reach = 0;
    switch (ball->GetState()) {
        case BallState::Possessed: {
            const MPBasePlayer* holder = ball->Owner();
            if (holder == nullptr || IsGoalkeeper(holder))
                return false;
            reach = Data().StunRadius();  // sides do not matter: a team-mate's ball is taken too
            break;
        }
        case BallState::Idle:
        case BallState::Pass:
        case BallState::Shot:
        case BallState::ThroughBall:
        case BallState::Collection:
        case BallState::MagnetPass:
            reach = Data().CollectionRadius();
            break;
        // The remaining states, the two tornado states among them, refuse collection, so a ball
        // already inside is not collected again.
        default:
            return false;
    }
    // Height is left out, so a high ball directly above counts as reached. The limit is strict: an
    // offset of 1.2 in x and 1.6 in z is exactly 2 and misses a reach of 2.
    const glm::vec3 offset = ball->Position() - TornadoPosition();
    return glm::length(glm::vec2(offset.x, offset.z)) < reach;
}

void TornadoRoulette::AbilityFixedUpdate() {
    if (!_isActive)
        return;
    IAbilityBall* ball = Ball();
    // A missing ball reads as Idle, so the time limit can still end the tornado.
    const BallState state = ball != nullptr ? ball->GetState() : BallState::Idle;
    // While the ball is in the tornado it stays, even past its time.
    if (!IsTornadoState(state) &&
        (Now() > _activationEndTime || state == BallState::Goal || _ballCollected)) {
        DeactivateTornado();
        return;
    }
    NetworkObject* tornado = TornadoObject();
    if (tornado == nullptr || ball == nullptr)
        return;
    if (CanMoveTowardsBall()) {
        const glm::vec3 from = tornado->GetTransform().Position();
        const glm::vec3 offset = ball->Position() - from;
        const float step = Runner()->DeltaTime() * Data().TornadoSpeed();
        const float distance = glm::length(offset);
        // A ball within one step is reached exactly instead of being overshot, and the zero test
        // avoids dividing by zero. The distance includes height: with a step of 0.2 and a ball 3
        // across and 4 up, the ground moved is 0.12, as the next line drops the y part.
        glm::vec3 p = distance <= step || distance == 0 ? ball->Position() : from + offset / distance * step;
        p = glm::vec3(p.x, 0, p.z);
        const FieldBoundaries& field = FieldBoundaries::Get();
        // The stun radius is the margin here, so the position is corrected with the same radius it
        // was tested with.
        if (!field.IsWithinBallBoundaries(p, Data().StunRadius()))
            p = field.GetPositionInBallBoundaries(p, Data().StunRadius());
        tornado->GetTransform().SetPosition(p);
    }
    // Tested after the move, so the reach is measured from the new position in the same tick.
    if (CanCollectBall())
        CollectBall();
}

// Requires a ball: the caller gets here only after CanCollectBall has returned true, which it does
// not do without one.
void TornadoRoulette::CollectBall() {
    IAbilityBall* ball = Ball();
    IAbilityMatch* match = Match();
    MPSoccerPlayer& summoner = Player();
    const glm::vec3 tornado = TornadoPosition();
    // A random direction, turned round when it points back against the attack.
    const glm::vec2 r = Random::Main().InsideUnitCircle();
    const float length = glm::length(r);
    glm::vec3 fling = length > 0.00001f ? glm::vec3(r.x, 0, r.y) / length : glm::vec3(0);
    // The goal's position, taken as a vector from the field's origin, serves as the attack
    // direction. It does not depend on where the tornado stands.
    glm::vec3 attack = match != nullptr ? match->OpposingGoalPosition(summoner.TeamSide()) : glm::vec3(0);
    const float attackLength = glm::length(attack);
    attack = attackLength > 0.00001f ? attack / attackLength : glm::vec3(0);
    // With a minimum of 0, an attack of (0, 0, 1) and a fling of (0.6, 0, -0.8), the dot product
    // is -0.8, so the fling becomes (-0.6, 0, 0.8).
    if (fling.x * attack.x + fling.z * attack.z < Data().TornadoPassMinForwardDot())
        fling = -fling;
    // Read before the ball is taken, so the stun below still knows who held it. The cast gives
    // null for a loose ball.
    auto* owner = dynamic_cast<MPSoccerPlayer*>(ball->Owner());
    const float reach = Data().CollectionRadius();
    const float distance = glm::length(ball->Position() - tornado);
    // A distance of 3 with a reach of 4 gives 0.75. The clamp matters because a held ball is
    // judged by the stun radius, and this distance also includes height, so it can exceed the
    // collection radius.
    const float ratio = reach > 0 ? std::clamp(distance / reach, 0.0f, 1.0f) : 0.0f;
    const float collectTime = Data().DistanceRatioToCollectionTime().Evaluate(ratio);
    ball->StartTornadoCollect(summoner, glm::vec3(tornado.x, Data().CollectionHeight(), tornado.z),
                              collectTime, fling, Data().TornadoPassSpeed(), Data().TornadoBallRadius(),
                              Data().TornadoBallStateDuration(), Data().TornadoBallHeight());
    // Set before the early return, so taking a loose ball ends the run as well.
    _ballCollected = true;
    if (owner == nullptr || !Data().StunDispossessed())
        return;
    const glm::vec3 away = owner->Position() - tornado;
    const float awayLength = glm::length(glm::vec2(away.x, away.z));
    // The push is horizontal and points away from the tornado; a holder standing exactly at its
    // centre gets no direction. His side is not checked, so a team-mate is stunned too.
    const glm::vec3 direction =
        awayLength > 0.00001f ? glm::vec3(away.x, 0, away.z) / awayLength : glm::vec3(0);
    if (auto* audio = owner->GetSceneObject().GetComponent<MPSoccerPlayerAudioBehaviour>())
        audio->PlayAudio(SoccerPlayerAudioName::TornadoStun);
    // The sound is played just above, so the stun itself carries None.
    TackleStunData stun(Data().StunDuration(), direction, Data().StunSpeed(), Data().IsBigStun(),
                        TackleType::Tornado, 0, SoccerPlayerAudioName::None);
    owner->ReceiveStun(stun);
}

}  // namespace orvo
