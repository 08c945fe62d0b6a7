#include "match/footballers/abilities/ability_fixture.h"

#include "engine/core/clock.h"
#include "engine/net/state_machine/network_state_machine.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/action_states/brute_charge_states.h"
#include "match/footballers/action_states/movement_states.h"
#include "match/footballers/action_states/pass_states.h"
#include "match/footballers/action_states/skill_state.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player_movement.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo::abilitytest {

ORVO_REGISTER(AbilityTestPassState) {}
ORVO_REGISTER(AbilityTestTeam) {}
ORVO_REGISTER(AbilityInputCache) {}

namespace {

// The static is built on the first call and outlives each fixture, so one clock object serves all
// tests of a process.
Clock& TestClock() {
    static Clock clock(Clock::Mode::Virtual);
    return clock;
}

const NetworkPrefabRef kTeam = NetworkPrefabRef::FromKey("Test/AbilityTeam");
const NetworkPrefabRef kPlain = NetworkPrefabRef::FromKey("Test/PlainFootballer");

void AddFootballerParts(NetworkObject& object) {
    object.AddBehaviour<NetworkStateMachineController>();
    object.AddBehaviour<MPPlayerInput>();
    object.AddBehaviour<MPSoccerPlayerActionStateMachine>();
    object.AddBehaviour<MPSoccerPlayer>();
    object.AddBehaviour<MPSoccerPlayerMovement>();
    object.AddBehaviour<MPSoccerPlayerVisuals>();
    object.AddBehaviour<MPActionState_Move>();
    object.AddBehaviour<MPActionState_Stunned>();
    object.AddBehaviour<MPActionState_Recover>();
    object.AddBehaviour<MPActionState_Skill>();
    object.AddBehaviour<MPActionState_BruteCharge>();
    object.AddBehaviour<MPActionState_BruteChargeHit>();
    object.AddBehaviour<AbilityTestPassState>();
    object.AddBehaviour<MPActionState_ReceivingPass>();
    object.AddBehaviour<MPActionState_ControlBall>();
}

}  // namespace

// ---------------------------------------------------------------------------------------------- ball

void TestBall::SetOwner(MPBasePlayer* player, BallState newState) {
    // Handing the ball to its present owner again must not make him lose it, so only a release or
    // a different player notifies the old owner.
    if (owner != nullptr && owner != player)
        owner->LosePossession();
    owner = player;
    // `newState` counts only for a release: with a player given, the state is Possessed whatever
    // was passed.
    state = player != nullptr ? BallState::Possessed : newState;
    // A gain ends the pass, but a release leaves the old target in place. Drop and
    // StartTornadoCollect therefore keep it, while the magnet and the through ball write a new
    // one.
    if (player != nullptr)
        passTarget = nullptr;
}

void TestBall::GiveTo(MPBasePlayer& player) {
    position = player.Position() + glm::vec3(0, 0.11f, 0);
    player.TakePossession(*this);
}

void TestBall::Drop(BallState newState) {
    SetOwner(nullptr, newState);
}

bool TestBall::TryActivateMagnet(MPSoccerPlayer& footballer, float time) {
    if (owner != nullptr && owner->PlayerType() == GameplayPlayerType::GoalKeeper)
        return false;
    SetOwner(nullptr, BallState::MagnetPass);
    passTarget = &footballer;
    magnetTime = time;
    return true;
}

void TestBall::StartThroughBall(MPSoccerPlayer& passer, MPSoccerPlayer& receiver, glm::vec3 destination,
                                float time) {
    SetOwner(nullptr, BallState::ThroughBall);
    passTarget = &receiver;
    throughDestination = destination;
    throughPassTime = time;
}

void TestBall::StartTornadoCollect(MPSoccerPlayer&, glm::vec3 centre, float, glm::vec3 direction, float,
                                   float, float, float) {
    // Of the arguments just the centre and the direction are kept; summoner, times, speed, radius
    // and height are dropped, and `position` stays where it was.
    SetOwner(nullptr, BallState::TornadoCollect);
    tornadoCentre = centre;
    fling = direction;
    ++tornadoCollects;
}

// ---------------------------------------------------------------------------------------------- match

std::int32_t TestMatch::PlayerCount(TeamSide side) const {
    auto found = teams.find(side);
    return found != teams.end() ? found->second->PlayerCount() : 0;
}

MPSoccerPlayer* TestMatch::Footballer(TeamSide side, std::int32_t index) const {
    auto found = teams.find(side);
    if (found == teams.end() || index < 0 || index >= found->second->PlayerCount())
        return nullptr;
    return found->second->players[static_cast<std::size_t>(index)];
}

MPSoccerPlayer* TestMatch::ClosestTeamMateToDirection(const MPSoccerPlayer& passer, glm::vec3 aim) const {
    auto found = teams.find(passer.TeamSide());
    if (found == teams.end())
        return nullptr;
    MPSoccerPlayer* best = nullptr;
    float bestAngle = 1e9f;
    for (MPSoccerPlayer* mate : found->second->players) {
        if (mate == &passer || mate->GetCurrentActionStateKey() == ActionStateKey::Stunned)
            continue;
        const glm::vec3 to = glm::normalize(mate->Position() - passer.Position());
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
        // NaN is not below bestAngle, so without the clamp a team-mate straight ahead could be
        // passed over.
        const float angle = std::acos(std::clamp(glm::dot(to, glm::normalize(aim)), -1.0f, 1.0f));
        // Distance plays no part: for an aim along +x from the origin, a team-mate at (8, 0, 3) is
        // about 20.6 degrees off and loses to one at (20, 0, 0). On a tie the earlier in the list
        // stays.
        if (angle < bestAngle) {
            bestAngle = angle;
            best = mate;
        }
    }
    return best;
}

