// A scene manager made before any renderer, light or camera (as the process's own fallback manager is) is
// destroyed after their registers when the process exits, for instance from the display library's handler
// when the X server goes away: its objects still leave their registers safely.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/components/camera.h"
#include "engine/render/components/light.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/rig/virtual_camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {
namespace {

TEST(RenderExitTeardown, ObjectsOfAStaticSceneManagerLeaveTheirRegistersDuringExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: statics made in the order below
    EXPECT_EXIT(
        {
            static SceneManager scenes;  // made first, so destroyed last
            SceneObject& stage = *scenes.CreateObject("Stage").Get();
            stage.AddComponent<MeshRenderer>();
            stage.AddComponent<Light>();
            stage.AddComponent<SceneRenderSettings>();
            stage.AddComponent<Camera>();
            stage.AddComponent<VirtualCamera>();
            const bool listed = Renderer::Listed().size() == 1 && Light::AllEnabled().size() == 1 &&
                                Camera::AllEnabled().size() == 1 && VirtualCamera::AllEnabled().size() == 1;
            std::exit(listed ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvo
