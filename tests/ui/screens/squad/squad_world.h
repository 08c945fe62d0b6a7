// A user interface on a 1280 x 720 canvas for the squad screens: the panel manager over the shipped
// templates and the shipped-configuration player, an event system fed with pointer presses in canvas
// units, and a virtual clock.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "foundation/blackboard/blackboard.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/squad/squad_session.h"

namespace orvo::squadtest {

// Builds the panel manager and event system on a fixed canvas without a window, and hands pointer
// phases straight to the event system instead of going through SDL. Open brings up a panel and
// returns it typed, the pointer helpers act on it, and Frames moves virtual time so that tasks,
// updates and tweens advance. Press, MoveTo and Release run no frame themselves; Tap and
// HoldAndDrag do.
struct SquadWorld {
    SquadWorld() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        Ref<SceneObject> root = scenes.CreateObject("UI");
        Stretch(*root);
        canvas = &root->AddComponent<Canvas>();
        canvas->SetScreenSize({1280, 720});
        Ref<SceneObject> eventObject = scenes.CreateObject("EventSystem");
        events = &eventObject->AddComponent<UiEventSystem>();
        manager = &MakePanelManager(scenes, *root, assets);
        // The tween runner is global, so it is attached to this world's scheduler only for the
        // world's lifetime.
        tweens = TweenRunner::Main().AttachTo(scheduler);
        Task<> started = manager->Initialize(&model, [] {});
        Frames(2);
        EXPECT_TRUE(started.IsCompleted());
    }
    ~SquadWorld() {
        // Tweens are detached and killed before the scenes go, so none is left to act on an
        // unloaded object or to carry over into the next test.
        tweens.Dispose();
        TweenRunner::Main().KillAll();
        scenes.UnloadAll();
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    template <typename T>
    T* Open(const std::string& name) {
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask(name, false);
        // Gives the opening at most ten frames, so a panel that never finishes fails the check
        // below instead of hanging the test.
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            Frames(1);
        EXPECT_TRUE(open.IsCompleted()) << name;
        Frames(2);
        // Null when the cached panel is not a T.
        return dynamic_cast<T*>(manager->FindCachedPanel(name));
    }
    void Frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(seconds);
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            scheduler.RunEndOfFrame();
            scenes.FlushDestroyed();
        }
    }
    Blackboard& Board() { return manager->GetBlackboard(); }

    /// Window pixels equal canvas units here, y down.
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return {canvasPoint.x, 720 - canvasPoint.y}; }
    // All three helpers use pointer id -1, which ties them into one gesture.
    void Press(glm::vec2 at) { events->ProcessPointer(-1, PointerPhase::Down, Screen(at)); }
    void MoveTo(glm::vec2 at) { events->ProcessPointer(-1, PointerPhase::Move, Screen(at)); }
    void Release(glm::vec2 at) { events->ProcessPointer(-1, PointerPhase::Up, Screen(at)); }
    void Tap(glm::vec2 at) {
        Press(at);
        Frames(1);
        Release(at);
        Frames(1);
    }
    /// Holds still past the hold time, then drags in steps and lets go.
    void HoldAndDrag(glm::vec2 from, glm::vec2 to, double holdSeconds = 0.5) {
        Press(from);
        // The default 0.5 s gives 30 + 1 = 31 frames; the extra one carries the wait past half a
        // second.
        Frames(static_cast<int>(holdSeconds * 60) + 1);
        for (int step = 1; step <= 6; ++step) {
            MoveTo(from + (to - from) * (static_cast<float>(step) / 6));
            Frames(1);
        }
        Release(to);
        Frames(2);
    }

    // The scheduler holds a pointer to clock, so clock has to be declared first.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    ShippedDataModel model;
    ContentPanelAssets assets;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
    UIManager* manager = nullptr;
    Disposable tweens;
};

}  // namespace orvo::squadtest
