/*
 * Drives animators through small graphs and checks the resulting states, events, parameters,
 * layers, hooks and errors. A test usually takes its graph from the fixture, sets parameters or
 * plays a state, then moves time on with Step. Setting a parameter changes no state by itself: the
 * transition it allows starts in the next Step, whereas Play cuts at once. Step lengths are chosen
 * against clips of 30 frames a second, so the loop counts follow from clip lengths and fade times.
 * A clock or log listener installed globally is removed before the locals behind it go out of
 * scope.
 */
#include <cmath>
#include <string>

#include "animator_fixture.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/engine_loop.h"

namespace orvo::test {
namespace {

using Strings = std::vector<std::string>;
// Half a clip frame at 30 frames a second, so Kick's 24 frames take 48 steps.
constexpr float kFrame = 1.0f / 60;

TEST_F(AnimatorTest, AClipEventFiresOnceAtItsAuthoredFrameScaledByTheStateSpeed) {
    Animator& animator = Make(Graph());
    ASSERT_TRUE(animator.Play("Kick"));
    for (int step = 1; step <= 23; ++step) {
        animator.Step(kFrame);
    }
    EXPECT_TRUE(log->events.empty()) << "frame 12 of a 30 fps clip is 0.4 s: the 24th step at 60 Hz";
    animator.Step(kFrame);
    EXPECT_EQ(log->events, Strings{"BallKicked"});
    // 24 + 10 steps are 0.57 s, still short of Kick's exit at 0.6 s, so no fade out begins.
    for (int step = 0; step < 10; ++step) {
        animator.Step(kFrame);
    }
    EXPECT_EQ(log->events.size(), 1u);

    log->events.clear();
    animator.SetFloat("PlaybackSpeed", 2.0f);  // a build-up that must meet the ball sooner
    animator.Play("Kick");
    // At double speed 12 steps of 1/60 s cover the 0.4 s of clip time, so 11 must stay silent.
    for (int step = 1; step <= 11; ++step) {
        animator.Step(kFrame);
    }
    EXPECT_TRUE(log->events.empty());
    animator.Step(kFrame);
    EXPECT_EQ(log->events, Strings{"BallKicked"});
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsEveryLoopFromItsFirstFrame) {
    Animator& animator = Make(Graph());
    animator.SetFloat("Speed", 1.0f);  // else Run fades back to Move
    animator.Play("Run");  // 20 frames, "FootDown" at frames 0 and 10
    // One step of 1/30 s is one frame of this clip, so step numbers and frames run together.
    animator.Step(1.0f / 30);
    EXPECT_EQ(log->events.size(), 1u) << "frame 0 fires in the state's first step";
    // Step 20 ends at frame 20, which is frame 0 of the next loop: 1 + 1 + 1 events.
    for (int step = 2; step <= 20; ++step) {
        animator.Step(1.0f / 30);
    }
    EXPECT_EQ(log->events.size(), 3u) << "frame 10, then frame 0 of the second loop";
    animator.Step(10.0f);  // a stall of many loops stays bounded and still fires
    EXPECT_GT(log->events.size(), 3u);
}

TEST_F(AnimatorTest, TheHostsFrameLoopAdvancesAnimatorsWithoutAWindow) {
    Clock clock(Clock::Mode::Virtual);
    Clock::SetMain(&clock);
    Scheduler scheduler(&clock);
    EngineLoop loop(manager, clock, scheduler);
    Animator& animator = Make(Graph());
    animator.SetUpdateMode(AnimatorUpdateMode::Normal);
    animator.Play("Kick");
    for (int frame = 0; frame < 30; ++frame) {
        loop.RunFrame();
    }
    // The clock is a local, so the main pointer must let go of it before the test returns.
    Clock::SetMain(nullptr);
    EXPECT_EQ(log->events, Strings{"BallKicked"});
}

TEST_F(AnimatorTest, ATriggerCrossFadesOnceAndAnExitTimeLeadsBack) {
    Animator& animator = Make(Graph());
    EXPECT_TRUE(IsIn(animator, "Move"));
    animator.SetTrigger("Shoot");
    animator.Step(kFrame);
    EXPECT_FALSE(animator.GetBool("Shoot")) << "the transition used the trigger up";
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(IsIn(animator, "Move"));
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Kick"));

    // The step that takes a transition adds nothing to its progress: five more steps give 5 *
    // (1/60) / 0.1 = 5/6, and the sixth ends the fade.
    for (int step = 0; step < 5; ++step) {
        animator.Step(kFrame);
    }
    EXPECT_NEAR(animator.TransitionProgress(0), 5.0f / 6, 1e-3f);
    animator.Step(kFrame);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(IsIn(animator, "Kick"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base.Kick"));

    // Kick has been playing since the fade began, so 6 + 30 steps make at least 0.6 s of 0.8 s, or
    // 0.75. The 30 alone would make 0.625.
    for (int step = 0; step < 30; ++step) {  // 0.5 s of 0.8 s: past the exit time of 0.75
        animator.Step(kFrame);
    }
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Move"));
}

TEST_F(AnimatorTest, ConditionsOnFloatsAndAnAnyStateCutTakeTheirStates) {
    Animator& animator = Make(Graph());
    animator.SetFloat("Speed", 0.8f);
    animator.Step(kFrame);  // the fade of 0.2 s starts
    animator.Step(0.25f);
    EXPECT_TRUE(IsIn(animator, "Run"));
    animator.SetFloat("Speed", 0.1f);
    animator.Step(kFrame);
    animator.Step(0.25f);
    EXPECT_TRUE(IsIn(animator, "Move"));

    animator.SetBool("Down", true);
    animator.Step(kFrame);
    EXPECT_TRUE(IsIn(animator, "Stunned"));
    EXPECT_FALSE(animator.IsInTransition(0)) << "a transition of no duration is a cut";
    float before = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Down is still true, so the any-state transition could be taken again; the time growing shows
    // that it does not lead back into the state already playing.
    animator.Step(kFrame);
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, before) << "not restarted while it holds";
}

TEST_F(AnimatorTest, TheCurrentStatesHashIsTheTransitionsSourceAndZeroForALayerThatIsNot) {
    Animator& animator = Make(Graph());
    animator.SetTrigger("Shoot");
    animator.Step(kFrame);
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(animator.CurrentStateHash(0), Animator::StringToHash("Move")) << "the source while it fades";
    EXPECT_TRUE(IsIn(animator, "RaiseHand", 1));
    for (int layer : {-1, 2, 7})
        EXPECT_EQ(animator.CurrentStateHash(layer), 0) << "layer " << layer;
}

TEST_F(AnimatorTest, PlayCutsAtOnceAndCrossFadeBlendsOverItsTime) {
    Animator& animator = Make(Graph());
    animator.SetTrigger("Shoot");
    animator.Step(kFrame);
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.Play(Animator::StringToHash("Stunned"), 0, 0.5f));
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(IsIn(animator, "Stunned"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // An unknown state and a layer that does not exist both return false and leave what is playing
    // untouched.
    EXPECT_FALSE(animator.Play("NoSuchState"));
    EXPECT_FALSE(animator.Play("Move", 5));
    EXPECT_TRUE(IsIn(animator, "Stunned"));

    EXPECT_TRUE(animator.CrossFade(Animator::StringToHash("Move"), 0.25f));  // a quarter of Stunned's 1 s
    // Move's 0.8 s would give a fade of 0.2 s, over by now, so this also shows that the length is
    // taken from the state being left. 0.2 + 0.06 s then passes 0.25 s.
    animator.Step(0.2f);
    EXPECT_TRUE(animator.IsInTransition(0));
    animator.Step(0.06f);
    EXPECT_TRUE(IsIn(animator, "Move"));
}

TEST_F(AnimatorTest, LayersWeighFromTheirGraphAndTheFirstAlwaysWeighsOne) {
    Animator& animator = Make(Graph());
    EXPECT_EQ(animator.LayerCount(), 2);
    int hand = animator.GetLayerIndex("RaisedHand");
    EXPECT_EQ(hand, 1);
    EXPECT_EQ(animator.GetLayerIndex("Nope"), -1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(hand), 0.0f);
    animator.SetLayerWeight(hand, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(hand), 0.5f);
    // Weights are held to at most 1, and layer 0 keeps 1 even when set to 0.
    animator.SetLayerWeight(hand, 2.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(hand), 1.0f);
    animator.SetLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f);
    animator.Step(0.1f);
    EXPECT_TRUE(IsIn(animator, "RaiseHand", hand));
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(hand).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndIgnoreWrongNamesAndTypes) {
    Animator& animator = Make(Graph());
    EXPECT_EQ(animator.GetInteger("Index"), 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("PlaybackSpeed"), 1.0f);
    // A setter of the wrong type changes nothing, nor does an unknown name, which reads back as 0.
    animator.SetFloat("Index", 9.0f);  // an Int
    animator.SetInteger("Missing", 4);
    animator.SetTrigger("Down");  // a Bool
    EXPECT_EQ(animator.GetInteger("Index"), 3);
    EXPECT_EQ(animator.GetInteger("Missing"), 0);
    EXPECT_FALSE(animator.GetBool("Down"));
    EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("Missing")));
    animator.SetTrigger("Shoot");
    // Reset before any Step has seen it, so the fade to Kick never starts.
    animator.ResetTrigger("Shoot");
    animator.Step(kFrame);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(Animator::StringToHash("Move"), Animator::StringToHash(std::string("Move")));
    EXPECT_NE(Animator::StringToHash("Move"), Animator::StringToHash("move"));
}

TEST_F(AnimatorTest, EachOfManyParametersIsFoundByItsHashAndSwitchingGraphsFindsTheNewOnes) {
    // Enough parameters that their hashes share slots of the lookup and have to be probed past.
    auto graph = Graph();
    for (int i = 0; i < 40; ++i) {
        graph->parameters.push_back({"Extra" + std::to_string(i), AnimatorParameterType::Int, 0, i, false});
    }
    Animator& animator = Make(graph);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(animator.GetInteger("Extra" + std::to_string(i)), i);
        animator.SetInteger("Extra" + std::to_string(i), 100 + i);
    }
    // A second pass, once all are set: a write that landed on another parameter would show here.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(animator.GetInteger("Extra" + std::to_string(i)), 100 + i);
    }
    EXPECT_EQ(animator.GetInteger("Extra40"), 0);
    EXPECT_EQ(animator.GetInteger("Index"), 3) << "the graph's own parameters are found among them";

    animator.SetController(Graph());
    EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("Extra0")));
    EXPECT_TRUE(animator.HasParameter(Animator::StringToHash("Speed")));
    animator.SetController(nullptr);
    EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("Speed")));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
}

