// The networked ball over a real host with real footballers: passes meeting runners, lobs and wall bounces,
// a ball that leaves the pitch, shots into the net, saves and a goalkeeper's collection.
#include <cmath>

#include "ball_scenario_fixture.h"
#include "match/ball/rules/gameplay_utils_passing.h"

namespace orvo::balltest {
namespace {

constexpr float kTick = 1.0f / 60;

// The view is looked for at run time through the base class, so the result is null when the
// footballer does not implement it. Tests that rely on it check for that and skip.
const IReadOnlySoccerPlayer* View(MPSoccerPlayer& player) {
    return dynamic_cast<const IReadOnlySoccerPlayer*>(static_cast<MPBasePlayer*>(&player));
}

// Drops the height, so that distances between a ball and a footballer's position are measured
// along the ground.
glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0, v.z};
}

class NetworkedBall : public BallScenario {};

// The same rule as in the flight tests, now with a footballer who really runs and a ball that
// changes owner over the network. The time and destination fixed at the kick are compared with
// what happens.
TEST_F(NetworkedBall, GroundPassMeetsAMovingReceiverAtTheComputedTime) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, {-6, 0, 0});
    MPSoccerPlayer& receiver = Footballer(TeamSide::Home, {4, 0, -5});
    sticks->Set(receiver, {0, 1}, 1);
    GiveBall(passer);
    // One second lets the runner get up to speed. The pass is computed from his velocity at the
    // kick, so one still accelerating would not be where it was aimed.
    Ticks(60);
    ASSERT_EQ(ball->OwnerId(), passer.Id());
    ASSERT_GT(glm::length(receiver.GetVelocity()), 1.0f);

    float kick = Now();
    ball->StartPass(passer, receiver, 14, false);
    ASSERT_EQ(ball->GetState(), BallState::Pass);
    EXPECT_FALSE(passer.HasPossession());
    float T = Logic().TotalKickTime();
    glm::vec3 D = ball->GetPassDestination();
    ASSERT_GT(T, 0.3f);

    // A result above zero means the condition was met within the 600 ticks; the same check is used
    // throughout these tests.
    ASSERT_GT(TicksUntil([&] { return ball->OwnerId() == receiver.Id(); }, 600), 0);
    // The flight ends in the first tick after its time; the runner is where the pass was aimed.
    EXPECT_NEAR(Now() - kick, T, 2.5f * kTick);
    EXPECT_LT(glm::length(Flat(D - receiver.Position())), 0.5f);
    EXPECT_EQ(ball->GetState(), BallState::Possessed);
    ASSERT_EQ(events->passes.size(), 1u);
    EXPECT_EQ(events->passes[0].PassType, PassType::Normal);
    // Comparing the whole list checks two things at once: the pass was completed, and that was
    // reported exactly once.
    EXPECT_EQ(events->completions, std::vector<bool>{true});
}

// The landing point is worked out first with the same rules and inputs that the ball will use, and
// the receiver is put there afterwards. That way he is the one the lob must choose as its target.
TEST_F(NetworkedBall, LobBouncesOffTheWallsAndIsTakenWhereItLands) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, {0, 0, 4});
    if (View(passer) == nullptr)
        GTEST_SKIP() << "the footballer does not show the read-only view yet";
    GiveBall(passer);
    Ticks(1);
    glm::vec3 k = glm::normalize(glm::vec3(0.3f, 0.8f, 1));
    float s = 15;
    GameplayUtilsPassing rules(FieldBoundaries::Get(),
                               [this]() -> const IReadOnlySoccerBall* { return ball; });
    glm::vec3 landing;
    float total = 0;
    std::vector<glm::vec3> bounces;
    ASSERT_TRUE(
        rules.TryCalculateLobWallPassPosition(passer, k, s, ball->Position().y, landing, total, bounces));
    // A lob that lands without touching a wall would prove nothing about bounces, so that set-up
    // is rejected before the kick.
    ASSERT_FALSE(bounces.empty());
    MPSoccerPlayer& receiver = Footballer(TeamSide::Home, {landing.x, 0, landing.z});

    float kick = Now();
    ball->StartLobPass(passer, k, s);
    ASSERT_EQ(ball->GetState(), BallState::Pass);
    EXPECT_EQ(ball->GetPassingTarget(), View(receiver));
    ASSERT_GT(TicksUntil([&] { return ball->OwnerId() == receiver.Id(); }, 600), 0);
    EXPECT_GE(events->wallBounces, 1);
    EXPECT_NEAR(Now() - kick, total, 2.5f * kTick);
    ASSERT_EQ(events->passes.size(), 1u);
    EXPECT_EQ(events->passes[0].PassType, PassType::Lob);
}

