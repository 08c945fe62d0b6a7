// A team on a real host: its footballers spawned from the line-up in order, placed for each kick-off,
// and the side's questions answered over them.
#include <gtest/gtest.h>

#include "engine/net/loopback_transport.h"
#include "match/core/match/ability_id_prefab_mappings.h"
#include "match/core/match/team.h"
#include "match/core/match/team_members.h"
#include "peer_pair.h"

namespace orvo {
namespace {

/// A player with only what the team reads of it: its archetype and who steers it.
class FakeMember : public NetworkBehaviour, public virtual IReadOnlyBasePlayer {
public:
    const IReadOnlyTeam* Team() const override { return nullptr; }
    orvo::TeamSide TeamSide() const override { return orvo::TeamSide::Home; }
    std::int32_t PlayerIndex() const override { return index; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return Id(); }
    GameplayPlayerType PlayerType() const override { return type; }
    glm::vec3 Position() const override { return GetTransform().Position(); }
    glm::vec3 Forward() const override { return GetTransform().Forward(); }
    Transform* GetBallTransform() const override { return nullptr; }
    bool HasPossession() const override { return false; }
    orvo::ControlState ControlState() const override { return control; }
    ActionStateKey GetCurrentActionStateKey() const override { return ActionStateKey::Move; }

    GameplayPlayerType type = GameplayPlayerType::Freestyler;
    // Starts at an index no line-up position has, so a footballer whose InitializeFootballer was
    // skipped fails the index checks. The goalkeeper keeps this value, since InitializeGoalkeeper
    // leaves the index alone.
    std::int32_t index = -2;
    // A plain member that the tests write directly on one peer; no snapshot carries it.
    orvo::ControlState control = orvo::ControlState::AI;
    int kickOffs = 0, goals = 0;
    ORVO_TYPE(FakeMember, NetworkBehaviour);
};
ORVO_REGISTER(FakeMember) {}

// Takes the place of the game's own member set-up through ITeamMembers::Installed. Footballers and
// goalkeeper write to the same order list, so a test can check not only who was initialized but
// also that the goalkeeper came last.
struct RecordingMembers : ITeamMembers {
    void InitializeFootballer(NetworkObject& footballer, MPTeam&, std::int32_t playerIndex,
                              const GameSoccerPlayerData& data) override {
        // The pointer is used unchecked here and below, so every template the team spawns must
        // carry a FakeMember; the fixture's registrations see to that.
        auto* member = footballer.GetBehaviour<FakeMember>();
        member->index = playerIndex;
        // The stats hold the archetype as an integer; Player() casts it in and this casts it back.
        member->type = static_cast<GameplayPlayerType>(data.Stats.PlayerType);
        order.push_back(data.Character.CharacterId);
    }
    void InitializeGoalkeeper(NetworkObject& goalkeeper, MPTeam&, const GameGoalkeeperData& data) override {
        goalkeeper.GetBehaviour<FakeMember>()->type = GameplayPlayerType::GoalKeeper;
        order.push_back(data.Character.CharacterId);
    }
    // Counts the calls for each object, so a test can tell a member notified twice from one
    // notified once.
    void OnKickOff(NetworkObject& player) override { ++player.GetBehaviour<FakeMember>()->kickOffs; }
    void OnGoalScored(NetworkObject& player, TeamSide, const IReadOnlyBasePlayer*) override {
        ++player.GetBehaviour<FakeMember>()->goals;
    }
    void TakePossession(NetworkObject&, IPossessableBall&) override {}
    std::vector<std::string> order;
};

// The ability picks the template to spawn. The default is one the mappings know; passing an
// unmapped id, such as "Unheard", is how a test makes a spawn fail.
GameSoccerPlayerData Player(const std::string& id, GameplayPlayerType type, const std::string& ability = "NoAbility") {
    GameSoccerPlayerData data;
    data.Character = GameCharacterData(id, 1, ability, "Footballer");
    data.Stats.PlayerType = static_cast<std::int32_t>(type);
    return data;
}

// Points differ in x alone, with y and z at 0, so a player's x is enough to tell which point he
// was given.
PlayerSpawnPoint Point(float x, GameplayPlayerType type, bool kickOff = false) {
    PlayerSpawnPoint point;
    point.Position = {x, 0, 0};
    point.PlayerType = type;
    point.IsKickOffPoint = kickOff;
    return point;
}

const NetworkPrefabRef kTeam = NetworkPrefabRef::FromKey("Test/Team");

// The constructor's order matters: templates are registered and the members installed before
// anything is spawned, and the pitch has its points before the team is handed its address. The
// tests never step this runner, so whatever they check on it must be done by the time the call
// returns.
struct TeamFixture : ::testing::Test {
    TeamFixture() {
        // Every mapped template spawns the fake member here.
        for (const AbilityIdPrefabMapping& mapping : AbilityIdPrefabMappings::Get()._mappings) {
            // The table is global while the fixture is built anew for each test, so the same keys
            // are registered again every time.
            NetworkPrefabTable::Global().Register(NetworkPrefabRef::FromKey(mapping.Template), [] {
                auto object = NetworkObject::MakeDetached("Member");
                object->GetComponent<NetworkObject>()->AddBehaviour<FakeMember>();
                return object;
            });
        }
        NetworkPrefabTable::Global().Register(kTeam, [] {
            auto object = NetworkObject::MakeDetached("Team");
            object->GetComponent<NetworkObject>()->AddBehaviour<MPTeam>();
            return object;
        });
        // Set before the first spawn, because the team initializes its members through this
        // pointer.
        ITeamMembers::Installed = &members;
        StartGameArgs args;
        args.gameMode = GameMode::Single;
        args.sessionName = "team";
        args.loopback = network;
        runner->StartGame(args);
        // The order is part of the tests, since kick-off takes points by position in this list.
        // The goalkeeper's point sits fifth, ahead of the Captain's, so it has to be recognised by
        // its type and stepped over: the outfield points are then -1, -5, -6, -9 and -10.
        pitch.HomeSpawnPoints = {Point(-1, GameplayPlayerType::Finisher, true), Point(-5, GameplayPlayerType::Playmaker),
                                 Point(-6, GameplayPlayerType::Protector), Point(-9, GameplayPlayerType::Interceptor),
                                 Point(-18, GameplayPlayerType::GoalKeeper), Point(-10, GameplayPlayerType::Captain)};
        team = runner->Spawn(kTeam)->GetBehaviour<MPTeam>();
        team->Initialize(TeamSide::Home, runner->LocalPlayer(), &pitch, true);
    }
    // The destructor body runs before the fields are destroyed, so the global pointer is cleared
    // while members still exists and never points at a dead object.
    ~TeamFixture() override { ITeamMembers::Installed = nullptr; }