TEST_F(AnimatorTest, ParametersKeepTheirOwnValuesAcrossManyNamesAndANewGraph) {
    // More parameters than the animator remembers places for: names share places, and each set and read
    // still reaches its own parameter.
    auto many = Graph();
    for (int i = 0; i < 40; ++i)
        many->parameters.push_back({"P" + std::to_string(i), AnimatorParameterType::Float, 0, 0, false});
    Animator& animator = Make(many);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 40; ++i)
            animator.SetFloat("P" + std::to_string(i), static_cast<float>(i + round));
        // Read in the reverse of the order written, so places that names share change hands
        // between set and read. The round shifts the values, P5 from 5 to 6, so a value left from
        // the first round shows.
        for (int i = 39; i >= 0; --i)
            EXPECT_FLOAT_EQ(animator.GetFloat("P" + std::to_string(i)), static_cast<float>(i + round));
    }
    animator.SetFloat("Speed", 2.0f);
    // The same names in another order, and one gone: what was found in the old graph points nowhere now.
    auto reordered = Graph();
    // Speed moves from index 0 to 5 and P3 from 8 to 0, so a remembered index would reach the
    // wrong parameter or none.
    reordered->parameters = {{"P3", AnimatorParameterType::Float, 7, 0, false},
                             {"PlaybackSpeed", AnimatorParameterType::Float, 1, 0, false},
                             {"Index", AnimatorParameterType::Int, 0, 5, false},
                             {"Down", AnimatorParameterType::Bool, 0, 0, false},
                             {"Shoot", AnimatorParameterType::Trigger, 0, 0, false},
                             {"Speed", AnimatorParameterType::Float, 0, 0, false}};
    animator.SetController(reordered);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("P3"), 7.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("P4"), 0.0f);
    EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("P4")));
    animator.SetFloat("Speed", 0.25f);
    animator.SetInteger("Index", 8);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.25f);
    EXPECT_FLOAT_EQ(animator.GetFloat("P3"), 7.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("PlaybackSpeed"), 1.0f);
    EXPECT_EQ(animator.GetInteger("Index"), 8);
}

