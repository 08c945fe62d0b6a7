/*
 * Builds a small pitch for ball tests: two teams, a ball with simple straight-line motion, and
 * footballers with the behaviours needed to pass, shoot and tackle. The BallPlayTest constructor
 * points the global match systems and rules at its own members, registers the prefabs, starts the
 * game and only then spawns teams and ball; the destructor undoes this. Tests add footballers,
 * write input with Act and Stick, and run ticks with Step, which moves clock and runner together.
 * In each tick the ball moves, offers itself to footballers within reach and reports tackle
 * contacts.
 */
#include "match/footballers/ball_play_fixture.h"

#include "engine/core/clock.h"
#include "engine/net/state_machine/network_state_machine.h"
#include "match/footballers/action_states/movement_states.h"
#include "match/footballers/action_states/pass_states.h"
#include "match/footballers/action_states/shot_states.h"
#include "match/footballers/action_states/tackle_states.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/passing/soccer_player_passing.h"
#include "match/footballers/presentation/player_canvas.h"
#include "match/footballers/player/soccer_player_movement.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/shot_types.h"
#include "match/footballers/shooting/soccer_player_shoot.h"
#include "match/footballers/tackling/soccer_player_tackle.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo::footballertest {

ORVO_REGISTER(PitchTeam) {}
ORVO_REGISTER(PitchBall) {}
ORVO_REGISTER(PerPlayerInputCache) {}

namespace {

const NetworkPrefabRef kPitchFootballer = NetworkPrefabRef::FromKey("Test/PitchFootballer");
const NetworkPrefabRef kPitchTeam = NetworkPrefabRef::FromKey("Test/PitchTeam");
const NetworkPrefabRef kPitchBall = NetworkPrefabRef::FromKey("Test/PitchBall");

// One virtual clock for the whole process, created on first use. Its time is not set back between
// tests, so compare time differences and not absolute times.
Clock& PitchClock() {
    static Clock clock(Clock::Mode::Virtual);
    return clock;
}

}  // namespace

void PitchTeam::GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>& out, glm::vec3 centre,
                                   float radius) const {
    // The list is cleared first, so a caller can reuse one vector. A player exactly on the radius
    // is included.
    out.clear();
    for (MPSoccerPlayer* p : players)
        if (glm::distance(p->Position(), centre) <= radius)
            out.push_back(p);
}

