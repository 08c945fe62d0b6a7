/*
 * Checks the typed layer between gameplay enumerations and the engine's Animator: enumerator names
 * are hashed and looked up by value, and the player animators use such hashes for states and
 * parameters. The graphs are loaded from the content, so a test also fails when a graph lacks a
 * state or parameter that an enumeration names. Model puts an Animator and one typed front end on
 * a detached object and moves time by hand. A Values object writes several parameters in one go,
 * and the tests compare its effect with what the engine animator holds, also after the controller
 * has been replaced.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/scene/scene_object.h"
#include "match/footballers/animation/player_animator.h"

namespace orvo {
namespace {

// Three shapes decide the storage: a run from 0 without gaps, a run with a gap (0, then 5), and
// one that starts below 0, where a value cannot serve as an array index.
enum class Dense : std::int32_t { A = 0, B = 1, C = 2 };
// The hashes are made from the names listed here: C is later found under the hash of the string
// "C".
ORVO_ENUM(Dense, A, B, C)
enum class Gapped : std::int32_t { A = 0, B = 5 };
ORVO_ENUM(Gapped, A, B)
enum class Negative : std::int32_t { A = -1, B = 0 };
ORVO_ENUM(Negative, A, B)

TEST(AnimatorHashCache, DenseEnumerationsTakeAnArrayAndOthersAMap) {
    AnimatorHashCache dense, gapped, negative;
    dense.CacheHashes<Dense>();
    gapped.CacheHashes<Gapped>();
    negative.CacheHashes<Negative>();
    EXPECT_TRUE(dense.IsDense());
    EXPECT_TRUE(gapped.IsSparse());
    EXPECT_TRUE(negative.IsSparse());
    int hash = 0;
    EXPECT_TRUE(dense.TryGetParameterHash(Dense::C, hash));
    EXPECT_EQ(hash, Animator::StringToHash("C"));
    // 3 is one past the last index of the array, so the lookup must check the range before it
    // reads.
    EXPECT_FALSE(dense.TryGetParameterHash(static_cast<Dense>(3), hash));
    // A miss writes 0 and does not leave the hash of C from the lookup before.
    EXPECT_EQ(hash, 0);
    EXPECT_TRUE(gapped.TryGetParameterHash(Gapped::B, hash));
    EXPECT_EQ(hash, Animator::StringToHash("B"));
    // 1 lies in the gap between 0 and 5. It must be reported as missing, not as a neighbour's
    // hash.
    EXPECT_FALSE(gapped.TryGetParameterHash(static_cast<Gapped>(1), hash));

    AnimatorHashCache footballerStates, keeperStates;
    footballerStates.CacheHashes<PlayerAnimationStates>();
    keeperStates.CacheHashes<GoalkeeperAnimationState>();
    EXPECT_TRUE(footballerStates.IsSparse());  // values up to 3004
    EXPECT_FALSE(footballerStates.IsDense());
    EXPECT_TRUE(keeperStates.IsDense());
    // The run from 0 takes the array and the rest the map: every value is found either way, a gap in
    // neither.
    for (const auto& state : TypeInfoOf<PlayerAnimationStates>().Enumerators()) {
        EXPECT_TRUE(footballerStates.TryGetParameterHash(state.value, hash)) << state.name;
        EXPECT_EQ(hash, Animator::StringToHash(state.name)) << state.name;
    }
    // -1 lies below the first value and 3005 just above the highest, 3004; the others fall into
    // gaps in between.
    for (const std::int64_t missing : {-1, 38, 999, 1008, 3005})
        EXPECT_FALSE(footballerStates.TryGetParameterHash(missing, hash)) << missing;
}

/// A footballer model from the content: the animator with the footballer's graph and its typed front end.
struct Model {
    // Exactly one of the two front ends is created and the other pointer stays null, so a test
    // must use the one that matches its keeper argument.
    explicit Model(const char* graph, bool keeper = false) {
        object = SceneObject::MakeDetached("Model");
        animator = &object->AddComponent<Animator>();
        animator->SetController(Content::Main().LoadSettings<AnimatorController>(graph));
        // In manual mode time passes only through the steps made in Advance, which lets a test
        // stop just before or after an event.
        animator->SetUpdateMode(AnimatorUpdateMode::Manual);
        if (keeper)
            keeperAnimator = &object->AddComponent<GoalkeeperAnimator>();
        else
            footballer = &object->AddComponent<SoccerPlayerAnimator>();
    }
    void Advance(float seconds, float step = 1.0f / 60) {
        // Whole steps are taken, so the time may run past the target by part of a step. The small
        // margin absorbs rounding: 8.5 / 30 s is 17 steps of 1/60 s, and a sum slightly short of
        // it must not add an eighteenth.
        for (float t = 0; t < seconds - 1e-6f; t += step)
            animator->Step(step);
    }
    std::shared_ptr<SceneObject> object;
    Animator* animator = nullptr;
    SoccerPlayerAnimator* footballer = nullptr;
    GoalkeeperAnimator* keeperAnimator = nullptr;
};

TEST(PlayerAnimators, TheFootballerGraphNamesEveryStateAndParameterGameplayUses) {
    Model model("Animation/Footballer/SoccerPlayer");
    // Walks over the enumeration and not a written list, so an enumerator added without a state in
    // the graph fails here under its own name.
    for (const auto& state : TypeInfoOf<PlayerAnimationStates>().Enumerators())
        EXPECT_TRUE(model.animator->HasState(0, Animator::StringToHash(state.name))) << state.name;
    for (const auto* type : {&TypeInfoOf<SoccerPlayerAnimationFloat>(), &TypeInfoOf<SoccerPlayerAnimationTrigger>(),
                             &TypeInfoOf<SoccerPlayerAnimationInteger>()}) {
        for (const auto& parameter : type->Enumerators())
            EXPECT_TRUE(model.animator->HasParameter(Animator::StringToHash(parameter.name))) << parameter.name;
    }
    for (const auto& parameter : TypeInfoOf<SoccerPlayerAnimationBool>().Enumerators()) {
        // None has no parameter behind it; writes to it are ignored.
        if (parameter.name != "None")
            EXPECT_TRUE(model.animator->HasParameter(Animator::StringToHash(parameter.name))) << parameter.name;
    }
    // The enumerator's number serves as the layer index, so the order of layers in the graph must
    // agree with it. The next test sets a weight through RaisedHand and reads it back from layer
    // 1.
    EXPECT_EQ(model.animator->GetLayerIndex("RaisedHand"), static_cast<int>(SoccerPlayerAnimationLayer::RaisedHand));

    Model keeper("Animation/Goalkeeper/Goalkeeper", true);
    for (const auto& state : TypeInfoOf<GoalkeeperAnimationState>().Enumerators())
        EXPECT_TRUE(keeper.animator->HasState(0, Animator::StringToHash(state.name))) << state.name;
}

TEST(PlayerAnimators, MoveNeverCutsARunStartShortAndOtherStatesPlay) {
    Model model("Animation/Footballer/SoccerPlayer");
    SoccerPlayerAnimator& footballer = *model.footballer;
    footballer.PlayAnimation(PlayerAnimationStates::RunStart);
    // Dropped, because RunStart is still playing.
    footballer.PlayAnimation(PlayerAnimationStates::Move);
    EXPECT_TRUE(footballer.IsAnimatorInState(footballer.GetCurrentAnimatorStateInfo(0), PlayerAnimationStates::RunStart));
    footballer.PlayAnimation(PlayerAnimationStates::Stunned);
    EXPECT_TRUE(footballer.IsAnimatorInState(footballer.GetCurrentAnimatorStateInfo(0), PlayerAnimationStates::Stunned));
    // The same request that was dropped above now plays: what counts is the state it would
    // interrupt, not Move itself.
    footballer.PlayAnimation(PlayerAnimationStates::Move);
    EXPECT_TRUE(footballer.IsAnimatorInState(footballer.GetCurrentAnimatorStateInfo(0), PlayerAnimationStates::Move));

    footballer.SetLayerWeight(SoccerPlayerAnimationLayer::RaisedHand, 0.25f);
    EXPECT_FLOAT_EQ(model.animator->GetLayerWeight(1), 0.25f);
    footballer.SetFloat(SoccerPlayerAnimationFloat::LookSide, 12);
    EXPECT_FLOAT_EQ(footballer.GetFloat(SoccerPlayerAnimationFloat::LookSide), 12);
    // With root motion off, the travel inside a clip does not move the object.
    EXPECT_FALSE(model.animator->ApplyRootMotion());
}

TEST(PlayerAnimators, AFramesWritesInOneGoReachTheGraphAsPlayedAndFollowANewController) {
    Model model("Animation/Footballer/SoccerPlayer");
    SoccerPlayerAnimator& footballer = *model.footballer;
    const auto write = [&](float speed, bool possession, int shot) {
        // A new object for each call, as for one frame. It is gone before expectGraph looks at the
        // graph.
        SoccerPlayerAnimator::Values values(footballer);
        values.SetFloat(SoccerPlayerAnimationFloat::Speed, speed);
        values.SetFloat(SoccerPlayerAnimationFloat::ShotTypeIndex, 9);  // an integer in the graph: ignored
        values.SetBool(SoccerPlayerAnimationBool::HasPosession, possession);
        values.SetBool(SoccerPlayerAnimationBool::None, true);  // no such parameter
        values.SetInteger(SoccerPlayerAnimationInteger::ShotTypeIndex, shot);
        return values.GetFloat(SoccerPlayerAnimationFloat::Speed);
    };
    const auto expectGraph = [&](float speed, bool possession, int shot) {
        // Reads by plain name from the engine animator, past the typed layer, so a wrong hash
        // there cannot hide itself.
        EXPECT_FLOAT_EQ(model.animator->GetFloat("Speed"), speed);
        EXPECT_EQ(model.animator->GetBool("HasPosession"), possession);
        EXPECT_EQ(model.animator->GetInteger("ShotTypeIndex"), shot);
    };
    EXPECT_FLOAT_EQ(write(0.5f, true, 2), 0.5f);
    expectGraph(0.5f, true, 2);
    EXPECT_FLOAT_EQ(write(0.75f, false, 3), 0.75f);  // the values found before, written again
    expectGraph(0.75f, false, 3);

    // A graph built anew (a new controller) is written, never the one it replaced.
    model.animator->SetController(Content::Main().LoadSettings<AnimatorController>("Animation/Footballer/SoccerPlayer"));
    // The new graph starts from its defaults, so the values written next must have reached it.
    // Locations remembered from the old graph would leave these at zero.
    expectGraph(0, false, 0);
    write(0.25f, true, 1);
    expectGraph(0.25f, true, 1);
    footballer.SetFloat(SoccerPlayerAnimationFloat::Speed, 0.125f);  // one at a time, the same parameter
    EXPECT_FLOAT_EQ(SoccerPlayerAnimator::Values(footballer).GetFloat(SoccerPlayerAnimationFloat::Speed), 0.125f);

    // Without an engine animator nothing is written and nothing fails.
    auto bare = SceneObject::MakeDetached("Bare");
    SoccerPlayerAnimator& lone = bare->AddComponent<SoccerPlayerAnimator>();
    SoccerPlayerAnimator::Values values(lone);
    values.SetFloat(SoccerPlayerAnimationFloat::Speed, 1);
    // Reads 0 and not the 1 just written, since there is no graph to hold a value.
    EXPECT_FLOAT_EQ(values.GetFloat(SoccerPlayerAnimationFloat::Speed), 0);
}

TEST(PlayerAnimators, AKeepersFrameWritesInOneGoMatchItsOneAtATimeWritesAndFollowANewController) {
    Model keeper("Animation/Goalkeeper/Goalkeeper", true);
    GoalkeeperAnimator& animator = *keeper.keeperAnimator;
    // Exact comparison works because 0.5, 0.25, 0.75 and 1 have exact binary forms.
    const auto expectGraph = [&](float speed, float side, bool ball) {
        EXPECT_EQ(keeper.animator->GetFloat("Speed"), speed);
        EXPECT_EQ(keeper.animator->GetFloat("SpeedSide"), side);
        EXPECT_EQ(keeper.animator->GetBool("HasBall"), ball);
    };
    // The first round uses the model's own controller, the second a fresh one that is set before
    // any Values object is made for it.
    for (int controller = 0; controller < 2; ++controller) {
        if (controller == 1)  // a graph built anew is written, never the one it replaced
            keeper.animator->SetController(
                Content::Main().LoadSettings<AnimatorController>("Animation/Goalkeeper/Goalkeeper"));
        for (const auto& [speed, side, ball] :
             {std::tuple{0.5f, -0.25f, true}, std::tuple{-0.75f, 1.0f, false}}) {
            GoalkeeperAnimator::Values values(animator);
            values.SetFloat(GoalkeeperAnimationFloat::Speed, speed);
            values.SetFloat(GoalkeeperAnimationFloat::SpeedSide, side);
            values.SetBool(GoalkeeperAnimationBool::HasBall, ball);
            values.SetBool(GoalkeeperAnimationBool::None, true);  // no such parameter
            // Checked while the Values object is still alive: its writes reach the graph at once
            // and do not wait for its end.
            expectGraph(speed, side, ball);
            // Both single writes change what the group wrote: in the first pass Speed goes from
            // 0.5 to -0.25 and HasBall from true to false.
            animator.SetFloat(GoalkeeperAnimationFloat::Speed, side);  // one at a time, the same parameter
            animator.SetBool(GoalkeeperAnimationBool::HasBall, !ball);
            expectGraph(side, side, !ball);
        }
    }
}

TEST(PlayerAnimators, AKickReleasesTheBallAtItsAuthoredFrameWithoutAWindow) {
    Model model("Animation/Footballer/SoccerPlayer");
    SoccerPlayerAnimator& footballer = *model.footballer;
    footballer.PlayAnimation(PlayerAnimationStates::KickR);
    // Stops halfway between frames 8 and 9, then moves one frame on to 9.5. Staying off the
    // event's own frame keeps rounding from deciding the result.
    model.Advance(8.5f / 30);  // the clip's event is at frame 9 of 30 per second
    EXPECT_EQ(footballer.EventFlags, SoccerPlayerAnimationEventFlags::None);
    model.Advance(1.0f / 30);
    EXPECT_EQ(footballer.EventFlags, SoccerPlayerAnimationEventFlags::BallKicked);
    footballer.TriggerEvent("BallKicked");  // twice before a tick still one bit
    footballer.TriggerEvent("Throw");       // not the footballer's
    EXPECT_EQ(footballer.EventFlags, SoccerPlayerAnimationEventFlags::BallKicked);
    footballer.ResetEventFlags();

    Model keeper("Animation/Goalkeeper/Goalkeeper", true);
    keeper.keeperAnimator->PlayAnimation(GoalkeeperAnimationState::Throw);
    keeper.Advance(10.5f / 30);
    // Flags gather until they are reset, so both events passed by frame 10.5 show together: 1 | 4
    // = 5.
    EXPECT_EQ(keeper.keeperAnimator->EventFlags, 1 | 4);  // "ThrowSFX" at 4, "Throw" at 10
    // Without this the bits of the throw would still be set and could satisfy the kick's check.
    keeper.keeperAnimator->ResetEventFlags();
    keeper.keeperAnimator->PlayAnimation(GoalkeeperAnimationState::Kick);
    keeper.Advance(11.0f / 30);
    // The mask looks at the two lowest bits and leaves the rest out of the test.
    EXPECT_EQ(keeper.keeperAnimator->EventFlags & 3, 3);  // a kick passes both the throw and the kick test
}

}  // namespace
}  // namespace orvo
