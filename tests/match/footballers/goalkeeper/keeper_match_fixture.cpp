/*
 * Runs a goalkeeper and a shooter on a single-player runner, with a scripted ball that flies by
 * the clock instead of by physics. The constructor sets up clock, content, scene, locator and
 * field, then spawns the teams and after them the two players who need them. Each frame runs the
 * engine loop, the runner and lastly the ball, so the ball acts on what the players decided in
 * that frame. When a shot or collection is due, the ball's Tick hands it to the goalkeeper or
 * counts a goal.
 */
#include "keeper_match_fixture.h"

#include "engine/content/content.h"
#include "engine/net/state_machine/network_state_machine.h"
#include "match/footballers/action_states/movement_states.h"
#include "match/footballers/action_states/pass_states.h"
#include "match/footballers/action_states/shot_states.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo::keepertest {

ORVO_REGISTER(TestTeam) {}
ORVO_REGISTER(FixedInput) {}

namespace {

const NetworkPrefabRef kShooter = NetworkPrefabRef::FromKey("Test/Keeper/Shooter");
const NetworkPrefabRef kTeam = NetworkPrefabRef::FromKey("Test/Keeper/Team");

class OpenPlay : public IGameplayPlayingField {
public:
    bool IsInOpenPlay() const override { return true; }
    bool IsWaitingForKickOffPass() const override { return false; }
    bool IsDefending(const IReadOnlyBasePlayer&) const override { return false; }
};

// Static, so the global field pointer never refers to something that a single test owns.
OpenPlay& Field() {
    static OpenPlay field;
    return field;
}

}  // namespace

// ---- the scripted ball ----

bool ScriptedBall::TryGetShotInfo(ShotData& out) const {
    if (!shot)
        return false;
    // The data is filled in for any shot started so far, but the answer is true only while that
    // shot is in flight. Callers have to go by the result, not by the contents of out.
    out = *shot;
    return state == BallState::Shot;
}

// Passes on this ball record just their speed and direction, so code that asks for more stops the
// test instead of working with made-up data.
const MPPassData& ScriptedBall::PassData() const {
    throw std::logic_error("the scripted ball carries no pass");
}

// Changes hands in a fixed order: the ball is ownerless first, then the old owner is told, then
// the new owner and state are set. Giving the ball to the man who already has it tells nobody and
// keeps previousOwner.
void ScriptedBall::SetOwner(MPBasePlayer* player, BallState stateWithoutOwner) {
    MPBasePlayer* old = owner;
    // Cleared before LosePossession, so that anything the old owner does in response finds a ball
    // without an owner.
    owner = nullptr;
    if (old != nullptr && old != player) {
        previousOwner = old;
        old->LosePossession();
    }
    owner = player;
    state = player != nullptr ? BallState::Possessed : stateWithoutOwner;
    // A ball in possession stands still. Without a new owner the velocity is kept, which lets
    // StartShot set it before letting go of the ball.
    if (player != nullptr)
        velocity = glm::vec3(0);
}

// Every shot takes shotTime, whatever the distance, so the velocity follows from the way: 14.5 m
// in 0.5 s would be 29 m/s. shotTime must not be zero. The owner is released last, when the shot's
// data and times are already in place.
void ScriptedBall::StartShot(const ShotData& started, const IShotType&) {
    shot = started;
    shotStart = position;
    kickTime = now;
    completeTime = now + shotTime;
    velocity = (started.shotDestination - position) / shotTime;
    SetOwner(nullptr, BallState::Shot);
}

void ScriptedBall::MarkShotForSave(MPGoalkeeper& goalkeeper, const GoalkeeperSaveData& save) {
    // Recorded even when the ball is no longer a shot, so a test can see what the goalkeeper
    // decided.
    markedSave = save;
    if (state != BallState::Shot)
        return;
    // With no save to come, the shot keeps its own end time and runs on into the goal.
    if (save.SaveOutcome == SaveOutcome::Concede || save.SaveOutcome == SaveOutcome::Miss) {
        savingGoalkeeper = nullptr;
        return;
    }
    savingGoalkeeper = &goalkeeper;
    // The dive now sets when the flight ends. The velocity stays as it was, so the ball meets the
    // goalkeeper wherever it is on its path by then.
    completeTime = now + save.DiveTime;
}

glm::vec3 ScriptedBall::GetShotDestinationAtX(float x, float& timeTilX) const {
    const glm::vec3 target = shot ? shot->shotDestination : position;
    const float dx = target.x - shotStart.x;
    // A shot that makes no way in x never crosses the plane; -1 sends it to the fallback below and
    // avoids dividing by zero.
    const float f = std::abs(dx) > 1e-6f ? (x - shotStart.x) / dx : -1.0f;
    // The plane lies behind the start or beyond the target: answer with the destination and the
    // time of the full flight.
    if (!(f > 0 && f <= 1)) {
        timeTilX = shotTime;
        return target;
    }
    // The time already flown is taken off, so the result turns negative once the ball has passed
    // the plane.
    timeTilX = f * shotTime - (now - kickTime);
    return shotStart + f * (target - shotStart);
}

