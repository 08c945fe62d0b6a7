/*
 * Checks how the asset manager counts uses of a key and shares, releases, cancels and fails loads,
 * against a small real content folder. The fixture writes the files, builds their catalog and
 * starts a delivery, and each test then asks the manager for assets or scenes. Loads advance only
 * when a frame runs, so a test can look at the state between a request and its completion by not
 * running one. Finish only runs frames, while Await also takes the result and so rethrows a task's
 * exception.
 */
#include <gtest/gtest.h>

#include "assets/asset_management/asset_fixture.h"
#include "assets/asset_management/asset_management_facade.h"
#include "assets/asset_management/asset_manager.h"
#include "assets/asset_management/asset_types.h"
#include "assets/asset_management/dependency_descriptor.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace orvo::test {

struct PitchTuning {
    float grassHeight = 0;  // centimetres
    ORVO_STRUCT(PitchTuning)
};
// The type and field names here are the ones settings/Pitch/Tuning.yaml uses in SetUp, so a rename
// has to be made in both places.
ORVO_REGISTER(PitchTuning) {
    type.Field("grassHeight", &PitchTuning::grassHeight);
}

namespace {

class AssetManagerTest : public AssetTest {
protected:
    // The order matters: the base sets up the clock, scheduler and world, every file must exist
    // before BuildCatalog runs over the folder, and StartDelivery comes last so that it starts
    // with the finished catalog.
    void SetUp() override {
        AssetTest::SetUp();
        content.Write("templates/props/Cube.yaml", "name: Cube\n");
        content.Write("templates/props/Cone.yaml", "name: Cone\nchildren:\n  - name: Tip\n");
        content.Write("templates/Goal.yaml", "template: templates/props/Cube\nname: Goal\n");
        content.Write("scenes/Lighting.yaml", "objects:\n  - name: Lamp\n");
        content.Write("settings/Pitch/Tuning.yaml", "type: PitchTuning\ngrassHeight: 2.5\n");
        // SavePng is given a path directly, so the folder is made by hand; content.Write creates
        // parent folders itself.
        std::filesystem::create_directories(content.Root() / "sprites");
        Image picture(4, 2, Color(1, 0, 0, 1));
        picture.SavePng(content.Root() / "sprites/Ball.png");
        // The Props pattern covers Cube and Cone but not templates/Goal.yaml, which sits one
        // folder higher. The label tests depend on that difference.
        content.Write("addresses.yaml",
                      "labels:\n  Props: [\"templates/props/*\"]\n  Icons: [\"sprites/*\"]\n");
        content.BuildCatalog();
        StartDelivery();
    }

    // Lives as long as the fixture object, so it is destroyed after TearDown has already reset the
    // delivery. Tests may end with uses still held.
    AssetManager manager;
};

// Follows the use count of one key through 2, 1 and 0, then checks that an extra unload leaves it
// at 0 and does not push it below. The platform's own load count rises only when nothing was held:
// 1 for the first two requests, 2 after the reload.
TEST_F(AssetManagerTest, TwoLoadsOfOneKeyShareOnePlatformLoadAndNeedTwoUnloads) {
    auto first = manager.LoadAsset<SceneObject>("Cube");
    auto second = manager.LoadAsset<SceneObject>("Cube");
    EXPECT_FALSE(first.IsCompleted()) << "the platform load takes a frame";
    auto a = Await(first);
    auto b = Await(second);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b) << "both users receive the one asset";
    EXPECT_EQ(a->GetName(), "Cube");
    EXPECT_EQ(delivery->LoadCount("Cube"), 1);
    EXPECT_EQ(manager.UsageCount("Cube"), 2);

    manager.UnloadAsset("Cube");
    EXPECT_EQ(manager.UsageCount("Cube"), 1);
    EXPECT_TRUE(manager.HasCompletedHandle("Cube")) << "still held by the second user";
    manager.UnloadAsset("Cube");
    EXPECT_EQ(manager.UsageCount("Cube"), 0);
    EXPECT_FALSE(manager.HasCompletedHandle("Cube"));
    manager.UnloadAsset("Cube");  // one time too many: nothing changes
    EXPECT_EQ(manager.UsageCount("Cube"), 0);

    auto again = manager.LoadAsset<SceneObject>("Cube");
    EXPECT_NE(Await(again), nullptr);
    EXPECT_EQ(delivery->LoadCount("Cube"), 2) << "released, so loaded afresh";
    manager.UnloadAsset("Cube");
}