// Two ways back are covered. A moving ball beyond a side wall is brought within the pitch, and a
// ball marked as a goal but lying in no net is put back on its spawn.
TEST_F(NetworkedBall, ABallOutsideThePitchIsBackWithinOneCheckInterval) {
    const FieldBoundaries& field = FieldBoundaries::Get();
    // Kicked out through the gap above a side wall: it comes back off the wall.
    ball->SetPosition({2, 0.11f, field.MaxZ() + 6});
    ball->ReceivePhysicsKick(nullptr, {0, 0, 6});
    EXPECT_GT(TicksUntil([&] { return field.IsWithin(ball->Position()); }, 61), 0);

    // Out of the pitch where nothing bounces it (in the net of no goal): reset to its spawn.
    ball->SetState(BallState::Goal);
    ball->SetPosition({field.MaxX() + 4, 5, field.MaxZ() + 4});
    // 61 ticks are one second and one tick, a full interval of the check plus the tick in which it
    // falls due.
    EXPECT_GT(TicksUntil([&] { return ball->Position() == spawn; }, 61), 0);
    EXPECT_EQ(ball->GetState(), BallState::Idle);
    EXPECT_EQ(ball->GetPreviousState(), BallState::Idle);
    EXPECT_EQ(ball->GetVelocity(), glm::vec3(0));
}

// The flag adds a second peer, reached through `client`, for what has to be seen from the other
// end of the link.
class NetworkedBallWithClient : public BallScenario {
protected:
    NetworkedBallWithClient() : BallScenario(true) {}
};

// The second flag sets up the scene in which the pick-up trigger can fire by itself. The other
// tests report contacts by hand with Touch.
class NetworkedBallInAScene : public BallScenario {
protected:
    NetworkedBallInAScene() : BallScenario(false, true) {}
};

// No contact is reported here: the footballer runs from x = 6 towards the ball at x = 1, and the
// trigger alone has to give it to him.
TEST_F(NetworkedBallInAScene, AFootballerRunningOntoALooseBallTakesItThroughItsPickUpTrigger) {
    MPSoccerPlayer& runner = Footballer(TeamSide::Home, {6, 0, 0});
    ball->SetPosition({1, 0.11f, 0});
    sticks->Set(runner, {-1, 0}, 1);
    ASSERT_GT(TicksUntil([&] { return ball->OwnerId() == runner.Id(); }, 180), 0);
    // Taken where the trigger met him, well before he reached the ball's spot.
    EXPECT_GT(runner.Position().x, 1.5f);
    EXPECT_EQ(ball->GetState(), BallState::Possessed);
}

TEST_F(NetworkedBallWithClient, EachWallBounceShowsOneEffectOnTheClient) {
    MPSoccerBall* seen = MPSoccerBall::Of(client.get());
    ASSERT_NE(seen, nullptr);
    BallFX* fx = seen->GetSceneObject().GetComponent<BallFX>();
    ASSERT_NE(fx, nullptr);
    // Hard enough, and slanted enough, to hit several walls in the four seconds that follow. At
    // least two bounces are needed to tell one effect per bounce from one effect in all.
    ball->ReceivePhysicsKick(nullptr, {24, 0, 9});
    Ticks(240);
    ASSERT_GE(events->wallBounces, 2);
    // The counts agree only if every bounce reaches the client singly. Two in the same tick would
    // show as one effect, as the effect's own test expects.
    EXPECT_EQ(fx->EffectsShown(), events->wallBounces);
    // The client shows the replicated ball where the host has it (within the link's delay).
    EXPECT_LT(glm::distance(seen->Position(), ball->Position()), 0.5f);
}

