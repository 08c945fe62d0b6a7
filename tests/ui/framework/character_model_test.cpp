// The menu's footballer model: what it keeps of a model, which of two quick requests it shows, the uses it
// takes and gives back, and the looped celebration.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/animation/animator.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/renderer.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/render/skinned_clip_asset.h"
#include "ui/framework/character/ui_character_model.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

/// Templates and clips by key, each load optionally held at a gate the test opens; counts uses.
class GatedAssets final : public testsupport::NullAssetFacade {
public:
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType, CancellationToken token) override {
        const std::string name = key.ToString();
        ++uses[name];  // taken before anything waits, as the real facade does
        ++loads[name];
        if (auto gate = gates.find(name); gate != gates.end()) {
            auto source = std::make_shared<TaskCompletionSource<bool>>();
            gate->second.push_back(source);
            co_await source->GetTask();
        }
        if (token.IsCancellationRequested())
            throw OperationCancelled();
        if (failing.count(name) != 0)
            throw std::runtime_error("the bundle of " + name + " is corrupt");
        if (auto found = objects.find(name); found != objects.end())
            co_return found->second;
        --uses[name];  // nothing came back: the facade gives the use back itself
        co_return nullptr;
    }
    void UnloadAsset(const AssetKey& key) override { --uses[key.ToString()]; }
    /// Opens every waiting load of `name`.
    void Open(const std::string& name) {
        auto waiting = std::move(gates[name]);
        for (auto& source : waiting)
            source->TrySetResult(true);
    }

    std::map<std::string, std::shared_ptr<void>> objects;
    std::map<std::string, std::vector<std::shared_ptr<TaskCompletionSource<bool>>>> gates;
    std::set<std::string> failing;
    std::map<std::string, int> uses, loads;
};

SceneObject& AddChild(SceneObject& parent, std::string name) {
    std::shared_ptr<SceneObject> child = SceneObject::MakeDetached(std::move(name));
    child->SetParent(&parent, false);
    return *child;
}

/// A model as a footballer's front-end template: a root with a behaviour the menu does not keep, a model
/// child with the animator and the figure, a child without an animator, and the ball bone.
std::shared_ptr<SceneObject> MakeModelTemplate(const std::string& name) {
    std::shared_ptr<SceneObject> root = SceneObject::MakeDetached(name);
    root->AddComponent<Animator>();  // not in the keep list
    SceneObject& model = AddChild(*root, "Model");
    model.AddComponent<Animator>();
    model.AddComponent<SkinnedMeshRenderer>();
    SceneObject& bone = AddChild(model, "BallBone");
    bone.SetTag("ControlBallBone");
    AddChild(*root, "Shadow").AddComponent<MeshRenderer>();
    return root;
}

class CharacterModelTest : public UIFixture {
protected:
    CharacterModelTest() {
        assets2.objects["Footballer_a"] = MakeModelTemplate("Footballer_a");
        assets2.objects["Footballer_b"] = MakeModelTemplate("Footballer_b");
        Ref<SceneObject> object = scenes.CreateObject("ModelView");
        view = &object->AddComponent<UICharacterModel>();
        view->SetAssets(&assets2);
        Frames(1);
    }
    int Shown() const {
        int count = 0;
        for (const auto& child : view->GetSceneObject().Children())
            count += child->IsActiveSelf() ? 1 : 0;
        return count;
    }

    GatedAssets assets2;
    UICharacterModel* view = nullptr;
};

TEST_F(CharacterModelTest, KeepsWhatAMenuNeedsAndShowsTheSameModelOnce) {
    Task<> first = view->ShowModel("Footballer_a");
    Frames(1);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    Ref<SceneObject> shown = view->CharacterAsset();
    ASSERT_TRUE(shown);
    // Only the keep list's components stay on the root; the child without an animator is hidden.
    Frames(1);
    EXPECT_EQ(shown->GetComponent<Animator>(), nullptr);
    EXPECT_TRUE(shown->FindChild("Model")->IsActiveSelf());
    EXPECT_FALSE(shown->FindChild("Shadow")->IsActiveSelf());
    ASSERT_NE(view->GetAnimator(), nullptr);
    EXPECT_EQ(&view->GetAnimator()->GetSceneObject(), shown->FindChild("Model"));
    ASSERT_EQ(view->SkinnedMeshRenderers().size(), 1u);
    EXPECT_EQ(view->SkinnedMeshRenderers()[0]->RenderingLayerMask(), RenderingLayers::MaskOf("CharactersUI"));
    EXPECT_FALSE(view->SkinnedMeshRenderers()[0]->UsesLightProbes());
    ASSERT_NE(view->PropBone(), nullptr);
    EXPECT_EQ(view->PropBone()->GetSceneObject().GetName(), "BallBone");

    Task<> again = view->ShowModel("Footballer_a");
    Frames(1);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(assets2.loads["Footballer_a"], 1);
    EXPECT_EQ(view->CharacterAsset().Get(), shown.Get());
    EXPECT_EQ(assets2.uses["Footballer_a"], 1);
}