    // Valid only for an index whose object still resolves: FootballerObject returns null for a
    // despawned footballer, and this dereferences it.
    FakeMember& Member(std::int32_t i) const { return *team->FootballerObject(i)->GetBehaviour<FakeMember>(); }
    float X(std::int32_t i) const { return Member(i).Position().x; }

    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
    RecordingMembers members;
    PitchBehaviour pitch;
    MPTeam* team = nullptr;
};

TEST_F(TeamFixture, SpawnsTheLineUpInOrderThenTheGoalkeeper) {
    GameTeamData data;
    // The line-up is deliberately in another order than the spawn points, so placing by index
    // instead of by archetype would give different x values below.
    data.SoccerPlayers = {Player("a", GameplayPlayerType::Protector), Player("b", GameplayPlayerType::Finisher),
                          Player("c", GameplayPlayerType::Captain), Player("d", GameplayPlayerType::Playmaker),
                          Player("e", GameplayPlayerType::Finisher)};
    data.Goalkeeper.Character = GameCharacterData("gk", 1, "Goalkeeper", "Goalkeeper");
    EXPECT_FALSE(team->ArePlayersSpawned());
    Task<void> spawn = team->SpawnTeam(data);
    // The spawn finishes inside the call, without a frame being stepped.
    ASSERT_TRUE(spawn.IsCompleted());
    ASSERT_FALSE(spawn.IsFaulted());
    // The networked list holds four: the fifth of the line-up does not play.
    EXPECT_EQ(members.order, (std::vector<std::string>{"a", "b", "c", "d", "gk"}));
    // The goalkeeper is not in this count; he is reached through GoalkeeperObject().
    EXPECT_EQ(team->PlayerCount(), 4);
    EXPECT_TRUE(team->ArePlayersSpawned());
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Member(i).index, i);
    EXPECT_EQ(team->GoalkeeperObject()->GetBehaviour<FakeMember>()->type, GameplayPlayerType::GoalKeeper);
    EXPECT_EQ(team->GoalKeeperSpawnPoint().Position.x, -18);