// A deliberate shot, as opposed to a ball that merely rolls in: it is credited to the shooter's
// side as not accidental, and it counts once even though the ball stays in the net.
TEST_F(NetworkedBall, AShotAtItsTimeScoresForTheShooterAndStaysInTheNet) {
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, {12, 0, 0});
    if (View(shooter) == nullptr)
        GTEST_SKIP() << "the footballer does not show the read-only view yet";
    GiveBall(shooter);
    Ticks(1);
    const FieldBoundaries& field = FieldBoundaries::Get();
    ShotData shot;
    shot.Player = View(shooter);
    // Aimed at the goal line: the shot completes there, before it can enter the net on its own.
    shot.shotDestination = {field.MaxX() - 0.2f, 1, 1};
    shot.ShotQuality = ShotTimingQuality::Common;
    FixedShotType kind(ShotPhysicsData{20, 6, 2, 0});
    ball->StartShot(shot, kind);
    ASSERT_EQ(ball->GetState(), BallState::Shot);
    EXPECT_EQ(events->shots, 1);
    ASSERT_GT(TicksUntil([&] { return ball->GetState() == BallState::Goal; }, 300), 0);
    ASSERT_EQ(events->goals.size(), 1u);
    EXPECT_EQ(events->goals[0].side, TeamSide::Home);
    EXPECT_FALSE(events->goals[0].accidental);
    const IReadOnlyGoal* goal = Logic().ScoredGoal();
    ASSERT_NE(goal, nullptr);
    // The goal is named after the side that defends it, so a home goal is scored in the away
    // side's goal.
    EXPECT_EQ(goal->TeamSide(), TeamSide::Away);
    // Three seconds in the net, longer than the one-second boundary check, which must not fetch
    // the ball back. The count below shows that lying there does not score again.
    Ticks(180);
    EXPECT_TRUE(goal->IsPositionInGoalBounds(ball->Position()));
    EXPECT_EQ(events->goals.size(), 1u);
}

// No shot is started, so the goal can come only from the ball entering the net. It still belongs
// to the last kicker and his side but is marked as accidental.
TEST_F(NetworkedBall, ABallKickedIntoTheNetIsAnAccidentalGoalForTheKickerAndStaysThere) {
    const FieldBoundaries& field = FieldBoundaries::Get();
    MPSoccerPlayer& kicker = Footballer(TeamSide::Home, {field.MaxX() - 4, 0, 0});
    GiveBall(kicker);
    Ticks(1);
    // Started four units from the goal line and almost straight along x, the ball enters the net
    // before friction can stop it.
    ball->ReceivePhysicsKick(&kicker, {14, 1, 0.5f});
    ASSERT_GT(TicksUntil([&] { return ball->GetState() == BallState::Goal; }, 120), 0);
    ASSERT_EQ(events->goals.size(), 1u);
    EXPECT_EQ(events->goals[0].side, TeamSide::Home);
    EXPECT_EQ(events->goals[0].scorer, static_cast<const IReadOnlyBasePlayer*>(&kicker));
    EXPECT_TRUE(events->goals[0].accidental);
    const IReadOnlyGoal* goal = Logic().ScoredGoal();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->TeamSide(), TeamSide::Away);
    Ticks(180);  // rolls about the net and stays in it; the boundary check leaves it there
    EXPECT_TRUE(goal->IsPositionInGoalBounds(ball->Position()));
    EXPECT_EQ(ball->GetState(), BallState::Goal);
    EXPECT_EQ(events->goals.size(), 1u);
}

