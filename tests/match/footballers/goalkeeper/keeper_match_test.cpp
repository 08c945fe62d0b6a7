/*
 * Drives the goalkeeper and the shooter frame by frame through shots, dives, throws, clearances
 * and punches, then checks action states, timings and the calls the scripted ball recorded. A
 * typical test sets the tuning, hands over the ball, starts an action through a component or the
 * scripted input, and steps frames until a condition holds. Starting an action and the ball
 * leaving are checked separately, because the ball goes at an animation event; shot tests raise
 * that event themselves with OnBallKicked(). Scripted input persists between frames, so tests that
 * want a single press clear it after one frame.
 */
#include "keeper_match_fixture.h"

#include "match/footballers/goalkeeper/goalkeeper_passing.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo::keepertest {
namespace {

// About 0.333 s. The tests compare it within three ticks, because the event is noticed on a whole
// tick and not at the exact moment.
constexpr float kThrowEventSeconds = 10.0f / 30;  // the throw clip's "Throw" frame
constexpr float kKickEventSeconds = 10.0f / 30;   // the kick clip's "Kick" frame

// Replaces the whole input before filling it, so nothing from an earlier action survives. A field
// this helper does not take, such as TargetId, must therefore be set after the call or it is
// wiped.
void SetAction(FixedInput& cache, InputActionName action, InputActionState state,
               glm::vec3 vector = glm::vec3(0), glm::vec2 raw = glm::vec2(0)) {
    cache.input = PlayerInputData{};
    cache.input.ActionName = action;
    cache.input.ActionState = state;
    cache.input.ActionData.ActionVector = vector;
    cache.input.ActionData.RawInput = raw;
}

// ---- saves: the damage table on a host ----

struct DamageCase {
    float damage;  // the shot's whole damage, worked out by hand
    // Raises the damage the keeper can still catch: the rows below put that limit at 50 for 0 and
    // at 60 for 100.
    std::int32_t handling;
    SaveOutcome expected;
};

// Joins the match fixture with GoogleTest's parameter interface, so each row of the table runs in
// a newly built match.
class KeeperSaveOnAHost : public KeeperMatchTest, public ::testing::WithParamInterface<DamageCase> {};

// Follows one shot from charge to recovery. The save is decided at the kick, when the ball is
// marked with its outcome and the keeper dives; the frames after it only carry that outcome
// through.
TEST_P(KeeperSaveOnAHost, ARealShotIsCaughtParriedOrConcededByItsDamage) {
    const DamageCase c = GetParam();
    // Damage by hand: a Common shot's damage, times a dive multiplier of 1, no stat damage, no distance
    // reduction, no bonus for score or shots, and 1 for the possession nobody has counted yet.
    shooterTuning->CommonShotDamage = c.damage - 1;
    shooterTuning->ShotStatMinDamage = shooterTuning->ShotStatMaxDamage = 0;
    shooterTuning->MaxDistanceDamageReduction = 0;
    // Both multipliers are 1, so the kind of dive cannot change the sum. The row with damage 50
    // then gives 49 * 1 + 1 = 50, which is a parry at handling 0.
    keeperTuning->ShortDiveMult = keeperTuning->LongDiveMult = 1;
    MPGameGoalkeeperStats stats;
    stats.HandlingBase = c.handling;
    Keeper().SetStats(stats);
    // Has to be set before StartShot(), which refuses a shot when there is neither a matching kind
    // nor a default.
    archetype->DefaultShot = std::make_shared<BasicShot>();
    Shooter().TakePossession(ball);
    Shoot().DetermineShotTimings();

    // Only queues the shot and puts the shooter into his Shot state; the ball stays with him until
    // OnBallKicked().
    ASSERT_TRUE(Shoot().StartShot(glm::vec3(20, 1, 0), 0.5f));  // a charge of 0.5: Common
    EXPECT_EQ(Shooter().GetCurrentActionStateKey(), ActionStateKey::Shot);
    EXPECT_EQ(Shoot().QueuedShotData().ShotQuality, ShotTimingQuality::Common);
    Frame();
    EXPECT_FALSE(ball.shot.has_value()) << "the ball leaves the boot at the kick event, not before";
    // Raises the kick event by hand, so the checks below do not depend on when the shot's
    // animation reaches it. The queued shot is used up by this call.
    Shoot().OnBallKicked();
    ASSERT_TRUE(ball.shot.has_value());
    // An assertion that stops the test, because the lines below dereference the optional.
    ASSERT_TRUE(ball.markedSave.has_value());
    EXPECT_EQ(ball.markedSave->SaveOutcome, c.expected);
    EXPECT_FALSE(Shoot().HasQueuedShot());
    EXPECT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Dive);
    const float dive = ball.markedSave->DiveTime;
    float crossing = 0;
    // Asks the ball when the shot reaches the keeper's own x, not the goal line; `crossing` is
    // filled through the out parameter. A dive that saves must last exactly that long to meet the
    // ball.
    ball.GetShotDestinationAtX(Keeper().DetermineGoalkeeperTargetPosition().x, crossing);
    if (c.expected == SaveOutcome::Concede)
        EXPECT_NEAR(dive, crossing * keeperTuning->MissedDiveTimeMult, 1e-4f) << "a conceded dive comes late";
    else
        EXPECT_NEAR(dive, crossing, 1e-4f);

