/*
 * Plays effects through FXManager and checks how they are loaded, pooled, configured and released.
 * Most tests call the fixture's Initialize, which writes a plain burst for every key the test has
 * not written itself, so custom templates have to be written before it; the first three tests call
 * the manager's own Initialize on the built content or the asset facade. PlayVfx then hands out a
 * pooled instance, frames are stepped by hand on the virtual clock, and InUse together with the
 * object's active state tells whether the instance is live or returned.
 */
#include "assets/vfx/fx_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "assets/asset_management/asset_management_facade.h"
#include "assets/asset_management/asset_manager.h"
#include "assets/vfx/effects_fixture.h"
#include "assets/vfx/facade_sources.h"
#include "engine/render/components/camera.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/trail_renderer.h"
#include "foundation/blackboard/blackboard.h"

namespace orvo {
namespace {

using testing::BurstTemplate;

class FXManagerTest : public testing::EffectsFixture {};

TEST_F(FXManagerTest, InitializeLoadsAndPoolsEveryEffectOfTheGame) {
    // The game's own templates, from the built content.
    _fx->SetTemplateSource(std::make_shared<ContentEffectTemplates>());
    // This is the manager's Initialize, not the fixture's, which would replace the source set
    // above. With this source it completes without a single frame.
    Task<> init = _fx->Initialize();
    ASSERT_TRUE(init.IsCompleted());
    init.Result();
    std::map<FXKey, VFXComponent*> played;
    for (FXKey key : AllFXKeys()) {
        SCOPED_TRACE(FXKeyName(key));
        std::shared_ptr<SceneObject> prefab = _fx->Template(key);
        ASSERT_NE(prefab, nullptr);
        VFXComponent* component = prefab->GetComponent<VFXComponent>();
        ASSERT_NE(component, nullptr);
        EXPECT_GE(component->PoolSize(), 1);
        // The pool is filled during Initialize, to exactly the size the template asks for, before
        // anything is played.
        EXPECT_EQ(_pools->FindPool(prefab)->Count(), component->PoolSize());
        EXPECT_NE(prefab->GetComponent<ParticleSystem>(), nullptr);

        played[key] = &_fx->PlayVfx(key, glm::vec3(0));
        EXPECT_EQ(played[key]->Id(), key);
        EXPECT_TRUE(played[key]->GetSceneObject().IsActiveInHierarchy());
    }
    // Every effect shows something within its first half second.
    std::set<FXKey> shown;
    // 30 frames are half a second. Looking after each frame, and not once at the end, also catches
    // bursts that have died out by then.
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        for (auto [key, component] : played) {
            if (component->MainParticleSystem()->ParticleCount() > 0)
                shown.insert(key);
        }
    }
    for (FXKey key : AllFXKeys())
        EXPECT_TRUE(shown.count(key)) << FXKeyName(key) << " emitted nothing";
    _fx->ReleaseAllInUseVfx();
}

TEST_F(FXManagerTest, InitializeLoadsEveryEffectThroughTheAssetFacadeAndWarmsThemUp) {
    IAssetManagementFacade& facade = AssetManagementFacade::Instance();
    _fx->SetTemplateSource(std::make_shared<FacadeEffectTemplates>(facade));
    Task<> init = _fx->Initialize();
    // Loading through the facade may take several frames, so they are stepped here; 600 frames are
    // 10 s of virtual time, after which the test fails instead of hanging.
    for (int frame = 0; frame < 600 && !init.IsCompleted(); ++frame)
        RunFrames(1);
    ASSERT_TRUE(init.IsCompleted());
    init.Result();
    for (FXKey key : AllFXKeys())
        EXPECT_NE(_fx->Template(key), nullptr) << FXKeyName(key);

    // The warm-up finds the same templates under their label and gives each use back.
    Task<> warmup = VfxWarmupRunner::RunAsync(_fx, nullptr, std::make_shared<FacadeWarmupAssets>(facade), {});
    for (int frame = 0; frame < 2000 && !warmup.IsCompleted(); ++frame)
        RunFrames(1);
    ASSERT_TRUE(warmup.IsCompleted());
    warmup.Result();
    // Every effect the manager knows is drawn at least once on the warm-up's camera.
    EXPECT_GE(VfxWarmupRunner::TemplatesDrawnInLastRun(), static_cast<int>(AllFXKeys().size()));
    // The facade comes from Instance() and outlives the fixture, so it is shut down here to keep
    // its loaded assets out of later tests.
    facade.Deinitialize();
}

TEST_F(FXManagerTest, ByDefaultEveryTemplateIsLoadedThroughTheAssetFacadeWithOneUse) {
    auto* manager = dynamic_cast<AssetManager*>(&AssetManagementFacade::Instance());
    ASSERT_NE(manager, nullptr);
    // No template source is set in this test, so the usage counts below can only come from the
    // manager's default one.
    Task<> init = _fx->Initialize();
    for (int frame = 0; frame < 600 && !init.IsCompleted(); ++frame)
        RunFrames(1);
    ASSERT_TRUE(init.IsCompleted());
    init.Result();
    for (FXKey key : {FXKey::SelectedPlayer, FXKey::GoalExplosion_Dust, FXKey::BallHitBarrier})
        EXPECT_EQ(manager->UsageCount(AssetKey(FXKeyName(key))), 1) << FXKeyName(key);
    manager->Deinitialize();
}

TEST_F(FXManagerTest, AMissingFirstTemplateFailsInitializeNamingItsKey) {
    // A complete first run writes all the files and loads all the keys; the second run then meets
    // a folder that lacks only this one.
    Initialize();
    std::filesystem::remove(_root / "templates/effects/SelectedPlayer.yaml");
    _content = std::make_unique<Content>(_root);
    _fx->SetTemplateSource(std::make_shared<ContentEffectTemplates>(_content.get()));
    Task<> init = _fx->Initialize();
    ASSERT_TRUE(init.IsFaulted());
    try {
        init.Result();
        FAIL();
    } catch (const std::exception& error) {
        std::string text = error.what();
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix; the inner reason may follow anywhere after it.
        EXPECT_EQ(text.rfind("Exception while loading VFX SelectedPlayer, Actual exception: ", 0), 0u)
            << text;
        EXPECT_NE(text.find("Asset loaded for VFX Key SelectedPlayer is null"), std::string::npos) << text;
    }
    // The first run had loaded every key, so this also shows that a failed run does not keep the
    // templates of the run before.
    for (FXKey key : AllFXKeys())
        EXPECT_FALSE(_fx->IsLoaded(key));
    EXPECT_THROW(_fx->PlayVfx(FXKey::BallHitBarrier, glm::vec3(0)), std::out_of_range);
}

TEST_F(FXManagerTest, ATemplateWithoutEffectComponentStopsInitializeThereAndKeepsTheKeysBefore) {
    WriteTemplate(FXKey::ShotScored, "name: ShotScored\ncomponents:\n  - type: ParticleSystem\n");
    // Written by hand because the fixture's Initialize asserts success, and this run has to fail.
    for (FXKey key : AllFXKeys()) {
        if (key != FXKey::ShotScored)
            WriteTemplate(key, BurstTemplate(FXKeyName(key)));
    }
    _content = std::make_unique<Content>(_root);
    _fx->SetTemplateSource(std::make_shared<ContentEffectTemplates>(_content.get()));
    Task<> init = _fx->Initialize();
    ASSERT_TRUE(init.IsFaulted());
    EXPECT_THROW(init.Result(), std::runtime_error);
    try {
        // Result() throws the stored error again on each call, so the type is checked above and
        // the text here.
        init.Result();
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Asset loaded for VFX Key ShotScored has no VFX Component"),
                  std::string::npos);
    }
    // Keys load in order: ShotDamage_Strong comes before the failing key and stays usable, while
    // ShotVariation_Blue comes after it and is never reached.
    EXPECT_TRUE(_fx->IsLoaded(FXKey::ShotDamage_Strong));
    EXPECT_FALSE(_fx->IsLoaded(FXKey::ShotScored)) << "a template that failed its check is not loaded";
    EXPECT_FALSE(_fx->IsLoaded(FXKey::ShotVariation_Blue));
    EXPECT_NO_THROW(_fx->PlayVfx(FXKey::ShotDamage_Strong, glm::vec3(0)));
    // Tries both overloads, the one with a parent transform and the one with a position; the key
    // must be rejected before the null parent matters.
    for (bool underParent : {false, true}) {
        try {
            underParent ? _fx->PlayVfx(FXKey::ShotScored, nullptr) : _fx->PlayVfx(FXKey::ShotScored, glm::vec3(0));
            ADD_FAILURE() << "played";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("ShotScored"), std::string::npos) << error.what();
        }
    }
}