// Two kicks in one run: a charged pass that is received above the ground, then a through ball from
// the receiver back to the first passer, who gets it when its time is up.
TEST_F(NetworkedBall, AChargedPassIsTakenAtTheReceiversControlHeightAndAThroughBallStopsAtItsPoint) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, {-8, 0, 0});
    MPSoccerPlayer& receiver = Footballer(TeamSide::Home, {6, 0, 3});
    GiveBall(passer);
    Ticks(1);
    ball->StartPass(passer, receiver, 14, true);
    ASSERT_EQ(ball->GetState(), BallState::Pass);
    EXPECT_NE(ball->PassReceiveType(), PassReceiveType::Ground);
    float T = Logic().TotalKickTime();
    float highest = 0;
    ASSERT_GT(TicksUntil(
                  [&] {
                      // The highest point is recorded inside the condition because that runs on
                      // every tick; by the time the receiver has the ball, its height says nothing
                      // about the flight.
                      highest = std::max(highest, ball->Position().y);
                      return ball->OwnerId() == receiver.Id();
                  },
                  600),
              0);
    EXPECT_GT(highest, 1.0f);  // lifted, not rolled
    ASSERT_EQ(events->passes.size(), 1u);
    EXPECT_EQ(events->passes[0].PassType, PassType::Charged);
    EXPECT_NEAR(events->passes[0].TotalPassTime, T, 1e-4f);

    glm::vec3 point{0, 0.11f, 3};
    // The roles are swapped, since the receiver of the first pass now has the ball. The point is
    // about 8.5 units from where the new receiver was placed.
    ball->StartThroughBall(receiver, passer, point, 2);
    ASSERT_EQ(ball->GetState(), BallState::ThroughBall);
    // 100 of the 120 ticks that two seconds take. The ball must already lie still at its point but
    // remain a through ball, as nobody may have it before the time is over.
    Ticks(100);  // it has stopped well before its time
    EXPECT_LT(glm::length(Flat(ball->Position() - point)), 0.05f);
    EXPECT_EQ(ball->GetState(), BallState::ThroughBall);
    ASSERT_GT(TicksUntil([&] { return ball->OwnerId() == passer.Id(); }, 60), 0);
}

// The shot completes but the goal is turned down. The ball has to leave the Shot state all the
// same, or it would complete again on every following tick.
TEST_F(NetworkedBall, AShotWhoseGoalDoesNotCountEndsAsALooseBall) {
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, {12, 0, 0});
    GiveBall(shooter);
    Ticks(1);
    // The recorder now refuses goals but still notes each attempt, which is why one entry is
    // expected below.
    events->goalsCount = false;  // play has stopped
    ShotData shot;
    shot.Player = View(shooter);
    shot.shotDestination = {FieldBoundaries::Get().MaxX() - 0.2f, 1, 0};
    FixedShotType kind(ShotPhysicsData{20, 6, 0, 0});
    ball->StartShot(shot, kind);
    ASSERT_GT(TicksUntil([&] { return ball->GetState() != BallState::Shot; }, 120), 0);
    EXPECT_EQ(ball->GetState(), BallState::Idle);
    EXPECT_EQ(events->goals.size(), 1u);  // the completion, once; the shot does not go on completing
    EXPECT_FALSE(events->goals[0].accidental);
    // Two more seconds, in which the loose ball must not turn into a goal after all.
    Ticks(120);
    EXPECT_NE(ball->GetState(), BallState::Goal);
}

// The same shot is taken twice and only its quality differs: a common one is taken by the blocker,
// an awesome one knocks him over and comes back.
TEST_F(NetworkedBall, AnOpponentStopsAShotOrIsKnockedOverByAnAwesomeOne) {
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& blocker = Footballer(TeamSide::Away, {4, 0, 0});
    FixedShotType kind(ShotPhysicsData{20, 6, 0, 0});
    for (ShotTimingQuality quality : {ShotTimingQuality::Common, ShotTimingQuality::Awesome}) {
        SCOPED_TRACE(static_cast<int>(quality));
        // After the first round the blocker owns the ball. He is reset and the ball is handed back
        // to the shooter, so that both rounds start alike.
        blocker.ResetPlayer();
        Ticks(1);
        GiveBall(shooter);
        Ticks(1);
        ShotData shot;
        shot.Player = View(shooter);
        shot.shotDestination = {FieldBoundaries::Get().MaxX() - 0.2f, 1, 0};
        shot.ShotQuality = quality;
        ball->StartShot(shot, kind);
        // The contact is reported while the ball is in flight and some ticks past the kick. The
        // speed check makes sure that it is still heading for the goal, or the reversed sign below
        // would mean nothing.
        Ticks(8);
        float vx = ball->GetVelocity().x;
        ASSERT_GT(vx, 0);
        Touch(blocker);
        Ticks(1);
        if (quality == ShotTimingQuality::Awesome) {
            EXPECT_FALSE(ball->HasOwner());
            EXPECT_EQ(ball->GetState(), BallState::Idle);
            EXPECT_LT(ball->GetVelocity().x, 0);  // back the way it came, damped
            EXPECT_EQ(blocker.GetCurrentActionStateKey(), ActionStateKey::Stunned);
        } else {
            EXPECT_EQ(ball->OwnerId(), blocker.Id());
        }
    }
    // Both count as blocked, whether the opponent kept the ball or was knocked over.
    EXPECT_EQ(events->blockedShots, 2);
}

// The save is decided in advance: the keeper is marked with an outcome and a time, and the ball
// goes to him when that time is up, before it can score.
TEST_F(NetworkedBall, AMarkedCatchEndsTheShotAtTheDiveTime) {
    MPSoccerPlayer& shooter = Footballer(TeamSide::Away, {-10, 0, 0});
    TestKeeper& keeper = Keeper(TeamSide::Home, {-19, 0, 0});
    GiveBall(shooter);
    Ticks(1);
    ShotData shot;
    shot.Player = View(shooter);
    // Half a unit beyond the goal line, so nothing but the catch would keep this shot out.
    shot.shotDestination = {FieldBoundaries::Get().MinX() - 0.5f, 1, 0};
    FixedShotType kind(ShotPhysicsData{18, 6, 0, 0});
    ball->StartShot(shot, kind);
    GoalkeeperSaveData save;
    save.SaveOutcome = SaveOutcome::Catch;
    save.DiveTime = 0.25f;
    ball->MarkShotForSave(keeper, save);
    EXPECT_EQ(ball->SavingGoalkeeperId(), keeper.Id());
    float marked = Now();
    ASSERT_GT(TicksUntil([&] { return keeper.saves > 0; }, 120), 0);
    // A quarter of a second is 15 ticks. The tolerance allows for the tick in which the time runs
    // out.
    EXPECT_NEAR(Now() - marked, 0.25f, 1.5f * kTick);
    EXPECT_EQ(ball->OwnerId(), keeper.Id());
    EXPECT_EQ(ball->GetState(), BallState::Possessed);
    EXPECT_TRUE(events->goals.empty());
}

// The keeper can gain the ball in two ways, both ending after a given time: by collecting one that
// rolls loose, and by taking it off an opponent, where the ball is stopped at once.
TEST_F(NetworkedBall, AGoalkeeperGathersALooseBallAndATackledOne) {
    TestKeeper& keeper = Keeper(TeamSide::Home, {-18, 0, 0});
    ball->SetPosition({-15.5f, 0.11f, 0.5f});
    ball->ReceivePhysicsKick(nullptr, {-2, 0, 0});
    Ticks(2);
    glm::vec3 at;
    float time = 0;
    // The call returns whether the ball can be reached and fills in the place and the time. The
    // time handed back, 0.4, is what the wait below is measured against.
    ASSERT_TRUE(ball->TryGoalkeeperCollectIdleBall(keeper, 0.4f, 1.0f, at, time));
    EXPECT_EQ(ball->GetState(), BallState::Collection);
    EXPECT_FLOAT_EQ(time, 0.4f);
    float start = Now();
    ASSERT_GT(TicksUntil([&] { return ball->OwnerId() == keeper.Id(); }, 120), 0);
    EXPECT_NEAR(Now() - start, time, 1.5f * kTick);

    MPSoccerPlayer& runner = Footballer(TeamSide::Away, {-14, 0, 2});
    GiveBall(runner);
    ASSERT_EQ(ball->OwnerId(), runner.Id());
    EXPECT_FALSE(keeper.HasPossession());
    ball->GoalkeeperTackleCollectBall(keeper, 0.3f);
    EXPECT_FALSE(runner.HasPossession());
    EXPECT_EQ(ball->GetVelocity(), glm::vec3(0));
    glm::vec3 stopped = ball->Position();
    // Ten ticks fall within the 0.3 seconds (18 ticks) of the tackle. The ball belongs to nobody
    // and must not move until the keeper has it.
    Ticks(10);
    EXPECT_EQ(ball->Position(), stopped);
    ASSERT_GT(TicksUntil([&] { return ball->OwnerId() == keeper.Id(); }, 60), 0);
}

