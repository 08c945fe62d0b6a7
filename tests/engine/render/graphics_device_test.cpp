/*
 * Drives the graphics device directly with hand-made camera views and draw items, without scene
 * components, and checks the result by reading pixels back. A typical test makes a target, fills
 * items with raw pointers to a mesh and a material, calls Render and looks at a few pixels or at
 * the device's counters. The test owns what the items point to and has to keep it alive through
 * the call. The last two tests manage the device themselves: one starts it with no window, the
 * other replaces it while the resources stay.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/line_batch.h"
#include "gl_context.h"

namespace orvo {
namespace {

using testing::GraphicsTest;

constexpr Color kBackground = Color::Hex(0x101B3A);

// The camera stands 5 units behind the origin and looks along +z, so it sees the -z side of
// whatever is placed there. The view shares ownership of the target.
CameraView CameraOn(std::shared_ptr<RenderTexture> target) {
    CameraView camera;
    camera.background = kBackground;
    camera.target = std::move(target);
    camera.cameraToWorld = glm::translate(glm::mat4(1), {0, 0, -5});
    return camera;
}

// Compares the packed colours one byte at a time, alpha included, so that a small rounding
// difference in one channel is forgiven but cannot carry into the next. A channel of 0.5, for
// instance, may come back as 127 or 128; the default allows 3 steps of 255.
void ExpectPixel(const Image& image, int x, int y, Color expected, int tolerance = 3) {
    std::uint32_t got = image.GetPixel(x, y).ToRgba8(), want = expected.ToRgba8();
    for (int shift = 0; shift < 32; shift += 8) {
        int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
        EXPECT_LE(std::abs(a - b), tolerance)
            << "pixel " << x << "," << y << fmt::format(" is {:08x}, expected {:08x}", got, want);
    }
}

// Owns the box and its red material. Item hands out raw pointers to both, so a Scene must outlive
// the items made from it.
struct Scene {
    std::shared_ptr<Mesh> box = Meshes::Box();
    std::shared_ptr<Material> red = Material::Create("Orvo/Unlit");
    Scene() { red->SetMainColor(Color(1, 0, 0)); }
    DrawItem Item(glm::vec3 at = glm::vec3(0)) const {
        return {box.get(), red.get(), nullptr, glm::translate(glm::mat4(1), at), 0, 0};
    }
};

TEST_F(GraphicsTest, DrawsAnUnlitBoxIntoARenderTexture) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    Scene scene;
    DrawItem item = scene.Item();
    device->Render(CameraOn(target), {&item, 1}, RenderSettings{}, nullptr);
    Image image = device->ReadPixels(target.get());
    ASSERT_EQ(image.Width(), 32);
    ExpectPixel(image, 16, 16, Color(1, 0, 0));
    ExpectPixel(image, 1, 1, kBackground);
    EXPECT_EQ(device->Stats().drawCalls, 1u);
    EXPECT_EQ(device->Stats().triangles, 12u);
}

TEST_F(GraphicsTest, PicturesAreTopRowFirst) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    Scene scene;
    // In a 60 degree view the box's front face covers about rows 5.5 to 11.7 from the top. OpenGL
    // reads the bottom row first, so without a flip it would show near rows 20 to 26 and row 6
    // would be background.
    DrawItem item = scene.Item({0, 1.2f, 0});  // in the upper half
    device->Render(CameraOn(target), {&item, 1}, RenderSettings{}, nullptr);
    Image image = device->ReadPixels(target.get());
    ExpectPixel(image, 16, 6, Color(1, 0, 0));
    ExpectPixel(image, 16, 28, kBackground);
}

TEST_F(GraphicsTest, CullingMaskAndFrustumSkipItems) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    Scene scene;
    DrawItem onOtherLayer = scene.Item();
    onOtherLayer.layer = 5;
    // The camera is at z = -5 and looks towards +z, so z = -20 is behind it. The two items fail
    // for different reasons, layer and frustum, yet both count as culled.
    DrawItem behind = scene.Item({0, 0, -20});
    DrawItem items[] = {onOtherLayer, behind};
    CameraView camera = CameraOn(target);
    camera.cullingMask = ~(1u << 5);
    device->Render(camera, items, RenderSettings{}, nullptr);
    ExpectPixel(device->ReadPixels(target.get()), 8, 8, kBackground);
    EXPECT_EQ(device->Stats().drawCalls, 0u);
    EXPECT_EQ(device->Stats().culled, 2u);
}

TEST_F(GraphicsTest, PropertyBlockOverridesForOneRendererOnly) {
    auto target = std::make_shared<RenderTexture>(32, 16);
    Scene scene;
    MaterialPropertyBlock blue;
    blue.SetColor("_Color", Color(0, 0, 1));
    DrawItem left = scene.Item({-1.5f, 0, 0});
    DrawItem right = scene.Item({1.5f, 0, 0});
    // The item keeps only a pointer to the block, so the block must live until Render returns.
    right.block = &blue;
    DrawItem items[] = {left, right};
    device->Render(CameraOn(target), items, RenderSettings{}, nullptr);
    Image image = device->ReadPixels(target.get());
    ExpectPixel(image, 11, 8, Color(1, 0, 0));
    ExpectPixel(image, 21, 8, Color(0, 0, 1));
    EXPECT_EQ(scene.red->GetMainColor(), Color(1, 0, 0));
}

TEST_F(GraphicsTest, LitSurfacesFollowTheLightAndAmbient) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    auto lit = Material::Create("Orvo/Lit");
    auto quad = Meshes::Quad({4, 4});
    DrawItem item{quad.get(), lit.get(), nullptr, glm::mat4(1), 0, 0};
    RenderSettings settings;
    settings.ambientLight = Color(0.2f, 0.2f, 0.2f);
    // The light travels along +z and strikes the quad's visible side head-on: 0.2 + 0.5 = 0.7.
    // From behind it must add nothing; without a clamp at zero it would darken the surface below
    // the ambient 0.2.
    DirectionalLight towardsTheQuad{{0, 0, 1}, Color(0.5f, 0.5f, 0.5f), 1};
    device->Render(CameraOn(target), {&item, 1}, settings, &towardsTheQuad);
    ExpectPixel(device->ReadPixels(target.get()), 8, 8, Color(0.7f, 0.7f, 0.7f));
    DirectionalLight fromBehind{{0, 0, -1}, Color(0.5f, 0.5f, 0.5f), 1};
    device->Render(CameraOn(target), {&item, 1}, settings, &fromBehind);
    ExpectPixel(device->ReadPixels(target.get()), 8, 8, Color(0.2f, 0.2f, 0.2f));
}

TEST_F(GraphicsTest, LinearFogReachesItsColourAtTheEnd) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    Scene scene;
    // The material has to opt in to fog by keyword; the settings' own switch still decides, as the
    // second draw shows with the keyword left on.
    scene.red->EnableKeyword("ORVO_FOG");
    auto quad = Meshes::Quad({40, 40});
    DrawItem item{quad.get(), scene.red.get(), nullptr, glm::translate(glm::mat4(1), {0, 0, 25}), 0, 0};
    RenderSettings settings;
    // Fog runs from 10 to 20 units and the quad is 30 from the camera. The share of surface
    // colour, (20 - 30) / (20 - 10) = -1, is held at 0, which leaves pure green.
    settings.fog = {true, FogMode::Linear, Color(0, 1, 0), 0, 10, 20};
    device->Render(CameraOn(target), {&item, 1}, settings, nullptr);
    ExpectPixel(device->ReadPixels(target.get()), 8, 8, Color(0, 1, 0));
    settings.fog.enabled = false;
    device->Render(CameraOn(target), {&item, 1}, settings, nullptr);
    ExpectPixel(device->ReadPixels(target.get()), 8, 8, Color(1, 0, 0));
}

TEST_F(GraphicsTest, TransparentItemsBlendOverOpaqueOnes) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    Scene scene;
    auto glass = Material::Create("Orvo/Unlit");
    glass->SetMainColor(Color(0, 0, 1, 0.5f));
    glass->blend = BlendMode::Alpha;
    auto quad = Meshes::Quad({4, 4});
    // Listed first but drawn after the opaque box, in its own queue.
    DrawItem items[] = {{quad.get(), glass.get(), nullptr, glm::translate(glm::mat4(1), {0, 0, -1}), 0, 0},
                        scene.Item()};
    device->Render(CameraOn(target), items, RenderSettings{}, nullptr);
    // Half blue over red gives 0.5 of each. Alpha has to stay 1: blended with the same factors as
    // the colour it would come out as 0.5 * 0.5 + 0.5 = 0.75.
    ExpectPixel(device->ReadPixels(target.get()), 8, 8, Color(0.5f, 0, 0.5f, 1), 4);
}

TEST_F(GraphicsTest, ACameraTargetCanBeSampledByAnotherMaterial) {
    auto mirror = std::make_shared<RenderTexture>(8, 8);
    auto screen = std::make_shared<RenderTexture>(16, 16);
    Scene scene;
    DrawItem box = scene.Item();
    CameraView first = CameraOn(mirror);
    first.cullingMask = 1u;
    // Has to run before the second Render, which samples what this one leaves in the mirror.
    device->Render(first, {&box, 1}, RenderSettings{}, nullptr);
    auto showsMirror = Material::Create("Orvo/Unlit");
    showsMirror->SetTexture("_MainTex", mirror);
    auto quad = Meshes::Quad({10, 10});
    DrawItem panel{quad.get(), showsMirror.get(), nullptr, glm::mat4(1), 1, 0};
    CameraView second = CameraOn(screen);
    second.cullingMask = 1u << 1;
    device->Render(second, {&panel, 1}, RenderSettings{}, nullptr);
    ExpectPixel(device->ReadPixels(screen.get()), 8, 8, Color(1, 0, 0));
}

TEST_F(GraphicsTest, LinesDrawInTheirVertexColours) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    LineBatch lines;
    // At 16 units over 16 rows a pixel is one unit. The line sits 0.01 above the border of the two
    // middle rows, and the loop below accepts a row of slack on either side.
    lines.Add({-10, 0.01f, 0}, {10, 0.01f, 0}, Color(1, 1, 0));
    auto unlit = Material::Create("Orvo/Unlit");
    DrawItem item{lines.GetMesh().get(), unlit.get(), nullptr, glm::mat4(1), 0, 0};
    CameraView camera = CameraOn(target);
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 8;
    device->Render(camera, {&item, 1}, RenderSettings{}, nullptr);
    Image image = device->ReadPixels(target.get());
    bool found = false;
    for (int y = 6; y <= 9; ++y)
        found |= image.GetPixel(8, y) == Color(1, 1, 0);
    EXPECT_TRUE(found);
    ExpectPixel(image, 8, 2, kBackground);
}

TEST_F(GraphicsTest, ABrokenShaderIsLoggedAndSkipped) {
    auto broken =
        std::make_shared<Shader>("Broken", "void main() { gl_Position = vec4(0); }", "this is not glsl");
    std::vector<std::string> errors;
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view message) {
        if (level == LogLevel::Error)
            errors.emplace_back(message);
    });
    // WarmUp compiles the shader ahead of drawing and logs the one expected error; the later
    // Render must neither repeat it nor draw.
    EXPECT_FALSE(device->WarmUp(*broken));
    auto material = std::make_shared<Material>(broken);
    Scene scene;
    DrawItem item{scene.box.get(), material.get(), nullptr, glm::mat4(1), 0, 0};
    auto target = std::make_shared<RenderTexture>(8, 8);
    device->Render(CameraOn(target), {&item, 1}, RenderSettings{}, nullptr);
    // The listener writes to a local vector by reference, so it is removed before the assertion,
    // which can leave the function early.
    Log::SetListener(nullptr);
    ASSERT_EQ(errors.size(), 1u) << "one message per shader variant, not per frame";
    EXPECT_NE(errors[0].find("Shader \"Broken\" fragment stage does not compile"), std::string::npos)
        << errors[0];
    EXPECT_EQ(device->Stats().drawCalls, 0u);
}

TEST_F(GraphicsTest, TextureChangesReachTheGpuAfterApply) {
    auto target = std::make_shared<RenderTexture>(8, 8);
    auto picture = std::make_shared<Texture2D>(1, 1);
    auto set = [&](Color c) {
        std::uint32_t rgba = c.ToRgba8();
        // Writes the single pixel's four bytes in place; Apply then announces the change, since
        // the texture object itself stays the same.
        std::memcpy(picture->Pixels().data(), &rgba, 4);
        picture->Apply();
    };
    set(Color(1, 0, 0));
    auto material = Material::Create("Orvo/Unlit");
    material->SetTexture("_MainTex", picture);
    auto quad = Meshes::Quad({10, 10});
    DrawItem item{quad.get(), material.get(), nullptr, glm::mat4(1), 0, 0};
    device->Render(CameraOn(target), {&item, 1}, RenderSettings{}, nullptr);
    ExpectPixel(device->ReadPixels(target.get()), 4, 4, Color(1, 0, 0));
    set(Color(0, 1, 0));
    device->Render(CameraOn(target), {&item, 1}, RenderSettings{}, nullptr);
    ExpectPixel(device->ReadPixels(target.get()), 4, 4, Color(0, 1, 0));
}

// A mesh rebuilt each frame with what it already held (user-interface quads) is not sent again; a real
// change is, and shows.
TEST_F(GraphicsTest, OnlyChangedMeshContentsAreUploaded) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    Scene scene;
    auto quad = Meshes::Quad({10, 10});
    DrawItem item{quad.get(), scene.red.get(), nullptr, glm::mat4(1), 0, 0};
    auto draw = [&] {
        device->Render(CameraOn(target), {&item, 1}, RenderSettings{}, nullptr);
        return device->ReadPixels(target.get());
    };
    draw();
    EXPECT_EQ(device->Stats().meshUploads, 1u);
    std::vector<glm::vec3> positions = quad->Positions();
    // The same values set again: the upload count, which runs on across draws, must stay at 1.
    quad->SetPositions(positions);
    ExpectPixel(draw(), 1, 8, Color(1, 0, 0));
    EXPECT_EQ(device->Stats().meshUploads, 1u);
    // The quad moves from -5..5 to -2..8. At its depth a 60 degree view reaches about 2.9 units to
    // each side, so column 1, near x = -2.3, is bare and column 12, near 1.6, is covered.
    for (glm::vec3& position : positions)
        position.x += 3;  // the left of the view is left bare
    quad->SetPositions(positions);
    Image moved = draw();
    ExpectPixel(moved, 1, 8, kBackground);
    ExpectPixel(moved, 12, 8, Color(1, 0, 0));
    EXPECT_EQ(device->Stats().meshUploads, 2u);
}

// A picture's top row shows at the top of a quad: uv (0, 0) is the picture's bottom left.
TEST_F(GraphicsTest, PicturesSampleUprightOnAQuad) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    Image picture(1, 2);
    picture.SetPixel(0, 0, Color(1, 0, 0));  // top row
    picture.SetPixel(0, 1, Color(0, 0, 1));
    auto texture = std::make_shared<Texture2D>(picture);
    // Without smoothing each row shows one pure colour. Row 4 samples at about v = 0.63, between
    // the two pixel centres at 0.25 and 0.75, where linear filtering would mix red with blue.
    texture->filterMode = FilterMode::Point;
    auto material = Material::Create("Orvo/Unlit");
    material->SetTexture("_MainTex", texture);
    auto quad = Meshes::Quad({10, 10});
    DrawItem item{quad.get(), material.get(), nullptr, glm::mat4(1), 0, 0};
    device->Render(CameraOn(target), {&item, 1}, RenderSettings{}, nullptr);
    Image image = device->ReadPixels(target.get());
    ExpectPixel(image, 8, 4, Color(1, 0, 0));
    ExpectPixel(image, 8, 12, Color(0, 0, 1));
}

TEST(GraphicsDeviceWithoutContext, RefusesToStart) {
    // No window exists in this test, so there is no current GL context to start on.
    EXPECT_THROW(GraphicsDevice(), GraphicsError);
}

// Resources drawn by one device are drawn again by the next without touching the dead context's objects.
TEST(GraphicsDeviceLifetime, ResourcesOutliveTheirContext) {
    Scene scene;
    DrawItem item = scene.Item();
    auto target = std::make_shared<RenderTexture>(8, 8);
    for (int round = 0; round < 2; ++round) {
        auto window = testing::MakeOffscreenWindow(8, 8);
        // Declared after the window, so it is destroyed before it in each round. The second round
        // has a new context and must create the mesh, shader and target objects again.
        GraphicsDevice device;
        device.Render(CameraOn(target), {&item, 1}, RenderSettings{}, nullptr);
        ExpectPixel(device.ReadPixels(target.get()), 4, 4, Color(1, 0, 0));
    }
}

}  // namespace
}  // namespace orvo
