// A real shot in a whole headless match on the shipped tuning: the ball flies, the opposing goalkeeper dives
// by the save decision and concedes a well-timed shot into a corner, and the side that conceded kicks off
// next.
#include "match_fixture.h"

#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/match/team.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/save_rules.h"
#include "match/footballers/shooting/shot_types.h"

namespace orvo {
namespace {

using matchtest::MatchWorld;
using matchtest::Script;

TEST(KeeperMatchFlow, AGoalFromARealShotIsFollowedByTheConcedingSidesKickOff) {
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 60\nkickoff 0.5\n"));
    auto running = [&] {
        MatchStatus* status = world.HostStatus();
        return status != nullptr && status->MatchState() == MatchStateName::Running;
    };
    ASSERT_TRUE(world.RunUntil(running, 30));
    world.RunUntil([] { return false; }, 1.0);  // the kick-off pass settles
    NetworkRunner& runner = *host.Runner();
    MPGameMode& mode = *MPGameMode::Of(&runner);
    MPSoccerBall& ball = *MPSoccerBall::Of(&runner);
    auto& shooter = *mode.Teams()->Team(TeamSide::Home)->FootballerObject(0)->GetBehaviour<MPSoccerPlayer>();
    auto& keeper = *mode.Teams()->Team(TeamSide::Away)->GoalkeeperObject()->GetBehaviour<MPGoalkeeper>();
    const IReadOnlySoccerPlayer* view = &shooter;

    // The shipped tuning: a well-timed shot into a corner beats the goalkeeper standing in his goal.
    ASSERT_EQ(keeper.GetCurrentActionStateKey(), ActionStateKey::Move);

    // The other outfield footballers stand along a touchline, out of the shot's way.
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        MPTeam& team = *mode.Teams()->Team(side);
        for (std::int32_t i = side == TeamSide::Home ? 1 : 0; i < team.PlayerCount(); ++i)
            team.FootballerObject(i)->GetSceneObject().GetTransform().SetPosition(
                glm::vec3(-6.0f + 3.0f * static_cast<float>(i), 0, side == TeamSide::Home ? 8.0f : -8.0f));
    }
    shooter.GetTransform().SetPosition(glm::vec3(8, 0, 0));
    shooter.TakePossession(ball);
    ASSERT_TRUE(shooter.HasPossession());
    ASSERT_NE(GameplayMatchSystems::PlayingFieldLocator, nullptr);
    const IReadOnlyGoal* goal = GameplayMatchSystems::PlayingFieldLocator->GetOppositionGoal(TeamSide::Home);
    ASSERT_NE(goal, nullptr);
    ShotData shot;
    shot.Player = view;
    shot.shotDestination = goal->Position() + glm::vec3(0, 1, 2);
    shot.ShotQuality = ShotTimingQuality::Awesome;
    shot.PlayerForward = glm::vec3(1, 0, 0);
    shot.NormalizedCharge = 0.7f;
    BasicShot kind;
    kind._weakShotSpeed = kind._commonShotSpeed = kind._awesomeShotSpeed = kind._missShotSpeed = 18;
    MatchUtils::PerformShot(shooter, shot, kind);
    EXPECT_EQ(ball.GetState(), BallState::Shot);
    EXPECT_EQ(keeper.GetCurrentActionStateKey(), ActionStateKey::Dive) << "a conceded shot is still dived at";
    EXPECT_EQ(keeper.LastSaveOutcome(), SaveOutcome::Concede);

    auto state = [&](MatchStateName name) {
        return [&world, name] {
            MatchStatus* status = world.HostStatus();
            return status != nullptr && status->MatchState() == name;
        };
    };
    ASSERT_TRUE(world.RunUntil(state(MatchStateName::GoalScored), 5));
    EXPECT_EQ(world.HostStatus()->MatchScore().HomeScore, 1);
    ASSERT_TRUE(world.RunUntil(state(MatchStateName::Kickoff), 15));
    EXPECT_EQ(mode.Teams()->KickOffSide(), TeamSide::Away);
    EXPECT_EQ(keeper.GetCurrentActionStateKey(), ActionStateKey::Move)
        << "the kick-off puts him back in Move";
}

}  // namespace
}  // namespace orvo