TEST_F(AssetManagerTest, ALoadedKeyReturnsAtOnceAndAddsAUse) {
    auto first = manager.LoadAsset<SceneObject>("Cone");
    auto cone = Await(first);
    // No frame runs between this call and the check, so a completed task shows that the stored
    // asset was used.
    auto second = manager.LoadAsset<SceneObject>("Cone");
    ASSERT_TRUE(second.IsCompleted()) << "no frame is waited for";
    EXPECT_EQ(second.Result(), cone);
    EXPECT_EQ(manager.UsageCount("Cone"), 2);
    EXPECT_NE(cone->FindChild("Tip"), nullptr);
    Ref<SceneObject> copy = world.Instantiate(*cone);
    ASSERT_NE(copy, nullptr) << "a loaded template is ready to instantiate";
    EXPECT_NE(copy->FindChild("Tip"), nullptr);
}

// Goal.yaml names the Cube template by path and overrides its name, so the result must be called
// Goal and not Cube.
TEST_F(AssetManagerTest, ATemplateBringsTheTemplatesItIncludes) {
    auto load = manager.LoadAsset<SceneObject>("Goal");
    auto goal = Await(load);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->GetName(), "Goal");
}

TEST_F(AssetManagerTest, AFailedLoadGivesItsUseBackAndNamesTheKey) {
    auto load = manager.LoadAsset<SceneObject>("../../etc/passwd");
    // The result is null and not an exception, so callers have to test for it. The reason goes to
    // the error log, which the fixture's listener collects in errors.
    EXPECT_EQ(Await(load), nullptr) << "a failed platform load does not fail the task";
    EXPECT_EQ(manager.UsageCount("../../etc/passwd"), 0);
    EXPECT_FALSE(manager.HasPendingHandle("../../etc/passwd"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("\"../../etc/passwd\""), std::string::npos) << errors.front();
}

TEST_F(AssetManagerTest, AFailedLoadWithTwoWaitersLetsTheSecondLoadAgain) {
    auto first = manager.LoadAsset<SceneObject>("Nothing");
    auto second = manager.LoadAsset<SceneObject>("Nothing");
    // Exactly one frame, to see the state between the two failures: the count has gone from 2 to 1
    // and the second request is on its own load. Awaiting second here would run past that point.
    RunFrame();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(manager.UsageCount("Nothing"), 1) << "only the failed loader's use is given back";
    EXPECT_FALSE(second.IsCompleted()) << "the second loader started a load of its own";
    EXPECT_EQ(Await(second), nullptr);
    EXPECT_EQ(delivery->LoadCount("Nothing"), 2);
    EXPECT_EQ(manager.UsageCount("Nothing"), 0);
}

// Both unloads come before any frame, so the count falls from 2 to 0 while the load is still
// pending. The waiters then get null, unlike after Deinitialize, where the waiter gets
// OperationCancelled.
TEST_F(AssetManagerTest, TheLastUnloadWhileLoadingReleasesTheLoadAndWaitersGetNothing) {
    auto first = manager.LoadAsset<SceneObject>("Cube");
    auto second = manager.LoadAsset<SceneObject>("Cube");
    manager.UnloadAsset("Cube");
    manager.UnloadAsset("Cube");
    EXPECT_FALSE(manager.HasPendingHandle("Cube"));
    EXPECT_EQ(Await(first), nullptr);
    EXPECT_EQ(Await(second), nullptr);
    EXPECT_FALSE(manager.HasCompletedHandle("Cube")) << "no use left, so nothing is recorded";
}

// Uses are counted by key alone, whatever the asset type, so two loads of different types meet on
// "Cube". The count goes to 1, back to 0 with the unload, and to 1 again for next; when the first
// load fails it must not take that last use, or the count would end at 0.
TEST_F(AssetManagerTest, AReleasedLoadThatFailsLaterLeavesTheNextLoaderAlone) {
    // The catalog has no texture "Cube": this load fails, after its only use was given back.
    auto abandoned = manager.LoadAsset<Texture2D>("Cube");
    manager.UnloadAsset("Cube");
    auto next = manager.LoadAsset<SceneObject>("Cube");
    EXPECT_EQ(Await(abandoned), nullptr);
    std::shared_ptr<SceneObject> cube = Await(next);
    ASSERT_NE(cube, nullptr) << "the abandoned load's failure took the next loader's use";
    EXPECT_EQ(manager.UsageCount("Cube"), 1);
    EXPECT_TRUE(manager.HasCompletedHandle("Cube"));
    manager.UnloadAsset("Cube");
    EXPECT_FALSE(manager.HasCompletedHandle("Cube"));
}

// A cancelled caller still owns a use, whereas a failed load gives its use back by itself. Code
// that catches OperationCancelled from LoadAsset therefore has to call UnloadAsset.
TEST_F(AssetManagerTest, ACancelledLoadKeepsItsUseUntilGivenBack) {
    auto loaded = manager.LoadAsset<SceneObject>("Cube");
    Await(loaded);
    CancellationSource source;
    source.Cancel();
    auto cancelledAtOnce = manager.LoadAsset<SceneObject>("Cube", source.Token());
    ASSERT_TRUE(cancelledAtOnce.IsCompleted());
    EXPECT_THROW(cancelledAtOnce.Result(), OperationCancelled);
    // One use from the first load and one from the cancelled request.
    EXPECT_EQ(manager.UsageCount("Cube"), 2);

    // The token is already cancelled, yet an asset not loaded so far is still fetched; the
    // cancellation shows only when the task ends.
    auto cancelledLater = manager.LoadAsset<SceneObject>("Cone", source.Token());
    EXPECT_FALSE(cancelledLater.IsCompleted()) << "the platform load finishes first";
    Finish(cancelledLater);
    EXPECT_THROW(cancelledLater.Result(), OperationCancelled);
    EXPECT_TRUE(manager.HasCompletedHandle("Cone")) << "loaded, held by the cancelled caller's use";
    manager.UnloadAsset("Cone");  // the caller that caught the cancellation gives its use back
    EXPECT_FALSE(manager.HasCompletedHandle("Cone"));
}

TEST_F(AssetManagerTest, AStringKeyAndANumberKeyOfTheSameTextDiffer) {
    auto text = manager.LoadAsset<SceneObject>(AssetKey("5"));
    auto number = manager.LoadAsset<SceneObject>(AssetKey(5));
    // Read before any frame runs, because a load that fails gives its use back and the counts
    // would drop. Were the two keys equal, each count would be 2.
    EXPECT_EQ(manager.UsageCount(AssetKey("5")), 1);
    EXPECT_EQ(manager.UsageCount(AssetKey(5)), 1);
    EXPECT_NE(AssetKey("5"), AssetKey(5));
    Finish(text);
    Finish(number);
}

TEST_F(AssetManagerTest, AKeyLoadedAsAnotherTypeIsRefused) {
    auto load = manager.LoadAsset<SceneObject>("Cube");
    Await(load);
    // The catalog has no texture "Cube": the platform load fails and the use is given back.
    auto picture = manager.LoadAsset<Texture2D>("Cube");
    // Finish and not Await, because Await would take the result and throw outside the check below.
    Finish(picture);
    EXPECT_THROW(picture.Result(), std::invalid_argument) << "the completed record holds a template";
}

TEST_F(AssetManagerTest, PicturesLoadAsTextures) {
    auto load = manager.LoadAsset<Texture2D>("Ball");
    std::shared_ptr<Texture2D> ball = Await(load);
    ASSERT_NE(ball, nullptr);
    // The picture written in SetUp is 4 by 2, so swapped sides would show.
    EXPECT_EQ(ball->Width(), 4);
    EXPECT_EQ(ball->Height(), 2);
}

// A settings key keeps its folder, "Pitch/Tuning", whereas a template is addressed by its bare
// file name: templates/props/Cube.yaml is "Cube".
TEST_F(AssetManagerTest, SettingsAssetsLoadByTheirPath) {
    auto load = manager.LoadAsset<PitchTuning>("Pitch/Tuning");
    std::shared_ptr<PitchTuning> tuning = Await(load);
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->grassHeight, 2.5f);
}