    // The ball leaves the Shot state when the flight completes, whatever the outcome, so one wait
    // serves the three cases below.
    ASSERT_TRUE(FramesUntil([&] { return ball.state != BallState::Shot; }));
    switch (c.expected) {
        case SaveOutcome::Catch:
            EXPECT_TRUE(Keeper().HasPossession());
            EXPECT_EQ(ball.owner, keeper);
            break;
        case SaveOutcome::Parry: {
            ASSERT_TRUE(ball.physicsKick.has_value());
            // The literal start is where the ball sits when the shooter holds it, so it must
            // follow any change to his starting place. With shotTime 1, v is (14.5, 0.89, 0), and
            // the parry is expected to send the ball off at (-7.25, 0.445, 0).
            const glm::vec3 v = (glm::vec3(20, 1, 0) - glm::vec3(5.5f, 0.11f, 0)) / ball.shotTime;
            EXPECT_NEAR(ball.physicsKick->x, -v.x * 0.5f, 1e-4f) << "only x turns, and the speed halves";
            EXPECT_NEAR(ball.physicsKick->y, v.y * 0.5f, 1e-4f);
            EXPECT_FALSE(Keeper().HasPossession());
            break;
        }
        // Concede is the one table outcome left for this branch.
        default:
            EXPECT_EQ(ball.state, BallState::Goal);
            EXPECT_FALSE(Keeper().HasPossession());
    }
    // A catch or a parry adds one to the shots faced; a conceded shot adds none.
    const std::int32_t counted = c.expected == SaveOutcome::Concede ? 0 : 1;
    EXPECT_EQ(Keeper().TotalShotsFaced(), counted);
    // Dive, then the recovery of the save, then Move again.
    ASSERT_TRUE(FramesUntil([&] { return Keeper().GetCurrentActionStateKey() == ActionStateKey::Recover; }));
    // A parry has a recovery time of its own, while a catch and a conceded shot share the basic
    // one.
    const float recovery = c.expected == SaveOutcome::Parry ? Keeper().CalculateParryRecoveryTime()
                                                            : Keeper().GetBasicRecoveryTime();
    EXPECT_FLOAT_EQ(Keeper().RecoveryTime(), recovery);
    ASSERT_TRUE(FramesUntil([&] { return Keeper().GetCurrentActionStateKey() == ActionStateKey::Move; }));
}

// Each limit belongs to the worse outcome: at handling 0, 49.99 is caught, 50 is parried and 70 is
// conceded. The whole-number rows hit their limits exactly, since 50, 60 and 70 survive
// subtracting and adding 1 without rounding in a float.
INSTANTIATE_TEST_SUITE_P(AtAndAroundEachThreshold, KeeperSaveOnAHost,
                         ::testing::Values(DamageCase{49.99f, 0, SaveOutcome::Catch},
                                           DamageCase{50.0f, 0, SaveOutcome::Parry},
                                           DamageCase{69.99f, 0, SaveOutcome::Parry},
                                           DamageCase{70.0f, 0, SaveOutcome::Concede},
                                           DamageCase{59.99f, 100, SaveOutcome::Catch},  // full handling: 60
                                           DamageCase{60.0f, 100, SaveOutcome::Parry}));

// At z = 9 the target lies outside the goal's |z| < 3. The ball still receives a marked save, with
// the outcome Miss, so the presence of markedSave alone does not mean that the keeper acts.
TEST_F(KeeperMatchTest, AShotWideOfTheGoalIsAMissAndHeDoesNotDive) {
    archetype->DefaultShot = std::make_shared<BasicShot>();
    Shooter().TakePossession(ball);
    ASSERT_TRUE(Shoot().StartShot(glm::vec3(20, 1, 9), 0.5f));
    Shoot().OnBallKicked();
    ASSERT_TRUE(ball.markedSave.has_value());
    EXPECT_EQ(ball.markedSave->SaveOutcome, SaveOutcome::Miss);
    EXPECT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Move);
}