TEST_F(AnimatorTest, AHandleSetsItsParameterAndFindsItAgainInEachNewGraph) {
    Animator& animator = Make(Graph());
    const int speed = Animator::StringToHash("Speed");
    const int down = Animator::StringToHash("Down");
    const int index = Animator::StringToHash("Index");
    // Each handle is kept for one name and one type, and the hash goes along on each call so the
    // handle can look its parameter up again.
    Animator::ParameterHandle speedHandle, downHandle, indexHandle, wrongType;
    animator.SetFloat(speedHandle, speed, 2.0f);
    animator.SetBool(downHandle, down, true);
    animator.SetInteger(indexHandle, index, 7);
    animator.SetFloat(wrongType, index, 9.0f);  // an Int: ignored
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.0f);
    EXPECT_TRUE(animator.GetBool("Down"));
    EXPECT_EQ(animator.GetInteger("Index"), 7);
    EXPECT_FLOAT_EQ(animator.GetFloat(speedHandle, speed), 2.0f);

    // The same names elsewhere in a new graph, and Speed an Int there: each handle looks again.
    auto reordered = Graph();
    // Index takes place 0, where Speed was. A speed handle relying on its old place would reach
    // Index.
    reordered->parameters = {{"Index", AnimatorParameterType::Int, 0, 5, false},
                             {"PlaybackSpeed", AnimatorParameterType::Float, 1, 0, false},
                             {"Down", AnimatorParameterType::Bool, 0, 0, false},
                             {"Shoot", AnimatorParameterType::Trigger, 0, 0, false},
                             {"Speed", AnimatorParameterType::Int, 0, 4, false}};
    animator.SetController(reordered);
    EXPECT_FLOAT_EQ(animator.GetFloat(speedHandle, speed), 0.0f);
    // Speed exists but is an Int here, so this set is dropped and its default of 4 stays.
    animator.SetFloat(speedHandle, speed, 3.0f);
    animator.SetInteger(indexHandle, index, 8);
    animator.SetBool(downHandle, down, true);
    EXPECT_EQ(animator.GetInteger("Speed"), 4);
    EXPECT_EQ(animator.GetInteger("Index"), 8);
    EXPECT_TRUE(animator.GetBool("Down"));
    EXPECT_FLOAT_EQ(animator.GetFloat("PlaybackSpeed"), 1.0f) << "no handle reaches a parameter not its own";

    animator.SetController(Graph());
    // Having found no Float in the last graph must not stick: Speed is one again.
    animator.SetFloat(speedHandle, speed, 0.25f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.25f);
    animator.SetController(nullptr);
    animator.SetFloat(speedHandle, speed, 1.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(speedHandle, speed), 0.0f);
}