const IReadOnlySoccerPlayer* PitchTeam::GetNearestPlayer(glm::vec3 position, float& nearestDistSq,
                                                         const IReadOnlySoccerPlayer* exclude,
                                                         ActionStateKey excludeStates, float) const {
    // Close to the largest float, so any ordinary distance beats it. If no player qualifies, the
    // caller gets null and this value.
    nearestDistSq = 3.4e38f;
    const IReadOnlySoccerPlayer* best = nullptr;
    for (MPSoccerPlayer* p : players) {
        const auto key = static_cast<std::uint32_t>(p->GetCurrentActionStateKey());
        // excludeStates is a mask, and one shared bit is enough to pass a player over: Stunned |
        // Tackle leaves out players in either state, and a mask of 0 leaves out nobody.
        if (p == exclude || (key & static_cast<std::uint32_t>(excludeStates)) != 0)
            continue;
        const glm::vec3 d = p->Position() - position;
        // Squared distances give the same order without a root. The comparison is strict, so of
        // two players equally far away the one added first wins.
        if (glm::dot(d, d) < nearestDistSq) {
            nearestDistSq = glm::dot(d, d);
            best = p;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------- ball

void PitchBall::SetOwner(MPBasePlayer* player, BallState newState) {
    // Returns before newState is looked at, so a ball that is already free keeps its state.
    // StartPass and StartShot therefore set the state again after calling this.
    if (player == owner)
        return;
    MPBasePlayer* previous = owner;
    previousOwner = previous;
    owner = player;
    velocity = glm::vec3(0);
    passTarget = nullptr;
    // newState applies to a free ball only; one with an owner is always Possessed.
    state = player != nullptr ? BallState::Possessed : newState;
    if (player != nullptr)
        takenAt = Runner()->SimulationTime();
    // Told last, when the ball already has its new owner and state, so a previous owner that looks
    // at the ball sees the finished change.
    if (previous != nullptr)
        previous->LosePossession();
}

void PitchBall::StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed, bool) {
    const float t =
        GameplayUtilsPassing(FieldBoundaries(), {})
            .CalculateTargetInterceptionTime(position, speed, receiver.Position(), receiver.GetVelocity());
    // Has to come before the fields of the flight are filled in, because a change of owner zeroes
    // velocity and clears passTarget.
    SetOwner(nullptr, BallState::Pass);
    // A time that is infinite, NaN, zero or negative becomes 0.1 s, which keeps the division below
    // valid.
    const float flight = std::isfinite(t) && t > 0 ? t : 0.1f;
    // Leads the receiver. From x = 6 at speed 10, a receiver at x = 10 running at 2 along x is met
    // after 0.5 s: the destination is 10 + 2 * 0.5 = 11 and the velocity (11 - 6) / 0.5 = 10.
    passDestination = receiver.Position() + receiver.GetVelocity() * flight;
    // The height at which a carried ball is held, so a pass from the foot runs level.
    passDestination.y = 0.11f;
    velocity = (passDestination - position) / flight;
    kickTime = Runner()->SimulationTime();
    passTime = flight;
    passTarget = &receiver;
    state = BallState::Pass;
    ++passes;
    receiver.StartReceivingPass(passDestination, flight);
}

void PitchBall::StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed,
                                std::optional<float> xWall, std::optional<float> zWall) {
    // The walls are recorded for the test to read; the ball itself takes the straight path of a
    // pass.
    lastXWall = xWall;
    lastZWall = zWall;
    StartPass(passer, receiver, speed, false);
}

void PitchBall::StartLobPass(MPBasePlayer& kicker, glm::vec3 direction, float speed) {
    ReceivePhysicsKick(kicker, direction * speed);
}

void PitchBall::ReceivePhysicsKick(MPBasePlayer&, glm::vec3 v) {
    SetOwner(nullptr, BallState::Idle);
    // The vertical part is dropped, so lobs and kicks stay at the ball's height: a kick of (3, 4,
    // 0) moves it at 3 along x.
    velocity = glm::vec3(v.x, 0, v.z);
    ++kicks;
}

void PitchBall::StartShot(const ShotData& shot, const IShotType&) {
    SetOwner(nullptr, BallState::Shot);
    state = BallState::Shot;
    passDestination = shot.shotDestination;
    // Every shot flies at 20, whatever the shot data says. Destination and ball must be apart,
    // since a zero vector has no direction to normalise.
    velocity = glm::normalize(shot.shotDestination - position) * 20.0f;
    ++shots;
    shotAt = Runner()->SimulationTime();
}

void PitchBall::FixedUpdateNetwork() {
    const float dt = Runner()->DeltaTime();
    // An owned ball is placed 0.3 in front of its owner each tick and its velocity plays no part;
    // a free one keeps its velocity, without friction or gravity.
    if (owner != nullptr) {
        position = owner->Position() + owner->Forward() * 0.3f;
        position.y = 0.11f;
    } else {
        position += velocity * dt;
    }
    for (MPSoccerPlayer* footballer : footballers) {
        // The owner is checked again for each footballer because TryTakePossession may have set
        // one earlier in this loop, so with two in reach the first in the list gets the first try.
        // A pass in flight can be taken by its target alone.
        if (owner == nullptr && glm::distance(footballer->Position(), position) <= GetCollectionRadius() &&
            (state != BallState::Pass || footballer == passTarget)) {
            footballer->TryTakePossession(*this);
        }
        if (footballer->GetCurrentActionStateKey() != ActionStateKey::Tackle)
            continue;
        // Contact is reported in every tick in which a player is within 1.0 of the tackler,
        // team-mates included, so one tackle can report the same player several times.
        for (MPSoccerPlayer* other : footballers) {
            if (other != footballer && glm::distance(other->Position(), footballer->Position()) <= 1.0f)
                footballer->Tackling()->OnContact(*other);
        }
    }
}

// ---------------------------------------------------------------------------------------------- fixture

BallPlayTest::BallPlayTest(GameMode mode) {
    // Clock, systems and rules are all in place before the game starts, so spawned behaviours can
    // find them from their first tick.
    Clock::SetMain(&PitchClock());
    GameplayMatchSystems::PlayingField = &openPlay;
    GameplayMatchSystems::PlayerBoundaries = &bounds;
    GameplayMatchSystems::PlayingFieldLocator = &locator;
    BallPlayRules::Passing = &passingRules;
    BallPlayRules::Tackling = &tacklingRules;
    bounds.halfLength = 30;
    bounds.halfWidth = 20;
    stats->AccelerationBase = 4;
    // Equal minimum and maximum take the player's stats out of the result: anything between 10 and
    // 10 is 10, so tests can count on fixed speeds.
    stats->GroundPassSpeedMin = stats->GroundPassSpeedMax = 10;
    stats->ChargedPassSpeedMin = stats->ChargedPassSpeedMax = 14;
    stats->MissedPassSpeedMin = stats->MissedPassSpeedMax = 8;
    stats->TotalPassChargeTime = 1;
    stats->ChargedPassChargeTime = 0.5f;
    stats->LobPassActivationTime = 0.2f;
    stats->SlideTackleMinSpeed = stats->SlideTackleMaxSpeed = 8;
    stats->SlideTackleMinDuration = stats->SlideTackleMaxDuration = 0.6f;
    stats->SlideTackleImpactRadius = 1.5f;
    stats->SlideTackleStunTime = 1;
    stats->SlideTackleMinImpactSpeed = stats->SlideTackleMaxImpactSpeed = 3;
    stats->MinBigStunStrengthStat = 0.8f;
    locator.stats = stats;
    // Any first-time shot along the ground within a half turn of the facing.
    auto firstTime = std::make_shared<FirstTimeShot>();
    firstTime->_maxAngleAccuracy = 180;
    firstTime->_shotQueueAnim = PlayerAnimationStates::VolleyStart;
    auto archetypeStats = std::make_shared<ArchetypeStats>();
    archetypeStats->ShotTypes.push_back(firstTime);
    archetype = archetypeStats;
    NetworkPrefabTable::Global().Register(kPitchFootballer, [] {
        auto root = NetworkObject::MakeDetached("PitchFootballer");
        auto& object = *root->GetComponent<NetworkObject>();
        object.AddBehaviour<NetworkStateMachineController>();
        object.AddBehaviour<MPPlayerInput>();
        object.AddBehaviour<MPSoccerPlayerActionStateMachine>();
        object.AddBehaviour<MPSoccerPlayer>();
        object.AddBehaviour<MPSoccerPlayerMovement>();
        object.AddBehaviour<MPSoccerPlayerPassing>();
        object.AddBehaviour<MPSoccerPlayerTackle>();
        object.AddBehaviour<MPSoccerPlayerShoot>();
        // Each action state is a behaviour of its own. A key that has none here cannot be entered
        // by this footballer, even by force.
        object.AddBehaviour<MPActionState_Move>();
        object.AddBehaviour<MPActionState_Stunned>();
        object.AddBehaviour<MPActionState_Recover>();
        object.AddBehaviour<MPActionState_GoalScored>();
        object.AddBehaviour<MPActionState_Pass>();
        object.AddBehaviour<MPActionState_ReceivingPass>();
        object.AddBehaviour<MPActionState_ControlBall>();
        object.AddBehaviour<MPActionState_FirstTimePassBuildUp>();
        object.AddBehaviour<MPActionState_ShotBuildUp>();
        object.AddBehaviour<MPActionState_Shot>();
        object.AddBehaviour<MPActionState_FirstTimeShotBuildUp>();
        object.AddBehaviour<MPActionState_TackleBuildUp>();
        object.AddBehaviour<MPActionState_SlideTackle>();
        object.AddBehaviour<UIPlayerCanvas>();
        object.AddBehaviour<MPSoccerPlayerVisuals>();
        return root;
    });
    NetworkPrefabTable::Global().Register(kPitchTeam, [] {
        auto root = NetworkObject::MakeDetached("PitchTeam");
        root->GetComponent<NetworkObject>()->AddBehaviour<PitchTeam>();
        return root;
    });
    NetworkPrefabTable::Global().Register(kPitchBall, [] {
        auto root = NetworkObject::MakeDetached("PitchBall");
        root->GetComponent<NetworkObject>()->AddBehaviour<PitchBall>();
        return root;
    });
    StartGameArgs args;
    args.gameMode = mode;
    runner->StartGame(args);
    const auto spawnTeam = [&](TeamSide side) {
        NetworkObject* object = runner->Spawn(
            kPitchTeam, glm::vec3(0), glm::quat(1, 0, 0, 0), runner->LocalPlayer(),
            [side](NetworkRunner&, NetworkObject& o) { o.GetBehaviour<PitchTeam>()->side = side; });
        return object->GetBehaviour<PitchTeam>();
    };
    home = spawnTeam(TeamSide::Home);
    away = spawnTeam(TeamSide::Away);
    ball = runner->Spawn(kPitchBall, glm::vec3(0), glm::quat(1, 0, 0, 0), runner->LocalPlayer())
               ->GetBehaviour<PitchBall>();
    // Teams and ball exist only after their spawn, so the locator is filled here, before the first
    // tick runs.
    locator.home = home;
    locator.away = away;
    locator.ball = ball;
    Step(1);
}

BallPlayTest::~BallPlayTest() {
    // Shutdown comes first, while the systems are still reachable for behaviours that use them as
    // they go. The pointers are cleared afterwards because they refer to members of this fixture,
    // which are about to be destroyed.
    runner->Shutdown();
    GameplayMatchSystems::PlayingField = nullptr;
    GameplayMatchSystems::PlayerBoundaries = nullptr;
    GameplayMatchSystems::PlayingFieldLocator = nullptr;
    BallPlayRules::Passing = nullptr;
    BallPlayRules::Tackling = nullptr;
    Clock::SetMain(nullptr);
}

MPSoccerPlayer& BallPlayTest::Add(TeamSide side, glm::vec3 position, float defence) {
    PitchTeam* team = side == TeamSide::Home ? home : away;
    MPSoccerPlayerStats playerStats;
    playerStats.SpeedBase = 50;
    playerStats.PassBase = 50;
    playerStats.DefenceBase = defence;
    // Taken before the new player joins the list, so the first one of a team gets index 0.
    const std::int32_t index = team->PlayerCount();
    // Facing +x: a quarter turn about y.
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    NetworkObject* object = runner->Spawn(
        kPitchFootballer, position, facing, runner->LocalPlayer(),
        [&](NetworkRunner&, NetworkObject& spawned) {
            spawned.GetBehaviour<MPPlayerInput>()->SetUserInputCache(cache.get());
            spawned.GetBehaviour<MPSoccerPlayer>()->Initialize(team, index, playerStats, "Pitch");
        });
    auto* player = object->GetBehaviour<MPSoccerPlayer>();
    object->GetBehaviour<MPSoccerPlayerShoot>()->SetArchetypeStats(archetype);
    // Both lists are needed: the team answers its distance queries from one, and the ball offers
    // possession and reports contacts from the other.
    team->players.push_back(player);
    ball->footballers.push_back(player);
    cache->inputs[player] = PlayerInputData{};
    return *player;
}

void BallPlayTest::Step(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // The clock moves first and by the same amount as the runner, so code that reads it during
        // the update sees the time of this tick.
        PitchClock().BeginFrame(runner->DeltaTime());
        runner->Update(runner->DeltaTime());
    }
}

