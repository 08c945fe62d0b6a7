// A 1280 x 720 canvas with an event system, in a scene with an input system: where the on-screen widget
// tests build their sticks and buttons. Pointer positions are canvas units (y up), turned into window pixels.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/type_info.h"
#include "engine/input/input_system.h"
#include "engine/input/on_screen/on_screen_control.h"
#include "engine/platform/event_pump.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace orvo::testing {

/// Sets a registered field by name: the scene's wiring, which content does for the game.
template <typename T, typename C>
void SetField(C& component, std::string_view name, T value) {
    const FieldInfo* field = C::StaticType().FindField(name);
    ASSERT_NE(field, nullptr) << name;
    ASSERT_EQ(field->type->CppType(), std::type_index(typeid(T))) << name;
    *static_cast<T*>(field->In(static_cast<void*>(&component))) = std::move(value);
}

class WidgetScene : public ::testing::Test {
protected:
    WidgetScene() {
        SceneManager::SetMain(&scenes);
        SceneObject& root = *scenes.CreateObject("Canvas").Get();
        canvas = &root.AddComponent<Canvas>();
        canvas->SetScreenSize({1280, 720});
        root.AddComponent<RectTransform>().sizeDelta = {1280, 720};
        SceneObject& eventObject = *scenes.CreateObject("EventSystem").Get();
        events = &eventObject.AddComponent<UiEventSystem>();
        events->SetInputSystem(&input);
    }
    ~WidgetScene() override {
        scenes.UnloadAll();
        SceneManager::SetMain(nullptr);
    }

    /// A rectangle pinned at `position` (anchored, from its parent's centre) of `size`.
    RectTransform& Rect(const std::string& name, SceneObject* parent, glm::vec2 position, glm::vec2 size,
                        bool image = false) {
        SceneObject* object = scenes.CreateObject(name).Get();
        object->SetParent(parent ? parent : &canvas->GetSceneObject(), false);
        auto& rect = object->AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        if (image)
            object->AddComponent<UiImage>();
        return rect;
    }

    void Pointer(PointerPhase phase, glm::vec2 canvasPoint, std::int64_t id = 1) {
        events->ProcessPointer(id, phase, canvas->CanvasToScreen(canvasPoint));
    }
    void Frame() {
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
    }
    std::shared_ptr<Gamepad> Pad() { return OnScreenControl::SharedDevice(input); }

    EventPump pump;
    InputSystem input{pump};
    SceneManager scenes;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
};

}  // namespace orvo::testing
