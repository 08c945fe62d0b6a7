/*
 * Drives the effects warmup and three neighbouring components by stepping frames by hand and
 * checking what is left behind. The fixture supplies a host behaviour, a status subject and a fake
 * asset store, and Run hands the three to the runner. A test starts the task, steps frames until
 * it ends, then calls Result, which rethrows whatever failed inside. Counts of root objects come
 * one frame later, so cleanup that lands in that frame is accepted. Fog settings and layer names
 * are shared by the whole process, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "assets/vfx/effects_fixture.h"
#include "assets/vfx/particle_attractor.h"
#include "assets/vfx/shader_runtime_warmup_pso.h"
#include "assets/vfx/tween_fog.h"
#include "assets/vfx/vfx_warmup_runner.h"
#include "engine/render/components/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shader.h"
#include "engine/scene/layer_names.h"
#include "foundation/audio/studio_event_emitter.h"

namespace orvo {
namespace {

/// Templates by key, built in code; counts loads and unloads.
class FakeWarmupAssets : public IWarmupAssets {
public:
    // Handed out as they stand, so a test may list an empty key or one that has no template.
    std::vector<std::string> keys;
    std::map<std::string, std::shared_ptr<SceneObject>> templates;
    std::vector<std::string> unloaded;
    int loads = 0;

    Task<std::vector<std::string>> LoadResourceLocations(std::string label) override { co_return keys; }
    // A key has three outcomes: a stored template is returned, a key stored with null throws, and
    // a key absent from the map yields null. The load is counted before the lookup, so failed
    // loads count too.
    Task<std::shared_ptr<SceneObject>> LoadAsset(std::string key) override {
        ++loads;
        auto found = templates.find(key);
        if (found != templates.end() && found->second == nullptr)
            throw std::runtime_error("broken template " + key);
        co_return found == templates.end() ? nullptr : found->second;
    }
    // Keeps order and repeats. The template stays in the map, so a test can still inspect its
    // emitter after the unload.
    void UnloadAsset(const std::string& key) override { unloaded.push_back(key); }
};

class WarmupTest : public testing::FrameFixture {
protected:
    // The template is not part of the active scene, which is why the root counts below stay at one
    // while templates are alive. The emitter's starting state is chosen here so that restoring it
    // can be told apart from merely switching it on.
    std::shared_ptr<SceneObject> MakeTemplate(const std::string& name, bool emitterOn) {
        auto prefab = SceneObject::MakeDetached(name);
        prefab->AddComponent<ParticleSystem>();
        prefab->AddComponent<StudioEventEmitter>().SetEnabled(emitterOn);
        return prefab;
    }

    Task<> Run(VfxWarmupRunner::Settings settings) {
        return VfxWarmupRunner::RunAsync(_host, &_status, _assets, settings);
    }

    /// Runs frames until the task ends; returns how many it took.
    int FramesUntilDone(Task<>& task) {
        int frames = 0;
        // The cap ends the loop even when the task hangs, so a result of 1000 can mean an
        // unfinished task. A task that is already complete gives 0.
        while (!task.IsCompleted() && frames < 1000) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // Any behaviour would serve as host. Its object is the single root that the cleanup checks
    // expect to remain.
    Behaviour* _host = &MakeObject("Boot").AddComponent<Camera>();
    Subject<std::string> _status;
    std::shared_ptr<FakeWarmupAssets> _assets = std::make_shared<FakeWarmupAssets>();
};

TEST_F(WarmupTest, MissingArgumentsAreNamed) {
    try {
        // Both runner and asset manager could be at fault in a call; here only the runner is null,
        // along with the status subject, and the error names the runner. Result stays inside the
        // try so that an error stored in the task is caught as well.
        VfxWarmupRunner::RunAsync(nullptr, nullptr, _assets, {}).Result();
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "runner");
    }
    try {
        VfxWarmupRunner::RunAsync(_host, nullptr, nullptr, {}).Result();
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "assetManager");
    }
}

TEST_F(WarmupTest, AnEmptyLabelStillReportsAndCleansUp) {
    std::vector<std::string> statuses;
    Disposable listening = _status.Subscribe([&](const std::string& key) { statuses.push_back(key); });
    Task<> task = Run({});
    FramesUntilDone(task);
    task.Result();
    EXPECT_EQ(statuses, std::vector<std::string>{"Boot/PreparingShaders"});
    RunFrames(1);
    EXPECT_EQ(_scenes.ActiveScene()->RootObjects().size(), 1u);  // only the host is left
}

TEST_F(WarmupTest, EveryTemplateIsShownOnceUnloadedAndItsEmittersRestored) {
    // Covers each kind of key in one run: two good templates, an empty key, one whose load throws
    // and one that loads as null.
    _assets->keys = {"A", "", "B", "Broken", "Missing"};
    _assets->templates["A"] = MakeTemplate("A", true);
    _assets->templates["B"] = MakeTemplate("B", false);
    _assets->templates["Broken"] = nullptr;
    VfxWarmupRunner::Settings settings;
    settings.itemsPerFrame = 0;        // a frame before every template
    settings.renderFramesPerItem = 0;  // still renders each once
    settings.extraFlushFrames = -1;    // no flush frame
    Task<> task = Run(settings);
    FramesUntilDone(task);
    task.Result();
    // The empty key is skipped outright, while the failed and the null load are still unloaded, in
    // key order.
    EXPECT_EQ(_assets->unloaded, (std::vector<std::string>{"A", "B", "Broken", "Missing"}));
    // One render each for A and B. The broken and missing keys draw nothing, and a negative flush
    // count adds no frame.
    EXPECT_EQ(VfxWarmupRunner::RendersInLastRun(), 2);
    EXPECT_TRUE(_assets->templates["A"]->GetComponent<StudioEventEmitter>()->IsEnabled());
    // B started with its emitter off, so a runner that simply enabled every emitter afterwards
    // would fail here.
    EXPECT_FALSE(_assets->templates["B"]->GetComponent<StudioEventEmitter>()->IsEnabled());
    RunFrames(1);
    EXPECT_EQ(_scenes.ActiveScene()->RootObjects().size(), 1u);
}

TEST_F(WarmupTest, TemplatesStandInFrontOfTheCameraItemsPerFrameAtATimeAndAreAllGivenBack) {
    // Seven templates, three a frame: batches of 3, 3 and 1, each drawn once, then the flush frame.
    for (const char* key : {"A", "B", "C", "D", "E", "F", "G"}) {
        _assets->keys.push_back(key);
        _assets->templates[key] = MakeTemplate(key, true);
    }
    VfxWarmupRunner::Settings settings;
    // The other settings keep their defaults, so the fourth render expected below depends on the
    // default flush count being one.
    settings.itemsPerFrame = 3;
    Task<> task = Run(settings);
    const int frames = FramesUntilDone(task);
    task.Result();
    EXPECT_LE(frames, 5) << "a frame per batch and one to flush, not one per template";
    EXPECT_EQ(VfxWarmupRunner::RendersInLastRun(), 4);
    EXPECT_EQ(VfxWarmupRunner::TemplatesDrawnInLastRun(), 7);
    EXPECT_EQ(_assets->unloaded, _assets->keys);
    for (const auto& [key, prefab] : _assets->templates)
        EXPECT_TRUE(prefab->GetComponent<StudioEventEmitter>()->IsEnabled()) << key;
    RunFrames(1);
    EXPECT_EQ(_scenes.ActiveScene()->RootObjects().size(), 1u);
}

TEST_F(WarmupTest, TheCameraDrawsOnlyTheWarmupLayerIntoASmallTexture) {
    // The layer index decides the expected mask: index 27 must give exactly the bit 1 << 27.
    LayerNames::Define(27, "Warmup");
    VfxWarmupRunner::Settings settings;
    settings.rtSize = 16;
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> texture;
    // The camera and texture arguments are outputs, filled in by the call.
    SceneObject& object = VfxWarmupRunner::CreateWarmupCameraGo(
        *_scenes.ActiveScene(), settings, LayerNames::NameToLayer("Warmup"), camera, texture);
    // The requested 16 comes out as 32, so a size that small is raised, not used as given.
    EXPECT_EQ(texture->Width(), 32);
    EXPECT_EQ(camera->CullingMask(), 1u << 27);
    EXPECT_FALSE(camera->IsEnabled());
    // The texture pointer is taken by reference and cleared, which the next check relies on. The
    // camera must not be used after this.
    VfxWarmupRunner::SafeDestroy(&object, texture, camera);
    EXPECT_EQ(texture, nullptr);
    LayerNames::Reset();
}

TEST_F(WarmupTest, ThePipelineWarmupTakesThePlatformsFirstCollectionAndStopsWhenDone) {
    auto variants = [](int count) {
        // Each collection gets a different number of entries, so the compiled count also tells
        // which one was used.
        auto collection = std::make_shared<GraphicsStateCollection>();
        for (int i = 0; i < count; ++i)
            collection->variants.push_back({"Orvo/Unlit", {}});
        return collection;
    };
    std::shared_ptr<GraphicsStateCollection> mine = variants(130);
    const std::string here = ShaderRuntimeWarmupPSO::RunningPlatform();
    SceneObject& host = MakeObject("Warmup");
    // The object stays inactive until Configure has run, because the component picks its
    // collection when it is activated.
    host.SetActive(false);
    auto& pso = host.AddComponent<ShaderRuntimeWarmupPSO>();
    // The list is searched in order: the first entry is for another platform, the second matches
    // but is null, the third is taken, and the fourth match is ignored.
    pso.Configure(variants(1),
                  {{"Elsewhere", variants(5)}, {here, nullptr}, {here, mine}, {here, variants(3)}}, true, 64);
    host.SetActive(true);
    EXPECT_EQ(pso.ActiveCollection(), mine);
    RunFrames(1);
    ASSERT_TRUE(pso.Started());
    EXPECT_EQ(pso.Job()->Compiled(), 64u);
    // With 64 variants a frame, 130 take three frames: 64, 128, then the last 2. The component
    // then disables itself.
    RunFrames(2);
    EXPECT_EQ(pso.Job()->Compiled(), 130u);
    EXPECT_FALSE(pso.IsEnabled());

    SceneObject& idle = MakeObject("Idle");
    idle.SetActive(false);
    auto& none = idle.AddComponent<ShaderRuntimeWarmupPSO>();
    // The only platform entry does not match and the other collection is empty, so there is no
    // work and the component switches off on activation.
    none.Configure(variants(0), {{"Elsewhere", variants(5)}}, false, 64);
    idle.SetActive(true);
    EXPECT_FALSE(none.IsEnabled());
    RunFrames(1);
    EXPECT_FALSE(none.Started());
}

TEST_F(WarmupTest, AFogSweepMovesTheStartOutThenSwitchesTheFogOff) {
    FogSettings& fog = RenderSettings::Active().fog;
    fog = FogSettings{};
    fog.enabled = true;
    fog.startDistance = 20;
    fog.endDistance = 80;
    auto& sweep = MakeObject("Sweep").AddComponent<TweenFog>();
    sweep.SetDuration(2);
    sweep.Play();
    RunSeconds(1.0);
    // Halfway through two seconds the start has covered half of the way from 20 to 80, which is
    // 50. The tolerance of 1.5 equals 0.05 seconds of movement at 30 units a second.
    EXPECT_NEAR(fog.startDistance, 50, 1.5);
    EXPECT_TRUE(fog.enabled);
    RunSeconds(1.1);
    EXPECT_FALSE(fog.enabled);
    // The start distance returns to its value from before the sweep once the fog is off, so the
    // next sweep begins from 20 again.
    EXPECT_FLOAT_EQ(fog.startDistance, 20);

    fog.enabled = true;
    sweep.Play();
    RunSeconds(0.5);
    // Stopping early must leave the same state as running to the end: fog off and both distances
    // as they were.
    sweep.OnStop();  // the sequence stops it midway
    EXPECT_FALSE(fog.enabled);
    EXPECT_FLOAT_EQ(fog.startDistance, 20);
    EXPECT_FLOAT_EQ(fog.endDistance, 80);
    fog = FogSettings{};
}

TEST_F(WarmupTest, AnAttractorSpeedsParticlesUpWithTheDistance) {
    SceneObject& source = MakeObject("Source");
    auto& system = source.AddComponent<ParticleSystem>();
    auto& attractor = source.AddComponent<ParticleAttractor>();
    attractor.SetParticleSystem(&system);
    SceneObject& target = MakeObject("Target");
    attractor.SetTarget(&target.GetTransform());
    // The speed is 1 at no distance and 5.5 at 5, a rise of 0.9 per unit. That slope would give 19
    // at 20, so the expected 10 shows the upper limit.
    for (auto [distance, speed] : std::vector<std::pair<float, float>>{{5, 5.5f}, {20, 10}, {0, 1}}) {
        target.GetTransform().SetPosition({0, 0, distance});
        attractor.Attract();
        EXPECT_FLOAT_EQ(system.StartSpeed(), speed) << distance;
    }
    // Moves the target onto the x axis, so the source has to turn its forward direction there from
    // z.
    target.GetTransform().SetPosition({5, 0, 0});
    attractor.Attract();
    EXPECT_NEAR(source.GetTransform().Forward().x, 1.0f, 1e-4);
}

}  // namespace
}  // namespace orvo
