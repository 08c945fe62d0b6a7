// The stadium's pieces drawn off-screen at every quality tier: grass, the crowd, a net and the figures.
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
#include "scene_fixture.h"

extern "C" const char* __lsan_default_suppressions() {  // the GL driver's process-lifetime allocations
    return "leak:_dri.so\nleak:libEGL_mesa\nleak:libgallium\nleak:libglapi\nleak:libGLESv2\nleak:libEGL.so\n";
}

namespace orvo {
namespace {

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
    void TearDown() override {
        QualitySettings::Reset();
        device.reset();
        window.reset();
        SceneTest::TearDown();
    }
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

class ShellGrassTest : public presentationtest::SceneTest {};

TEST_F(ShellGrassTest, TheLowestTierDrawsTheFlatGrassAlone) {
    auto& grass = Add<ShellGrass>("Grass Shells");
    grass.shells = 6;
    EXPECT_EQ(grass.ShellsAt(0, 3), 0);
    EXPECT_EQ(grass.ShellsAt(1, 3), 3);
    EXPECT_EQ(grass.ShellsAt(2, 3), 6);
}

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
    back.GetTransform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    // Bulging round a ball against it, as the net's controller leaves it.
    back.PropertyBlock().SetVector("_ColliderPos", glm::vec4(2.7f, 1, 4, 0));
    back.PropertyBlock().SetFloat("_NetRipple", 1);

    auto& stand = Add<CrowdStand>("Stand");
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
    camera.cameraToWorld = glm::translate(glm::mat4(1), {0, 8, -8}) *
                           glm::rotate(glm::mat4(1), glm::radians(40.0f), glm::vec3(1, 0, 0));
    std::vector<DrawItem> items;
    for (int level = 0; level < QualitySettings::Count(); ++level) {
        QualitySettings::SetQualityLevel(level);
        CollectSceneDrawItems(items);
        device->Stats() = {};
        device->Render(camera, items, RenderSettings{}, nullptr);
        Image picture = device->ReadPixels(camera.target.get());
        EXPECT_EQ(device->TakeErrors(), "") << "tier " << level;
        EXPECT_EQ(device->Stats().skinnedDraws, 3u) << "tier " << level;
        ASSERT_NE(crowdRenderer.GetMesh(), nullptr);
        EXPECT_EQ(crowdRenderer.GetMesh()->TriangleCount(),
                  static_cast<std::size_t>(SpectatorTriangles(level) * 80)) << "tier " << level;
        EXPECT_GT(picture.Width(), 0);
        const std::size_t flat = 1 + 1 + 3 + 1;  // grass, net, figures, crowd
        EXPECT_EQ(device->Stats().drawCalls, flat + static_cast<std::size_t>(shells.ShellsAt(level, QualitySettings::Count())))
            << "tier " << level;
    }
}

}  // namespace
}  // namespace orvo