// The condition is tested before each step and once more after the last. If it already holds, no
// tick runs, and one that comes true in the final tick still counts.
bool BallPlayTest::StepUntil(const std::function<bool()>& done, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        if (done())
            return true;
        Step();
    }
    return done();
}

// Changes the action part of the stored input and leaves the movement to Stick, so the two can be
// combined. Neither Act nor Step clears it afterwards, so a test writes the release of a button
// itself.
void BallPlayTest::Act(const MPSoccerPlayer& player, InputActionName action, InputActionState state,
                       NetworkBehaviourID target, glm::vec3 actionVector, float held) {
    PlayerInputData& input = Input(player);
    input.ActionName = action;
    input.ActionState = state;
    input.ActionData.TargetId = target;
    input.ActionData.ActionVector = actionVector;
    input.ActionData.Time = held;
}

void BallPlayTest::Give(MPSoccerPlayer& player) {
    // Puts the ball at the player before possession is taken, so it does not start from far away;
    // the next tick moves it to its carried place in front.
    ball->position = player.Position();
    player.TakePossession(*ball);
}

void BallPlayTest::Stick(const MPSoccerPlayer& player, glm::vec2 direction, float magnitude) {
    PlayerInputData& input = Input(player);
    input.MovementDirection = direction;
    input.MovementMagnitude = magnitude;
}

}  // namespace orvo::footballertest
