// The pass, reception, ball-control, first-time, shot and tackle states under the virtual clock.
#include "match/footballers/action_states/pass_states.h"
#include "match/footballers/action_states/shot_states.h"
#include "match/footballers/action_states/tackle_states.h"
#include "match/footballers/ball_play_fixture.h"
#include "match/footballers/shooting/shot_types.h"

namespace orvo::footballertest {
namespace {

// The footballer faces +x, so its left is +z and its right -z.
TEST_F(BallPlayTest, APassPicksTheKickOfItsNearestSideTiesKeepingTheEarlierOne) {
    // A fresh footballer holds no ball, so the loop below hands it over before every kick.
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    struct Row {
        glm::vec3 direction;
        PlayerAnimationStates animation;
    };
    // The first four rows point straight at one side. The last two lie at 45 degrees between two
    // sides: (1, 0, 1) is as near the front as the left and gives the front kick, and (-1, 0, 1)
    // is as near the left as the back and gives the left one, so front ranks before left and left
    // before back.
    const Row rows[] = {
        {{1, 0, 0}, PlayerAnimationStates::KickR},
        {{0, 0, 1}, PlayerAnimationStates::KickRotateLeft},
        {{0, 0, -1}, PlayerAnimationStates::KickRotateRight},
        {{-1, 0, 0}, PlayerAnimationStates::KickBack},
        {{1, 0, 1}, PlayerAnimationStates::KickR},
        {{-1, 0, 1}, PlayerAnimationStates::KickRotateLeft},
    };
    for (const Row& row : rows) {
        Give(passer);
        // The record is built from the current state, so it is made anew for every row, once the
        // footballer is back in Move.
        const PassActionStateData data(passer.CurrentState(), row.direction);
        ASSERT_TRUE(passer.SetState(ActionStateKey::Pass, &data))
            << row.direction.x << "," << row.direction.z;
        EXPECT_EQ(StateOf<MPActionState_Pass>(passer, ActionStateKey::Pass).KickAnimation(), row.animation)
            << row.direction.x << "," << row.direction.z;
        // The ball is let go without an owner, so the next row starts from a fresh possession.
        ball->SetOwner(nullptr, BallState::Idle);
        Step(70);  // the kick ends and its cooldown passes
        ASSERT_EQ(passer.GetCurrentActionStateKey(), ActionStateKey::Move);
        // A quarter turn about y takes local +z, the forward axis, to world +x. The row directions
        // are in world space and a side kick leaves the footballer turned, so the facing has to be
        // restored before the next row.
        passer.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    }
}

TEST_F(BallPlayTest, ASideKickTurnsTheFootballerOverTheKickAndABackKickDoesNot) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    Give(passer);
    const PassActionStateData side(passer.CurrentState(), glm::vec3(0, 0, 1));
    ASSERT_TRUE(passer.SetState(ActionStateKey::Pass, &side));
    // Stops about one tick short of the kick's end, when the turn from +x to +z is all but
    // complete; the 0.05 tolerance covers the part still to go.
    Step(static_cast<int>(stats->KickDuration / runner->DeltaTime()) - 1);
    EXPECT_NEAR(passer.Forward().z, 1, 0.05f);
    // Runs the first kick out, so that the second one can be entered.
    Step(40);
    passer.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Give(passer);
    const PassActionStateData back(passer.CurrentState(), glm::vec3(-1, 0, 0));
    ASSERT_TRUE(passer.SetState(ActionStateKey::Pass, &back));
    // Well into the back kick the facing is still +x, within a far tighter tolerance than the side
    // kick's.
    Step(20);
    EXPECT_NEAR(passer.Forward().x, 1, 1e-4f);
}

TEST_F(BallPlayTest, APassStateWithoutItsRecordThrowsAndIsNotEntered) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    Give(passer);
    // The base record carries no pass direction, which the pass state needs to choose its kick.
    const ActionStateData plain(passer.CurrentState());
    const ActionStateKey before = passer.GetCurrentActionStateKey();
    EXPECT_THROW(passer.SetState(ActionStateKey::Pass, &plain), std::invalid_argument);
    EXPECT_EQ(passer.GetCurrentActionStateKey(), before);
    // The machine is not left mid-transition by the failed entry.
    const PassActionStateData data(passer.CurrentState(), glm::vec3(1, 0, 0));
    // The same footballer, still with the ball, now offers the right record; a transition left
    // open by the throw would show up here.
    EXPECT_NO_THROW(passer.SetState(ActionStateKey::Pass, &data));
}

