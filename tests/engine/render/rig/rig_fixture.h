// A scene with a virtual clock for the camera-rig tests: an output camera with its brain, and virtual
// cameras made to order.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/render/components/camera.h"
#include "engine/render/rig/camera_brain.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo::testing {

class RigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetMain(&clock);
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Rig");
        auto output = scene->CreateObject("Output Camera");
        camera = &output->AddComponent<Camera>();
        brain = &output->AddComponent<CameraBrain>();
    }
    void TearDown() override {
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    VirtualCamera& AddVirtual(const char* name, int priority = 0, glm::vec3 at = {0, 0, 0}, float fov = 40) {
        auto object = scene->CreateObject(name);
        object->GetTransform().SetPosition(at);
        auto& virtualCamera = object->AddComponent<VirtualCamera>();
        virtualCamera.SetPriority(priority);
        virtualCamera.SetFieldOfView(fov);
        return virtualCamera;
    }
    Transform& AddTarget(const char* name, glm::vec3 at) {
        auto object = scene->CreateObject(name);
        object->GetTransform().SetPosition(at);
        return object->GetTransform();
    }
    /// Starts a frame of `seconds` and runs the brain's late update for it.
    void Frame(float seconds) {
        clock.BeginFrame(seconds);
        brain->UpdateNow();
    }

    Clock clock{Clock::Mode::Virtual};
    SceneManager manager;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace orvo::testing
