// A canvas at 1280 x 720 with an event system, under a virtual clock, and helpers that place widgets by
// their centre in canvas units and press them through the event system.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace orvo::testing {

class UiFixture : public ::testing::Test {
public:
    UiFixture() {
        Clock::SetMain(&clock);
        SceneObject& root = *scenes.CreateObject("Canvas").Get();
        canvas = &root.AddComponent<Canvas>();
        canvas->SetScreenSize({1280, 720});
        auto& rect = root.AddComponent<RectTransform>();
        rect.anchorMin = glm::vec2(0);
        rect.anchorMax = glm::vec2(1);
        rect.sizeDelta = glm::vec2(0);
        events = &scenes.CreateObject("Events").Get()->AddComponent<UiEventSystem>();
        Frame();
    }
    ~UiFixture() override {
        scenes.UnloadAll();
        Clock::SetMain(nullptr);
    }

    /// An object with a rectangle whose centre sits `centre` units from the canvas's centre.
    SceneObject& Object(const std::string& name, glm::vec2 centre, glm::vec2 size,
                        SceneObject* parent = nullptr) {
        SceneObject& object = *scenes.CreateObject(name).Get();
        object.SetParent(parent ? parent : &canvas->GetSceneObject(), false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return object;
    }
    /// As Object, with an image that pointers hit.
    SceneObject& Widget(const std::string& name, glm::vec2 centre, glm::vec2 size,
                        SceneObject* parent = nullptr) {
        SceneObject& object = Object(name, centre, size, parent);
        object.AddComponent<UiImage>();
        return object;
    }
    template <typename T>
    T& Add(const std::string& name, glm::vec2 centre, glm::vec2 size = {160, 64},
           SceneObject* parent = nullptr) {
        return Widget(name, centre, size, parent).AddComponent<T>();
    }

    /// A point `centre` units from the canvas's centre, as window pixels.
    glm::vec2 Screen(glm::vec2 centre) const {
        return canvas->CanvasToScreen(canvas->Size() * 0.5f + centre);
    }
    void Down(glm::vec2 at, std::int64_t id = 1) {
        events->ProcessPointer(id, PointerPhase::Down, Screen(at));
    }
    void Move(glm::vec2 at, std::int64_t id = 1) {
        events->ProcessPointer(id, PointerPhase::Move, Screen(at));
    }
    void Up(glm::vec2 at, std::int64_t id = 1) { events->ProcessPointer(id, PointerPhase::Up, Screen(at)); }
    void Tap(glm::vec2 at, std::int64_t id = 1) {
        Down(at, id);
        Up(at, id);
    }
    /// One frame of `seconds`: starts, then updates.
    void Frame(double seconds = 1.0 / 60.0) {
        clock.BeginFrame(seconds);
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        scenes.FlushDestroyed();
    }

    Clock clock{Clock::Mode::Virtual};
    SceneManager scenes;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
};

}  // namespace orvo::testing