TEST_F(AnimatorTest, StateBehavioursHearEnterUpdateAndExitOnTheirOwnCopies) {
    auto graph = Graph();
    auto hook = std::make_shared<HookLog>();
    hook->label = "kick";
    // Index 1 is Kick. The graph holds this object as a pattern; each animator below gets a copy.
    graph->layers[0].states[1].behaviours.push_back(hook);
    Animator& first = Make(graph);
    Animator& second = Make(graph);
    ASSERT_NE(first.GetBehaviour<HookLog>(), nullptr);
    EXPECT_NE(first.GetBehaviour<HookLog>(), second.GetBehaviour<HookLog>());
    EXPECT_NE(first.GetBehaviour<HookLog>(), hook.get());

    first.SetTrigger("Shoot");
    first.Step(kFrame);  // the fade into Kick starts: Kick enters and plays
    EXPECT_EQ(HookLog::Journal(), (Strings{"kick:Enter:0", "kick:Update:0"}));
    // Kick is still only the target of the fade, yet it has entered, so cutting to Move must exit
    // it.
    first.Play("Move");
    EXPECT_EQ(HookLog::Journal().back(), "kick:Exit:0");
    EXPECT_EQ(first.GetBehaviour<HookLog>()->updates, 1);
    EXPECT_EQ(second.GetBehaviour<HookLog>()->updates, 0);
}

TEST_F(AnimatorTest, ABehaviourThatReplaysItsOwnStateEndlesslyIsStoppedAndLogged) {
    struct Replay : StateMachineBehaviour {
        // Enter plays the state it is entering, which enters it again: without a limit this would
        // go on without end.
        void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override { animator.Play("Kick"); }
    };
    auto graph = Graph();
    graph->layers[0].states[1].behaviours.push_back(std::make_shared<Replay>());
    Animator& animator = Make(graph);
    int errors = 0;
    // The listener holds a reference to errors, so it is removed before errors goes out of scope.
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view) { errors += level == LogLevel::Error; });
    EXPECT_TRUE(animator.Play("Kick"));
    Log::SetListener(nullptr);
    EXPECT_GE(errors, 1);
    EXPECT_TRUE(IsIn(animator, "Kick"));
    animator.Step(kFrame);
}

