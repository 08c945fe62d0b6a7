// A scene with its own lighting: while it is the active scene the frame takes its ambient, fog and lights
// alone; otherwise its lights stay out and the others shine.
#include <gtest/gtest.h>

#include "engine/render/components/light.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {
namespace {

Light& AddLight(Scene& scene, SceneManager& manager, const char* name, LightType type, Color color) {
    manager.SetActiveScene(scene);
    Ref<SceneObject> object = manager.CreateObject(name);
    Light& light = object->AddComponent<Light>();
    light.SetType(type);
    light.SetColor(color);
    return light;
}

TEST(LightingScene, ItsLightsAndSettingsHoldOnlyWhileItIsTheActiveScene) {
    SceneManager manager;
    Scene& stadium = manager.CreateScene("Stadium");
    Scene& studio = manager.CreateScene("Studio");
    AddLight(stadium, manager, "Sun", LightType::Directional, Color(1, 0, 0));
    AddLight(stadium, manager, "Lamp", LightType::Point, Color(0, 1, 0));
    AddLight(studio, manager, "Key", LightType::Directional, Color(0, 0, 1));
    AddLight(studio, manager, "Rim", LightType::Point, Color(1, 1, 0));
    AddLight(studio, manager, "Fill", LightType::Point, Color(0, 1, 1));
    manager.SetActiveScene(studio);
    Ref<SceneObject> settingsObject = manager.CreateObject("Settings");
    auto& settings = settingsObject->AddComponent<SceneRenderSettings>();
    settings.SetLightingScene(true);
    settings.SetAmbientLight(Color(0.1f, 0.2f, 0.3f));
    // Enabled after the flag is set, as content makes it.
    settingsObject->SetActive(false);
    settingsObject->SetActive(true);

    FrameLighting lighting;
    GatherFrameLighting(lighting);
    ASSERT_TRUE(lighting.hasSun);
    EXPECT_EQ(lighting.sun.color, Color(0, 0, 1));
    ASSERT_EQ(lighting.points.size(), 2u);
    EXPECT_EQ(lighting.points[0].color, Color(1, 1, 0));
    EXPECT_EQ(lighting.settings.ambientLight, Color(0.1f, 0.2f, 0.3f));

    manager.SetActiveScene(stadium);
    GatherFrameLighting(lighting);
    ASSERT_TRUE(lighting.hasSun);
    EXPECT_EQ(lighting.sun.color, Color(1, 0, 0));
    ASSERT_EQ(lighting.points.size(), 1u);
    EXPECT_EQ(lighting.points[0].color, Color(0, 1, 0));
    manager.UnloadAll();
}

}  // namespace
}  // namespace orvo
