// An animator on an object in a scene, a receiver that writes down clip events, and a graph made in code.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/scene_manager.h"

namespace orvo::test {

// Keeps each event name in firing order, repeats included, so a test can check both how often and
// in what order events came.
class EventLog : public Behaviour, public AnimationEventReceiver {
public:
    void TriggerEvent(const std::string& eventName) override { events.push_back(eventName); }
    std::vector<std::string> events;

    ORVO_TYPE(EventLog, Behaviour);
};

/// Writes its state's hooks to a journal shared by the test.
struct HookLog : public StateMachineBehaviour {
    // Static because each animator plays its own copies of a behaviour, and a member would split
    // the record between them. It outlives a test, so SetUp clears it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int layer) override { Write("Enter", layer); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int layer) override {
        ++updates;
        Write("Update", layer);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int layer) override { Write("Exit", layer); }
    // An entry reads label, hook, layer: "kick:Enter:0" is the hook labelled kick entering on the
    // base layer.
    void Write(const char* hook, int layer) { Journal().push_back(label + ":" + hook + ":" + std::to_string(layer)); }

    std::string label;
    // Counts on one copy alone, which lets a test tell two animators sharing a graph apart.
    int updates = 0;

    ORVO_STRUCT_DERIVED(HookLog, StateMachineBehaviour)
};

// The rate is fixed at 30, so a clip lasts frames / 30 seconds: 24 frames are 0.8 s. Each call
// makes a new clip, but copying the state copies only the pointer to it.
inline AnimatorState MakeState(std::string name, float frames, bool loop = false,
                               std::vector<AnimationEvent> events = {}) {
    AnimatorState state;
    state.name = std::move(name);
    state.clip = std::make_shared<AnimationClip>();
    state.clip->frameRate = 30;
    state.clip->frames = frames;
    state.clip->loop = loop;
    state.clip->events = std::move(events);
    return state;
}

inline AnimatorTransition MakeTransition(std::string to, float duration, std::vector<AnimatorCondition> conditions = {},
                                         bool hasExitTime = false, float exitTime = 1.0f) {
    AnimatorTransition transition;
    transition.to = std::move(to);
    transition.duration = duration;
    transition.conditions = std::move(conditions);
    transition.hasExitTime = hasExitTime;
    transition.exitTime = exitTime;
    return transition;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::SetMain(&manager);
        HookLog::Journal().clear();
    }
    // The manager is a member and dies after this, so the main pointer must be dropped first.
    void TearDown() override { SceneManager::SetMain(nullptr); }

    /// A footballer-like graph: Move (looping), Kick (event "BallKicked" at frame 12 of 24), Stunned; a
    /// trigger Shoot and a bool Down; and a second layer RaisedHand weighing 0.
    std::shared_ptr<AnimatorController> Graph() {
        auto graph = std::make_shared<AnimatorController>();
        // The third value is the default of a Float and the fourth that of an Int: Index starts at
        // 3, PlaybackSpeed at 1.
        graph->parameters = {{"Speed", AnimatorParameterType::Float, 0, 0, false},
                             {"Shoot", AnimatorParameterType::Trigger, 0, 0, false},
                             {"Down", AnimatorParameterType::Bool, 0, 0, false},
                             {"Index", AnimatorParameterType::Int, 0, 3, false},
                             {"PlaybackSpeed", AnimatorParameterType::Float, 1, 0, false}};
        AnimatorLayer base;
        base.name = "Base";
        AnimatorState move = MakeState("Move", 24, true);
        move.transitions.push_back(MakeTransition("Kick", 0.1f, {{"Shoot", AnimatorConditionMode::If, 0}}));
        move.transitions.push_back(MakeTransition("Run", 0.2f, {{"Speed", AnimatorConditionMode::Greater, 0.5f}}));
        AnimatorState kick = MakeState("Kick", 24, false, {{12, "BallKicked"}});
        kick.speedParameter = "PlaybackSpeed";
        kick.transitions.push_back(MakeTransition("Move", 0.1f, {}, true, 0.75f));
        AnimatorState run = MakeState("Run", 20, true, {{0, "FootDown"}, {10, "FootDown"}});
        run.transitions.push_back(MakeTransition("Move", 0.2f, {{"Speed", AnimatorConditionMode::Less, 0.5f}}));
        // Tests reach these by index (0 Move, 1 Kick, 2 Run), so new states belong at the end. No
        // default state is named, and playing starts in the first.
        base.states = {move, kick, run, MakeState("Stunned", 30, true)};
        base.anyStateTransitions.push_back(MakeTransition("Stunned", 0.0f, {{"Down", AnimatorConditionMode::If, 0}}));
        AnimatorLayer hand;
        hand.name = "RaisedHand";
        hand.weight = 0;
        hand.states = {MakeState("RaiseHand", 12, true)};
        graph->layers = {base, hand};
        return graph;
    }

    // Manual mode leaves time to the test's own Step calls. log follows the object made last, so a
    // test with two animators reads only the second's events through it.
    Animator& Make(std::shared_ptr<AnimatorController> graph) {
        SceneObject& object = *scene.CreateObject("Player").Get();
        log = &object.AddComponent<EventLog>();
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(std::move(graph));
        animator.SetUpdateMode(AnimatorUpdateMode::Manual);
        return animator;
    }

    /// Also checks that the current state's hash alone answers as its whole info does.
    static bool IsIn(const Animator& animator, std::string_view state, int layer = 0) {
        const int playing = animator.GetCurrentAnimatorStateInfo(layer).shortNameHash;
        EXPECT_EQ(animator.CurrentStateHash(layer), playing) << "layer " << layer;
        return playing == Animator::StringToHash(state);
    }

    // Declared before scene, whose initializer uses it.
    SceneManager manager;
    Scene& scene = manager.CreateScene("Animation");
    EventLog* log = nullptr;
};

}  // namespace orvo::test