// Applies the contact table to the networked ball. Contacts are reported by hand in a chosen
// order, and a tick follows to have them handled.
TEST_F(NetworkedBall, PickUpContactsFollowTheContactRules) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, {-4, 0, 0});
    MPSoccerPlayer& mate = Footballer(TeamSide::Home, {-2, 0, 0.5f});
    MPSoccerPlayer& receiver = Footballer(TeamSide::Home, {8, 0, 0});
    MPSoccerPlayer& opponent = Footballer(TeamSide::Away, {0, 0, 0});
    GiveBall(passer);
    Ticks(1);
    ball->StartPass(passer, receiver, 12, false);
    Touch(passer);  // within the kick buffer
    Touch(mate);    // a team-mate of the receiver never takes a pass in flight
    Ticks(1);
    EXPECT_EQ(ball->GetState(), BallState::Pass);
    Touch(opponent);                               // a low pass is cut out
    EXPECT_EQ(ball->GetState(), BallState::Pass);  // handled in the next tick, not at once
    Ticks(1);
    EXPECT_EQ(ball->OwnerId(), opponent.Id());
    // The pass was cut out, so its single completion is reported as a failure.
    EXPECT_EQ(events->completions, std::vector<bool>{false});

    // Loose: the kicker may touch it again once the buffer is over.
    ball->ReceivePhysicsKick(&opponent, {0.5f, 0, 0});
    // Two ticks and the one that handles the contact make 0.05 seconds, inside the 0.1 second
    // buffer, so the kicker's touch is ignored. Five more and a last one bring it to 0.15, and the
    // same touch gives him the ball.
    Ticks(2);
    Touch(opponent);
    Ticks(1);
    EXPECT_FALSE(ball->HasOwner());
    Ticks(5);
    Touch(opponent);
    Ticks(1);
    EXPECT_EQ(ball->OwnerId(), opponent.Id());
}