void ScriptedBall::ReceivePhysicsKick(MPBasePlayer& kicker, glm::vec3 kick) {
    physicsKick = kick;
    if (owner == &kicker)
        SetOwner(nullptr, BallState::Idle);
    // Set explicitly, because SetOwner notes a previous owner only when somebody loses the ball,
    // and the kicker need not have held it.
    previousOwner = &kicker;
    state = BallState::Idle;
    velocity = kick;
}

// Records the speed and lets go of the ball. The receiver is ignored, and since Tick does not move
// passes, the ball stays where it was kicked.
void ScriptedBall::StartPass(MPBasePlayer& passer, MPSoccerPlayer&, float speed, bool) {
    passSpeed = speed;
    SetOwner(nullptr, BallState::Pass);
    previousOwner = &passer;
}

void ScriptedBall::StartLobPass(MPBasePlayer& kicker, glm::vec3 direction, float speed) {
    lobSpeed = speed;
    lobDirection = direction;
    SetOwner(nullptr, BallState::Pass);
    previousOwner = &kicker;
}

// Nobody owns the ball during the collection time. Tick gives it to this goalkeeper once that time
// is over.
void ScriptedBall::GoalkeeperTackleCollectBall(MPGoalkeeper& goalkeeper, float collectionTime) {
    SetOwner(nullptr, BallState::Collection);
    savingGoalkeeper = &goalkeeper;
    completeTime = now + collectionTime;
}

void ScriptedBall::Tick(float time) {
    // Updated before anything else, because the goalkeeper may call back into the ball during a
    // save, and the methods he reaches measure from now.
    now = time;
    if (state == BallState::Shot) {
        // Worked out from the start of the shot rather than added up per frame, so rounding errors
        // do not build up.
        position = shotStart + velocity * (now - kickTime);
        if (now < completeTime)
            return;
        if (MPGoalkeeper* saver = savingGoalkeeper) {
            // Forgotten before PerformSave, so that the same save is not handed over twice and a
            // goalkeeper set during the call is kept.
            savingGoalkeeper = nullptr;
            saves.push_back(saver->LastSaveOutcome());
            saver->PerformSave(*this);
        } else {
            state = BallState::Goal;
            // The last frame may overshoot the end time, so a goal puts the ball exactly on its
            // destination.
            position = shot->shotDestination;
        }
    } else if (state == BallState::Collection && now >= completeTime && savingGoalkeeper != nullptr) {
        MPGoalkeeper* saver = savingGoalkeeper;
        savingGoalkeeper = nullptr;
        saver->TakePossession(*this);
    }
}

// ---- the locator ----

const IReadOnlyGoal* TestLocator::GetFriendlyGoal(TeamSide side) const {
    // The cast gives both branches of the conditional the common goal interface as their type.
    return side == TeamSide::Home ? static_cast<const IReadOnlyGoal*>(&homeGoal) : &awayGoal;
}

const IReadOnlyTeam* TestLocator::GetTeam(TeamSide side) const {
    return side == TeamSide::Home ? home : away;
}

// ---- the host ----

