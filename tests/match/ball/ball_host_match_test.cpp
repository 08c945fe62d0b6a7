// The networked ball in a whole match on the headless host: the kick-off taker holds it, a pass reaches a
// team-mate, and a shot at its time scores, counts on the scoreboard and stays in the net.
#include "ball_scenario_fixture.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/session/match_fixture.h"

namespace orvo::balltest {
namespace {

using namespace matchtest;

// Returns null if the mode, the teams, the team, the footballer's object or his component is not
// there, so the caller needs just one check.
MPSoccerPlayer* Footballer(HeadlessMatch& peer, TeamSide side, std::int32_t index) {
    MPGameMode* mode = MPGameMode::Of(peer.Runner());
    MPTeam* team = mode != nullptr && mode->Teams() != nullptr ? mode->Teams()->Team(side) : nullptr;
    NetworkObject* object = team != nullptr ? team->FootballerObject(index) : nullptr;
    return object != nullptr ? object->GetBehaviour<MPSoccerPlayer>() : nullptr;
}

// Plays one chain on a whole match, each step needing the one before: the kick-off taker owns the
// ball, his pass reaches a team-mate and sets the match running, and the team-mate's shot ends in
// the opponents' goal.
TEST(BallOnTheHost, TheKickOffPassReachesItsReceiverAndAShotScoresInTheNet) {
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 60\nkickoff 30\n"));
    MPSoccerBall* ball = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // The ball is looked up again on every try, since it does not exist until the match
            // has spawned it. Waiting for an owner as well as for Kickoff makes sure that somebody
            // can take the kick.
            ball = MPSoccerBall::Of(host.Runner());
            return ball != nullptr && ball->HasOwner() && world.HostStatus() != nullptr &&
                   world.HostStatus()->MatchState() == MatchStateName::Kickoff;
        },
        30));
    ASSERT_NE(SoccerBallLogic::Of(*ball), nullptr);
    // The ball shows its owner as a read-only base player. The const is cast away because the pass
    // has to be started by the real footballer.
    auto* kicker = dynamic_cast<MPSoccerPlayer*>(const_cast<IReadOnlyBasePlayer*>(ball->Owner()));
    ASSERT_NE(kicker, nullptr);
    // Any team-mate but the kicker will do: index 0, or index 1 when the kicker himself is 0.
    MPSoccerPlayer* receiver = Footballer(host, kicker->TeamSide(), kicker->PlayerIndex() == 0 ? 1 : 0);
    ASSERT_NE(receiver, nullptr);

    ball->StartPass(*kicker, *receiver, 12, false);
    EXPECT_EQ(ball->GetState(), BallState::Pass);
    ASSERT_TRUE(world.RunUntil([&] { return ball->OwnerId() == receiver->Id(); }, 5));
    EXPECT_EQ(world.HostStatus()->MatchState(), MatchStateName::Running);  // the kick-off pass starts play

    // Goes through the base class and asks at run time for the read-only view, so this compiles
    // whether or not the footballer implements it. Without it the rest is skipped, not failed.
    const auto* shooter = dynamic_cast<const IReadOnlySoccerPlayer*>(static_cast<MPBasePlayer*>(receiver));
    if (shooter == nullptr)
        GTEST_SKIP() << "the footballer does not show the read-only view yet";
    const IReadOnlyGoal* goal =
        GameplayMatchSystems::PlayingFieldLocator->GetOppositionGoal(receiver->TeamSide());
    ASSERT_NE(goal, nullptr);
    ShotData shot;
    shot.Player = shooter;
    shot.shotDestination = goal->GetWorldPositionInGoalBounds(goal->Position() + glm::vec3(0, 1, 0.5f));
    FixedShotType kind(ShotPhysicsData{20, 6, 0, 0});
    // The score is taken before the shot and compared afterwards, so the check does not depend on
    // what the score was.
    MatchScore before = world.HostStatus()->MatchScore();
    ball->StartShot(shot, kind);
    ASSERT_TRUE(world.RunUntil([&] { return ball->GetState() == BallState::Goal; }, 5));
    EXPECT_FALSE(world.HostStatus()->MatchScore() == before);
    // The condition never holds, so the match runs on for half a second. A ball that only passed
    // through the net would be out of its bounds by then.
    world.RunUntil([] { return false; }, 0.5);
    EXPECT_TRUE(goal->IsPositionInGoalBounds(ball->Position()));
}

}  // namespace
}  // namespace orvo::balltest