// Loading by label takes one use for each location that matches both the label and the asked type.
// The picture under Icons is therefore skipped when templates are asked for and loaded once
// textures are.
TEST_F(AssetManagerTest, LabelsLoadAndUnload) {
    auto empty = manager.LoadLabelsIntoMemory<SceneObject>({});
    EXPECT_TRUE(empty.IsCompleted()) << "no labels: done at once";
    auto unknown = manager.LoadLabelsIntoMemory<SceneObject>({"Nope"});
    EXPECT_FALSE(unknown.IsCompleted()) << "a label of no locations completes after its query";
    Finish(unknown);

    auto load = manager.LoadLabelsIntoMemory<SceneObject>({"Props", "Icons"});
    Finish(load);
    // Finish shows only that the task ended; taking the result rethrows a failure that would
    // otherwise go unnoticed.
    load.Result();
    EXPECT_EQ(manager.UsageCount("Cube"), 1);
    EXPECT_EQ(manager.UsageCount("Cone"), 1);
    EXPECT_EQ(manager.UsageCount("Goal"), 0) << "not under the label";
    EXPECT_EQ(manager.UsageCount("Ball"), 0) << "a picture is no template";
    EXPECT_TRUE(manager.HasCompletedHandle("Cube"));

    auto unload = manager.UnloadLabelsFromMemory<SceneObject>({"Props"});
    Finish(unload);
    // Unloading the label gives back the one use it took for each asset, so Cube and Cone go from
    // 1 to 0.
    EXPECT_EQ(manager.UsageCount("Cube"), 0);
    EXPECT_FALSE(manager.HasCompletedHandle("Cone"));

    auto icons = manager.LoadLabelsIntoMemory<Texture2D>({"Icons"});
    Finish(icons);
    EXPECT_EQ(manager.UsageCount("Ball"), 1);
}

