// The designers' benches: the particle sequence restarts from its first system, the last seconds' effect
// follows its keys, the capture writes its frames only inside the player data folder, the processor-side
// net gives and settles, the gacha box opens on the fourth tap, and the animation bench shows one character
// at a time.
#include "engine/animation/curve.h"
#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/particles/particle_system.h"
#include "engine/platform/paths.h"
#include "match/presentation/showcase/effect_demos.h"
#include "match/presentation/showcase/goal_vfx_visualiser.h"
#include "engine/physics/collider.h"
#include "match/presentation/showcase/anim_test_ball.h"
#include "match/presentation/showcase/anim_test_scene_control.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/slider.h"
#include "match/presentation/showcase/test_scenes.h"
#include "match/presentation/showcase/vfx_capture.h"
#include "match/presentation/stadium/pitch_fx.h"
#include "scene_fixture.h"

namespace orvo {
namespace {

class ShowcaseTest : public presentationtest::SceneTest {
protected:
    void Frames(int count) { SceneTest::Frames(count, 0.01); }
    void Press(Keyboard& keys, Key key) {
        keys.BeginFrame();
        keys.OnKey(static_cast<int>(key), true, false);
    }
    void Release(Keyboard& keys, Key key) {
        keys.BeginFrame();
        keys.OnKey(static_cast<int>(key), false, false);
    }

};

TEST_F(ShowcaseTest, ASequencePlaysItsSystemsInTurnAndRestartsFromTheFirst) {
    SceneObject& root = Object("Goal Effect");
    root.SetActive(false);
    auto& sequence = root.AddComponent<PlayParticlesInSequence>();
    std::vector<ParticleSystem*> systems;
    for (const char* name : {"A", "B", "C"}) {
        auto& system = Object(name, &root).AddComponent<ParticleSystem>();
        system.SetLooping(true);
        systems.push_back(&system);
        sequence.particleSystems.emplace_back(&system);
    }
    root.SetActive(true);
    for (ParticleSystem* system : systems)
        system->Stop();
    auto playing = [&] {
        std::string names;
        for (ParticleSystem* system : systems)
            names += system->IsPlaying() ? system->GetSceneObject().GetName() : "-";
        return names;
    };
    sequence.PlaySequence();
    EXPECT_EQ(playing(), "A--");
    Frames(9);  // 0.09 s
    EXPECT_EQ(playing(), "AB-");
    for (ParticleSystem* system : systems)
        system->Stop();
    sequence.PlaySequence();  // during the sequence: from the first again
    EXPECT_EQ(playing(), "A--");
    Frames(5);
    EXPECT_EQ(playing(), "A--");
    Frames(13);
    EXPECT_EQ(playing(), "ABC");
    EXPECT_TRUE(sequence.IsPlayingSequence());
    Frames(9);
    EXPECT_FALSE(sequence.IsPlayingSequence());
}

TEST_F(ShowcaseTest, TheLastSecondsDemoFollowsItsKeys) {
    auto& effect = Add<TimeRunsOutVFX>("Time Runs Out");
    auto& demo = Add<TimeRunsOutDemo>("Demo");
    demo._timeRunsOutVFX = Ref<TimeRunsOutVFX>(&effect);
    Keyboard keys(1);
    ASSERT_TRUE(effect.IsActive());
    Press(keys, Key::S);
    demo.HandleKeys(keys, 0.01f);
    EXPECT_FALSE(effect.IsActive());
    Release(keys, Key::S);
    demo.HandleKeys(keys, 0.01f);
    EXPECT_FALSE(effect.IsActive());  // a release is no press
    Press(keys, Key::D);
    demo.HandleKeys(keys, 0.01f);
    EXPECT_TRUE(demo.IsAutoPlaying());
    Release(keys, Key::D);
    Press(keys, Key::S);
    demo.HandleKeys(keys, 0.01f);
    EXPECT_TRUE(effect.IsActive());
    demo.SetEnabled(false);  // disabled: the effect off, auto-play off
    EXPECT_FALSE(effect.IsActive());
    EXPECT_FALSE(demo.IsAutoPlaying());
}

TEST_F(ShowcaseTest, CapturesAreNamedByFrameAndStayInsideThePlayerDataFolder) {
    EXPECT_EQ(VFXToolCapturePNG::FrameFileName("VFXFrame_", 0), "VFXFrame_0000.png");
    EXPECT_EQ(VFXToolCapturePNG::FrameFileName("VFXFrame_", 7), "VFXFrame_0007.png");
    EXPECT_EQ(VFXToolCapturePNG::FrameFileName("VFXFrame_", 29), "VFXFrame_0029.png");
    const std::filesystem::path captures = Paths::DataFolder() / "captures";
    const struct {
        const char* folder;
        bool allowed;
    } folders[] = {{"MyCaptures/", true}, {"goal/night", true},  {"", true},
                   {"/tmp/frames", false}, {"../frames", false}, {"a/../../frames", false}};
    for (const auto& c : folders) {
        const auto folder = VFXToolCapturePNG::CaptureFolder(c.folder);
        ASSERT_EQ(folder.has_value(), c.allowed) << c.folder;
        if (folder)
            EXPECT_EQ(folder->string().rfind(captures.string(), 0), 0u) << folder->string();
    }
    auto& capture = Add<VFXToolCapturePNG>("Capture");
    EXPECT_FALSE(capture.CaptureSequence());  // no camera: "Assign a Camera!" and nothing written
}

TEST_F(ShowcaseTest, TheProcessorNetGivesWhileTheSpherePushesAndSettlesAfter) {
    SceneObject& netObject = Object("Net");
    netObject.SetActive(false);
    auto& renderer = netObject.AddComponent<MeshRenderer>();
    renderer.SetMesh(Meshes::Plane({2, 2}, 4));
    auto& net = netObject.AddComponent<AnimTestGoalNet>();
    SceneObject& sphere = Object("Sphere");
    sphere.GetTransform().SetLocalPosition({0, 1.5f, 0});  // above the plane, outside the radius
    net._meshF = Ref<MeshRenderer>(&renderer);
    net.deformSphere = Ref<Transform>(&sphere.GetTransform());
    net.deformerRadius = 0.3f;
    net.ballImpactCurve1 = AnimationCurve::Linear(0, 1, 1, 0);
    net.settleDuration = 0.5f;
    const std::shared_ptr<Mesh> shared = renderer.GetMesh();
    netObject.SetActive(true);
    Frames(1);
    EXPECT_NE(renderer.GetMesh(), shared);  // a mesh of its own
    EXPECT_FALSE(net.CheckContact({0, 5, 0}));  // outside the box
    for (float y = 1.5f; y > -0.5f; y -= 0.1f) {  // down through the net's middle
        sphere.GetTransform().SetLocalPosition({0, y, 0});
        Frames(1);
    }
    ASSERT_TRUE(net.InContact());
    const std::size_t middle = net.Vertices().size() / 2;  // the plane's centre vertex
    EXPECT_LT(net.Vertices()[middle].y, -0.4f);  // carried down with the sphere
    EXPECT_EQ(shared->Positions()[middle], glm::vec3(0));  // the shared mesh untouched
    sphere.GetTransform().SetLocalPosition({0, 1.5f, 0});  // pulled back out
    Frames(1);
    EXPECT_FALSE(net.InContact());
    Frames(60);
    EXPECT_NEAR(net.Vertices()[middle].y, 0.0f, 1e-5f);  // settled at rest
}

// The bench's ball in the net: while it stretches the net from its entry point the spring pushes it back
// and the full damping holds it; back out past the entry it feels no spring and half the damping.
TEST_F(ShowcaseTest, TheTestBallIsPushedBackByTheNetAndPastItsEntryFeelsOnlyHalfTheDamping) {
    SceneObject& net = Object("Net");
    auto& trigger = net.AddComponent<BoxCollider>();
    trigger.SetTrigger(true);
    SceneObject& object = Object("Ball");
    object.GetTransform().SetPosition({0, 1, 0});
    auto& ball = object.AddComponent<AnimTestBall>();
    ball.gravity = glm::vec3(0);
    ball.netSpringForce = 20;
    ball.netDragValue = 0.5f;
    Frames(1);  // its start point

    ball.AddImpulse({0, 0, -5 * ball.mass});  // 5 m/s into the net, against its forward axis
    ball.OnTriggerEnter(trigger);
    EXPECT_TRUE(ball.IsInNet());
    ball.Step(0.02f);
    EXPECT_LT(object.GetTransform().Position().z, 0);
    ball.Step(0.02f);  // measured from where it stands: in the net now
    EXPECT_FLOAT_EQ(ball.LinearDamping(), 0.5f);
    EXPECT_FLOAT_EQ(ball.AngularDamping(), 0.5f);
    float deepest = 0;
    int steps = 0;
    for (; object.GetTransform().Position().z <= 0 && steps < 2000; ++steps) {
        ball.Step(0.01f);
        deepest = std::min(deepest, object.GetTransform().Position().z);
    }
    ASSERT_LT(steps, 2000) << "the net never pushed the ball back out";
    EXPECT_LT(deepest, -0.5f);
    EXPECT_GT(ball.Velocity().z, 0);
    // Out past the entry: no spring, half the damping; only the damping slows it.
    const glm::vec3 before = ball.Velocity();
    ball.Step(0.01f);
    EXPECT_FLOAT_EQ(ball.LinearDamping(), 0.25f);
    EXPECT_FLOAT_EQ(ball.AngularDamping(), 0);
    EXPECT_NEAR(ball.Velocity().z, before.z / (1 + 0.01f * 0.25f), 1e-5f);

    ball.ResetPos({0.5f, 0, 0});
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(0.5f, 1, 0));
    EXPECT_EQ(ball.Velocity(), glm::vec3(0));
    EXPECT_FALSE(ball.IsInNet());
    EXPECT_FLOAT_EQ(ball.LinearDamping(), 0);
}

TEST_F(ShowcaseTest, TheGachaBoxOpensOnTheFourthTapAndShowsTheFootballersHalfASecondLater) {
    SceneObject& root = Object("Gacha");
    root.SetActive(false);
    auto& gacha = root.AddComponent<AnimGachaTest>();
    SceneObject& footballer = Object("Footballer");
    gacha.players.emplace_back(&footballer);
    root.SetActive(true);
    Frames(1);
    EXPECT_FALSE(footballer.IsActiveSelf());
    for (int tap = 1; tap <= 3; ++tap) {
        gacha.Tap();
        Frames(60);
        EXPECT_FALSE(footballer.IsActiveSelf()) << "tap " << tap;
    }
    gacha.Tap();
    Frames(45);
    EXPECT_FALSE(footballer.IsActiveSelf());
    Frames(10);
    EXPECT_TRUE(footballer.IsActiveSelf());
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

TEST_F(ShowcaseTest, TheGoalEffectShowcaseVisitsBothStadiumsAndEndsOnlyItsOwnScene) {
    std::vector<std::string> asked;
    manager.SetSceneSource([&](const std::string& name) {
        asked.push_back(name);
        if (name != "Stadium_Miami_Left_XL")
            throw std::runtime_error("no such scene");
        return std::vector<std::shared_ptr<SceneObject>>{SceneObject::MakeDetached("Stands")};
    });
    Scene& showcase = manager.CreateScene("GoalShowcase");
    auto& visualiser = showcase.CreateObject("Visualiser")->AddComponent<GoalVFXVisualiser>();
    visualiser.vfxDelay = 0.5f;
    visualiser.sceneDuration = 1;
    EXPECT_EQ(GoalVFXVisualiser::SceneNameOf(GoalVFXVisualiser::SceneAPath), "Stadium_Miami_Left_XL");
    Frames(10);
    ASSERT_NE(manager.GetScene("Stadium_Miami_Left_XL"), nullptr);
    EXPECT_EQ(manager.ActiveScene(), manager.GetScene("Stadium_Miami_Left_XL"));
    Frames(160);  // the first stadium's 1.5 s are over; the second cannot be loaded, and the run goes on
    EXPECT_EQ(manager.GetScene("Stadium_Miami_Left_XL"), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"Stadium_Miami_Left_XL", "Stadium_Favela_Left_XL"}));
    EXPECT_FALSE(visualiser.IsFinished());
    Frames(160);
    EXPECT_EQ(manager.GetScene("GoalShowcase"), nullptr);  // the showcase ended itself
    ASSERT_NE(manager.GetScene("Presentation"), nullptr);  // and nothing else
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// The animation bench: the dropdown lists the characters by their short names after its leading option,
// shows one at a time with the bench's graph and the ball on its ball bone; the strafe test walks him at
// the sliders' angle; the render-pose sequence steps through the middles of equal slices and wraps.
TEST_F(ShowcaseTest, TheAnimationBenchShowsOneCharacterAtATimeWalksHimAndStepsThroughThePoses) {
    auto graph = std::make_shared<AnimatorController>();
    for (const char* name : {"MotionTime", "Speed", "SpeedSide"})
        graph->parameters.push_back({name, AnimatorParameterType::Float});
    graph->layers.push_back({"Base", 1, "", {AnimatorState{"Idle"}}});

    SceneObject& bench = Object("Bench");
    bench.SetActive(false);
    auto& control = bench.AddComponent<AnimTestSceneControl>();
    SceneObject& group = Object("Characters");
    std::vector<SceneObject*> bones;
    for (const char* name : {"Footballer_Rico_Rig", "Footballer_Dash_Rig"}) {
        SceneObject& character = Object(name, &group);
        Object("Model", &character).AddComponent<Animator>();
        SceneObject& bone = Object("Foot", &Object("Hips", &character));
        bone.SetTag("ControlBallBone");
        bones.push_back(&bone);
    }
    auto& chars = Add<Dropdown>("Characters Dropdown");
    chars.options = {{"Character"}};
    SceneObject& ball = Object("Ball Prop");
    auto& strafe = Add<Slider>("Strafe");
    strafe.SetMinValue(-180);
    strafe.SetMaxValue(180);
    auto& speed = Add<Slider>("Speed");
    speed.SetMaxValue(10);
    control.charactersGroup = &group.GetTransform();
    control.charDropDown = &chars;
    control.ballProp = &ball;
    control.renderPoseTestAnimator = graph;
    control.renderPoseAnimCount = 4;
    control.strafeSlider = &strafe;
    control.speedSlider = &speed;
    bench.SetActive(true);
    Frames(1);

    ASSERT_EQ(chars.options.size(), 3u);
    EXPECT_EQ(chars.options[1].text, "Rico");
    EXPECT_EQ(chars.options[2].text, "Dash");
    EXPECT_EQ(chars.Value(), 1);
    const auto shown = [&] { return std::pair{group.Children()[0]->IsActiveSelf(), group.Children()[1]->IsActiveSelf()}; };
    EXPECT_EQ(shown(), std::pair(true, false));
    EXPECT_EQ(ball.Parent(), bones[0]) << "the ball on Rico's ball bone";
    Animator* rico = group.Children()[0]->GetComponentInChildren<Animator>(true);
    EXPECT_EQ(rico->Controller(), graph);

    chars.SetValue(2);
    EXPECT_EQ(shown(), std::pair(false, true));
    EXPECT_EQ(ball.Parent(), bones[1]);
    chars.SetValue(0);  // the leading option names nobody
    EXPECT_EQ(shown(), std::pair(false, true));

    Animator* dash = group.Children()[1]->GetComponentInChildren<Animator>(true);
    control.doStrafeTest = true;
    strafe.SetValue(90);
    speed.SetValue(2);
    const glm::vec3 from = group.Children()[1]->GetTransform().Position();
    Frames(50);  // half a second at 2 m/s, sideways
    const glm::vec3 moved = group.Children()[1]->GetTransform().Position() - from;
    EXPECT_NEAR(moved.x, 1.0f, 0.05f);
    EXPECT_NEAR(moved.z, 0.0f, 0.01f);
    EXPECT_NEAR(dash->GetFloat("SpeedSide"), 2.0f, 1e-4f);
    EXPECT_NEAR(dash->GetFloat("Speed"), 0.0f, 1e-4f);

    std::vector<float> times;
    for (int i = 0; i < 4; ++i) {
        control.CycleRenderPoseSequence();
        times.push_back(dash->GetFloat("MotionTime"));
    }
    EXPECT_EQ(times, (std::vector<float>{0.375f, 0.625f, 0.875f, 0.125f})) << "slices 1, 2, 3, then back to 0";
    control.renderPoseAnimCount = 0;
    control.CycleRenderPoseSequence();  // no slices: nothing, never a division by zero
    EXPECT_EQ(dash->GetFloat("MotionTime"), 0.125f);
}

}  // namespace
}  // namespace orvo