TEST_F(BallPlayTest, ControlBallMeetsTheBallByItsHeightAndSide) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    auto& control = StateOf<MPActionState_ControlBall>(player, ActionStateKey::ControlBall);
    // CanEnter is given the key of the state being left, so these four checks need no actual
    // transition.
    EXPECT_TRUE(control.CanEnter(ActionStateKey::Move));
    EXPECT_TRUE(control.CanEnter(ActionStateKey::ReceivingPass));
    EXPECT_FALSE(control.CanEnter(ActionStateKey::Pass));
    EXPECT_FALSE(control.CanEnter(ActionStateKey::Skill));
    struct Row {
        glm::vec3 ball;
        PlayerAnimationStates animation;
    };
    // The first two rows differ by one centimetre of height: at 0.8 the side decides, at 0.81 the
    // chest takes the ball although it comes from the same side. The footballer stands at the
    // origin facing +x, so the x and z of a row are also the ball's offset from it.
    const Row rows[] = {
        {{1, 0.8f, 0}, PlayerAnimationStates::ControlFront},  // exactly chest height: the direction table
        {{1, 0.81f, 0}, PlayerAnimationStates::ControlChest},
        {{-1, 0.11f, 0}, PlayerAnimationStates::ControlBack},
        {{0, 0.11f, 1}, PlayerAnimationStates::ControlLeft},
        {{0, 0.11f, -1}, PlayerAnimationStates::ControlRight},
        {{0, 0.11f, 0}, PlayerAnimationStates::ControlFront},  // on the footballer: the first entry
    };
    for (const Row& row : rows) {
        ball->position = row.ball;
        // Calling the entry hook directly picks the animation without going through the state
        // machine, so the footballer keeps its place and facing from row to row.
        control.OnPreEnterState(ActionStateData());
        EXPECT_EQ(control.Animation(), row.animation) << row.ball.x << "," << row.ball.y << "," << row.ball.z;
    }
}

TEST_F(BallPlayTest, AReceptionWithNoTimeLeftStandsInsteadOfDividingByZero) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    auto& receiving = StateOf<MPActionState_ReceivingPass>(player, ActionStateKey::ReceivingPass);
    // Starts away from zero, so a velocity that was left unwritten would fail the check for
    // standing still.
    glm::vec3 velocity{1};
    // Four metres to go in zero seconds: a plain distance over time would be infinite here.
    receiving.OnPreEnterState(ReceivingPassActionStateData(nullptr, glm::vec3(4, 0, 0), 0));
    ASSERT_TRUE(receiving.TryGetOverrideVelocity(1, glm::vec3(1, 0, 0), velocity));
    EXPECT_EQ(velocity, glm::vec3(0));
    // The destination is 4 m along x and 5 m up, with 2 s to get there. The height is dropped, so
    // the run is 4 / 2 = 2 m/s along x and nothing upwards.
    receiving.OnPreEnterState(ReceivingPassActionStateData(nullptr, glm::vec3(4, 5, 0), 2));
    receiving.TryGetOverrideVelocity(1, glm::vec3(1, 0, 0), velocity);
    EXPECT_EQ(velocity, glm::vec3(2, 0, 0));
    EXPECT_NEAR(player.Forward().x, 1, 1e-4f);  // turned to face the destination
}

TEST_F(BallPlayTest, AReceiverWithAModelRunsSoThatItsBallPointMeetsThePass) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});  // facing +x
    auto point = SceneObject::MakeDetached("BallTarget");
    point->SetParent(&player.GetSceneObject(), false);
    // Local +z is the footballer's forward, so while it faces +x this point lies at world x =
    // 0.55.
    point->GetTransform().SetLocalPosition({0, 0.11f, 0.55f});  // ahead of the body, as the model's
    player.SetBallTargetTransform(&point->GetTransform());
    auto& receiving = StateOf<MPActionState_ReceivingPass>(player, ActionStateKey::ReceivingPass);
    // The run is measured from the ball point, not from the body. In the first row the footballer
    // turns to +z, which puts the point at z = 0.55 and leaves 3.45 m for 2 s, or 1.725 m/s. In
    // the second the destination at 0.3 m is nearer than the point at 0.55 m, so it keeps its
    // facing and backs off at 0.25 m/s.
    const struct {
        glm::vec3 destination;
        float duration;
        glm::vec3 facing, velocity;
    } rows[] = {
        {{0, 0.11f, 4}, 2, {0, 0, 1}, {0, 0, (4 - 0.55f) / 2}},  // turned to the destination first
        {{0.3f, 0.11f, 0}, 1, {1, 0, 0}, {0.3f - 0.55f, 0, 0}},  // too near to turn: it steps back
        {{0, 0.11f, 4}, 0, {0, 0, 1}, {0, 0, 0}},                // no time left: it stands
    };
    for (const auto& row : rows) {
        // The first row leaves the footballer facing +z, so the facing is set back to +x before
        // the next one.
        player.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        receiving.OnPreEnterState(ReceivingPassActionStateData(nullptr, row.destination, row.duration));
        glm::vec3 velocity{9};
        receiving.TryGetOverrideVelocity(1, glm::vec3(1, 0, 0), velocity);
        EXPECT_NEAR(glm::distance(player.Forward(), row.facing), 0, 1e-4f) << row.destination.z;
        EXPECT_NEAR(glm::distance(velocity, row.velocity), 0, 1e-4f) << row.destination.z;
    }
}

