// The states' own sounds on a host with a local player: each one is asked for at the moment the state
// shows, once, and the held ones are stopped when the state's effects stop.
#include "match/footballers/action_states/pass_states.h"
#include "match/footballers/action_states/shot_states.h"
#include "match/footballers/action_states/tackle_states.h"
#include "match/footballers/ball_play_fixture.h"

namespace orvo::footballertest {
namespace {

// Each call adds a fresh emitter to the footballer's scene object, so a footballer can carry
// several. The tests assign them to the states' audio fields before the state is entered.
// Comparing addresses with LastSoundPlayed() then tells which field was played.
Ref<StudioEventEmitter> EmitterOn(MPSoccerPlayer& player) {
    return Ref<StudioEventEmitter>(&player.GetSceneObject().AddComponent<StudioEventEmitter>());
}

TEST_F(BallPlayTest, AKickAndAReceptionEachAskForTheirSoundOnceAsTheyShow) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& mate = Add(TeamSide::Home, {6, 0, 0});
    auto& kick = StateOf<MPActionState_Pass>(passer, ActionStateKey::Pass);
    auto& reception = StateOf<MPActionState_ReceivingPass>(mate, ActionStateKey::ReceivingPass);
    kick._passAudio = EmitterOn(passer);
    reception._passRecievedAudio = EmitterOn(mate);

    Give(passer);
    Act(passer, InputActionName::Pass, InputActionState::Execute, mate.NetworkBehaviourID());
    Step();
    ASSERT_EQ(passer.GetCurrentActionStateKey(), ActionStateKey::Pass);
    // One step takes the pass from input to the Pass state and its sound. A count of 1 rules out
    // both a late request and a double one.
    EXPECT_EQ(kick.SoundPlays(), 1);
    EXPECT_EQ(kick.LastSoundPlayed(), kick._passAudio.Get());
    ASSERT_TRUE(mate.IsReceivingBall());
    EXPECT_EQ(reception.SoundPlays(), 0);  // not before the ball is held
    ASSERT_TRUE(StepUntil([&] { return mate.HasPossession(); }));
    // Two further steps after possession let the reception show its effects, and would also reveal
    // a second request.
    Step(2);
    EXPECT_EQ(reception.SoundPlays(), 1);
    EXPECT_EQ(reception.LastSoundPlayed(), reception._passRecievedAudio.Get());
    // The kick's count is read again after the whole flight, so a repeat while the ball travels
    // would fail here.
    EXPECT_EQ(kick.SoundPlays(), 1);
}

TEST_F(BallPlayTest, ATackleChargeAndItsSlidePlayAndStopTheirSounds) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    ball->position = {20, 0.11f, 15};  // out of reach: the slide wins nothing
    auto& buildUp = StateOf<MPActionState_TackleBuildUp>(player, ActionStateKey::TackleBuildUp);
    auto& slide = StateOf<MPActionState_SlideTackle>(player, ActionStateKey::Tackle);
    buildUp._tacklePressAudio = EmitterOn(player);
    buildUp._tackleHoldAudio = EmitterOn(player);
    slide._slideTackleAudio = EmitterOn(player);

    ASSERT_TRUE(player.SetState(ActionStateKey::TackleBuildUp));
    Step(3);  // standing still: the hold sound is not asked for again
    // Two plays are one for the press emitter and one for the hold emitter. A hold sound asked for
    // again on each of the three steps would push the count past 2.
    EXPECT_EQ(buildUp.SoundPlays(), 2);
    EXPECT_EQ(buildUp.SoundStops(), 0);
    const SlideTackleActionStateData data(player.CurrentState(), 8, glm::vec3(0, 0, 1));
    ASSERT_TRUE(player.SetState(ActionStateKey::Tackle, &data));
    Step();
    // Entering the slide ends the build-up, which stops both of its sounds, the press as well as
    // the hold.
    EXPECT_EQ(buildUp.SoundStops(), 2);
    EXPECT_EQ(slide.SoundPlays(), 1);
    EXPECT_EQ(slide.LastSoundPlayed(), slide._slideTackleAudio.Get());
    // The slide's own stop is counted only once the player is back in Move, because the sound
    // belongs to the whole slide.
    ASSERT_TRUE(StepUntil([&] { return player.GetCurrentActionStateKey() == ActionStateKey::Move; }));
    EXPECT_EQ(slide.SoundStops(), 1);
}

TEST_F(BallPlayTest, AShotChargeHoldsItsSoundUntilTheKickWhichPlaysItsOwn) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {5, 0, 0});
    Add(TeamSide::Away, {8, 0, 0});
    auto& buildUp = StateOf<MPActionState_ShotBuildUp>(player, ActionStateKey::ShotBuildUp);
    buildUp._shotHoldAudio = EmitterOn(player);
    Give(player);
    Act(player, InputActionName::Shoot, InputActionState::StartCharge);
    Step();
    ASSERT_EQ(player.GetCurrentActionStateKey(), ActionStateKey::ShotBuildUp);
    EXPECT_EQ(buildUp.SoundPlays(), 1);
    EXPECT_EQ(buildUp.SoundStops(), 0);
    Act(player, InputActionName::Tackle, InputActionState::Execute);  // cancels the charge
    Step();
    // The single stop matches the single play above, so a cancelled charge leaves no held sound
    // running.
    EXPECT_EQ(buildUp.SoundStops(), 1);
}

}  // namespace
}  // namespace orvo::footballertest
