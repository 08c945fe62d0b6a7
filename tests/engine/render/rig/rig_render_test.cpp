/*
 * Draws a small pitch through the virtual cameras and checks pixels of the result. Each frame
 * starts the virtual clock, lets the brain place the output camera, renders the scene into a 64 by
 * 64 texture and reads it back. The test adds a second camera of higher priority and then changes
 * the culling mask, so each picture depends on the state the earlier steps left behind.
 */
#include <cstdlib>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/gl_context.h"
#include "engine/render/material_description.h"
#include "engine/render/rig/camera_brain.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo::testing {
namespace {

/// The real render path: the brain places the output camera, which draws the scene into a texture.
class RigRenderTest : public GraphicsTest {
protected:
    // The graphics setup runs first because the texture and the rendering need it. The clock and
    // manager become the main ones before any scene or component is made.
    void SetUp() override {
        GraphicsTest::SetUp();
        Clock::SetMain(&clock);
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Pitch");
        target = std::make_shared<RenderTexture>(64, 64);
        auto output = scene->CreateObject("Output Camera");
        camera = &output->AddComponent<Camera>();
        camera->SetBackground(Color::Black());
        camera->SetTargetTexture(target);
        brain = &output->AddComponent<CameraBrain>();
        // With a cut there is no blend time, so a newly chosen camera fills the very next picture
        // instead of being mixed with the old one.
        brain->SetDefaultBlend({CameraBlendStyle::Cut, 0});
    }
    // Undoes SetUp from the inside out: the scenes go while the clock and manager are still the
    // main ones, and the material cache is emptied before the graphics fixture shuts down.
    void TearDown() override {
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
        MaterialDescription::ClearCache();
        GraphicsTest::TearDown();
    }
    MeshRenderer& AddShape(const char* name, const char* shape, glm::vec3 at, glm::vec3 size, Color color) {
        auto object = scene->CreateObject(name);
        object->GetTransform().SetPosition(at);
        auto& renderer = object->AddComponent<MeshRenderer>();
        renderer.SetMesh(MeshRenderer::MakeShape(shape, size));
        // Each shape gets its own unlit material, so a pixel shows the plain colour and can be
        // compared for equality.
        auto material = Material::Create("Orvo/Unlit");
        material->SetMainColor(color);
        renderer.SetSharedMaterial(material);
        return renderer;
    }
    /// One frame: the brain's update, then the scene drawn; answers the picture.
    Image Frame(const char* name) {
        // The order matters: the brain must update after the clock has moved and before the scene
        // is drawn, or the picture would show the previous frame's camera.
        clock.BeginFrame(1.0f / 30);
        brain->UpdateNow();
        RenderScene(*device);
        Image image = device->ReadPixels(target.get());
        if (const char* folder = std::getenv("ORVO_RIG_FRAMES"))  // to look at the frames
            image.SavePng(std::filesystem::path(folder) / fmt::format("rig-{}.png", name));
        return image;
    }

    Clock clock{Clock::Mode::Virtual};
    SceneManager manager;
    Scene* scene = nullptr;
    std::shared_ptr<RenderTexture> target;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(RigRenderTest, TheLiveVirtualCameraDrivesTheOutputCamera) {
    const Color grass = Color::Hex(0x008000);  // exact in 8 bits a channel
    const Color red = Color(1, 0, 0);
    const Color blue = Color(0, 0, 1);
    // The box is 1 high and centred at -0.5, so the pitch's surface lies at y = 0. The ball
    // (centre 0.5, height 1) and the goal (centre 1, height 2) stand on it.
    AddShape("Pitch", "Box", {0, -0.5f, 0}, {80, 1, 40}, grass);
    MeshRenderer& ball = AddShape("Ball", "Box", {6, 0.5f, 0}, {1, 1, 1}, red);
    MeshRenderer& goal = AddShape("Goal", "Box", {-18, 1, 0}, {1, 2, 4}, blue);
    goal.GetSceneObject().SetLayer(9);

    auto mainObject = scene->CreateObject("Main");
    auto& main = mainObject->AddComponent<VirtualCamera>();
    main.SetPriority(1);
    main.SetFieldOfView(30);
    main.SetTrackingTarget(&ball.GetTransform());
    auto& composer = mainObject->AddComponent<PositionComposer>();
    composer.cameraDistance = 20;
    mainObject->AddComponent<PanTilt>().tilt = 40;

    Image onBall = Frame("main");
    EXPECT_EQ(onBall.GetPixel(32, 32), red) << "the composer centres the tracked ball";
    // With a tilt of 40 and half the field of view at 15 degrees, even the highest line of sight
    // points 25 degrees down. It meets the ground near z = 13, inside the pitch's edge at 20, so
    // grass shows above and below the ball.
    EXPECT_EQ(onBall.GetPixel(32, 4), grass);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 30);

    auto goalObject = scene->CreateObject("Goal Camera");
    auto& goalCamera = goalObject->AddComponent<VirtualCamera>();
    goalCamera.SetPriority(2);
    goalCamera.SetFieldOfView(20);
    goalCamera.SetTrackingTarget(&goal.GetTransform());
    // Puts the camera at (-6, 1, 0). A pan of -90 looks towards -x, straight at the goal's centre
    // at (-18, 1, 0).
    goalObject->AddComponent<CameraFollow>().followOffset = {12, 0, 0};
    goalObject->AddComponent<PanTilt>().pan = -90;
    Image onGoal = Frame("goal");
    EXPECT_EQ(onGoal.GetPixel(32, 32), blue) << "the new live camera shows in its first frame";

    // Clears bit 9 alone, the layer the goal was put on. The same camera stays in place, so only
    // the mask can take the blue away.
    brain->SetCullingMask(~(1u << 9));
    Image culled = Frame("culled");
    EXPECT_NE(culled.GetPixel(32, 32), blue) << "the brain's mask leaves the goal's layer out";
}

}  // namespace
}  // namespace orvo::testing