TEST_F(BallPlayTest, AFirstTimeWindUpIsSqueezedIntoTheBallsRemainingTime) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    auto& buildUp = StateOf<MPActionState_FirstTimePassBuildUp>(player, ActionStateKey::FirstTimePassBuildUp);
    // The duration follows the remaining time as it is, even below zero, while the animation's
    // share is held between 0 and 0.25 s: with 1 s left it takes 0.25 s, with 0.1 s left all of
    // it, and with the ball 0.5 s overdue none.
    const struct {
        float remaining, duration, animation;
    } rows[] = {{1.0f, 1.0f, 0.25f}, {0.1f, 0.1f, 0.1f}, {-0.5f, -0.5f, 0.0f}};
    for (const auto& row : rows) {
        // The ball reports kickTime + passTime - now as its remaining time. With the kick set to
        // this moment and no tick stepped in the loop, that comes to the row's own value.
        ball->kickTime = Time();
        ball->passTime = row.remaining;
        buildUp.OnPreEnterState(ActionStateData());
        EXPECT_NEAR(buildUp.Duration(), row.duration, 1e-5f);
        EXPECT_NEAR(buildUp.AnimKickDuration(), row.animation, 1e-5f);
        EXPECT_EQ(buildUp.KickAnimation(), PlayerAnimationStates::QuickKickStart);
    }
}

TEST_F(BallPlayTest, TheTackleBuildUpIsRefusedWithTheBallWhileReceivingAndWhileTheSlideCoolsDown) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    // Stands aside until the end of the test, where it plays the pass that makes the footballer a
    // receiver.
    MPSoccerPlayer& mate = Add(TeamSide::Home, {-6, 0, 0});
    auto& buildUp = StateOf<MPActionState_TackleBuildUp>(player, ActionStateKey::TackleBuildUp);
    EXPECT_TRUE(buildUp.CanEnter(ActionStateKey::Move));
    EXPECT_TRUE(buildUp.CanEnter(ActionStateKey::ControlBall));
    EXPECT_FALSE(buildUp.CanEnter(ActionStateKey::Pass));
    Give(player);
    // The same key was accepted just above, so possession alone makes the difference.
    EXPECT_FALSE(buildUp.CanEnter(ActionStateKey::Move));
    ball->SetOwner(nullptr, BallState::Idle);
    ball->position = {20, 0.11f, 15};  // out of everyone's reach
    // A slide that has just ended cools down for SlideTackleCooldown.
    ASSERT_TRUE(player.SetState(ActionStateKey::TackleBuildUp));
    // Built after the build-up has been entered, because the record is made from the state the
    // slide starts from.
    const SlideTackleActionStateData slide(player.CurrentState(), 8, glm::vec3(0, 0, 1));
    ASSERT_TRUE(player.SetState(ActionStateKey::Tackle, &slide));
    ASSERT_TRUE(StepUntil([&] { return player.GetCurrentActionStateKey() == ActionStateKey::Move; }));
    // The footballer is in Move without the ball, as in the first check, so what refuses it now is
    // the cooldown.
    EXPECT_FALSE(buildUp.CanEnter(ActionStateKey::Move));
    // The division is cut down to whole ticks; the two extra ones carry the clock past the end of
    // the cooldown.
    Step(static_cast<int>(stats->SlideTackleCooldown / runner->DeltaTime()) + 2);
    EXPECT_TRUE(buildUp.CanEnter(ActionStateKey::Move));
    // Receiving a pass.
    Give(mate);
    Act(mate, InputActionName::Pass, InputActionState::Execute, player.NetworkBehaviourID());
    Step();
    ASSERT_TRUE(player.IsReceivingBall());
    // The key passed is still Move, so the refusal comes from the footballer being a receiver and
    // not from the state it would leave.
    EXPECT_FALSE(buildUp.CanEnter(ActionStateKey::Move));
}

