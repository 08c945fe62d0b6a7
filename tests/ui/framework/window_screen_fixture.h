// A shipped screen template in an off-screen window over the framework's user-interface scene, and the SDL
// events a player makes on it: mouse clicks, finger taps and key presses at the centre of its parts.
#pragma once
#include <SDL.h>

#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"

#include "engine/content/content.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "ui_fixture.h"

namespace orvo::test {

class WindowScreenFixture : public UIFixture {
protected:
    /// The window and the input; call before Start.
    void OpenWindow(glm::ivec2 size = {1280, 720}) {
        StartInput();
        WindowOptions options = orvo::testing::OffscreenWindowOptions();
        options.width = size.x;
        options.height = size.y;
        window = std::make_unique<Window>(options);
    }
    /// Makes `templateName` on a full-window canvas with an event system; after Start.
    SceneObject& MakeScreen(const std::string& templateName) {
        Ref<SceneObject> root = scenes.CreateObject("Canvas");
        canvas = &root->AddComponent<Canvas>();
        auto& rect = root->AddComponent<RectTransform>();
        rect.anchorMin = glm::vec2(0);
        rect.anchorMax = glm::vec2(1);
        rect.sizeDelta = glm::vec2(0);  // exactly the window
        events = &scenes.CreateObject("Events")->AddComponent<UiEventSystem>();
        events->SetInputSystem(input.get());
        screen = Content::Main().Instantiate(templateName, root.Get(), &scenes).Get();
        return *screen;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            canvas->SetScreenSize(window->DrawableSize());
            CanvasDrawing::CollectDrawItems(*canvas);  // lays the canvas out, as drawing it does
        }
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* found = screen->FindChild(path);
        if (found == nullptr)
            throw std::runtime_error("no " + path);
        return *found;
    }
    /// The centre of a part in window pixels.
    glm::vec2 At(const std::string& path) {
        UiRect rect = UiGeometry::CanvasRect(*Find(path).GetComponent<RectTransform>());
        return canvas->CanvasToScreen(rect.position + rect.size * 0.5f);
    }
    void Click(const std::string& path, int settle = 3) {
        for (const SDL_Event& event : orvo::testing::MouseClickEvents(window->Id(), At(path))) {
            PushSdlEvent(event);
            Step(1);
        }
        Step(settle);
    }
    void Tap(const std::string& path, SDL_FingerID finger = 4) {
        const glm::vec2 at = At(path);
        const glm::vec2 size(window->Size());
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.windowID = window->Id();
            event.tfinger.fingerId = finger;
            event.tfinger.x = at.x / size.x;
            event.tfinger.y = at.y / size.y;
            PushSdlEvent(event);
            Step(2);
        }
        Step(3);
    }
    void Key(SDL_Scancode code) {
        for (const SDL_Event& event : orvo::testing::KeyPressEvents(window->Id(), code)) {
            PushSdlEvent(event);
            Step(2);
        }
        Step(2);
    }

    std::unique_ptr<Window> window;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
    SceneObject* screen = nullptr;
};

}  // namespace orvo::test
