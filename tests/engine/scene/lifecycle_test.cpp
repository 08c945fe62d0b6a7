/*
 * Pins down when the scene manager calls a behaviour's callbacks, and in which order. Recorder
 * components append "label:Callback" to one shared journal, and a test drives the manager and
 * compares what TakeJournal hands back. Frame runs the starts, the updates, the late updates and
 * then the queued destructions; some tests call single passes instead. Taking the journal also
 * empties it, so each comparison covers just what happened since the last one.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/recorder.h"

namespace orvo::test {
namespace {

using Journal = std::vector<std::string>;

/// Has a LateUpdate and no Update of its own.
class LateOnly : public Behaviour {
protected:
    // Writes to the Recorder's journal so that its entries fall in sequence with those of the
    // other behaviours.
    void LateUpdate() override { Recorder::Journal().push_back("late:LateUpdate"); }

    ORVO_TYPE(LateOnly, Behaviour);
};

/// Has neither.
class Quiet : public Behaviour {
    ORVO_TYPE(Quiet, Behaviour);
};

}  // namespace

ORVO_REGISTER(LateOnly) {}
ORVO_REGISTER(Quiet) {}

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal outlives a single test, and a test may end with entries still in it, as the
        // one about the failing callback does. They are thrown away here.
        TakeJournal();
        SceneManager::SetMain(&manager);
    }
    void TearDown() override { SceneManager::SetMain(nullptr); }

    // On an active object in a scene, AddComponent runs Awake and OnEnable before it returns, so
    // these two are journalled with an empty label. On a detached or inactive object they come
    // later and carry the label. The rank is also set after Awake, in time for the start that puts
    // the behaviour in the update order.
    Recorder& Add(SceneObject& object, std::string label, int rank = 0) {
        auto& recorder = object.AddComponent<Recorder>();
        recorder.label = std::move(label);
        recorder.rank = rank;
        return recorder;
    }

    // Must stay declared before the scene, whose initialiser already uses it.
    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");
};

TEST_F(Lifecycle, RunsCallbacksInOrderOverAnObjectsLife) {
    auto object = scene.CreateObject("A");
    Add(*object, "a");
    EXPECT_EQ(TakeJournal(), (Journal{":Awake", ":OnEnable"}));  // label is set after Awake ran

    object->GetComponent<Recorder>()->label = "a";
    // Start comes once, ahead of the first Update; the second frame has no Start.
    Frame(manager);
    Frame(manager);
    EXPECT_EQ(TakeJournal(), (Journal{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));

    manager.Destroy(*object);
    EXPECT_TRUE(TakeJournal().empty()) << "destruction waits for the end of the frame";
    manager.FlushDestroyed();
    EXPECT_EQ(TakeJournal(), (Journal{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Lifecycle, AwakensDetachedTreesParentsFirstWhenTheyEnterTheScene) {
    auto root = SceneObject::MakeDetached("Root");
    auto child = SceneObject::MakeDetached("Child");
    child->SetParent(root.get(), false);
    Add(*root, "root");
    Add(*child, "child");
    EXPECT_TRUE(TakeJournal().empty()) << "nothing runs outside a scene";

    // The labels were set while the tree was detached, so they appear even in Awake. The root gets
    // both Awake and OnEnable before the child gets either.
    scene.AddRootObject(root);
    EXPECT_EQ(TakeJournal(), (Journal{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto spawner = scene.CreateObject("Spawner");
    Recorder& recorder = Add(*spawner, "spawner");
    bool spawned = false;
    recorder.onUpdate = [&](Recorder&) {
        // The flag limits this to one spawn; without it each later frame would add another object
        // and change the journal.
        if (!spawned) {
            spawned = true;
            auto late = manager.CreateObject("Late");
            Add(*late, "late").label = "late";
        }
    };
    TakeJournal();
    Frame(manager);
    // The new object wakes in the middle of the spawner's Update but gets no Start, Update or
    // LateUpdate in this frame. Its Start opens the next one, before any Update.
    EXPECT_EQ(TakeJournal(),
              (Journal{"spawner:Start", "spawner:Update", ":Awake", ":OnEnable", "spawner:LateUpdate"}));
    Frame(manager);
    EXPECT_EQ(TakeJournal(), (Journal{"late:Start", "spawner:Update", "late:Update", "spawner:LateUpdate",
                                      "late:LateUpdate"}));
}

TEST_F(Lifecycle, ObjectDestroyedDuringUpdateFinishesTheFrame) {
    auto victim = scene.CreateObject("Victim");
    // The victim is created first but has rank 1, so it starts first and yet updates after the
    // killer. That puts the Destroy call ahead of the victim's own Update, which must still run.
    Ref<Recorder> victimRecorder = &Add(*victim, "victim", 1);
    auto killer = scene.CreateObject("Killer");
    Add(*killer, "killer", 0).onUpdate = [&](Recorder&) {
        // The reference turns null once the recorder is gone, which keeps the second frame from
        // destroying the victim again.
        if (victimRecorder) {
            manager.Destroy(*victim);
        }
    };
    Frame(manager);
    EXPECT_EQ(TakeJournal(), (Journal{":Awake", ":OnEnable", ":Awake", ":OnEnable", "victim:Start",
                                      "killer:Start", "killer:Update", "victim:Update", "killer:LateUpdate",
                                      "victim:LateUpdate", "victim:OnDisable", "victim:OnDestroy"}));
    EXPECT_EQ(victimRecorder, nullptr);
    Frame(manager);
    EXPECT_EQ(TakeJournal(), (Journal{"killer:Update", "killer:LateUpdate"}));
}

TEST_F(Lifecycle, UpdatesByRankAndKeepsStartOrderWithinARank) {
    auto object = scene.CreateObject("Ranks");
    Add(*object, "late200", 200);
    Add(*object, "zeroA", 0);
    Add(*object, "four", 4);
    Add(*object, "zeroB", 0);
    Add(*object, "minus", -5);
    // Calling the passes one by one lets a behaviour join between them. The order expected is -5,
    // then the three at 0 in the order they started, then 4 and 200, although 200 was added first.
    manager.RunStarts();
    TakeJournal();
    // one more at rank 0 joins later: it runs after the earlier rank-0 behaviours
    Add(*object, "zeroC", 0);
    manager.RunStarts();
    TakeJournal();
    manager.RunUpdates();
    EXPECT_EQ(TakeJournal(), (Journal{"minus:Update", "zeroA:Update", "zeroB:Update", "zeroC:Update",
                                      "four:Update", "late200:Update"}));
}

TEST_F(Lifecycle, ABehaviourDestroyedOrDisabledByAnEarlierOneIsNotUpdatedAfter) {
    auto killer = scene.CreateObject("Killer");
    auto doomed = scene.CreateObject("Doomed");
    auto sleepy = scene.CreateObject("Sleepy");
    Recorder& first = Add(*killer, "", 0);
    Recorder& second = Add(*doomed, "", 1);
    Recorder& third = Add(*sleepy, "", 2);
    manager.RunStarts();
    first.label = "killer";
    second.label = "doomed";
    third.label = "sleepy";
    bool struck = false;
    first.onUpdate = [&](Recorder&) {
        if (!struck) {
            struck = true;
            // Unlike Destroy, this runs OnDisable and OnDestroy on the spot, while the update pass
            // is still under way. The pass must then skip the object, and the reference to its
            // recorder must not be used from here on.
            manager.DestroyImmediately(*doomed);
            third.SetEnabled(false);
        }
    };
    TakeJournal();
    Frame(manager);
    EXPECT_EQ(TakeJournal(), (Journal{"killer:Update", "doomed:OnDisable", "doomed:OnDestroy", "sleepy:OnDisable",
                                      "killer:LateUpdate"}));
    // The behaviour has started before, so enabling it brings OnEnable and its updates back
    // without a second Start.
    third.SetEnabled(true);
    Frame(manager);
    EXPECT_EQ(TakeJournal(), (Journal{"sleepy:OnEnable", "killer:Update", "sleepy:Update", "killer:LateUpdate",
                                      "sleepy:LateUpdate"}));
}

TEST_F(Lifecycle, ABehaviourWithoutAnUpdateOrLateUpdateOfItsOwnLeavesThatPassAndTheRestKeepTheirOrder) {
    auto object = scene.CreateObject("Mixed");
    // Added before the Recorder at the same rank, so its LateUpdate comes first in each frame.
    object->AddComponent<LateOnly>();
    object->AddComponent<Quiet>();
    Add(*object, "", 0);
    manager.RunStarts();
    object->GetComponent<Recorder>()->label = "r";
    TakeJournal();
    for (int frame = 0; frame < 3; ++frame) {
        Frame(manager);
        EXPECT_EQ(TakeJournal(), (Journal{"r:Update", "late:LateUpdate", "r:LateUpdate"})) << "frame " << frame;
    }
    // Each inherited callback ran once; the Recorder's ran every frame.
    EXPECT_EQ(manager.Counts().update, 3 + 2);
    // The sum is 7: three frames for the Recorder, three for LateOnly and one call for Quiet,
    // which inherits its LateUpdate. The update count above is 5, from three Recorder calls and
    // one each for the other two.
    EXPECT_EQ(manager.Counts().lateUpdate, 3 + 3 + 1);

    // Switching it off and on must not move it behind the Recorder: in the second of these frames
    // it comes first again.
    object->GetComponent<LateOnly>()->SetEnabled(false);
    Frame(manager);
    object->GetComponent<LateOnly>()->SetEnabled(true);
    Frame(manager);
    EXPECT_EQ(TakeJournal(), (Journal{"r:Update", "r:LateUpdate", "r:Update", "late:LateUpdate", "r:LateUpdate"}));
    EXPECT_EQ(manager.StartedBehaviourCount(), 3u) << "all three are still started";
}

TEST_F(Lifecycle, DisablingAndDeactivatingStopCallbacks) {
    auto parent = scene.CreateObject("Parent");
    auto child = scene.CreateObject("Child", parent.Get());
    Recorder& recorder = Add(*child, "c");
    Frame(manager);
    TakeJournal();

    recorder.SetEnabled(false);
    // This frame must leave no trace: the journal goes straight from OnDisable to OnEnable.
    Frame(manager);
    recorder.SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (Journal{"c:OnDisable", "c:OnEnable"}));

    // Deactivating the parent stops the child's callbacks but leaves the child's own flag set, so
    // activating the parent is enough to bring it back.
    parent->SetActive(false);
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
    Frame(manager);
    parent->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForAwakeUntilActivated) {
    auto object = SceneObject::MakeDetached("Sleeper");
    object->SetActive(false);
    Add(*object, "s");
    // Entering the scene does not wake an inactive object, and the frame after it adds nothing
    // either. Awake and OnEnable come with SetActive(true), and Start waits for the next frame.
    scene.AddRootObject(object);
    Frame(manager);
    EXPECT_TRUE(TakeJournal().empty());
    object->SetActive(true);
    Frame(manager);
    EXPECT_EQ(TakeJournal(), (Journal{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto object = scene.CreateObject("Holder");
    Recorder& recorder = Add(*object, "");
    Ref<Recorder> ref = &recorder;
    manager.Destroy(recorder);
    manager.Destroy(recorder);  // queuing twice is harmless
    // The component is only queued, so the reference still holds. It turns null during Frame,
    // after the component has had its Start, Update and LateUpdate, and the double request yields
    // one OnDestroy.
    EXPECT_TRUE(ref);
    Frame(manager);
    EXPECT_EQ(ref, nullptr);
    EXPECT_TRUE(object);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(TakeJournal(), (Journal{":Awake", ":OnEnable", ":Start", ":Update", ":LateUpdate", ":OnDisable",
                                      ":OnDestroy"}))
        << "the queued component still runs its frame";
}

TEST_F(Lifecycle, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view message) {
        if (level == LogLevel::Error)
            errors.emplace_back(message);
    });
    auto object = scene.CreateObject("Faulty");
    // Added first, so the exception is thrown before the good recorder on the same object has had
    // its turn.
    Add(*object, "bad").onUpdate = [](Recorder&) { throw std::runtime_error("the ball is gone"); };
    Add(*object, "good");
    Frame(manager);
    // The listener refers to the local list of errors, so it has to be removed before the test
    // returns.
    Log::SetListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Recorder.Update on Faulty failed"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("the ball is gone"), std::string::npos);
    EXPECT_NE(std::find(Recorder::Journal().begin(), Recorder::Journal().end(), "good:Update"),
              Recorder::Journal().end());
}

TEST_F(Lifecycle, ASingleLoadAwakensTheNewSceneBeforeTheOldOneGoes) {
    // The source builds a detached tree and labels it before it enters a scene, which is why Awake
    // is already journalled under the scene's name.
    manager.SetSceneSource([](const std::string& name) {
        auto root = SceneObject::MakeDetached(name);
        root->AddComponent<Recorder>().label = name;
        return std::vector<std::shared_ptr<SceneObject>>{root};
    });
    manager.LoadScene("Old");
    Frame(manager);
    TakeJournal();
    manager.LoadScene("New");
    manager.FlushDestroyed();
    EXPECT_EQ(TakeJournal(), (Journal{"New:Awake", "New:OnEnable", "Old:OnDisable", "Old:OnDestroy"}));
    // One scene is left, so the loads have removed the fixture's own scene as well. Its reference
    // is not used in this test for that reason.
    EXPECT_EQ(manager.Scenes().size(), 1u);
}

TEST_F(Lifecycle, QuitTellsEveryAwakeBehaviourThenDestroysAll) {
    auto object = scene.CreateObject("App");
    Ref<Recorder> recorder = &Add(*object, "q");
    Frame(manager);
    TakeJournal();
    // Quit does not wait for the end of a frame: when it returns, the behaviour has been told,
    // disabled and destroyed, and no scene is left.
    manager.Quit();
    EXPECT_EQ(TakeJournal(), (Journal{"q:OnApplicationQuit", "q:OnDisable", "q:OnDestroy"}));
    EXPECT_EQ(recorder, nullptr);
    EXPECT_TRUE(manager.Scenes().empty());
}

}  // namespace
}  // namespace orvo::test
