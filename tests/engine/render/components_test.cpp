/*
 * Draws small scenes through the camera, light and renderer components and judges them mostly by
 * the pixels that come out. The fixture makes its scene manager the main one; cameras and boxes
 * added to its scene are picked up by RenderScene, which returns how many cameras drew, and the
 * picture is read back from a shared 32 by 32 target. Debug lines, quality levels and the active
 * render settings are reached through static calls, so a test that changes them puts them back.
 * The plain tests at the end check shapes, material descriptions and type registration without a
 * device.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/light.h"
#include "engine/render/components/line_renderer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/debug_draw.h"
#include "engine/render/line_batch.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene_manager.h"
#include "gl_context.h"

namespace orvo {
namespace {

class SceneRenderTest : public testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Test");
        target = std::make_shared<RenderTexture>(32, 32);
    }
    void TearDown() override {
        // The scene's objects go while the device still exists; the base class drops device and
        // window last. The main pointer is cleared because the manager is a member and dies with
        // the fixture.
        manager.Quit();
        SceneManager::SetMain(nullptr);
        MaterialDescription::ClearCache();
        GraphicsTest::TearDown();
    }
    // From the default position the camera looks along +z at the origin, where AddBox puts its
    // box. Cameras made here share one target, so with several of them the last one drawn decides
    // the picture unless a test gives them other targets.
    Camera& AddCamera(const char* name, glm::vec3 at = {0, 0, -5}) {
        auto object = scene->CreateObject(name);
        object->GetTransform().SetPosition(at);
        auto& camera = object->AddComponent<Camera>();
        camera.SetBackground(Color::Black());
        camera.SetTargetTexture(target);
        return camera;
    }
    MeshRenderer& AddBox(const char* name, glm::vec3 at = {0, 0, 0}) {
        auto object = scene->CreateObject(name);
        object->GetTransform().SetPosition(at);
        auto& renderer = object->AddComponent<MeshRenderer>();
        // Unlit, so the expected pixel is exactly the material's red whatever the lights are.
        auto material = Material::Create("Orvo/Unlit");
        material->SetMainColor(Color(1, 0, 0));
        renderer.SetSharedMaterial(material);
        return renderer;
    }
    // Reads the shared target only, so it tells nothing about a camera that draws to the window.
    // Pixel (16, 16) touches the middle of the 32 by 32 picture, inside a box at the origin.
    Color Center() { return device->ReadPixels(target.get()).GetPixel(16, 16); }

    SceneManager manager;
    Scene* scene = nullptr;
    std::shared_ptr<RenderTexture> target;
};

TEST_F(SceneRenderTest, EnabledCamerasDrawEnabledRenderers) {
    AddCamera("Camera");
    MeshRenderer& box = AddBox("Box");
    EXPECT_EQ(RenderScene(*device), 1);
    EXPECT_EQ(Center(), Color(1, 0, 0));
    box.SetEnabled(false);
    RenderScene(*device);
    EXPECT_EQ(Center(), Color::Black());
    // Enabled again first, so that only the inactive object can keep the box out of the picture.
    box.SetEnabled(true);
    box.GetSceneObject().SetActive(false);
    RenderScene(*device);
    EXPECT_EQ(Center(), Color::Black());
}

// The engine's debug lines: drawn by the scene pass that follows them, then forgotten; none are kept while
// the drawing is off.
TEST_F(SceneRenderTest, DebugLinesAreDrawnOnceWhileTheDrawingIsOn) {
    AddCamera("Camera");
    const auto draws = [&] {
        device->Stats() = {};
        RenderScene(*device);
        return device->Stats().drawCalls;
    };
    const std::size_t plain = draws();
    DebugDraw::Line({-1, 0, 0}, {1, 0, 0}, Color(0, 1, 0));
    EXPECT_EQ(DebugDraw::Lines().SegmentCount(), 0u) << "off: nothing is kept";
    DebugDraw::SetEnabled(true);
    DebugDraw::Line({-1, 0, 0}, {1, 0, 0}, Color(0, 1, 0));
    EXPECT_EQ(draws(), plain + 1);
    EXPECT_EQ(DebugDraw::Lines().SegmentCount(), 0u) << "a drawn frame's lines are forgotten";
    EXPECT_EQ(draws(), plain);
    // No pass runs during this loop, so nothing empties the list, and the 10 segments past the
    // limit are dropped.
    for (std::size_t i = 0; i < DebugDraw::kMaxSegments + 10; ++i)
        DebugDraw::Line({0, 0, 0}, {0, 1, 0}, Color(0, 1, 0));
    EXPECT_EQ(DebugDraw::Lines().SegmentCount(), DebugDraw::kMaxSegments) << "frames with no pass stay bounded";
    DebugDraw::SetEnabled(false);
}

TEST_F(SceneRenderTest, ADisabledCameraDrawsOnlyWhenAsked) {
    Camera& camera = AddCamera("Warmup");
    camera.SetEnabled(false);
    AddBox("Box");
    EXPECT_EQ(RenderScene(*device), 0);
    EXPECT_EQ(Center(), Color(0, 0, 0, 0)) << "never drawn: a new target is transparent black";
    // Render draws at once whatever the enabled flag says, while RenderScene passed this camera
    // over.
    camera.Render();
    EXPECT_EQ(Center(), Color(1, 0, 0));
}

TEST_F(SceneRenderTest, CullingMaskSkipsOtherLayers) {
    Camera& camera = AddCamera("Camera");
    MeshRenderer& box = AddBox("Box");
    box.GetSceneObject().SetLayer(9);
    camera.SetCullingMask(1u << 0);
    RenderScene(*device);
    EXPECT_EQ(Center(), Color::Black());
    camera.SetCullingMask(1u << 9);
    RenderScene(*device);
    EXPECT_EQ(Center(), Color(1, 0, 0));
}

TEST_F(SceneRenderTest, OwnMaterialAndBlocksLeaveTheSharedOneAlone) {
    AddCamera("Camera");
    MeshRenderer& a = AddBox("A");
    MeshRenderer& b = AddBox("B");
    b.SetSharedMaterial(a.SharedMaterial());
    // GetMaterial gives A a copy of its own before the change, so B, which still holds the shared
    // material, stays red. A change through SharedMaterial would recolour both.
    a.GetMaterial()->SetMainColor(Color(0, 1, 0));
    EXPECT_EQ(b.SharedMaterial()->GetMainColor(), Color(1, 0, 0));
    EXPECT_NE(a.SharedMaterial(), b.SharedMaterial()) << "A now draws with its own copy";
    b.PropertyBlock().SetColor("_Color", Color(0, 0, 1));
    EXPECT_EQ(b.SharedMaterial()->GetMainColor(), Color(1, 0, 0));
}

TEST_F(SceneRenderTest, MainCameraPrefersTheTag) {
    Camera& first = AddCamera("First");
    Camera& tagged = AddCamera("Tagged");
    EXPECT_EQ(Camera::Main(), &first);
    tagged.GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    // The tag counts only while its camera is enabled; the choice then falls back to the untagged
    // one.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(SceneRenderTest, CamerasDrawInDepthOrder) {
    // Made first though it must draw last, so creation order cannot give the right result. With an
    // empty mask it draws no box and only clears to blue.
    Camera& late = AddCamera("Late");
    late.SetDepth(1);
    late.SetBackground(Color(0, 0, 1));
    late.SetCullingMask(0);
    Camera& early = AddCamera("Early");
    early.SetDepth(-1);
    AddBox("Box");
    ASSERT_EQ(Camera::AllEnabled().front(), &early);
    RenderScene(*device);
    EXPECT_EQ(Center(), Color(0, 0, 1)) << "the later camera cleared over the earlier one";
}

// A level set to draw the scene smaller draws the window's cameras into a smaller target and scales it over
// the whole window: the picture is where it was, only coarser; a camera with its own target draws as before;
// other levels draw straight to the window.
TEST_F(SceneRenderTest, TheLowestLevelDrawsTheWindowsCamerasSmallerAndScalesThemUp) {
    Camera& camera = AddCamera("Camera");
    camera.SetTargetTexture(nullptr);  // the window, 64 x 64
    AddBox("Box");                     // a unit box 5 units ahead: red in the middle, black around
    device->SetScreenSize({64, 64});
    // At 0.75 the 64 by 64 window is drawn as 48 by 48 pixels and stretched back.
    QualitySettings::SetRenderScale(0, 0.75f);
    auto picture = [&](int level) {
        QualitySettings::SetQualityLevel(level);
        device->Stats() = {};
        RenderScene(*device);
        return device->ReadPixels();
    };
    const Image full = picture(2);
    const Image scaled = picture(0);
    EXPECT_LT(QualitySettings::RenderScale(), 1.0f);
    EXPECT_EQ(device->TakeErrors(), "");
    for (glm::ivec2 at : {glm::ivec2(32, 32), glm::ivec2(2, 2), glm::ivec2(61, 61), glm::ivec2(2, 61)})
        EXPECT_EQ(scaled.GetPixel(at.x, at.y), full.GetPixel(at.x, at.y)) << at.x << ", " << at.y;
    // The red box's first and last columns along the middle row: the same within a pixel or two.
    auto extent = [](const Image& picture) {
        // Starts inverted, so a row without red gives 64 and -1, and the width check below fails
        // instead of passing by chance.
        glm::ivec2 columns(64, -1);
        for (int x = 0; x < 64; ++x)
            if (picture.GetPixel(x, 32).r > 0.5f)
                columns = glm::ivec2(std::min(columns.x, x), std::max(columns.y, x));
        return columns;
    };
    const glm::ivec2 fullColumns = extent(full), scaledColumns = extent(scaled);
    // The box's front face is 4.5 units away. In a 60 degree view its half width is 0.5 / (4.5 tan
    // 30) of 32 pixels, about 6, so some 12 columns are red.
    EXPECT_GT(fullColumns.y - fullColumns.x, 6);
    EXPECT_NEAR(scaledColumns.x, fullColumns.x, 2) << "the box covers as much of the window";
    EXPECT_NEAR(scaledColumns.y, fullColumns.y, 2);
    // Level 0 is still in force, so this shows that the scale does not reach a camera with its own
    // target.
    camera.SetTargetTexture(target);
    RenderScene(*device);
    EXPECT_EQ(Center(), Color(1, 0, 0)) << "a camera's own target is drawn at its own size";
    QualitySettings::Reset();
}

TEST_F(SceneRenderTest, UnderACoveredWindowOnlyTheCamerasIntoTexturesDraw) {
    Camera& window = AddCamera("Window");
    window.SetTargetTexture(nullptr);
    AddCamera("Portrait");
    AddBox("Box");
    EXPECT_EQ(RenderScene(*device), 2);
    EXPECT_EQ(RenderScene(*device, true), 1) << "an opaque screen hides what the window camera draws";
    EXPECT_EQ(Center(), Color(1, 0, 0)) << "the texture is still drawn";
    window.SetEnabled(false);
    // Still 1, so the count above came from the portrait camera and not from the window camera
    // that was passed over.
    EXPECT_EQ(RenderScene(*device, true), 1);
}

TEST_F(SceneRenderTest, ScreenPointsUseTheTargetSize) {
    Camera& camera = AddCamera("Camera", {0, 0, 0});
    glm::vec3 screen = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(screen.x, 16, 1e-3);
    EXPECT_NEAR(screen.y, 16, 1e-3);
    glm::vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.z, 10, 1e-3);
    // Refused are a near plane at zero, where a perspective projection breaks down, and a far
    // plane in front of the near one.
    EXPECT_THROW(camera.SetClipPlanes(0, 10), std::invalid_argument);
    EXPECT_THROW(camera.SetClipPlanes(5, 1), std::invalid_argument);
}

TEST_F(SceneRenderTest, TheSunAndSceneSettingsLightLitMaterials) {
    AddCamera("Camera");
    MeshRenderer& box = AddBox("Box");
    box.SetSharedMaterial(Material::Create("Orvo/Lit"));
    auto sunObject = scene->CreateObject("Sun");
    sunObject->GetTransform().SetForward({0, 0, 1});  // shining at the face the camera sees
    auto& sun = sunObject->AddComponent<Light>();
    sun.SetColor(Color(0.5f, 0.5f, 0.5f));
    RenderSettings::Active().ambientLight = Color(0.25f, 0.25f, 0.25f);
    RenderScene(*device);
    Color lit = Center();
    // Light that strikes the face head-on adds its full 0.5 to the ambient 0.25; with the sun off
    // only the 0.25 is left.
    EXPECT_NEAR(lit.r, 0.75f, 0.02f);
    sun.SetEnabled(false);
    RenderScene(*device);
    EXPECT_NEAR(Center().r, 0.25f, 0.02f);
    RenderSettings::Active() = RenderSettings{};
}

TEST_F(SceneRenderTest, LineRendererDrawsItsPolyline) {
    Camera& camera = AddCamera("Camera");
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4);
    auto object = scene->CreateObject("Line");
    auto& line = object->AddComponent<LineRenderer>();
    line.SetPositions({{-10, 0.05f, 0}, {10, 0.05f, 0}});
    line.SetColor(Color(1, 1, 0));
    RenderScene(*device);
    Image image = device->ReadPixels(target.get());
    int yellow = 0;
    for (int y = 0; y < 32; ++y)
        yellow += image.GetPixel(16, y) == Color(1, 1, 0);
    EXPECT_EQ(yellow, 1);
}

TEST(MeshRenderer, ShapesByNameAndErrorsNamingTheShape) {
    // Sizes are full extents, not radii: a sphere of size 2 reaches 1 from its centre and a
    // cylinder 3 tall reaches 1.5.
    EXPECT_EQ(MeshRenderer::MakeShape("Box", {2, 2, 2})->TriangleCount(), 12u);
    EXPECT_NEAR(MeshRenderer::MakeShape("Sphere", {2, 2, 2})->GetBounds().max.x, 1, 1e-4);
    EXPECT_NEAR(MeshRenderer::MakeShape("Cylinder", {1, 3, 1})->GetBounds().max.y, 1.5f, 1e-4);
    // The ground markers: a ring between its radii, an arrow from its tail to its tip, both flat and up.
    const auto ring = MeshRenderer::MakeShape("Ring", {1.14f, 0, 0.42f});
    for (const glm::vec3& p : ring->Positions()) {
        const float r = glm::length(glm::vec2(p.x, p.z));
        EXPECT_TRUE(std::abs(r - 0.21f) < 1e-4f || std::abs(r - 0.57f) < 1e-4f) << r;
        EXPECT_EQ(p.y, 0);
    }
    // The arrow is centred across its width, 0.3 to each side, but starts at z = 0 and is not
    // centred along its length.
    const auto arrow = MeshRenderer::MakeShape("Arrow", {0.6f, 0, 1.5f});
    EXPECT_EQ(arrow->TriangleCount(), 3u);
    EXPECT_NEAR(arrow->GetBounds().min.z, 0, 1e-6f);
    EXPECT_NEAR(arrow->GetBounds().max.z, 1.5f, 1e-6f);
    EXPECT_NEAR(arrow->GetBounds().max.x, 0.3f, 1e-6f);
    for (const auto* mesh : {ring.get(), arrow.get()})
        for (const glm::vec3& n : mesh->Normals())
            EXPECT_EQ(n, glm::vec3(0, 1, 0));
    try {
        MeshRenderer::MakeShape("Capsule", glm::vec3(1));
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown shape \"Capsule\": use Box, Sphere, Plane, Cylinder, Quad, Ring or Arrow");
    }
}

TEST(MaterialDescription, EqualDescriptionsShareOneMaterial) {
    MaterialDescription grass;
    grass.color = Color::Hex(0x2ECC71);
    grass.floats["_RimPower"] = 2;
    MaterialDescription same = grass;
    MaterialDescription other = grass;
    other.color = Color::Hex(0xFFD23F);
    // Build hands equal descriptions the same cached material, so changing a built material
    // changes it for everyone who built an equal description.
    EXPECT_EQ(grass.Build(), same.Build());
    EXPECT_NE(grass.Build(), other.Build());
    EXPECT_EQ(grass.Build()->GetFloat("_RimPower"), 2);
    EXPECT_EQ(grass.Build()->GetMainColor(), Color::Hex(0x2ECC71));
    MaterialDescription missing;
    missing.shader = "shaders/nowhere";
    EXPECT_THROW(missing.Build(), ShaderError);
    // The cache is static and would otherwise carry these materials into later tests.
    MaterialDescription::ClearCache();
}

TEST(MaterialDescription, IsDescribedForContent) {
    const TypeInfo* type = TypeRegistry::Get().Find("MeshRenderer");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo* field : type->AllFields())
        names.push_back(field->name);
    EXPECT_NE(std::find(names.begin(), names.end(), "material"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "shape"), names.end());
}

}  // namespace
}  // namespace orvo