// ---- the charge windows through the shooting component ----

struct ChargeCase {
    // The width of the Awesome window, measured back from its fixed end at a charge of 0.8.
    float sweetSpot;  // the archetype's sweet spot at the shooter's stat
    float charge;
    ShotTimingQuality expected;
};

class ChargeWindows : public KeeperMatchTest, public ::testing::WithParamInterface<ChargeCase> {};

// Checks only the queued shot, so no kick event and no frames are needed: the quality is settled
// inside StartShot().
TEST_P(ChargeWindows, GiveTheShotQualityOfTheirWindow) {
    const ChargeCase c = GetParam();
    archetype->ShootChargeCurve = AnimationCurve::Linear(0, 0, 1, 1);  // the held time is the charge
    // With equal base and maximum sizes the shooter's stat has no influence, and the window is
    // exactly as wide as the row says.
    archetype->SweetShotBaseWindowSize = archetype->SweetShotMaxWindowSize = c.sweetSpot;
    archetype->DefaultShot = std::make_shared<BasicShot>();
    Shooter().TakePossession(ball);
    // Comes after the archetype is filled in, because the windows are to be worked out from those
    // values.
    Shoot().DetermineShotTimings();
    ASSERT_TRUE(Shoot().StartShot(glm::vec3(20, 1, 0), c.charge));
    EXPECT_EQ(Shoot().QueuedShotData().ShotQuality, c.expected);
    EXPECT_NEAR(Shoot().QueuedShotData().NormalizedCharge, c.charge, 1e-5f);
}

// A sweet spot of 0.2 makes Awesome run from 0.8 - 0.2 = 0.6 to 0.8. One of 0.6 starts it at 0.8 -
// 0.6 = 0.2, right where Weak ends, so Common has no room. The charges stay 0.01 from each end, so
// float rounding cannot tip a row into the neighbouring window.
INSTANTIATE_TEST_SUITE_P(
    ByStatCase, ChargeWindows,
    // Just either side of each window's end (a charge exactly on an end is the rules' own test).
    ::testing::Values(  // the lowest stat: Weak below 0.2, Common below 0.6, Awesome below 0.8
        ChargeCase{0.2f, 0.19f, ShotTimingQuality::Weak}, ChargeCase{0.2f, 0.21f, ShotTimingQuality::Common},
        ChargeCase{0.2f, 0.59f, ShotTimingQuality::Common},
        ChargeCase{0.2f, 0.61f, ShotTimingQuality::Awesome},
        ChargeCase{0.2f, 0.79f, ShotTimingQuality::Awesome}, ChargeCase{0.2f, 0.81f, ShotTimingQuality::Miss},
        // the highest stat's sweet spot leaves no Common window: Weak below 0.2, then Awesome
        ChargeCase{0.6f, 0.19f, ShotTimingQuality::Weak}, ChargeCase{0.6f, 0.21f, ShotTimingQuality::Awesome},
        ChargeCase{0.6f, 0.81f, ShotTimingQuality::Miss}));

// Leaves the archetype without a default shot. The refusal must change nothing: same action state,
// ball still held, and a later kick event finds no queued shot to release.
TEST_F(KeeperMatchTest, AShotNoKindCanTakeIsRefusedAndAKickWithoutAShotDoesNothing) {
    Shooter().TakePossession(ball);
    // Read after taking possession, so the comparison covers only what StartShot() does.
    const ActionStateKey before = Shooter().GetCurrentActionStateKey();  // controlling the ball
    EXPECT_FALSE(Shoot().StartShot(glm::vec3(20, 1, 0), 0.5f)) << "no kind and no default";
    EXPECT_EQ(Shooter().GetCurrentActionStateKey(), before);
    Shoot().OnBallKicked();
    EXPECT_FALSE(ball.shot.has_value());
    EXPECT_TRUE(Shooter().HasPossession());
}

// ---- distribution: the ball leaves at the animation's events, with no window ----