bool TestMatch::PerformTackle(MPSoccerPlayer& tackler, MPSoccerPlayer& target, const TackleStunData& stun) {
    tackles.push_back({&tackler, &target, stun});
    if (AbilityBase* ability = tackler.AbilityComponent())
        ability->OnSuccessfulTackle();
    target.ReceiveStun(stun);
    return true;
}

// ---------------------------------------------------------------------------------------------- fixture

NetworkPrefabRef AbilityTest::RegisterFootballer(const char* key, void (*addAbility)(NetworkObject&)) {
    const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey(key);
    // The factory runs later, when the prefab is spawned, and keeps the raw `key` pointer, so the
    // text must outlive the registration; string literals do.
    NetworkPrefabTable::Global().Register(prefab, [addAbility, key] {
        auto root = NetworkObject::MakeDetached(key);
        auto& object = *root->GetComponent<NetworkObject>();
        AddFootballerParts(object);
        if (addAbility != nullptr)
            addAbility(object);
        return root;
    });
    return prefab;
}

AbilityTest::AbilityTest() {
    Clock::SetMain(&TestClock());
    GameplayMatchSystems::PlayingField = &field;
    AbilityMatchSystems::Match = &match;
    match.ball = &ball;
    NetworkPrefabTable::Global().Register(kTeam, [] {
        auto root = NetworkObject::MakeDetached("Team");
        root->GetComponent<NetworkObject>()->AddBehaviour<AbilityTestTeam>();
        return root;
    });
    RegisterFootballer("Test/PlainFootballer", nullptr);
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    runner->StartGame(args);
    home = runner->Spawn(kTeam)->GetBehaviour<AbilityTestTeam>();
    away = runner->Spawn(kTeam)->GetBehaviour<AbilityTestTeam>();
    home->side = TeamSide::Home;
    home->localHuman = true;
    away->side = TeamSide::Away;
    match.teams = {{TeamSide::Home, home}, {TeamSide::Away, away}};
}

AbilityTest::~AbilityTest() {
    // Shutdown comes while the clock, field and match are still installed, so that behaviours torn
    // down by it can reach them.
    runner->Shutdown();
    GameplayMatchSystems::PlayingField = nullptr;
    AbilityMatchSystems::Match = nullptr;
    Clock::SetMain(nullptr);
}

MPSoccerPlayer& AbilityTest::SpawnPlain(TeamSide side, glm::vec3 position) {
    return SpawnWith(kPlain, side, position, 0);
}

MPSoccerPlayer& AbilityTest::SpawnWith(const NetworkPrefabRef& prefab, TeamSide side, glm::vec3 position,
                                       std::int32_t skill) {
    AbilityTestTeam* team = side == TeamSide::Home ? home : away;
    MPSoccerPlayerStats playerStats;
    playerStats.SpeedBase = 50;
    playerStats.SkillBase = skill;
    playerStats.PlayerType = GameplayPlayerType::Finisher;
    // The index is the list's size before the push below, so three spawns on one side get 0, 1 and
    // 2. TestMatch::Footballer relies on it matching the place in the list.
    const auto index = static_cast<std::int32_t>(team->players.size());
    NetworkObject* object =
        runner->Spawn(prefab, position, glm::quat(1, 0, 0, 0), runner->LocalPlayer(),
                      [&](NetworkRunner&, NetworkObject& spawned) {
                          auto* footballer = spawned.GetBehaviour<MPSoccerPlayer>();
                          footballer->SetGlobalStats(stats);
                          spawned.GetBehaviour<MPPlayerInput>()->SetUserInputCache(cache.get());
                          footballer->Initialize(team, index, playerStats, "Test");
                      });
    auto* player = object->GetBehaviour<MPSoccerPlayer>();
    // Facing +x: the tests place everyone on the pitch's long axis.
    player->GetTransform().SetRotation(LookRotation(glm::vec3(1, 0, 0)));
    team->players.push_back(player);
    return *player;
}

void AbilityTest::Step(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        TestClock().BeginFrame(runner->DeltaTime());
        runner->Update(runner->DeltaTime());
    }
}

void AbilityTest::FillCooldown(MPSoccerPlayer& player) {
    AbilityBase* ability = player.AbilityComponent();
    const float seconds = ability->CooldownDuration() - ability->CooldownProgress();
    // With 2.05 s left and ticks of 0.1 s, 20.5 rounds up to 21 and the spare tick against
    // rounding makes 22. A full cooldown still costs one tick. The match must be Running, as a
    // paused state stops the fill.
    Step(static_cast<int>(std::ceil(seconds / runner->DeltaTime())) + 1);
}

void AbilityTest::Press(MPSoccerPlayer& player, InputActionState state, InputActionData data) {
    // operator[] creates the entry on first use, and the three writes leave its flags and movement
    // alone. The action stays in force for later ticks until the entry is written again.
    PlayerInputData& input = cache->inputs[{player.TeamSide(), player.PlayerIndex()}];
    input.ActionName = state == InputActionState::None ? InputActionName::None : InputActionName::Ability;
    input.ActionState = state;
    input.ActionData = data;
}

}  // namespace orvo::abilitytest