TEST_F(AssetManagerTest, LocationsOfALabelAreOfTheAskedType) {
    auto props = manager.GetLocationsForLabel<SceneObject>("Props");
    LocationList locations = Await(props);
    std::vector<std::string> keys;
    for (const auto& location : locations) {
        keys.push_back(location->PrimaryKey);
        EXPECT_EQ(location->ResourceType, "SceneObject");
        EXPECT_FALSE(location->IsRemote());
        EXPECT_TRUE(location->HasDependencies());
    }
    // Sorted first, so the test does not depend on the order in which locations are returned.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"Cone", "Cube"}));
    // The label exists but holds no textures, which gives an empty list and not an error.
    auto none = manager.GetLocationsForLabel<Texture2D>("Props");
    EXPECT_TRUE(Await(none).empty());
}

// Deinitialize meets one key that is loaded, Cube, and one still loading, Cone, and has to forget
// both.
TEST_F(AssetManagerTest, DeinitializeReleasesEverythingAndStartsAfresh) {
    auto cube = manager.LoadAsset<SceneObject>("Cube");
    Await(cube);
    auto cone = manager.LoadAsset<SceneObject>("Cone");
    manager.Deinitialize();
    EXPECT_EQ(manager.UsageCount("Cube"), 0);
    EXPECT_FALSE(manager.HasCompletedHandle("Cube"));
    EXPECT_FALSE(manager.HasPendingHandle("Cone"));
    // The released load ends as cancelled (a screen still waiting for it must not take it for a missing
    // asset), and the use its waiter gives back for it takes none of a load of the same key made since.
    auto coneSince = manager.LoadAsset<SceneObject>("Cone");
    EXPECT_THROW(Await(cone), OperationCancelled) << "its load was released";
    // This stands for the use of the released load, not for coneSince. If it were taken from the
    // new load, the count would go from 1 to 0 and coneSince would yield null.
    manager.UnloadAsset("Cone");
    EXPECT_NE(Await(coneSince), nullptr);
    EXPECT_EQ(manager.UsageCount("Cone"), 1);
    EXPECT_TRUE(manager.HasCompletedHandle("Cone"));
    auto again = manager.LoadAsset<SceneObject>("Cube");
    EXPECT_NE(Await(again), nullptr);
    // The count is 1 and not 2, since the use taken before Deinitialize no longer counts.
    EXPECT_EQ(manager.UsageCount("Cube"), 1);
}

// Scenes are not counted as assets are: two loads share one scene, and a single unload removes it
// for both holders.
TEST_F(AssetManagerTest, ContentScenesLoadAdditivelyAndUnloadForEverybody) {
    auto first = manager.LoadScene("Lighting", LoadSceneMode::Additive);
    auto second = manager.LoadScene("Lighting", LoadSceneMode::Additive);
    Ref<Scene> a = Await(first);
    Ref<Scene> b = Await(second);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(delivery->LoadCount("Lighting"), 1);
    EXPECT_TRUE(a->IsLoaded());
    ASSERT_EQ(a->RootObjects().size(), 1u);
    EXPECT_EQ(a->RootObjects()[0]->GetName(), "Lamp");

    CancellationSource cancelled;
    cancelled.Cancel();
    // This differs from LoadAsset, where a cancelled token makes even an already loaded key throw
    // OperationCancelled.
    auto loadedAlready = manager.LoadScene("Lighting", LoadSceneMode::Additive, cancelled.Token());
    ASSERT_TRUE(loadedAlready.IsCompleted()) << "a loaded scene comes back at once, token untested";
    EXPECT_EQ(loadedAlready.Result(), a);

    auto unload = manager.UnloadScene("Lighting");
    Finish(unload);
    unload.Result();
    // The reference reads as null once its scene is destroyed, though the variable was never
    // assigned again.
    EXPECT_EQ(a, nullptr) << "the scene is gone";
    auto again = manager.UnloadScene("Lighting");
    Finish(again);
    // Caught by hand because the exact message is checked, which EXPECT_THROW cannot do.
    try {
        again.Result();
        ADD_FAILURE() << "a second unload must fail";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Scene Lighting is not currently loaded.");
    }
}