TEST_F(KeeperMatchTest, AThrowLeavesTheHandAtTheThrowEventOfItsAnimation) {
    GiveKeeperTheBall();
    // The direction points away from his own goal at x = 20, so the ball is expected to leave with
    // a negative x speed.
    SetAction(*keeperInput, InputActionName::Pass, InputActionState::Execute, glm::vec3(-1, 0, 0));
    Frame();
    // Cleared once the frame has consumed it; otherwise the cache would repeat the same press on
    // each later tick.
    keeperInput->input = PlayerInputData{};
    ASSERT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Pass);
    // Taken after the frame that enters the Pass state, so the measured time runs from the start
    // of the throw and not from the press.
    const float entered = Time();
    EXPECT_TRUE(Keeper().Passing()->QueuedPassData().IsCreated);
    ASSERT_TRUE(FramesUntil([&] { return ball.physicsKick.has_value(); }, 120));
    EXPECT_NEAR(Time() - entered, kThrowEventSeconds, 3 * runner->DeltaTime());
    EXPECT_NEAR(ball.physicsKick->x, -Keeper().Passing()->CalculatePassSpeed(), 1e-4f);
    EXPECT_FALSE(Keeper().HasPossession());
    // The queued pass is cleared on release, so a later throw event has nothing left to send.
    EXPECT_FALSE(Keeper().Passing()->QueuedPassData().IsCreated);
    ASSERT_TRUE(
        FramesUntil([&] { return Keeper().GetCurrentActionStateKey() == ActionStateKey::Move; }, 120));
}

// Covers a release that no tick sees as an input of its own: the action simply vanishes from one
// tick to the next. The keeper has to notice the missing action and throw with what he held
// before.
TEST_F(KeeperMatchTest, LettingGoOfAChargedThrowBetweenTicksThrowsWithTheHeldDirection) {
    GiveKeeperTheBall();
    // The y of the action vector is the field's z: (0, 1, 0) here ends in a ball moving along +z,
    // as the last check expects.
    SetAction(*keeperInput, InputActionName::Pass, InputActionState::StartCharge, glm::vec3(0, 1, 0));
    Frame();
    SetAction(*keeperInput, InputActionName::Pass, InputActionState::Charging, glm::vec3(0, 1, 0));
    Frame();
    // Confirms that the charge is remembered before the input disappears; the release is
    // recognised from this.
    EXPECT_EQ(Keeper().ChargingActionName(), InputActionName::Pass);
    keeperInput->input = PlayerInputData{};  // released between ticks: this tick's input names nothing
    Frame();
    ASSERT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Pass);
    ASSERT_TRUE(FramesUntil([&] { return ball.physicsKick.has_value(); }, 120));
    EXPECT_NEAR(ball.physicsKick->z, Keeper().Passing()->CalculatePassSpeed(), 1e-4f)
        << "the previous input's direction, not the empty one's zero";
}

// The target id comes with the input, so the keeper has to check it against the teams himself. A
// refusal leaves him in Move, with the ball and with nothing queued.
TEST_F(KeeperMatchTest, AThrowAPeerAimsAtAnOpponentIsRefused) {
    GiveKeeperTheBall();
    SetAction(*keeperInput, InputActionName::Pass, InputActionState::Execute);
    // Set after SetAction(), which resets the whole input and would erase it.
    keeperInput->input.ActionData.TargetId = Shooter().NetworkBehaviourID();  // the other side's footballer
    Frame();
    keeperInput->input = PlayerInputData{};
    EXPECT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Move);
    EXPECT_FALSE(Keeper().Passing()->QueuedPassData().IsCreated);
    EXPECT_TRUE(Keeper().HasPossession());
}

// The clearance is aimed by the raw input, not by the action vector, which stays zero here. It
// reaches the ball as a lob, so lobSpeed and not physicsKick marks the moment it leaves.
TEST_F(KeeperMatchTest, AClearanceLeavesTheFootAtTheKickEventOfItsAnimation) {
    GiveKeeperTheBall();
    SetAction(*keeperInput, InputActionName::Clear, InputActionState::Execute, glm::vec3(0),
              glm::vec2(-1, 0));
    Frame();
    keeperInput->input = PlayerInputData{};
    ASSERT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::KickClear);
    const float entered = Time();
    ASSERT_TRUE(FramesUntil([&] { return ball.lobSpeed.has_value(); }, 120));
    EXPECT_NEAR(Time() - entered, kKickEventSeconds, 3 * runner->DeltaTime());
    // The lob takes its speed as a separate number, so it is compared with the length of the
    // keeper's kick velocity.
    EXPECT_NEAR(*ball.lobSpeed, glm::length(Keeper().ClearKickVelocity()), 1e-4f);
    EXPECT_LT(ball.lobDirection.x, 0);
    EXPECT_GT(ball.lobDirection.y, 0) << "a clearance is lifted";
    EXPECT_FALSE(ball.physicsKick.has_value()) << "the kick's throw bit finds no throw queued";
}