TEST_F(BallPlayTest, ASlideWithoutSpeedOrDirectionStandsStillAndIsNotExtended) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    ASSERT_TRUE(player.SetState(ActionStateKey::TackleBuildUp));
    // A zero vector has no direction to normalise, so the slide has to cope with it and yield zero
    // velocity, not NaN.
    const SlideTackleActionStateData slide(player.CurrentState(), 0, glm::vec3(0));
    ASSERT_TRUE(player.SetState(ActionStateKey::Tackle, &slide));
    auto& state = StateOf<MPActionState_SlideTackle>(player, ActionStateKey::Tackle);
    // Taken before the ball is won, to compare with the duration afterwards.
    const float planned = state.Duration();
    glm::vec3 velocity{1};
    state.TryGetOverrideVelocity(1, glm::vec3(1, 0, 0), velocity);
    EXPECT_EQ(velocity, glm::vec3(0));
    Give(player);
    // The slide notices the possession in its tick, so one has to pass before the checks.
    Step();
    EXPECT_TRUE(state.PossessionGained());
    EXPECT_FLOAT_EQ(state.Duration(), planned);
}

TEST_F(BallPlayTest, AShotBuildUpIsAcceptedAfterASlideButNotAfterAKickOrDuringReception) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {5, 0, 0});
    auto& buildUp = StateOf<MPActionState_ShotBuildUp>(player, ActionStateKey::ShotBuildUp);
    EXPECT_FALSE(buildUp.CanEnter(ActionStateKey::Move));  // neither the ball nor a pass on its way
    // The ball stays with the footballer through both loops, so the answers differ by the state
    // being left and nothing else.
    Give(player);
    for (ActionStateKey from : {ActionStateKey::Move, ActionStateKey::Skill, ActionStateKey::Tackle,
                                ActionStateKey::ControlBall, ActionStateKey::BruteCharge})
        EXPECT_TRUE(buildUp.CanEnter(from)) << static_cast<int>(from);
    for (ActionStateKey from :
         {ActionStateKey::Pass, ActionStateKey::Dash, ActionStateKey::ReceivingPass, ActionStateKey::Shot})
        EXPECT_FALSE(buildUp.CanEnter(from)) << static_cast<int>(from);
}

TEST_F(BallPlayTest, AShotTurnsItsShooterToTheTargetOverItsRotateTimeUnlessItsKindKeepsTheFacing) {
    MPSoccerPlayer& shooter = Add(TeamSide::Home, {5, 0, 0});  // facing +x
    // Both kinds are handed to the shot state by pointer, so they are declared outside the loop
    // and outlive the ticks stepped in it.
    BasicShot turning;
    turning._shotDuration = 1;
    turning._shotRotatePlayerDuration = 0.4f;
    BackheelShot backheel;
    backheel._shotDuration = 1;
    ShotData shot;
    shot.Player = &shooter;
    // From (5, 0, 0) the offset is (0, 1, 12); the turn leaves out the height, so the final facing
    // is exactly +z.
    shot.shotDestination = {5, 1, 12};  // straight to his left, and above the ground
    // Rounded, since the tick length is a float and its inverse may fall just below a whole
    // number, which a plain cast would cut by one.
    const int ticksPerSecond = static_cast<int>(std::lround(1 / runner->DeltaTime()));
    struct Row {
        IShotType* kind;
        bool turns;
    };
    for (const Row& row : {Row{&turning, true}, Row{&backheel, false}}) {
        shooter.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        Give(shooter);
        const ShotActionStateData data(shooter.CurrentState(), shot, row.kind);
        ASSERT_TRUE(shooter.SetState(ActionStateKey::Shot, &data));
        auto& state = StateOf<MPActionState_Shot>(shooter, ActionStateKey::Shot);
        // While the shot itself turns the shooter, the footballer's own rotation is locked; a kind
        // that keeps the facing leaves it free.
        EXPECT_EQ(state.CanRotate(), !row.turns);
        EXPECT_FALSE(state.CanMove());
        Step(ticksPerSecond / 5);  // half the turn: half way between the old facing and the target
        const glm::vec3 halfWay = row.turns ? glm::normalize(glm::vec3(1, 0, 1)) : glm::vec3(1, 0, 0);
        EXPECT_NEAR(glm::distance(shooter.Forward(), halfWay), 0, 0.1f) << row.turns;
        // By now 0.2 + 0.5 = 0.7 s have passed: beyond the 0.4 s turn, yet within the 1 s shot, so
        // the state is still Shot below.
        Step(ticksPerSecond / 2);  // past the turn: held on the target
        EXPECT_NEAR(glm::distance(shooter.Forward(), row.turns ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0)), 0,
                    1e-3f)
            << row.turns;
        EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::Shot);
        ball->SetOwner(nullptr, BallState::Idle);
        ASSERT_TRUE(StepUntil([&] { return shooter.GetCurrentActionStateKey() == ActionStateKey::Move; }));
        Step();  // a state is not entered again in the tick it was left
    }
}