// Every request is made in one go and none may leave a trace. If one were accepted, the owner, the
// state or the recorded events would differ at the end.
TEST_F(NetworkedBall, RequestsNamingTheWrongPlayersOrUnusableValuesAreRefused) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, {-4, 0, 0});
    MPSoccerPlayer& mate = Footballer(TeamSide::Home, {4, 0, 0});
    MPSoccerPlayer& opponent = Footballer(TeamSide::Away, {0, 0, 3});
    GiveBall(passer);
    Ticks(1);
    // NaN compares false with everything, so a test such as "speed <= 0" lets it through. Each
    // kind of request has to check for finite values itself.
    const float nan = std::nanf("");
    ball->StartPass(passer, opponent, 12, false);
    ball->StartPass(passer, passer, 12, false);
    ball->StartPass(passer, mate, nan, true);
    // A wall bounce needs exactly one wall. None is refused here, both on the next line, and a
    // wall that is not a number on the one after.
    ball->StartWallBounce(passer, mate, 12, std::nullopt, std::nullopt);
    ball->StartWallBounce(passer, mate, 12, 3.0f, 4.0f);
    ball->StartWallBounce(passer, mate, 12, nan, std::nullopt);
    ball->StartThroughBall(passer, opponent, {5, 0, 0}, 1);
    ball->StartThroughBall(passer, mate, {5, 0, 0}, 0);
    ball->StartThroughBall(passer, mate, {nan, 0, 0}, 1);
    ball->StartLobPass(passer, {nan, 1, 0}, 10);
    ShotData shot;
    shot.shotDestination = {nan, 0, 0};
    FixedShotType kind(ShotPhysicsData{20, 5, 0, 0});
    ball->StartShot(shot, kind);
    EXPECT_FALSE(ball->TryActivateMagnet(mate, 0));  // no time to pull it in: an acceleration of 1/0
    TornadoPull pull;
    pull.Center = {0, 0, 0};
    pull.CollectTime = 0.3f;
    pull.PassSpeed = 8;
    pull.MaximumHeight = 2;
    pull.Duration = 1;  // no radius: a rotation rate of speed/0
    ball->StartTornadoCollect(mate, pull);
    // The radius is valid from here on, which leaves the zero duration as the only reason to
    // refuse the second request.
    pull.Radius = 2;
    pull.Duration = 0;  // no duration: a growth rate of radius/0
    ball->StartTornadoCollect(mate, pull);
    // Kicks and contacts may take effect in a later tick, so time has to pass before nothing can
    // be said to have happened.
    Ticks(2);
    EXPECT_EQ(ball->OwnerId(), passer.Id());
    EXPECT_EQ(ball->GetState(), BallState::Possessed);
    EXPECT_TRUE(events->passes.empty());
    EXPECT_EQ(events->shots, 0);
}

TEST_F(NetworkedBall, MagnetAndTornadoPullTheBall) {
    TestKeeper& keeper = Keeper(TeamSide::Home, {-18, 0, 0});
    MPSoccerPlayer& puller = Footballer(TeamSide::Away, {-8, 0, 2});
    GiveBall(keeper);
    // A ball held by a goalkeeper cannot be pulled away. The same call succeeds below, once he has
    // kicked it and it is loose.
    EXPECT_FALSE(ball->TryActivateMagnet(puller, 0.5f));
    EXPECT_EQ(ball->OwnerId(), keeper.Id());

    ball->ReceivePhysicsKick(&keeper, {4, 0, 0});
    Ticks(2);
    ASSERT_TRUE(ball->TryActivateMagnet(puller, 0.5f));
    EXPECT_EQ(ball->GetState(), BallState::MagnetPass);
    ASSERT_GT(TicksUntil([&] { return ball->OwnerId() == puller.Id(); }, 60), 0);

    TornadoPull pull;
    pull.Center = {-4, 0, 2};
    pull.CollectTime = 0.3f;
    pull.PassDirection = {0, 0, 1};
    pull.PassSpeed = 8;
    pull.Radius = 2;
    pull.Duration = 1;
    pull.MaximumHeight = 2;
    // The puller is himself holding the ball from the magnet, and he must lose it the moment the
    // tornado starts collecting.
    ball->StartTornadoCollect(puller, pull);
    EXPECT_FALSE(puller.HasPossession());
    EXPECT_EQ(ball->GetState(), BallState::TornadoCollect);
    // Collecting takes 0.3 seconds (18 ticks) and spinning one second (60), so both limits leave
    // plenty of room. The ball has to pass through the spin before it becomes loose.
    ASSERT_GT(TicksUntil([&] { return ball->GetState() == BallState::TornadoSpin; }, 60), 0);
    ASSERT_GT(TicksUntil([&] { return ball->GetState() == BallState::Idle; }, 240), 0);
    // It leaves the spiral along the pass direction at the pass speed.
    glm::vec3 v = Flat(ball->GetVelocity());
    EXPECT_NEAR(glm::length(v), 8, 0.5f);
    // The cosine of the angle to +z, the pass direction: above 0.95 means within about 18 degrees.
    // The exact direction depends on the tick in which the ball leaves the spiral.
    EXPECT_GT(glm::normalize(v).z, 0.95f);
}

}  // namespace
}  // namespace orvo::balltest