KeeperMatchTest::KeeperMatchTest() {
    Clock::SetMain(&clock);
    Content::Main().LoadLayers();
    loop = std::make_unique<EngineLoop>(scenes, clock, scheduler);
    Scene& scene = scenes.CreateScene("Match");
    runner->SetSpawnScene(&scene);
    // Gives the engine's fixed step the same length as a runner tick, so the two advance together
    // in Frame.
    loop->SetFixedDelta(runner->DeltaTime());

    locator.ball = &ball;
    locator.stats = shooterTuning;
    GameplayMatchSystems::PlayingFieldLocator = &locator;
    GameplayMatchSystems::PlayingField = &Field();

    NetworkPrefabTable& prefabs = NetworkPrefabTable::Global();
    const NetworkPrefabRef keeperPrefab = prefabs.RegisterTemplate("templates/match/Goalkeeper");
    prefabs.Register(kTeam, [] {
        auto root = NetworkObject::MakeDetached("Team");
        root->GetComponent<NetworkObject>()->AddBehaviour<TestTeam>();
        return root;
    });
    // Put together in code with the states for receiving, controlling and shooting. It has no
    // movement component and no passing or tackling states.
    prefabs.Register(kShooter, [] {
        auto root = NetworkObject::MakeDetached("Shooter");
        auto& object = *root->GetComponent<NetworkObject>();
        object.AddBehaviour<NetworkStateMachineController>();
        object.AddBehaviour<MPPlayerInput>();
        object.AddBehaviour<MPSoccerPlayerActionStateMachine>();
        object.AddBehaviour<MPSoccerPlayer>();
        object.AddBehaviour<MPSoccerPlayerShoot>();
        object.AddBehaviour<MPActionState_Move>();
        object.AddBehaviour<MPActionState_Stunned>();
        object.AddBehaviour<MPActionState_Recover>();
        object.AddBehaviour<MPActionState_GoalScored>();
        object.AddBehaviour<MPActionState_ReceivingPass>();
        object.AddBehaviour<MPActionState_ControlBall>();
        object.AddBehaviour<MPActionState_Shot>();
        object.AddBehaviour<MPActionState_FirstTimeShotBuildUp>();
        return root;
    });

    StartGameArgs args;
    args.gameMode = GameMode::Single;
    runner->StartGame(args);
    auto spawnTeam = [&](TeamSide side) {
        NetworkObject* object = runner->Spawn(
            kTeam, glm::vec3(0), glm::quat(1, 0, 0, 0), PlayerRef::None(),
            [&](NetworkRunner&, NetworkObject& spawned) { spawned.GetBehaviour<TestTeam>()->side = side; });
        return object->GetBehaviour<TestTeam>();
    };
    // The teams come before the players, because each player is initialised with a pointer to his
    // own.
    home = spawnTeam(TeamSide::Home);
    away = spawnTeam(TeamSide::Away);
    locator.home = home;
    locator.away = away;

    GameGoalkeeperData keeperData;
    keeperData.Character.CharacterId = "Keeper";
    // He plays for the away side at x = 18 and faces -x, towards the shooter at x = 5, who faces
    // him.
    NetworkObject* keeperObject =
        runner->Spawn(keeperPrefab, glm::vec3(18, 0, 0), LookRotation(glm::vec3(-1, 0, 0)), PlayerRef::None(),
                      [&](NetworkRunner&, NetworkObject& spawned) {
                          auto* gk = spawned.GetBehaviour<MPGoalkeeper>();
                          gk->SetGlobalStats(keeperTuning);
                          spawned.GetBehaviour<MPPlayerInput>()->SetUserInputCache(keeperInput.get());
                          gk->Initialize(away, keeperData);
                      });
    keeper = keeperObject->GetBehaviour<MPGoalkeeper>();
    // Linked only now, since the goalkeeper does not exist when his team is spawned.
    away->goalkeeper = keeper;

    MPSoccerPlayerStats stats;
    NetworkObject* shooterObject =
        runner->Spawn(kShooter, glm::vec3(5, 0, 0), LookRotation(glm::vec3(1, 0, 0)), PlayerRef::None(),
                      [&](NetworkRunner&, NetworkObject& spawned) {
                          auto* footballer = spawned.GetBehaviour<MPSoccerPlayer>();
                          footballer->SetGlobalStats(shooterTuning);
                          spawned.GetBehaviour<MPPlayerInput>()->SetUserInputCache(shooterInput.get());
                          spawned.GetBehaviour<MPSoccerPlayerShoot>()->SetArchetypeStats(archetype);
                          footballer->Initialize(home, 0, stats, "Shooter");
                      });
    shooter = shooterObject->GetBehaviour<MPSoccerPlayer>();
    shoot = shooterObject->GetBehaviour<MPSoccerPlayerShoot>();
    // Half a metre in front of the shooter and not yet in anyone's possession.
    ball.position = glm::vec3(5.5f, 0.11f, 0);
    Frame(2);
}

KeeperMatchTest::~KeeperMatchTest() {
    // The runner goes first, while the loop, the clock and the global pointers it may still use
    // are in place.
    runner->Shutdown();
    loop.reset();
    GameplayMatchSystems::PlayingFieldLocator = nullptr;
    GameplayMatchSystems::PlayingField = nullptr;
    Clock::SetMain(nullptr);
}

void KeeperMatchTest::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        loop->RunFrame();
        runner->Update(runner->DeltaTime());
        ball.Tick(Time());
    }
}

// The condition is tested before the first frame, so one that already holds costs no time, and
// once more after the last, so the final frame counts too.
bool KeeperMatchTest::FramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        Frame();
    }
    return done();
}

// Goes through the goalkeeper's own TakePossession instead of setting the ball's owner directly,
// so that his side of the change runs as well.
void KeeperMatchTest::GiveKeeperTheBall() {
    ball.position = keeper->Position() + glm::vec3(0, 1, 0);
    keeper->TakePossession(ball);
}

}  // namespace orvo::keepertest