TEST_F(CharacterModelTest, QuickRequestsShowOnlyTheLatestAndEveryUseGoesBack) {
    assets2.gates["Footballer_a"];
    assets2.gates["Footballer_b"];
    // A, then B while A loads: A's load ends quietly, B is shown.
    Task<> a = view->ShowModel("Footballer_a");
    Task<> b = view->ShowModel("Footballer_b");
    assets2.Open("Footballer_a");
    assets2.Open("Footballer_b");
    Frames(2);
    EXPECT_TRUE(a.IsCompletedSuccessfully());
    EXPECT_TRUE(b.IsCompletedSuccessfully());
    EXPECT_EQ(view->AssetName(), "Footballer_b");
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(assets2.uses["Footballer_a"], 0);
    EXPECT_EQ(assets2.uses["Footballer_b"], 1);

    // A repeated request while A loads waits for that load instead of cancelling it.
    Task<> a1 = view->ShowModel("Footballer_a");
    Task<> a2 = view->ShowModel("Footballer_a");
    EXPECT_EQ(assets2.uses["Footballer_b"], 0);
    assets2.Open("Footballer_a");
    Frames(2);
    EXPECT_TRUE(a1.IsCompletedSuccessfully());
    EXPECT_TRUE(a2.IsCompletedSuccessfully());
    ASSERT_TRUE(view->CharacterAsset());
    EXPECT_EQ(view->CharacterAsset()->GetName(), "Footballer_a(Clone)");
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(assets2.uses["Footballer_a"], 1);

    // Disabling gives the shown model's use back.
    view->GetSceneObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(assets2.uses["Footballer_a"], 0);
    EXPECT_TRUE(view->AssetName().empty());
    EXPECT_EQ(view->GetSceneObject().Children().size(), 0u);
}

TEST_F(CharacterModelTest, AFailedLoadSaysSoAndAMissingConfigChangesNothing) {
    assets2.failing.insert("Footballer_a");
    Task<> failed = view->ShowModel("Footballer_a");
    Frames(1);
    ASSERT_TRUE(failed.IsFaulted());
    try {
        std::rethrow_exception(failed.Exception());
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(),
                     "Failed to load asset name into UICharacterModel with exception: the bundle of Footballer_a is corrupt");
    }
    EXPECT_EQ(assets2.uses["Footballer_a"], 0);
    Task<> none = view->SetCharacterConfig(nullptr);
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_FALSE(view->CharacterAsset());
}

std::shared_ptr<const SkeletalClip> MakeClip(float seconds) {
    auto clip = std::make_shared<SkeletalClip>();
    clip->name = "Dance";
    clip->duration = seconds;
    return clip;
}

TEST_F(CharacterModelTest, ACelebrationLoopsUntilHiddenAndGivesItsClipBack) {
    const std::string key = "Animation/Celebrations/Celebration_dance";
    assets2.objects[key] = AnimationClipAsset::Of(MakeClip(0.5f));
    view->ShowModel("Footballer_a").Forget();
    Frames(1);
    view->TriggerGoalCelebration("Celebration_dance", "");
    Frames(1);
    EXPECT_TRUE(view->IsCelebrationPlaying());
    EXPECT_EQ(view->CurrentGoalCelebrationID(), "Celebration_dance");
    // Played past its length, the clip starts again.
    Frames(40);
    EXPECT_TRUE(view->IsCelebrationPlaying());
    EXPECT_LT(view->CelebrationTime(), 0.5);
    ASSERT_NE(view->GetAnimator()->PlayingClip(), nullptr);
    // The same id again changes nothing.
    view->TriggerGoalCelebration("Celebration_dance", "");
    Frames(1);
    EXPECT_EQ(assets2.loads[key], 1);
    EXPECT_EQ(assets2.uses[key], 1);

    view->HideGoalCelebration();
    EXPECT_FALSE(view->IsCelebrationPlaying());
    EXPECT_EQ(view->GetAnimator()->PlayingClip(), nullptr);
    EXPECT_TRUE(view->CurrentGoalCelebrationID().empty());
    EXPECT_EQ(assets2.uses[key], 0);
}

TEST_F(CharacterModelTest, AMissingCelebrationClipFailsAndItsIdStays) {
    view->ShowModel("Footballer_a").Forget();
    Frames(1);
    view->TriggerGoalCelebration("Celebration_none", "");
    Frames(1);
    EXPECT_EQ(view->CurrentGoalCelebrationID(), "Celebration_none");
    EXPECT_FALSE(view->IsCelebrationPlaying());
    EXPECT_EQ(assets2.uses["Animation/Celebrations/Celebration_none"], 0);
}

}  // namespace
}  // namespace orvo::test