TEST_F(KeeperMatchTest, ABallHeldPastThePossessionLimitIsClearedWhenTheInputNamesClear) {
    GiveKeeperTheBall();
    // Names Clear but with the state None, so no press is reported and the clearance has to come
    // from the time limit. The input is left in place on purpose, since it must still name Clear
    // when the limit passes.
    SetAction(*keeperInput, InputActionName::Clear, InputActionState::None);
    const float held = Time();
    // Turns 7 s into a number of frames as an upper bound for the wait. If PossessionTimeLimit is
    // raised to that length or more, this bound has to grow with it.
    ASSERT_TRUE(FramesUntil([&] { return Keeper().GetCurrentActionStateKey() == ActionStateKey::KickClear; },
                            static_cast<int>(7 / runner->DeltaTime())));
    // A lower bound alone: the ball must not be cleared early, and the frame limit above catches a
    // clearance that comes too late.
    EXPECT_GE(Time() - held, keeperTuning->PossessionTimeLimit);
    ASSERT_TRUE(FramesUntil([&] { return ball.lobSpeed.has_value(); }, 120));
}

// Calls PerformDive() directly with zero durations, a case in which progress measured as elapsed
// time over duration has no meaning.
TEST_F(KeeperMatchTest, ADiveWithNoTimeLeftEndsAtOnceInsteadOfHoldingHimForEver) {
    GoalkeeperSaveData save;
    // About 1.12 away from him, the length of (0, 0.5, 1). Moving less than 0.5 therefore proves
    // that he was not carried to the destination.
    save.DiveDestination = Keeper().Position() + glm::vec3(0, 0.5f, 1);
    save.DiveTime = 0;  // the shot is already at him
    save.RecoveryTime = 0;
    save.SaveOutcome = SaveOutcome::Parry;
    Keeper().PerformDive(save);
    ASSERT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Dive);
    const glm::vec3 before = Keeper().Position();
    // Three frames are enough to pass from Dive through Recover to Move when neither state lasts.
    Frame(3);
    EXPECT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Move) << "through a recovery of no time";
    EXPECT_LT(glm::length(Keeper().Position() - before), 0.5f) << "a dive of no time carries him nowhere";
}

// ---- punches ----

TEST_F(KeeperMatchTest, AnOpponentCarryingTheBallIntoTheGoalAreaIsPunchedAndLosesTheBallToHim) {
    // Puts the shooter on the list that PlayerCount() and GetSoccerPlayer() read, so a search
    // through the home team can find him.
    home->players = {shooter};
    Shooter().TakePossession(ball);
    // Runs one frame from the starting place first, so the later punch can be put down to the move
    // into the area and not to possession alone.
    Frame();
    EXPECT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Move)
        << "outside the area nobody is punched";
    const glm::vec3 inArea(17, 0, 1.5f);
    Shooter().GetTransform().SetPosition(inArea);
    // The ball's position is a plain field, so it is placed beside the shooter by hand.
    ball.position = inArea + glm::vec3(0, 0.11f, 0.5f);
    Frame();
    ASSERT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Tackle);
    EXPECT_EQ(Keeper().LastAnimation(), GoalkeeperAnimationState::PunchCatchLow)
        << "the target holds the ball";
    EXPECT_EQ(Shooter().GetCurrentActionStateKey(), ActionStateKey::Stunned);
    EXPECT_FALSE(Shooter().HasPossession());
    // The ball is taken from the shooter at once but is not the keeper's yet: Collection covers
    // the gap until the punch lands.
    EXPECT_EQ(ball.state, BallState::Collection);
    const float distance = glm::length(inArea - Keeper().Position());
    // The share of the punch spent covering the ground beyond contact range. At twice
    // TackleContactDistance it is 1 - 1/2, half the animation; at contact range or closer the
    // clamp gives 0, and the ball is gathered immediately.
    const float delay =
        std::clamp(keeperTuning->TackleAnimDuration * (1 - keeperTuning->TackleContactDistance / distance),
                   0.0f, keeperTuning->TackleAnimDuration);
    // completeTime is absolute, so the current time is subtracted. Two ticks of slack cover the
    // frame that has already run and the rounding to whole ticks.
    EXPECT_NEAR(ball.completeTime - Time(), delay, 2 * runner->DeltaTime())
        << "gathered when the punch lands";
    ASSERT_TRUE(FramesUntil([&] { return Keeper().HasPossession(); }, 60));
    // Punch, then the basic recovery, then Move.
    ASSERT_TRUE(FramesUntil([&] { return Keeper().GetCurrentActionStateKey() == ActionStateKey::Recover; }));
    // A punch is followed by the basic recovery, not by the one calculated for a parry.
    EXPECT_FLOAT_EQ(Keeper().RecoveryTime(), keeperTuning->BasicRecoveryDuration);
}

}  // namespace
}  // namespace orvo::keepertest
