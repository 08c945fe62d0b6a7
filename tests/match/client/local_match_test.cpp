// Whole matches with the local client under a virtual clock: what the client sends each tick, and how
// its match ends when the other side goes.
#include <map>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/net/loopback_transport.h"
#include "match/client/local_match.h"
#include "match/core/match/game_mode.h"
#include "match/session/host/headless_match.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/gameplay/gameplay_player_input.h"
#include "match/control/team/team_controller.h"
#include "engine/scene/scene_object.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/match/team_manager.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {
namespace {

// Owns the peers of one test and drives them in lockstep on a single virtual clock and scheduler,
// so a minute of play depends on the number of steps taken and not on real time.
class ClientWorld {
public:
    static constexpr float Frame = 1.0f / 60;
    // The clock and the scheduler become the global ones before a peer can be added, so a match is
    // built and started with both in place.
    ClientWorld() : _scheduler(&_clock) {
        Clock::SetMain(&_clock);
        Scheduler::SetMain(&_scheduler);
    }
    // The peers are stopped first, then given one more frame to work off what stopping left
    // pending, while the clock and scheduler are still installed. They are destroyed by hand
    // because the scheduler and clock are declared after them and would otherwise be destroyed
    // before them.
    ~ClientWorld() {
        for (auto& peer : peers)
            peer->Stop();
        Step();
        peers.clear();
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    // Peers added to one world share its loopback network, which is how a Host and a Client find
    // each other. The peer is started at once but plays nothing until the next Step. The returned
    // reference stays valid when more peers are added, since the vector moves only the owning
    // pointers.
    LocalMatch& Add(GameMode mode, const std::string& user, const std::string& script = "length 20") {
        HeadlessMatchOptions options;
        options.gameplayData = MakeDemoGameplayData(mode, user);
        options.script = MatchScript::Parse(script);
        options.transport.loopback = network;
        peers.push_back(std::make_unique<LocalMatch>(std::move(options)));
        peers.back()->Start();
        return *peers.back();
    }
    // The clock advances first, so frame-start work and the peers see the new time; end-of-frame
    // work runs once every peer has had its frame. Peers run in the order they were added, so a
    // host added first runs before its client.
    void Step() {
        _clock.BeginFrame(Frame);
        _scheduler.RunFrameStart();
        for (auto& peer : peers)
            peer->Frame(Frame);
        _scheduler.RunEndOfFrame();
    }
    // Counts virtual seconds in whole frames, rounded down. As a float, Frame is slightly more
    // than 1/60, so 1 second gives 59 steps and 0.1 gives 5. The condition is tested before each
    // step and once after the last, so one met by the final step still counts. A condition that is
    // always false just lets that much time pass.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (long frames = static_cast<long>(seconds / Frame); frames > 0; --frames) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::vector<std::unique_ptr<LocalMatch>> peers;

private:
    Clock _clock{Clock::Mode::Virtual};
    Scheduler _scheduler;
};

TEST(LocalMatch, ASinglePlayerMatchSends644BytesEveryTickWithTheClientStateFirst) {
    ClientWorld world;
    LocalMatch& match = world.Add(GameMode::Single, "home-user", "length 5");
    // Switched on after the start but before the first step, so the recording covers the polls of
    // every frame.
    match.recordInputs = true;
    std::vector<ClientMatchStateName> seen;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Sampled once a frame and stored only on a change. A state entered and left within
            // one frame does not show up here.
            if (match.Client() != nullptr &&
                (seen.empty() || seen.back() != match.Client()->CurrentClientState()))
                seen.push_back(match.Client()->CurrentClientState());
            return match.IsDone();
        },
        60));
    ASSERT_FALSE(match.sentInputs.empty());
    // Polls before the user object spawned write nothing; from the first written one on, every tick sends.
    auto first = std::find_if(match.sentInputs.begin(), match.sentInputs.end(), [](auto& b) { return !b.empty(); });
    // Without a single written input the loop below would check nothing and the size test would
    // pass by default.
    ASSERT_NE(first, match.sentInputs.end());
    std::vector<ClientMatchStateName> sentStates;
    for (auto it = first; it != match.sentInputs.end(); ++it) {
        const auto& bytes = *it;
        ASSERT_EQ(bytes.size(), 644u);
        // The state fills byte 0. The OR of the next three is zero only if each of them is, so one
        // comparison covers all three.
        EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0) << "padding";
        auto state = static_cast<ClientMatchStateName>(bytes[0]);
        // Runs of the same state collapse into one entry, which leaves the order of states as the
        // host receives them, however many ticks each one lasted.
        if (sentStates.empty() || sentStates.back() != state)
            sentStates.push_back(state);
    }
    // Every input poll from the one after the user object spawned carried the state of that moment.
    using S = ClientMatchStateName;
    // (With no matchmaking screen to wait for, ExitMatchmakingScreen passes within the frame it began.)
    const std::vector<S> expected = {S::MatchSetupComplete, S::ReadyForMatchStart, S::PreKickOff, S::KickOff,
                                     S::Running};
    std::string sent;
    for (S state : sentStates)
        sent += std::to_string(static_cast<int>(state)) + " ";
    // The length has to be checked first: std::equal reads as many entries from sentStates as
    // expected holds and would run past the end of a shorter list. States after the first five are
    // left open here; the last one is checked below.
    ASSERT_GE(sentStates.size(), expected.size()) << sent;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sentStates.begin())) << sent;
    EXPECT_EQ(seen.back(), S::MatchEnd);
    ASSERT_TRUE(match.Result().has_value());
    EXPECT_EQ(match.Result()->GameplayResultValidity, GameplayResultValidity::Success);
    EXPECT_EQ(match.Result()->MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::None);
    EXPECT_EQ(sentStates.back(), S::MatchEnd) << "the host hears the client reach its match end";
}