TEST_F(AnimatorTest, AnEventReceiverThatPlaysOrStepsDuringAFadeLeavesTheAnimatorSound) {
    struct Replayer : Behaviour, AnimationEventReceiver {
        Animator* animator = nullptr;
        void TriggerEvent(const std::string&) override {
            // Called from within Step while Kick fades out: Play cuts to Stunned and ends the fade
            // at once, under the step still running.
            animator->Play("Stunned");
            animator->Step(kFrame);  // refused inside a step, and logged
        }
    };
    Animator& animator = Make(Graph());
    animator.GetSceneObject().AddComponent<Replayer>().animator = &animator;
    // 0.4 of 0.8 s is 0.32 s and the event lies at 0.4 s: 0.08 s, reached in the fifth step of
    // 1/60 s.
    animator.Play("Kick", 0, 0.4f);  // the event at 0.5 is a few steps away
    // A fade of 1 s outlasts all 12 steps, so the event must come from Kick as it fades out, and
    // only the receiver's Play can have ended the fade.
    animator.CrossFadeInFixedTime(Animator::StringToHash("Move"), 1.0f);
    int errors = 0;
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view) { errors += level == LogLevel::Error; });
    for (int step = 0; step < 12; ++step) {
        animator.Step(kFrame);
    }
    Log::SetListener(nullptr);
    EXPECT_EQ(log->events, Strings{"BallKicked"});
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(IsIn(animator, "Stunned"));
    EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(AnimatorTest, AGraphWithABrokenReferenceIsRefusedByNameAndTheOldGraphKept) {
    // Each case breaks one thing in an otherwise valid graph and names a part of the message it
    // must give. Lambdas that capture nothing convert to the plain function pointer.
    struct Case {
        const char* expected;
        void (*breakIt)(AnimatorController&);
    };
    // NAN is there because it compares false with 0 both ways, so a test for frames <= 0 alone
    // would pass it. 1e-38 is above 0, but 24 / 1e-38 = 2.4e39 overflows a float. Frame 99 lies
    // past Kick's 24 frames, and clearing the conditions of Move's first transition leaves it with
    // no exit time either.
    const Case cases[] = {
        {"leads to no state", [](AnimatorController& g) { g.layers[0].states[0].transitions[0].to = "Kik"; }},
        {"unknown parameter \"Shot\"",
         [](AnimatorController& g) {
             g.layers[0].states[0].transitions[0].conditions[0].parameter = "Shot";
         }},
        {"in a way its type cannot take",
         [](AnimatorController& g) {
             g.layers[0].states[0].transitions[0].conditions[0].mode = AnimatorConditionMode::Greater;
         }},
        {"default state \"Idle\"", [](AnimatorController& g) { g.layers[0].defaultState = "Idle"; }},
        {"is empty or repeated", [](AnimatorController& g) { g.layers[0].states[2].name = "Move"; }},
        {"is not a Float", [](AnimatorController& g) { g.layers[0].states[1].speedParameter = "Index"; }},
        {"has no layer", [](AnimatorController& g) { g.layers.clear(); }},
        {"a frame rate and a length above 0",
         [](AnimatorController& g) { g.layers[0].states[1].clip->frames = NAN; }},
        {"lies outside its clip",
         [](AnimatorController& g) { g.layers[0].states[1].clip->events[0].frame = 99; }},
        {"endless duration",
         [](AnimatorController& g) { g.layers[0].states[1].transitions[0].duration = INFINITY; }},
        {"length in seconds (frames / frameRate) is not finite",
         [](AnimatorController& g) { g.layers[0].states[1].clip->frameRate = 1e-38f; }},
        {"neither a condition nor an exit time",
         [](AnimatorController& g) { g.layers[0].states[0].transitions[0].conditions.clear(); }},
        {"neither a condition nor an exit time",
         [](AnimatorController& g) { g.layers[0].states[1].transitions[0].hasExitTime = false; }},
    };
    Animator& animator = Make(Graph());
    auto kept = animator.Controller();
    for (const Case& c : cases) {
        // A new graph with new clips each time, since several cases change a clip through its
        // pointer and would otherwise spoil the next ones.
        auto graph = Graph();
        graph->SetName("Footballer");
        c.breakIt(*graph);
        try {
            animator.SetController(graph);
            ADD_FAILURE() << c.expected << ": accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
            // rfind with position 0 matches only at the start, so the message must open with the
            // graph's name.
            EXPECT_EQ(std::string(error.what()).rfind("Footballer: ", 0), 0u) << error.what();
        }
        // Refusing must leave the animator as it was: the same controller pointer after each case.
        EXPECT_EQ(animator.Controller(), kept);
    }
}

}  // namespace
}  // namespace orvo::test
