/*
 * Checks the warm-up that loads effect templates by label and shows them for some frames, along
 * with its helpers for material keywords and behaviours and the hook component that starts it.
 * LabelAssets replaces the real asset source with plain maps and records every key asked for, so
 * the tests can count loads. Each warm-up test steps frames until the task or the hook is done,
 * then compares the loads, the fog or the scene's root objects with the state before.
 */
#include "assets/vfx/shader_runtime_warmup.h"

#include <gtest/gtest.h>

#include "assets/support/frame_fixture.h"
#include "assets/vfx/particle_attractor.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/trail_renderer.h"

namespace orvo {
namespace {

class LabelAssets : public IWarmupAssets {
public:
    std::map<std::string, std::vector<std::string>> labels;
    std::map<std::string, std::shared_ptr<SceneObject>> templates;
    std::vector<std::string> loaded;

    Task<std::vector<std::string>> LoadResourceLocations(std::string label) override {
        co_return labels.count(label) ? labels[label] : std::vector<std::string>{};
    }
    // The key is recorded even when there is no template for it; the caller then gets null.
    Task<std::shared_ptr<SceneObject>> LoadAsset(std::string key) override {
        loaded.push_back(key);
        co_return templates.count(key) ? templates[key] : nullptr;
    }
    void UnloadAsset(const std::string&) override {}
};

class ShaderWarmupTest : public testing::FrameFixture {
protected:
    // This one object is the baseline: a RootCount of 1 means no warm-up stage is in the scene.
    ShaderWarmupTest() { MakeObject("Scene root"); }

    Task<> Labels(std::vector<std::string> labels, int frames) {
        return ShaderRuntimeWarmup::WarmupLabels(_assets, std::move(labels), frames, false);
    }
    void RunUntil(Task<>& task) {
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i)
            RunFrames(1);
        ASSERT_TRUE(task.IsCompleted());
        // Throws the warm-up's own error, if it had one.
        task.Result();
    }
    std::size_t RootCount() { return _scenes.ActiveScene()->RootObjects().size(); }

    std::shared_ptr<LabelAssets> _assets = std::make_shared<LabelAssets>();
};

TEST_F(ShaderWarmupTest, EmptyLabelsAndLabelsWithoutTemplatesBuildNoStage) {
    _assets->labels["Empty"] = {};
    Task<> task = Labels({"", "Empty"}, 60);
    // Done before any frame has run, although 60 were asked for: with nothing to show there is no
    // wait.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(RootCount(), 1u);
    EXPECT_TRUE(_assets->loaded.empty());
}

TEST_F(ShaderWarmupTest, SharedTemplatesAreShownOnceAndTheFogIsGivenBack) {
    auto prefab = SceneObject::MakeDetached("Spark");
    prefab->AddComponent<ParticleSystem>();
    _assets->templates["Spark"] = prefab;
    _assets->labels["VFX"] = {"Spark"};
    _assets->labels["Ball"] = {"Spark", "Gone"};
    FogSettings& fog = RenderSettings::Active().fog;
    // The fog belongs to the active render settings, not to the fixture. It gets known values
    // here, so that a change left behind would show, and is reset at the end for later tests.
    fog = FogSettings{};
    fog.enabled = false;
    fog.mode = FogMode::Exponential;
    Task<> task = Labels({"VFX", "Ball"}, 0);
    RunUntil(task);
    // "Spark" stands under both labels but is loaded once; "Gone" yields null and is passed over
    // without failing the run.
    EXPECT_EQ(_assets->loaded, (std::vector<std::string>{"Spark", "Gone"}));
    EXPECT_FALSE(fog.enabled);
    EXPECT_EQ(fog.mode, FogMode::Exponential);
    // One more frame lets the removal of the stage take effect.
    RunFrames(1);
    EXPECT_EQ(RootCount(), 1u);  // the stage is gone
    fog = FogSettings{};
}

TEST_F(ShaderWarmupTest, KeywordCombinationsCycleOneAFrame) {
    auto prefab = SceneObject::MakeDetached("Pack");
    auto& system = prefab->AddComponent<ParticleSystem>();
    auto& trail = prefab->AddComponent<TrailRenderer>();
    const std::shared_ptr<Material>& particles = system.SharedMaterial();
    const std::shared_ptr<Material>& ribbon = trail.SharedMaterial();
    particles->SetKeywords({"GLOW", "SOFT"});
    ribbon->SetKeywords({"RIBBON"});
    std::vector<SceneObject*> instances{prefab.get()};
    ShaderRuntimeWarmupKeywordHelper::CacheKeywordSets(instances, false);
    ASSERT_EQ(ShaderRuntimeWarmupKeywordHelper::DistinctKeywordSets().size(), 2u);
    EXPECT_TRUE(ShaderRuntimeWarmupKeywordHelper::ContainsKeywordSet({"GLOW", "SOFT"}));
    // The order of the words counts in this lookup: the same two reversed are not found.
    EXPECT_FALSE(ShaderRuntimeWarmupKeywordHelper::ContainsKeywordSet({"SOFT", "GLOW"}));
    for (int frame : {0, 1, 2, 3}) {
        ShaderRuntimeWarmupKeywordHelper::ApplyKeywordsForFrame(instances, frame, false);
        // With two sets the frame number modulo 2 picks one: frames 0 and 2 take the first, 1 and
        // 3 the second. The chosen set goes to both materials, whichever it came from.
        std::set<std::string> want =
            frame % 2 == 0 ? std::set<std::string>{"GLOW", "SOFT"} : std::set<std::string>{"RIBBON"};
        EXPECT_EQ(particles->Keywords(), want) << frame;
        EXPECT_EQ(ribbon->Keywords(), want) << frame;
    }
    // Shared materials can be used outside this test, so their keywords are cleared again.
    particles->SetKeywords({});
    ribbon->SetKeywords({});
}

TEST_F(ShaderWarmupTest, BehavioursAreSwitchedOffButDrawingStaysOn) {
    SceneObject& object = MakeObject("Effect");
    auto& system = object.AddComponent<ParticleSystem>();
    auto& child = MakeObject("Child", &object).AddComponent<ParticleAttractor>();
    ShaderRuntimeWarmup::DisableAllBehaviours(&object);
    // Null is accepted and changes nothing.
    ShaderRuntimeWarmup::DisableAllBehaviours(nullptr);
    EXPECT_TRUE(system.IsEnabled());
    // The attractor sits on a child, so the walk goes down the hierarchy.
    EXPECT_FALSE(child.IsEnabled());
}

TEST_F(ShaderWarmupTest, TheHookStartsOneWarmupAtATime) {
    auto prefab = SceneObject::MakeDetached("Spark");
    _assets->templates["Spark"] = prefab;
    _assets->labels["VFX"] = {"Spark"};
    SceneObject& object = MakeObject("Hook");
    // Kept inactive until the assets are set, because activation starts the warm-up.
    object.SetActive(false);
    auto& hook = object.AddComponent<ShaderRuntimeWarmupHook>();
    hook.SetAssets(_assets);
    object.SetActive(true);
    EXPECT_TRUE(hook.IsRunning());
    hook.SetEnabled(false);
    hook.SetEnabled(true);  // still running: no second warm-up
    RunFrames(70);
    EXPECT_FALSE(hook.IsRunning());
    // A second run would have loaded "Spark" again.
    EXPECT_EQ(_assets->loaded.size(), 1u);
}

}  // namespace
}  // namespace orvo