TEST(LocalMatch, ALoopbackClientEndsWithOpponentDisconnectWhenTheHostQuits) {
    ClientWorld world;
    LocalMatch& host = world.Add(GameMode::Host, "home-user", "length 60");
    LocalMatch& client = world.Add(GameMode::Client, "away-user", "length 60");
    // Only the client is waited for, so the host's state gets its own check afterwards. The states
    // and the result streamed into the message are evaluated only if the wait fails.
    ASSERT_TRUE(world.RunUntil(
        [&] { return client.Client()->CurrentClientState() == ClientMatchStateName::Running; }, 30))
        << "client " << static_cast<int>(client.Client()->CurrentClientState()) << ", host "
        << static_cast<int>(host.Client()->CurrentClientState()) << "\n"
        << (host.Result() ? FormatGameplayResult(*host.Result()) : "");
    EXPECT_EQ(host.Client()->CurrentClientState(), ClientMatchStateName::Running);
    // The host leaves through its own quit and keeps being stepped afterwards, so it can still
    // tell the client. That is the difference from the test that calls Stop, where the client ends
    // with a network error and not with a concession.
    ASSERT_TRUE(host.RequestQuit());
    ASSERT_TRUE(world.RunUntil([&] { return client.IsDone(); }, 30));
    const GameplayCompleteData& data = *client.Result();
    EXPECT_EQ(data.MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::OpponentDisconnect);
    ASSERT_NE(data.GameplayResult, nullptr);
    EXPECT_EQ(data.GameplayResult->ResultType, GameplayResultType::Concede);
    EXPECT_EQ(data.GameplayResult->Outcome, GameplayResult::MatchOutcome::AwayWin) << "the home side conceded";
}