    // Kicking off from points 0..3 by archetype; the Captain finds no point of its own among them and
    // takes the one left (Interceptor's); the Finisher on the kick-off point takes the kick-off.
    NetworkObject* kicker = team->SetupPlayerPositions(TeamSide::Home);
    EXPECT_EQ(kicker, team->FootballerObject(1));
    // Points are filled in their order: -1 goes to b (Finisher), -5 to d (Playmaker), -6 to a
    // (Protector), and -9 to c, the only one left.
    EXPECT_EQ(X(0), -6);
    EXPECT_EQ(X(1), -1);
    EXPECT_EQ(X(2), -9);
    EXPECT_EQ(X(3), -5);
    EXPECT_EQ(team->GoalkeeperObject()->GetSceneObject().GetTransform().Position().x, -18);

    // The other side kicking off: points 1..4 (the goalkeeper's point is not among them), no kick-off taker.
    EXPECT_EQ(team->SetupPlayerPositions(TeamSide::Away), nullptr);
    // The points are now -5, -6, -9 and -10: d and a match the first two by archetype, which
    // leaves b and c.
    EXPECT_EQ(X(0), -6);
    EXPECT_EQ(X(3), -5);
    EXPECT_EQ(X(1), -9);  // the first footballer left when the Interceptor's point comes
    // The Captain's own point comes last, after b has filled the Interceptor's, so c is still free
    // to match it.
    EXPECT_EQ(X(2), -10);

    team->OnKickOff();
    team->NotifyGoalScored(TeamSide::Away, nullptr);
    // The count is one although the players were placed twice above: placing them does not notify
    // the members, only OnKickOff does.
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Member(i).kickOffs, 1);
        EXPECT_EQ(Member(i).goals, 1);
    }
    EXPECT_EQ(team->GoalkeeperObject()->GetBehaviour<FakeMember>()->kickOffs, 1);
}

TEST_F(TeamFixture, AFootballerWithoutATemplateFailsTheSpawn) {
    GameTeamData data;
    // Both are Finishers and differ only in the ability, so the failure can come from nothing but
    // the unmapped id.
    data.SoccerPlayers = {Player("a", GameplayPlayerType::Finisher), Player("b", GameplayPlayerType::Finisher, "Unheard")};
    Task<void> spawn = team->SpawnTeam(data);
    ASSERT_TRUE(spawn.IsCompleted());
    // The error arrives in the returned task rather than being thrown from the call, so a caller
    // has to look at the task.
    EXPECT_TRUE(spawn.IsFaulted());
    // A failed spawn is not rolled back: a, spawned before the failure, stays in the list.
    EXPECT_EQ(team->PlayerCount(), 1);
    EXPECT_FALSE(team->ArePlayersSpawned());
}

TEST_F(TeamFixture, APitchWithTooFewPointsForTheSideIsAClearError) {
    PitchBehaviour small;
    small.HomeSpawnPoints = {Point(-1, GameplayPlayerType::Finisher, true), Point(-5, GameplayPlayerType::Playmaker)};
    // Initializing again swaps the pitch of a team that already exists; the fixture's six points
    // no longer count.
    team->Initialize(TeamSide::Home, runner->LocalPlayer(), &small, true);
    GameTeamData data;
    data.SoccerPlayers = {Player("a", GameplayPlayerType::Finisher), Player("b", GameplayPlayerType::Playmaker)};
    // Spawning succeeds on this pitch, although it has neither a goalkeeper's point nor a spare
    // one. The shortage matters only when players are placed.
    ASSERT_FALSE(team->SpawnTeam(data).IsFaulted());
    // Two footballers kicking off use points 0 and 1, which exist. The other side starts from
    // point 1 and would need a point 2.
    EXPECT_NE(team->SetupPlayerPositions(TeamSide::Home), nullptr);
    // The side that does not kick off needs one point more than it has footballers.
    EXPECT_THROW(team->SetupPlayerPositions(TeamSide::Away), std::logic_error);
}