TEST_F(AssetManagerTest, AnUnloadWhileTheSceneLoadsWaitsForTheLoad) {
    auto load = manager.LoadScene("Lighting", LoadSceneMode::Additive);
    // Requested before any frame has run, so the scene cannot have loaded yet. The unload must
    // neither fail as "not currently loaded" nor be lost.
    auto unload = manager.UnloadScene("Lighting");
    Ref<Scene> scene = Await(load);
    Finish(unload);
    unload.Result();
    EXPECT_EQ(scene, nullptr);
}

TEST_F(AssetManagerTest, ASceneLoadCancelledWhileLoadingIsUnloadedAgain) {
    CancellationSource source;
    auto load = manager.LoadScene("Lighting", LoadSceneMode::Additive, source.Token());
    // Cancelled after the request but before a frame, so the load is already under way. The caller
    // gets an exception and no scene to unload, which leaves the removal to the manager.
    source.Cancel();
    Finish(load);
    EXPECT_THROW(load.Result(), OperationCancelled);
    // Gives the unload that follows the cancelled load a frame to finish.
    RunFrame();
    EXPECT_EQ(world.GetScene("Lighting"), nullptr) << "unloaded once it had loaded";
    auto reload = manager.LoadScene("Lighting", LoadSceneMode::Additive);
    Ref<Scene> scene = Await(reload);
    ASSERT_NE(scene, nullptr) << "loaded afresh, not the scene that went away";
    EXPECT_TRUE(scene->IsLoaded());
}

// An empty name is refused at once, without a frame. An unknown name fails only through its load,
// and with an exception, where a missing asset would give null.
TEST_F(AssetManagerTest, BadSceneNamesAreRefused) {
    auto empty = manager.LoadScene("", LoadSceneMode::Additive);
    ASSERT_TRUE(empty.IsCompleted());
    try {
        empty.Result();
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Scene name cannot be null or empty.");
    }
    auto missing = manager.LoadScene("Nowhere", LoadSceneMode::Additive);
    Finish(missing);
    EXPECT_THROW(missing.Result(), ContentOperationError);
    auto unload = manager.UnloadScene("Nowhere");
    Finish(unload);
    EXPECT_THROW(unload.Result(), std::runtime_error) << "a failed load records nothing";
}

// Results are rounded: 5452595 / 1048576 is about 5.1999998 and must come out as 5.2, and 1053818
// / 1048576 is about 1.004999 and must come out as 1.0. The 1.5 case shows that the fraction is
// kept.
TEST(AssetManagerHelpers, BytesToMegabytes) {
    const std::pair<std::int64_t, double> cases[] = {
        {1048576, 1.0}, {1572864, 1.5}, {0, 0.0}, {1053818, 1.0}, {5452595, 5.2},
    };
    for (const auto& [bytes, megabytes] : cases) {
        EXPECT_DOUBLE_EQ(AssetManager::BytesToMegabytes(bytes), megabytes) << bytes;
    }
}

TEST(AssetManagerHelpers, DependencyDescriptorText) {
    DependencyDescriptor edge("a/b.yaml", "c.png");
    EXPECT_EQ(edge.ToString(), "a/b.yaml -> c.png");
}

// Comparing addresses proves it is the same object, not an equal one. The cast is made on a
// pointer, so another implementation would give null and fail the check without throwing.
TEST(AssetManagerHelpers, TheFacadeHoldsOneInstance) {
    EXPECT_EQ(&AssetManagementFacade::Instance(), &AssetManagementFacade::Instance());
    EXPECT_NE(dynamic_cast<AssetManager*>(&AssetManagementFacade::Instance()), nullptr);
}

}  // namespace
}  // namespace orvo::test