TEST_F(BallPlayTest, ATackleExecutedWhileAShotIsChargedCancelsTheBuildUpAndIsRefused) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {5, 0, 0});  // outside its own half: it may shoot
    Add(TeamSide::Away, {8, 0, 0});
    Give(player);
    Act(player, InputActionName::Shoot, InputActionState::StartCharge);
    Step();
    ASSERT_EQ(player.GetCurrentActionStateKey(), ActionStateKey::ShotBuildUp);
    // The footballer has the ball, and a tackle's build-up is refused in possession. The input
    // therefore ends the charge without starting a slide, and the footballer falls back to Move.
    Act(player, InputActionName::Tackle, InputActionState::Execute);
    Step();
    EXPECT_EQ(player.GetCurrentActionStateKey(), ActionStateKey::Move);
    EXPECT_EQ(player.ChargingActionName(), InputActionName::None);
    EXPECT_TRUE(player.HasPossession());
}

TEST_F(BallPlayTest, LosingTheSelectionWhileAPassIsChargedCancelsItAndTheMarking) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& mate = Add(TeamSide::Home, {6, 0, 0});
    Give(passer);
    // Selection is read from the input flags; it is set here so that clearing it later is a
    // change.
    Input(passer).Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
    Act(passer, InputActionName::Pass, InputActionState::StartCharge, mate.NetworkBehaviourID());
    Step();
    // Marks the mate directly, so that there is a marking for the cancelled charge to take back.
    passer.MarkPassingTarget(mate.NetworkBehaviourID(), false);
    ASSERT_EQ(passer.ChargingActionName(), InputActionName::Pass);
    Input(passer).Flags = 0;
    // The charge input goes on as before, so what ends the pass is the lost selection and not a
    // released button.
    Act(passer, InputActionName::Pass, InputActionState::Charging, mate.NetworkBehaviourID());
    Step();
    EXPECT_EQ(passer.ControlState(), ControlState::AI);
    EXPECT_FALSE(mate.IsPassingTarget());
    EXPECT_EQ(ball->passes, 0);
}

TEST_F(BallPlayTest, APassInputNamesItsWallInTheActionVectorAndTheWallIsKeptOnThePitch) {
    // One non-zero component names the wall: x for a wall across x, the vector's y for one across
    // z, with the sign kept. With both set or both zero there is no wall, and the pass is a direct
    // one.
    const struct {
        glm::vec2 v;
        std::optional<float> x, z;
    } rows[] = {{{3, 0}, 3.0f, std::nullopt},
                {{0, -40}, std::nullopt, -40.0f},
                {{3, 5}, std::nullopt, std::nullopt},
                {{0, 0}, std::nullopt, std::nullopt}};
    for (const auto& row : rows) {
        // Declared anew for every row, so a wall found by one cannot pass for the result of the
        // next.
        std::optional<float> x, z;
        MPSoccerPlayer::GetWallPassingData(row.v, x, z);
        EXPECT_EQ(x, row.x);
        EXPECT_EQ(z, row.z);
    }
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& mate = Add(TeamSide::Home, {6, 0, 2});
    Give(passer);
    // The wall travels in the x of the action vector, here a million metres out, far beyond any
    // pitch.
    Act(passer, InputActionName::Pass, InputActionState::Execute, mate.NetworkBehaviourID(),
        glm::vec3(1e6f, 0, 0));
    Step();
    // The pass is kicked even though its wall cannot be used as given.
    ASSERT_EQ(ball->passes, 1);
    // A wall far outside the pitch is clamped onto it, or dropped when the pitch is unknown.
    if (ball->lastXWall)
        EXPECT_LT(*ball->lastXWall, 1000.0f);
}

}  // namespace
}  // namespace orvo::footballertest