TEST_F(TeamFixture, ControlledPlayerPrefersOutfieldFootballersAndRaysCountBehindTheOrigin) {
    GameTeamData data;
    data.SoccerPlayers = {Player("a", GameplayPlayerType::Finisher), Player("b", GameplayPlayerType::Playmaker)};
    ASSERT_FALSE(team->SpawnTeam(data).IsFaulted());
    team->SetupPlayerPositions(TeamSide::Home);  // a at x -1, b at x -5
    // There is a goalkeeper even though the data left his entry at its defaults.
    FakeMember& keeper = *team->GoalkeeperObject()->GetBehaviour<FakeMember>();
    EXPECT_EQ(team->ControlledPlayer(), nullptr);  // the computer steers everyone
    keeper.control = ControlState::Player;
    EXPECT_EQ(team->ControlledPlayer(), &keeper);
    // The goalkeeper is still marked as player-controlled, so both qualify now and the footballer
    // must win.
    Member(1).control = ControlState::Player;
    EXPECT_EQ(team->ControlledPlayer(), &Member(1));

    // A ray from x -4 towards +x: a stands 3 ahead (beyond 2), b 1 behind the origin on its line.
    Ray ray{{-4, 0, 0}, {1, 0, 0}};
    // With a out of reach, only b can make this true, so the distance along the ray has to count
    // in both directions.
    EXPECT_TRUE(team->HasPlayerBlockingRaycast(ray, 2, 0.5f));
    Ray aside{{-4, 0, 4}, {1, 0, 0}};
    // Along the ray both footballers are within 10, but they stand 4 to the side of its line, so a
    // radius of 0.5 misses them. The radius of 4 in the next check just reaches them: the limit is
    // inclusive.
    EXPECT_FALSE(team->HasPlayerBlockingRaycast(aside, 10, 0.5f));
    EXPECT_TRUE(team->HasPlayerBlockingRaycast(aside, 10, 4.0f));
}

TEST_F(TeamFixture, AOneFootballerSideAnswersWithItWhateverTheQuery) {
    GameTeamData data;
    data.SoccerPlayers = {Player("a", GameplayPlayerType::Finisher)};
    ASSERT_FALSE(team->SpawnTeam(data).IsFaulted());
    float distance = 0, angle = 0;
    // No read-only footballer here: the query returns what the list resolves to, and the distance stays.
    team->GetNearestPlayer({0, 0, 0}, distance, nullptr, ActionStateKey::None, 100);
    // The variable went in as 0, so this value shows that the query resets it before searching.
    EXPECT_EQ(distance, std::numeric_limits<float>::max());
    EXPECT_EQ(team->GetPlayerClosestToDirection({0, 0, 0}, {1, 0, 0}, angle, nullptr), nullptr);
    EXPECT_EQ(angle, std::numeric_limits<float>::max());
    const IReadOnlySoccerPlayer* player = nullptr;
    // With one footballer the only valid index is 0; one below and one above are refused with
    // false rather than an exception.
    EXPECT_FALSE(team->TryGetSoccerPlayer(-1, player));
    EXPECT_FALSE(team->TryGetSoccerPlayer(1, player));
}

