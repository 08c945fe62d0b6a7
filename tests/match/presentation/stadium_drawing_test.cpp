// The stadium's pieces drawn off-screen at every quality tier: grass, the crowd, a net and the figures; and
// the pitch halves' reacting skins: the interactive camera's picture, the reveal and layers by name.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/platform/window.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/render/graphics_device.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/render/skinned_model.h"
#include "match/presentation/stadium/crowd_controller.h"
#include "match/presentation/stadium/crowd_renderer.h"
#include "match/presentation/stadium/shell_grass.h"
#include "match/presentation/stadium/surface_rendering.h"
#include "engine/render/components/camera.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/layer_names.h"
#include "scene_fixture.h"

// LeakSanitizer looks this hook up by its plain C name, hence extern "C". Each "leak:" line drops
// reports whose stack matches that text in a module or function name, so leaks from the tests' own
// code still show. In a build without the sanitizer nothing calls it.
extern "C" const char* __lsan_default_suppressions() {  // the GL driver's process-lifetime allocations
    return "leak:_dri.so\nleak:libEGL_mesa\nleak:libgallium\nleak:libglapi\nleak:libGLESv2\nleak:libEGL.so\n";
}

namespace orvo {
namespace {

// Adds an off-screen window and a graphics device to the scene fixture. The device is declared
// after the window, so that it is destroyed first even where TearDown does not run.
class StadiumDrawingTest : public presentationtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        WindowOptions options;
        options.width = options.height = 128;
        options.offscreen = true;
        options.vsync = false;
        options.targetFrameRate = 0;
        options.resizable = false;
        window = std::make_unique<Window>(options);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
    }
    // The quality level is static and outlives a test, so it is put back here, or the tier one
    // test ends on would reach the next. The device goes before the window, in the reverse of
    // SetUp, and the base ends the scene last.
    void TearDown() override {
        QualitySettings::Reset();
        device.reset();
        window.reset();
        SceneTest::TearDown();
    }
    // Places one drawable object in the test's scene. The renderer comes back so that a caller can
    // turn it or fill its property block.
    MeshRenderer& Shape(const char* name, const char* shape, glm::vec3 size, MaterialDescription material,
                        glm::vec3 at) {
        SceneObject& object = Object(name);
        object.GetTransform().SetPosition(at);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(MeshRenderer::MakeShape(shape, size));
        renderer.SetSharedMaterial(material.Build());
        return renderer;
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
};

// Needs no window or device: the number of shells follows from the tier alone.
class ShellGrassTest : public presentationtest::SceneTest {};

TEST_F(ShellGrassTest, TheLowestTierDrawsTheFlatGrassAlone) {
    auto& grass = Add<ShellGrass>("Grass Shells");
    grass.shells = 6;
    // The second argument is the number of tiers. Six shells over three tiers go 0, 3, 6, which is
    // 6 * level / (3 - 1).
    EXPECT_EQ(grass.ShellsAt(0, 3), 0);
    EXPECT_EQ(grass.ShellsAt(1, 3), 3);
    EXPECT_EQ(grass.ShellsAt(2, 3), 6);
}

// Builds the scene once, then draws it at each tier and compares the device's counters with what
// the scene should cost. Adding an object above the loop changes the expected draw calls below.
TEST_F(StadiumDrawingTest, GrassCrowdNetAndFiguresDrawAtEveryTierWithoutAGlError) {
    MaterialDescription grass;
    grass.shader = "shaders/grass";
    grass.color = Color(0.25f, 0.62f, 0.29f);
    Shape("Grass", "Plane", {40, 1, 25}, grass, {0, 0, 0});
    auto& shells = Add<ShellGrass>("Grass Shells");
    shells.material.shader = "shaders/grass_shell";
    shells.material.floats = {{"_BladeDensity", 20}, {"_StripeWidth", 4}};
    MaterialDescription net;
    net.shader = "shaders/net";
    net.color = Color(1, 1, 1, 0.8f);
    net.blend = BlendMode::Alpha;
    net.cull = CullMode::Off;
    MeshRenderer& back = Shape("Net", "Plane", {2.2f, 1, 5}, net, {3, 1.1f, 4});
    // The quarter turn about z stands the flat plane upright: its 2.2 along x becomes height, and
    // with the centre at 1.1 it reaches from the ground to 2.2.
    back.GetTransform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    // Bulging round a ball against it, as the net's controller leaves it.
    back.PropertyBlock().SetVector("_ColliderPos", glm::vec4(2.7f, 1, 4, 0));
    back.PropertyBlock().SetFloat("_NetRipple", 1);

    auto& stand = Add<CrowdStand>("Stand");
    // 4 rows of 20 seats make the 80 spectators that the triangle check in the loop counts on;
    // change them together.
    stand.rows = 4;
    stand.seats = 20;
    stand.GetTransform().SetPosition({0, 0.5f, 9});
    stand.GetTransform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    SceneObject& crowdObject = Object("Crowd");
    auto& crowd = crowdObject.AddComponent<CrowdController>();
    crowd.animationIdleOptions = {{CrowdCategory::Standard_Hoody, CrowdMotion::Idle}};
    crowd.animationCelebrateOptions = {{CrowdCategory::Standard_Hoody, CrowdMotion::Celebrate}};
    crowd.animationConcedeOptions = {{CrowdCategory::Standard_Hoody, CrowdMotion::Concede}};
    auto& crowdRenderer = crowdObject.AddComponent<CrowdRenderer>();
    crowdRenderer.material.shader = "shaders/crowd";
    crowdRenderer.material.cull = CullMode::Off;
    crowd.InitializeCrowdSpawning(nullptr);
    crowd.OnTeamScored(true);

    for (int i = 0; i < 3; ++i) {
        SceneObject& figure = Object("Figure");
        figure.GetTransform().SetPosition({-2.0f + 2.0f * i, 0, 2});
        figure.AddComponent<Animator>().SetController(
            Content::Main().LoadSettings<AnimatorController>("Animation/Footballer/SoccerPlayer"));
        auto& skinned = figure.AddComponent<SkinnedMeshRenderer>();
        MaterialDescription kit;
        kit.shader = "shaders/figure";
        skinned.SetSharedMaterial(kit.Build());
        skinned.SetModel(SkinnedModel::Load("figures/Figure.gltf"));
        skinned.SetClipMap(Content::Main().LoadSettings<SkinnedClipMap>("Animation/Footballer/FigureClips"));
        skinned.PropertyBlock().SetColor("_ShirtColor", Color(0.9f, 0.3f, 0.2f));
    }

    CameraView camera;
    camera.target = std::make_shared<RenderTexture>(128, 96);
    // Stands 8 up and 8 back and tilts 40 degrees down along +z, towards the figures, the net and
    // the stand.
    camera.cameraToWorld = glm::translate(glm::mat4(1), {0, 8, -8}) *
                           glm::rotate(glm::mat4(1), glm::radians(40.0f), glm::vec3(1, 0, 0));
    std::vector<DrawItem> items;
    for (int level = 0; level < QualitySettings::Count(); ++level) {
        QualitySettings::SetQualityLevel(level);
        // Collected again for each tier, after the level is set, because the grass shells and the
        // crowd's mesh depend on it.
        CollectSceneDrawItems(items);
        // Cleared so that the counts below are this tier's alone and do not add up over the loop.
        device->Stats() = {};
        device->Render(camera, items, RenderSettings{}, nullptr);
        // Read before the errors are taken, so that an error raised by the reading fails the test
        // as well.
        Image picture = device->ReadPixels(camera.target.get());
        EXPECT_EQ(device->TakeErrors(), "") << "tier " << level;
        EXPECT_EQ(device->Stats().skinnedDraws, 3u) << "tier " << level;
        // An ASSERT, because the next check goes through the pointer.
        ASSERT_NE(crowdRenderer.GetMesh(), nullptr);
        EXPECT_EQ(crowdRenderer.GetMesh()->TriangleCount(),
                  static_cast<std::size_t>(SpectatorTriangles(level) * 80)) << "tier " << level;
        EXPECT_GT(picture.Width(), 0);
        const std::size_t flat = 1 + 1 + 3 + 1;  // grass, net, figures, crowd
        // The flat part is 7, with all 80 spectators in one draw; each grass shell adds one. With
        // six shells and three tiers that would be 7, 10 and 13, but here the component's default
        // shell count decides.
        EXPECT_EQ(device->Stats().drawCalls, flat + static_cast<std::size_t>(shells.ShellsAt(level, QualitySettings::Count())))
            << "tier " << level;
    }
}

// ---- the reacting skins

class ClipShaderTest : public presentationtest::SceneTest {
protected:
    // The layer's name is defined before any component can look it up, and the added manager is
    // the one LayerManager::Instance() hands to the tests. Layer names are static too, so TearDown
    // resets them.
    void SetUp() override {
        SceneTest::SetUp();
        LayerNames::Define(18, "CrackSurface");
        Add<LayerManager>("Layer Manager");
    }
    void TearDown() override {
        SceneTest::TearDown();
        LayerNames::Reset();
    }
};

TEST_F(ClipShaderTest, TheRevealSweepsTheClipValueUpToOneOverItsDuration) {
    struct Case {
        ClippingMode mode;
        ClippingAxis axis;
        float duration, start;
        // The first frame only starts the reveal, so n frames are (n - 1) * 0.5 s of it. The value
        // is start + (1 - start) * time / duration: in the fourth row, 2 frames give 0.5 s of 1 s,
        // and -0.5 + 1.5 * 0.5 = 0.25.
        int frames;  // of half a second each
        float expected;
    };
    const Case cases[] = {
        {ClippingMode::Directional, ClippingAxis::Z, 5, -1, 1, -1},  // the defaults: from -1 ...
        {ClippingMode::Directional, ClippingAxis::Z, 5, -1, 6, 0},   // ... through 0 halfway ...
        {ClippingMode::Directional, ClippingAxis::Z, 5, -1, 11, 1},  // ... to 1 at 5 s
        {ClippingMode::Directional, ClippingAxis::X, 1, -0.5f, 2, 0.25f},
        {ClippingMode::Symmetric, ClippingAxis::X, 2, 0, 3, 0.5f},  // from the middle, its own start
        {ClippingMode::Directional, ClippingAxis::Z, 0, -1, 1, 1},   // no duration: whole at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "duration " << c.duration << ", " << c.frames << " frames");
        SceneObject& surface = Object("Surface");
        auto& clip = surface.AddComponent<ClipShaderController>();
        // The fields are filled in before Frames runs the start pass, so that the reveal begins
        // from this row's values and not from the defaults.
        clip.m_ClippingMat = Material::Create("Orvo/Unlit");
        clip.m_ClippingMode = c.mode;
        clip.m_ClippingAxis = c.axis;
        clip.m_ClipDuration = c.duration;
        (c.mode == ClippingMode::Symmetric ? clip.m_SymmetricStartValue : clip.m_DirectionalStartValue) = c.start;
        clip.m_LayerSwitchGameObject = Ref<SceneObject>(&surface);
        Frames(c.frames, 0.5);
        // 99 is the fallback for a property that was never set. No row expects it, so a missing
        // value cannot pass for a right one.
        EXPECT_NEAR(clip.m_ClippingMat->GetFloat("_ClipValue", 99), c.expected, 1e-5f);
        EXPECT_EQ(clip.m_ClippingMat->GetFloat("_UseX", 99), c.axis == ClippingAxis::X ? 1.0f : 0.0f);
        EXPECT_EQ(clip.m_ClippingMat->GetFloat("_Symmetric", 99), c.mode == ClippingMode::Symmetric ? 1.0f : 0.0f);
        EXPECT_EQ(clip.IsRevealing(), c.expected < 1);
        // Holds in the first row after a single frame, so the layer changes when the reveal
        // starts, not when it ends.
        EXPECT_EQ(surface.Layer(), 18);
        // Destroyed objects are flushed at the end of a frame, so one more frame clears this row's
        // surface before the next is made.
        Destroy(surface);
        Frames(1);
    }
}

TEST_F(ClipShaderTest, ALayerNameThatIsNoLayerLeavesTheObjectWhereItWas) {
    SceneObject& target = Object("Target");
    target.SetLayer(3);
    LayerManager::Instance()->ChangeLayer(&target, "NoSuchLayer");
    EXPECT_EQ(target.Layer(), 3);
    LayerManager::Instance()->ChangeLayer(nullptr, "CrackSurface");  // nothing to move
    // The same call with a known name does move the object, which shows that the 3 above was kept
    // because of the name.
    LayerManager::Instance()->ChangeLayer(&target, "CrackSurface");
    EXPECT_EQ(target.Layer(), 18);
}

TEST_F(StadiumDrawingTest, TheInteractiveCamerasPictureLightsTheSurfaceUnderWhatStandsOnIt) {
    // A footballer's stand-in on the pitch, drawn by the interactive camera only; a skin over the pitch.
    MeshRenderer& body = Shape("Footballer", "Box", {0.6f, 1.8f, 0.6f}, MaterialDescription{}, {4, 0.9f, -2});
    // Layer 9 is the one the top view's mask leaves out, so red found under the body can only come
    // from the skin.
    body.GetSceneObject().SetLayer(9);
    MaterialDescription skin;
    skin.shader = "shaders/interactive_surface";
    skin.color = Color(1, 0, 1);
    skin.blend = BlendMode::Alpha;
    skin.floats = {{"_TouchAlpha", 1}, {"_TouchSpread", 0.006f}, {"_ClipValue", 1}};
    Shape("Skin", "Plane", {40, 1, 25}, skin, {0, 0.06f, 0});

    SceneObject& eye = Object("Interactive Camera");
    eye.GetTransform().SetPosition({0, 3, 0});
    eye.GetTransform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0)));
    auto& camera = eye.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(21);
    // Looking down from height 3, these planes take in heights from 2.85 down to 0.15. The body, 0
    // to 1.8 high, is in the picture; the skin at 0.06 is not.
    camera.SetClipPlanes(0.15f, 2.85f);
    // Added last, because it acts at once: the checks below run without a frame between and
    // already find the camera's size of 21 in the shader globals.
    auto& interactive = eye.AddComponent<InteractiveRender>();
    ASSERT_NE(interactive.rt, nullptr);
    EXPECT_EQ(interactive.rt->Format(), TextureFormat::R8);
    EXPECT_EQ(interactive.rt->Width(), 256);
    EXPECT_EQ(camera.TargetTexture(), interactive.rt);
    EXPECT_EQ(ShaderGlobals().GetTexture(InteractiveShaderGlobals::kTexture), interactive.rt);
    EXPECT_EQ(ShaderGlobals().GetFloat(InteractiveShaderGlobals::kOrthoSize), 21);

    CameraView top;  // the person's view from straight above, which does not draw the footballer's layer
    top.target = std::make_shared<RenderTexture>(160, 100);
    top.projection = Projection::Orthographic;
    // Half the view's height: 25 units over 100 pixels, and 40 over 160, so the skin fills the
    // picture at 4 pixels a unit.
    top.orthographicSize = 12.5f;
    top.cullingMask = ~(1u << 9);
    top.background = Color(0, 0, 0);
    top.cameraToWorld = glm::translate(glm::mat4(1), {0, 10, 0}) *
                        glm::rotate(glm::mat4(1), glm::half_pi<float>(), glm::vec3(1, 0, 0));
    const glm::ivec2 under = glm::ivec2(top.WorldToScreenPoint({4, 0.06f, -2}, {160, 100}));
    const glm::ivec2 away = glm::ivec2(top.WorldToScreenPoint({-8, 0.06f, 6}, {160, 100}));
    auto drawn = [&] {
        Frames(1);
        // The interactive camera's picture is drawn before the top view, whose skin reads it; the
        // other way round the skin would show the previous picture.
        RenderCamera(*device, camera);
        std::vector<DrawItem> items;
        CollectSceneDrawItems(items);
        device->Render(top, items, RenderSettings{}, nullptr);
        EXPECT_EQ(device->TakeErrors(), "");
        return device->ReadPixels(top.target.get());
    };
    Image lit = drawn();
    // Screen points count y from the bottom and image rows from the top, hence the flip.
    const auto at = [](const Image& image, glm::ivec2 p) { return image.GetPixel(p.x, image.Height() - 1 - p.y); };
    EXPECT_GT(at(lit, under).r, 0.8f) << "the skin lights up under the footballer";
    EXPECT_LT(at(lit, away).r, 0.12f) << "and nowhere else";
    EXPECT_NE(ShaderGlobals().Find(InteractiveShaderGlobals::kMatrix), nullptr);

    // Switched off, the camera draws to the screen again and the skin shows nothing seen.
    interactive.SetEnabled(false);
    EXPECT_EQ(camera.TargetTexture(), nullptr);
    // The fallback of -1 tells a value set to 0 from one that is missing.
    EXPECT_EQ(ShaderGlobals().GetFloat(InteractiveShaderGlobals::kOrthoSize, -1), 0);
    camera.SetEnabled(false);
    EXPECT_LT(at(drawn(), under).r, 0.12f);

    // The lowest tier keeps the plain look: no picture is made.
    QualitySettings::SetQualityLevel(0);
    // The tier is lowered before the component is enabled, and the camera is switched on by hand,
    // so that finding it off afterwards shows the component did it.
    camera.SetEnabled(true);
    interactive.SetEnabled(true);
    EXPECT_EQ(interactive.rt, nullptr);
    EXPECT_FALSE(camera.IsEnabled());
}

}  // namespace
}  // namespace orvo