// The computer and the controllers find the goals and the deepest footballer through the client's locator,
// on the host's peer and on a remote client alike.
TEST(LocalMatch, TheClientsLocatorAnswersThePitchsGoalsAndTheDeepestFootballer) {
    ClientWorld world;
    LocalMatch& host = world.Add(GameMode::Host, "home-user", "length 60");
    LocalMatch& client = world.Add(GameMode::Client, "away-user", "length 60");
    ASSERT_TRUE(world.RunUntil(
        [&] { return client.Client()->CurrentClientState() == ClientMatchStateName::Running; }, 30));
    for (LocalMatch* peer : {&host, &client}) {
        const IReadOnlyGoal* home = peer->Client()->FieldLocator().GetFriendlyGoal(TeamSide::Home);
        const IReadOnlyGoal* away = peer->Client()->FieldLocator().GetOppositionGoal(TeamSide::Home);
        ASSERT_NE(home, nullptr);
        ASSERT_NE(away, nullptr);
        EXPECT_LT(home->Position().x, 0) << "home defends the negative end";
        EXPECT_GT(away->Position().x, 0);
        // The away side's opposition goal must be the very object the home side calls friendly,
        // not just one at the same place.
        EXPECT_EQ(peer->Client()->FieldLocator().GetOppositionGoal(TeamSide::Away), home);
        const IReadOnlySoccerPlayer* deepest = peer->Client()->FieldLocator().GetDeepestPlayer(TeamSide::Home);
        ASSERT_NE(deepest, nullptr);
        const IReadOnlyTeam* homeTeam = peer->Client()->FieldLocator().GetTeam(TeamSide::Home);
        const IReadOnlyTeam* awayTeam = peer->Client()->FieldLocator().GetTeam(TeamSide::Away);
        // The comparison runs over both teams, so the deepest footballer for a side is the one
        // nearest its goal whichever team he plays for. For the home side that means the smallest
        // x. Slots that yield no footballer are passed over.
        for (const IReadOnlyTeam* team : {homeTeam, awayTeam})
            for (std::int32_t i = 0; team != nullptr && i < team->PlayerCount(); ++i) {
                const IReadOnlySoccerPlayer* other = nullptr;
                if (team->TryGetSoccerPlayer(i, other))
                    EXPECT_LE(deepest->Position().x, other->Position().x + 1e-4f);
            }
    }
}

TEST(LocalMatch, AClientWhoseHostVanishesEndsDisconnectedFromServer) {
    ClientWorld world;
    LocalMatch& host = world.Add(GameMode::Host, "home-user", "length 60");
    LocalMatch& client = world.Add(GameMode::Client, "away-user", "length 60");
    ASSERT_TRUE(world.RunUntil(
        [&] { return client.Client()->CurrentClientState() == ClientMatchStateName::Running; }, 30));
    // Stop ends the host without a quit request. Later steps still run the client, which has to
    // notice the loss by itself within 30 virtual seconds.
    host.Stop();
    ASSERT_TRUE(world.RunUntil([&] { return client.IsDone(); }, 30));
    EXPECT_EQ(client.Result()->GameplayResultValidity, GameplayResultValidity::UnknownNetworkError);
    EXPECT_EQ(client.Result()->MatchEarlyExitErrorCode, MatchEarlyExitErrorCode::NetworkError);
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

TEST(LocalMatch, TheStickOfThePersonMovesTheControlledFootballerOnTheHost) {
    ClientWorld world;
    auto inputObject = SceneObject::MakeDetached("Input");
    auto& stick = inputObject->AddComponent<GameplayPlayerInput>();
    HeadlessMatchOptions options;
    options.gameplayData = MakeDemoGameplayData(GameMode::Single, "home-user");
    options.script = MatchScript::Parse("length 60\nkickoff 0.5\n");
    // The peer is built here and not through Add, because Add starts the match at once and the
    // stick has to be attached before Start. Putting it in the world's list still gets it stepped
    // and stopped with the rest.
    world.peers.push_back(std::make_unique<LocalMatch>(std::move(options)));
    LocalMatch& match = *world.peers.back();
    match.Input().SetPlayerInput(&stick);
    match.Start();
    ASSERT_TRUE(world.RunUntil([&] { return match.Client()->CurrentClientState() == ClientMatchStateName::Running; }, 30));
    world.RunUntil([] { return false; }, 1);
    const IReadOnlyBasePlayer* controlled = match.Client()->GetLocalControlledPlayer();
    ASSERT_NE(controlled, nullptr);
    glm::vec3 before = controlled->Position();
    InputCallbackContext context;
    context.phase = InputActionPhase::Performed;
    context.value = {0, 1};  // up the stick: towards +z
    // One event is enough: no release follows, so the stick stays pushed for the whole second that
    // is run next.
    stick.OnInputMove(context);
    world.RunUntil([] { return false; }, 1);
    // Had control passed to a team-mate, the distance below would be that of a footballer the
    // stick no longer steers.
    EXPECT_EQ(match.Client()->GetLocalControlledPlayer(), controlled);
    EXPECT_GT(controlled->Position().z - before.z, 1.0f) << before.z << " -> " << controlled->Position().z;
}

TEST(LocalMatch, AFootballersNetworkedIdFindsItsLineUpEntry) {
    ClientWorld world;
    LocalMatch& match = world.Add(GameMode::Single, "home-user");
    ASSERT_TRUE(world.RunUntil([&] { return match.Client()->CurrentClientState() == ClientMatchStateName::KickOff; }, 30));
    NetworkRunner* runner = match.Runner();
    MPGameMode* mode = MPGameMode::Of(runner);
    ASSERT_TRUE(mode != nullptr && mode->Teams() != nullptr);
    const GameplayData& data = match.Client()->Data();
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        MPTeam* team = mode->Teams()->Team(side);
        const GameTeamData& lineUp = side == TeamSide::Home ? data.homeTeam : data.awayTeam;
        for (std::int32_t i = 0; i < team->PlayerCount(); ++i) {
            auto* footballer = team->FootballerObject(i)->GetSceneObject().GetComponent<MPSoccerPlayer>();
            ASSERT_NE(footballer, nullptr);
            GameSoccerPlayerData found;
            ASSERT_TRUE(match.Client()->GetGameSoccerPlayerDataFromNetworkID(runner, footballer->Id(), found));
            // The line-up is indexed by the footballer's own PlayerIndex and not by the loop
            // counter, so the check does not depend on the order in which the team lists its
            // objects.
            EXPECT_EQ(found.Character.CharacterId, lineUp.SoccerPlayers[footballer->PlayerIndex()].Character.CharacterId);
        }
    }
    // The ball, an unknown id and no runner are not footballers: an empty record.
    GameSoccerPlayerData found;
    // A value other than the default, so that the 0 expected after the failed lookup proves the
    // record was cleared and not merely left alone.
    found.AbilityType = 3;
    EXPECT_FALSE(match.Client()->GetGameSoccerPlayerDataFromNetworkID(runner, MPSoccerBall::Of(runner)->Id(), found));
    EXPECT_EQ(found.AbilityType, 0);
    EXPECT_FALSE(match.Client()->GetGameSoccerPlayerDataFromNetworkID(runner, {999999, 0}, found));
    EXPECT_FALSE(match.Client()->GetGameSoccerPlayerDataFromNetworkID(nullptr, {1, 0}, found));
}