TEST_F(TeamFixture, ADespawnAReassignmentAndANewOwnerAreSeenAtTheNextQuestion) {
    GameTeamData data;
    data.SoccerPlayers = {Player("a", GameplayPlayerType::Finisher), Player("b", GameplayPlayerType::Playmaker)};
    data.Goalkeeper.Character = GameCharacterData("gk", 1, "Goalkeeper", "Goalkeeper");
    ASSERT_FALSE(team->SpawnTeam(data).IsFaulted());
    NetworkObject* a = team->FootballerObject(0);
    NetworkObject* keeper = team->GoalkeeperObject();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(keeper, nullptr);
    keeper->GetBehaviour<FakeMember>()->control = ControlState::Player;
    EXPECT_EQ(team->ControlledPlayer(), keeper->GetBehaviour<FakeMember>());
    EXPECT_TRUE(team->ArePlayersSpawned());

    // The list still names the despawned footballer, which no longer resolves.
    runner->Despawn(*a);
    // The count is of list entries, not of living objects, so indices of the others do not shift
    // when one is despawned.
    EXPECT_EQ(team->PlayerCount(), 2);
    EXPECT_EQ(team->FootballerObject(0), nullptr);
    EXPECT_NE(team->FootballerObject(1), nullptr);
    // One entry that does not resolve is enough to make this false.
    EXPECT_FALSE(team->ArePlayersSpawned());

    // A new goalkeeper takes the id's place: the old one's control no longer counts for the side.
    ASSERT_FALSE(team->SpawnGoalkeeper(data.Goalkeeper).IsFaulted());
    ASSERT_NE(team->GoalkeeperObject(), nullptr);
    EXPECT_NE(team->GoalkeeperObject(), keeper);
    // A new FakeMember starts under AI control, so a non-null answer could only come from the
    // replaced goalkeeper.
    EXPECT_EQ(team->ControlledPlayer(), nullptr);
    ASSERT_FALSE(team->SpawnSoccerPlayer(Player("c", GameplayPlayerType::Protector)).IsFaulted());
    EXPECT_EQ(team->PlayerCount(), 3);
    ASSERT_NE(team->FootballerObject(2), nullptr);
    // The newcomer is appended: the entry of the despawned footballer at 0 is not reused.
    EXPECT_EQ(team->FootballerObject(2)->GetBehaviour<FakeMember>()->index, 2);

    // Handed to another user, the side is no longer the local person's.
    EXPECT_TRUE(team->IsLocalHumanTeam());
    // Any reference that differs from the local one will do; no such user has to be connected.
    const PlayerRef other = PlayerRef::FromRaw(runner->LocalPlayer().RawValue() + 1);
    team->Initialize(TeamSide::Home, other, &pitch, true);
    EXPECT_EQ(team->OwningUser(), other);
    EXPECT_FALSE(team->IsLocalHumanTeam());
    // The local user owns the side again, but the last argument is false, and ownership alone does
    // not make it a human team.
    team->Initialize(TeamSide::Home, runner->LocalPlayer(), &pitch, false);
    EXPECT_FALSE(team->IsLocalHumanTeam());
    EXPECT_FALSE(team->IsHumanTeam());
}

TEST_F(TeamFixture, AClientSeesTheListAndItsMembersChangeThroughSnapshots) {
    // These two peers are separate from the fixture's runner. The test borrows only the registered
    // templates, the installed members and the pitch.
    matchtest::PeerPair peers("team-client");
    MPTeam* hostTeam = peers.host->Spawn(kTeam)->GetBehaviour<MPTeam>();
    hostTeam->Initialize(TeamSide::Away, peers.host->LocalPlayer(), &pitch, false);
    ASSERT_FALSE(hostTeam->SpawnSoccerPlayer(Player("a", GameplayPlayerType::Finisher)).IsFaulted());
    ASSERT_FALSE(hostTeam->SpawnSoccerPlayer(Player("b", GameplayPlayerType::Playmaker)).IsFaulted());
    peers.Step(10);
    MPTeam* seen = peers.Seen(*hostTeam);
    ASSERT_NE(seen, nullptr);
    ASSERT_EQ(seen->PlayerCount(), 2);
    NetworkObject* b = seen->FootballerObject(1);
    ASSERT_NE(b, nullptr);
    // Each peer has its own object for the same footballer, so ids are compared, not pointers.
    EXPECT_EQ(b->Id(), hostTeam->FootballerObject(1)->Id());

    // Asked every frame in between, as the game does: each answer is of the snapshot last received.
    peers.host->Despawn(*hostTeam->FootballerObject(0));
    // The despawn and this spawn both happen before the next step, so the client has a removal and
    // an addition to take in while its entry 1 must stay put.
    ASSERT_FALSE(hostTeam->SpawnSoccerPlayer(Player("c", GameplayPlayerType::Protector)).IsFaulted());
    for (int frame = 0; frame < 10; ++frame) {
        peers.Step(1);
        EXPECT_EQ(seen->FootballerObject(1), b);
    }
    EXPECT_EQ(seen->FootballerObject(0), nullptr) << "despawned on the host";
    ASSERT_EQ(seen->PlayerCount(), 3);
    ASSERT_NE(seen->FootballerObject(2), nullptr);
    EXPECT_EQ(seen->FootballerObject(2)->Id(), hostTeam->FootballerObject(2)->Id());

    // The first Initialize passed false, so the client can only report a human team once this
    // change has reached it.
    hostTeam->Initialize(TeamSide::Away, peers.host->LocalPlayer(), &pitch, true);
    peers.Step(5);
    EXPECT_TRUE(seen->IsHumanTeam());
}

}  // namespace
}  // namespace orvo