TEST_F(FXManagerTest, AReuseEffectReleasesItsOldestInstanceAndOthersStayLive) {
    WriteTemplate(FXKey::SelectedPlayer, BurstTemplate("SelectedPlayer", true));
    Initialize();
    // The pool holds two instances, so the first is not released for lack of a free one but
    // because the template sets isReuseObject.
    VFXComponent& first = _fx->PlayVfx(FXKey::SelectedPlayer, glm::vec3(0));
    VFXComponent& second = _fx->PlayVfx(FXKey::SelectedPlayer, glm::vec3(1, 0, 0));
    EXPECT_FALSE(first.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(_fx->InUse(FXKey::SelectedPlayer), std::vector<VFXComponent*>{&second});

    // This key has the default template without reuse, so both instances stay live, listed in the
    // order they were played.
    VFXComponent& a = _fx->PlayVfx(FXKey::BallHitBarrier, glm::vec3(0));
    VFXComponent& b = _fx->PlayVfx(FXKey::BallHitBarrier, glm::vec3(0));
    EXPECT_EQ(_fx->InUse(FXKey::BallHitBarrier), (std::vector<VFXComponent*>{&a, &b}));
}

TEST_F(FXManagerTest, ADelayedReleaseActsOnlyOnTheSpawnItWasGivenFor) {
    Initialize();
    // Still live from the same spawn: released after the delay.
    VFXComponent& effect = _fx->PlayVfx(FXKey::GoalScore, glm::vec3(0));
    // 0.1 s is 6 frames: after 3 the effect must still be live, after 12 more it must be gone. The
    // burst's particles live 0.5 s, so the effect cannot have ended by itself at 0.25 s.
    _fx->ReleaseVFXComponentDelayed(&effect, 0.1f);
    RunFrames(3);
    EXPECT_EQ(_fx->InUse(FXKey::GoalScore).size(), 1u);
    RunSeconds(0.2);
    EXPECT_TRUE(_fx->InUse(FXKey::GoalScore).empty());

    // Released meanwhile and handed to a new caller: that caller's instance is left alone.
    _fx->ReleaseAllInUseVfx();
    RunFrames(1);
    VFXComponent& mine = _fx->PlayVfx(FXKey::ShotScored, glm::vec3(0));
    _fx->ReleaseVFXComponentDelayed(&mine, 0.1f);
    _fx->ReleaseVFXComponent(&mine);
    VFXComponent* theirs = nullptr;
    for (int i = 0; i < 3 && theirs != &mine; ++i)  // round-robin: the same instance comes back within a lap
        theirs = &_fx->PlayVfx(FXKey::ShotScored, glm::vec3(0));
    ASSERT_EQ(theirs, &mine);
    // 18 frames go past the 0.1 s delay but stay short of the burst's 0.5 s, so only the stale
    // delayed release could have switched the instance off.
    RunSeconds(0.3);
    EXPECT_TRUE(mine.GetSceneObject().IsActiveSelf());
    std::vector<VFXComponent*> live = _fx->InUse(FXKey::ShotScored);
    EXPECT_NE(std::find(live.begin(), live.end(), &mine), live.end());

    // Parked by then: nothing happens.
    VFXComponent& parked = _fx->PlayVfx(FXKey::EarthquakeContact, glm::vec3(0));
    _fx->ReleaseVFXComponentDelayed(&parked, 0.1f);
    _fx->ReleaseVFXComponent(&parked);
    RunSeconds(0.2);
    EXPECT_FALSE(parked.GetSceneObject().IsActiveSelf());
    // Both release calls accept null and do nothing.
    _fx->ReleaseVFXComponentDelayed(nullptr, 0.1f);
    _fx->ReleaseVFXComponent(nullptr);
}

TEST_F(FXManagerTest, ParticlesStoppingRunTheCallbacksOnceThenReturnTheInstance) {
    Initialize();
    VFXComponent& effect = _fx->PlayVfx(FXKey::ShotDamage_Weak, glm::vec3(0));
    std::vector<std::string> calls;
    // The callback notes whether the instance is still in use when it runs; "before" means
    // callbacks come ahead of the return to the pool.
    effect.AddParticleSystemStoppedCallback(
        [&] { calls.push_back(_fx->InUse(FXKey::ShotDamage_Weak).empty() ? "after" : "before"); });
    int removed = effect.AddParticleSystemStoppedCallback([&] { calls.push_back("removed"); });
    effect.RemoveParticleSystemStoppedCallback(removed);
    // Set only so that its reset can be seen after the release.
    effect.SetGlobalRotationOverride(EulerToQuat({0, 90, 0}));
    // One second outlasts the 0.2 s duration and the 0.5 s particle lifetime, so the effect stops
    // by itself.
    RunSeconds(1.0);
    EXPECT_EQ(calls, std::vector<std::string>{"before"});
    EXPECT_FALSE(effect.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(effect.IsOverridingGlobalRotation());  // Deinit ran
    EXPECT_TRUE(_fx->InUse(FXKey::ShotDamage_Weak).empty());
}

TEST_F(FXManagerTest, AnEffectWithoutMainSystemEndsAfterItsDurationUnlessDisabledFirst) {
    // Without a particle system nothing can report a stop, so the overridden duration of 2 s is
    // what ends the effect.
    WriteTemplate(FXKey::EmoteFatigue, R"(name: EmoteFatigue
components:
  - type: VFXComponent
    poolSize: 2
    isOverrideDuration: true
    duration: 2
)");
    Initialize();
    VFXComponent& effect = _fx->PlayVfx(FXKey::EmoteFatigue, glm::vec3(0));
    RunSeconds(1.9);
    EXPECT_TRUE(effect.GetSceneObject().IsActiveSelf());
    // 114 and 12 frames make 2.1 s, so the two checks lie on either side of the 2 s limit.
    RunSeconds(0.2);
    EXPECT_FALSE(effect.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(_fx->InUse(FXKey::EmoteFatigue).empty());

    VFXComponent& early = _fx->PlayVfx(FXKey::EmoteFatigue, glm::vec3(0));
    RunSeconds(1.0);
    early.GetSceneObject().SetActive(false);
    early.GetSceneObject().SetActive(true);  // a fresh activation starts a fresh 2 seconds
    // 2.5 s after the play but only 1.5 s after the new activation, so a timer left from the first
    // one would already have ended the effect. Switching the object off and on did not release it
    // either: it is still listed as in use.
    RunSeconds(1.5);
    EXPECT_TRUE(early.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(_fx->InUse(FXKey::EmoteFatigue).size(), 1u);
}

TEST_F(FXManagerTest, BlackboardParametersReachExactlyTheNextInstanceAndTheFirstSetWins) {
    Initialize();
    _fx->SetVfxBlackboardParameters(FXKey::JuicedExplode, {{"ParticleLifetime", 3.0f}});
    // Ignored, because parameters for this key are already waiting; the instance below gets 3 and
    // not 9.
    _fx->SetVfxBlackboardParameters(FXKey::JuicedExplode, {{"ParticleLifetime", 9.0f}});
    VFXComponent& first = _fx->PlayVfx(FXKey::JuicedExplode, glm::vec3(0));
    EXPECT_FLOAT_EQ(first.MainParticleSystem()->StartLifetime(), 3.0f);
    // The lifetime parameter also sets the system's duration, which is 0.2 in the template.
    EXPECT_FLOAT_EQ(first.MainParticleSystem()->Duration(), 3.0f);
    EXPECT_TRUE(first.MainParticleSystem()->IsPlaying());
    // Playing uses the parameters up: the entry, stored under the key's name, is gone, and the
    // next instance shows the template's 0.5 again.
    EXPECT_FALSE(_fx->GetBlackboard().ContainsKey("JuicedExplode"));

    VFXComponent& second = _fx->PlayVfx(FXKey::JuicedExplode, glm::vec3(0));
    EXPECT_FLOAT_EQ(second.MainParticleSystem()->StartLifetime(), 0.5f);

    // A scale of the wrong type does not throw but leaves a scale of zero, whereas a lifetime of
    // the wrong type throws, as shown below.
    _fx->SetVfxBlackboardParameters(FXKey::JuicedExplode, {{"ParticleScale", std::string("big")}});
    VFXComponent& third = _fx->PlayVfx(FXKey::JuicedExplode, glm::vec3(0));
    EXPECT_EQ(third.MainParticleSystem()->GetTransform().LocalScale(), glm::vec3(0));

    _fx->SetVfxBlackboardParameters(FXKey::JuicedArea, {{"ParticleScale", glm::vec3(2, 2, 2)}});
    VFXComponent& area = _fx->PlayVfx(FXKey::JuicedArea, glm::vec3(0));
    EXPECT_EQ(area.MainParticleSystem()->GetTransform().LocalScale(), glm::vec3(2));

    // An std::any cast needs the exact type: the 2 is held as an int and is not converted to
    // float.
    _fx->SetVfxBlackboardParameters(FXKey::JuicedDrain, {{"ParticleLifetime", 2}});  // an int, not a float
    EXPECT_THROW(_fx->PlayVfx(FXKey::JuicedDrain, glm::vec3(0)), std::bad_any_cast);
    _fx->ClearVfxBlackboardParameters(FXKey::JuicedDrain);
    // The second call finds nothing left to clear and must do no harm.
    _fx->ClearVfxBlackboardParameters(FXKey::JuicedDrain);
}

TEST_F(FXManagerTest, GoalEffectsAtAPositionMoveToTheScreensLowerCornersButNotUnderAParent) {
    SceneObject& cameraObject = MakeObject("Camera");
    // PlayVfx is given no camera, so the tag is what marks this one as the main camera.
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    Initialize();
    glm::vec3 centre(0, 0, 0);
    VFXComponent& home = _fx->PlayVfx(FXKey::GoalHome, centre);
    glm::vec3 expected = FXManager::GetScreenBottomLeftWorld(camera, centre);
    EXPECT_NEAR(home.GetTransform().Position().x, expected.x, 1e-3);
    // Makes sure the corner lies well away from the centre; otherwise the check above would also
    // pass for an effect that never moved.
    EXPECT_LT(expected.x, -1.0f);
    EXPECT_LT(expected.y, -1.0f);
    // The camera looks straight at the centre, so the two lower corners mirror each other:
    // opposite x, same y.
    glm::vec3 right = FXManager::GetScreenBottomRightWorld(camera, centre);
    EXPECT_NEAR(right.x, -expected.x, 1e-3);
    EXPECT_NEAR(right.y, expected.y, 1e-3);

    SceneObject& goal = MakeObject("Goal");
    goal.GetTransform().SetPosition({7, 1, 0});
    // The same kind of effect given a parent stays at the parent's position, with no move to a
    // corner.
    VFXComponent& underGoal = _fx->PlayVfx(FXKey::GoalAway, &goal.GetTransform());
    EXPECT_EQ(underGoal.GetTransform().Position(), glm::vec3(7, 1, 0));
}

TEST_F(FXManagerTest, FollowingATransformWinsOverAWorldRotationHold) {
    Initialize();
    SceneObject& ball = MakeObject("Ball");
    ball.GetTransform().SetRotation(EulerToQuat({0, 45, 0}));
    VFXComponent& effect = _fx->PlayVfx(FXKey::MeteorShotBall, glm::vec3(0));
    // The hold asks for 90 degrees and the ball is turned by 45, so the final rotation tells which
    // of the two won.
    effect.SetGlobalRotationOverride(EulerToQuat({0, 90, 0}));
    effect.SetFollowRotationTransform(&ball.GetTransform());
    RunFrames(1);
    glm::quat turned = effect.GetTransform().Rotation();
    glm::quat want = ball.GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. Equal
    // rotations give 1; the held 90 degrees against the ball's 45 would give about 0.92.
    EXPECT_NEAR(std::abs(glm::dot(turned, want)), 1.0f, 1e-4);
}

TEST_F(FXManagerTest, ReleaseAllReturnsEveryLiveInstanceAndClearsTheirTrails) {
    // The system loops, so the effect does not end by itself before the release, and the trail
    // sits on a child object that the template refers to by name.
    WriteTemplate(FXKey::Throughball_BallTrail, R"(name: Throughball_BallTrail
components:
  - type: VFXComponent
    poolSize: 1
    ribbonTrails: [{ref: Trail, component: TrailRenderer}]
  - type: ParticleSystem
    looping: true
children:
  - name: Trail
    components:
      - type: TrailRenderer
)");
    Initialize();
    _fx->ReleaseAllInUseVfx();  // nothing live: nothing happens
    VFXComponent& trail = _fx->PlayVfx(FXKey::Throughball_BallTrail, glm::vec3(0));
    _fx->PlayVfx(FXKey::BallHitBarrier, glm::vec3(0));
    for (int i = 0; i < 5; ++i) {
        // One unit of movement per frame makes the trail lay down points, so there is something to
        // clear.
        trail.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        RunFrames(1);
    }
    TrailRenderer* renderer = trail.RibbonTrails().front().Get();
    EXPECT_GE(renderer->Points().size(), 3u);
    _fx->ReleaseAllInUseVfx();
    // Points left behind would belong to the old path when the pool hands this instance out again.
    EXPECT_TRUE(renderer->Points().empty());
    EXPECT_TRUE(_fx->InUse(FXKey::Throughball_BallTrail).empty());
    EXPECT_TRUE(_fx->InUse(FXKey::BallHitBarrier).empty());
}

TEST(FXKeyTest, NamesParseBackAndUnknownGoalExplosionsFallBackToDust) {
    EXPECT_EQ(FXKeyName(FXKey::GoalExplosion_Dust), "GoalExplosion_Dust");
    // Pins the number itself: adding or moving keys so that this one shifts fails here.
    EXPECT_EQ(static_cast<int>(FXKey::BallHitBarrier), 78);
    for (FXKey key : AllFXKeys())
        EXPECT_EQ(ParseFXKey(FXKeyName(key)), key);
    EXPECT_EQ(GoalExplosionKey("GoalExplosion_Heart"), FXKey::GoalExplosion_Heart);
    EXPECT_EQ(GoalExplosionKey("NoSuchExplosion"), FXKey::GoalExplosion_Dust);
    // A value without a name gives a text with its number instead of an error.
    EXPECT_EQ(FXKeyName(static_cast<FXKey>(99)), "FXKey(99)");
}

}  // namespace
}  // namespace orvo