TEST(LocalMatch, ThePersonsTeammatesRunToThePlacesTheirTeamGivesThem) {
    ClientWorld world;
    LocalMatch& match = world.Add(GameMode::Single, "home-user", "length 60\nkickoff 0.5\n");
    ASSERT_TRUE(world.RunUntil([&] { return match.Client()->CurrentClientState() == ClientMatchStateName::Running; }, 30));
    const std::vector<TeamController*>& teams = match.Client()->TeamControllers();
    ASSERT_EQ(teams.size(), 2u);
    TeamController& person = *teams[0];
    EXPECT_TRUE(person.runPositioningPass);
    EXPECT_FALSE(teams[1]->runPositioningPass) << "the computer's side places its own";
    // Positions are taken a few frames into open play and keyed by the team-mate object, so the
    // later loop can match each one with its own start.
    std::map<const ChaseBallTeamMate*, glm::vec3> start;
    world.RunUntil([] { return false; }, 0.1);
    for (const auto& mate : person.TeamMates())
        start[dynamic_cast<const ChaseBallTeamMate*>(mate.get())] = mate->Footballer().Position();
    world.RunUntil([] { return false; }, 3);
    int placed = 0, there = 0;
    for (const auto& owned : person.TeamMates()) {
        auto* mate = dynamic_cast<const ChaseBallTeamMate*>(owned.get());
        ASSERT_NE(mate, nullptr);
        if (&mate->Footballer() == person.ControlledPlayer() || !mate->Target())
            continue;
        ++placed;
        auto flat = [](glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); };
        // Both distances are to the place held now, since it may have moved during the three
        // seconds. A team-mate counts if he is within 2.5 of it and no farther than he began: 8
        // down to 2 counts, 1 up to 2 does not. Height is ignored.
        float before = flat(*mate->Target() - start[mate]);
        float now = flat(*mate->Target() - mate->Footballer().Position());
        there += now < 2.5f && now <= before;
    }
    EXPECT_GE(placed, 2) << "every uncontrolled teammate of a role has a place";
    // With three places given out, at least two must have been reached.
    EXPECT_GE(there, placed - 1) << "and runs to it (one may be the loose-ball chaser)";
}

}  // namespace
}  // namespace orvo
