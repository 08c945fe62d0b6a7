// The widget gallery driven as a player drives it: SDL events from the mouse, a finger, the keyboard and a
// game controller reach the widgets through the input system and the event system. The focus shows while
// a keyboard or gamepad is used and hides after a touch.
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/event_system.h"
#include "engine/ui/lists/loop_scroll_rect.h"
#include "engine/ui/selection_by_device.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"

namespace orvo {
namespace {


// Loads the UiGallery scene and feeds it SDL events, so input travels the whole way from the event
// queue to the widgets. Click, Touch and Key push one event at a time and run a frame after each,
// because the queue is read when Frames pumps it. Time is virtual and moves on by 1/60 second a
// frame, which makes hold and repeat delays exact. The tests name objects by their path under
// UIGallery and check the selection, focus marks, widget values and callbacks.
class GalleryInputTest : public ::testing::Test {
public:
    GalleryInputTest() {
        // The clock and the scene manager are made main before the scene loads, so code that asks
        // for the main ones while loading gets these. The three pointers below can be found only
        // once the scene is there.
        Clock::SetMain(&clock);
        SceneManager::SetMain(&scenes);
        Content::Main().LoadLayers();
        Content::Main().InstallSceneSource(scenes);
        scenes.LoadScene("UiGallery");
        canvas = scenes.FindObjectOfType<Canvas>();
        events = scenes.FindObjectOfType<UiEventSystem>();
        device = scenes.FindObjectOfType<SelectionByDevice>();
        Frames(2);
    }
    ~GalleryInputTest() override {
        // The scene goes while both mains are still set. They are cleared afterwards because they
        // point at members about to be destroyed.
        scenes.UnloadAll();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Events are pumped before the updates, so a pushed event can act within the same
            // frame; destroyed objects are flushed last, after the canvas has been gone through.
            pump.PumpEvents();
            clock.BeginFrame(1.0 / 60.0);
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            canvas->SetScreenSize(window.DrawableSize());
            CanvasDrawing::CollectDrawItems(*canvas);  // lays the canvas out, as drawing it does
            scenes.FlushDestroyed();
        }
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* object = canvas->GetSceneObject().FindChild("UIGallery/" + path);
        // A wrong path ends the test with the missing name instead of going on with a null object.
        if (!object)
            throw std::runtime_error("no " + path);
        return *object;
    }
    template <typename T>
    T& Widget(const std::string& path) {
        return *Find(path).GetComponent<T>();
    }
    /// The centre of an object in window pixels.
    glm::vec2 At(const std::string& path) {
        UiRect rect = UiGeometry::CanvasRect(*Find(path).GetComponent<RectTransform>());
        return canvas->CanvasToScreen(rect.position + rect.size * 0.5f);
    }
    // Reads the mark's own switch only, so a hidden parent would not turn this false.
    bool FocusShown(const std::string& path) { return Find(path + "/Focus").IsActiveSelf(); }
    std::string Selected() {
        SceneObject* selected = events->CurrentSelected();
        return selected ? selected->GetName() : "none";
    }

    void Click(glm::vec2 at) {
        for (const SDL_Event& event : testing::MouseClickEvents(window.Id(), at)) {
            PushSdlEvent(event);
            Frames();
        }
    }
    void Touch(glm::vec2 at, glm::vec2 to) {
        // SDL gives finger positions as fractions of the window, so pixels are divided by its
        // size: x 400 in a window 800 wide becomes 0.5.
        glm::vec2 size(window.Size());
        Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
        // The finger jumps to its end point in a single motion and lifts there; the shared finger
        // id makes the three events one gesture.
        glm::vec2 points[] = {at, to, to};
        for (int i = 0; i < 3; ++i) {
            SDL_Event event{};
            event.type = types[i];
            event.tfinger.windowID = window.Id();
            event.tfinger.fingerId = 3;
            event.tfinger.x = points[i].x / size.x;
            event.tfinger.y = points[i].y / size.y;
            PushSdlEvent(event);
            Frames();
        }
    }
    // The motion covers no distance, so the touch stays a tap and does not become a drag.
    void Tap(glm::vec2 at) { Touch(at, at); }
    void Key(SDL_Scancode code) {
        for (const SDL_Event& event : testing::KeyPressEvents(window.Id(), code)) {
            PushSdlEvent(event);
            Frames();
        }
    }

    // The order of these members matters: input is built on pump, so pump comes first, and scenes,
    // declared after them, is destroyed before them.
    Clock clock{Clock::Mode::Virtual};
    EventPump pump;
    Window window{testing::OffscreenWindowOptions()};
    InputSystem input{pump};
    SceneManager scenes;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
    SelectionByDevice* device = nullptr;
};

TEST_F(GalleryInputTest, TheMouseClicksButtonsTabsAndDragsTheSlider) {
    int plays = 0;
    Disposable listening = Widget<Button>("Buttons/Play").onClick.Subscribe([&] { ++plays; });
    Click(At("Buttons/Play"));
    EXPECT_EQ(plays, 1);
    Click(At("Buttons/Pair2/Locked"));  // not interactable
    EXPECT_EQ(Selected(), "none");
    Click(At("Buttons/Tabs/New"));
    EXPECT_TRUE(Widget<Toggle>("Buttons/Tabs/New").IsOn());
    EXPECT_FALSE(Widget<Toggle>("Buttons/Tabs/All").IsOn());
    Slider& volume = Widget<Slider>("Controls/Volume");
    // The point is taken from the track and not from the whole Volume object, so 0.9 is a share of
    // the part that stands for the range.
    UiRect track = UiGeometry::CanvasRect(*Find("Controls/Volume/Track").GetComponent<RectTransform>());
    Click(canvas->CanvasToScreen(track.position + glm::vec2(track.size.x * 0.9f, track.size.y * 0.5f)));
    EXPECT_EQ(volume.Value(), 9);
}

TEST_F(GalleryInputTest, AGamepadShowsTheFocusAndATouchHidesIt) {
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    // Lets the input system take in the new pad before its first press.
    Frames();
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);  // the first move selects the first control
    Frames();
    // Released with a frame of its own, so that the next press counts as a new one and not as the
    // same one held.
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    Frames();
    EXPECT_EQ(Selected(), "Play");
    EXPECT_TRUE(FocusShown("Buttons/Play"));
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    Frames();
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    Frames();
    EXPECT_EQ(Selected(), "Claim");
    EXPECT_TRUE(FocusShown("Buttons/Pair/Claim"));
    EXPECT_FALSE(FocusShown("Buttons/Play"));
    int claims = 0;
    Disposable listening = Widget<Button>("Buttons/Pair/Claim").onClick.Subscribe([&] { ++claims; });
    pad.Press(SDL_CONTROLLER_BUTTON_A, true);
    Frames();
    pad.Press(SDL_CONTROLLER_BUTTON_A, false);
    Frames();
    EXPECT_EQ(claims, 1);

    Tap(At("Buttons/Tabs/Owned"));  // a finger: the tab switches, no focus shows anywhere
    EXPECT_TRUE(Widget<Toggle>("Buttons/Tabs/Owned").IsOn());
    EXPECT_FALSE(device->IsSelectionEnabled());
    EXPECT_EQ(Selected(), "none");
    EXPECT_FALSE(FocusShown("Buttons/Pair/Claim"));
    EXPECT_FALSE(FocusShown("Buttons/Tabs/Owned"));

    // This move only brings the selection back and does not step on from it. What returns is
    // Owned, the tab just touched, not Claim, which the pad had selected before.
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);  // back on the pad: the focus returns where it was
    Frames();
    EXPECT_TRUE(device->IsSelectionEnabled());
    EXPECT_EQ(Selected(), "Owned");
    EXPECT_TRUE(FocusShown("Buttons/Tabs/Owned"));
}

TEST_F(GalleryInputTest, KeysNavigateHoldToRepeatAndSubmit) {
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Selected(), "Play");
    Key(SDL_SCANCODE_RIGHT);  // the nearest control to the right, level with it: the slider
    EXPECT_EQ(Selected(), "Volume");
    Key(SDL_SCANCODE_LEFT);  // along its own axis the slider takes the move as a step
    EXPECT_EQ(Selected(), "Volume");
    EXPECT_EQ(Widget<Slider>("Controls/Volume").Value(), 6);
    // Left is taken by the slider as a step, so the selection is put back on Play directly.
    events->SetSelectedGameObject(&Find("Buttons/Play"));

    // Held down: one move at once, the next after the repeat delay.
    SDL_Event down{};
    // Only one key-down is pushed, so the later move has to come from the key being held and not
    // from repeated key events.
    down.type = SDL_KEYDOWN;
    down.key.windowID = window.Id();
    down.key.keysym.scancode = SDL_SCANCODE_DOWN;
    PushSdlEvent(down);
    Frames();
    EXPECT_EQ(Selected(), "Claim");
    // 24 frames are 0.4 seconds, short of the delay. The 8 after them make 32 frames, about 0.53
    // seconds: enough for one repeat, but not for a second that would move on past Info.
    Frames(24);
    EXPECT_EQ(Selected(), "Claim");
    Frames(8);  // past half a second: one repeat
    EXPECT_EQ(Selected(), "Info");
    // Copied from the press so that window and key match. The key has to be up before Return is
    // tried, or further repeats could carry the selection away from Info.
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    PushSdlEvent(up);
    Frames();
    int infos = 0;
    Disposable listening = Widget<Button>("Buttons/Pair2/Info").onClick.Subscribe([&] { ++infos; });
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(infos, 1);
}

TEST_F(GalleryInputTest, AFingerDragsTheThousandRowListKeepingOnlyVisibleRows) {
    LoopScrollRect& list = Widget<LoopScrollRect>("Lists/Squad");
    EXPECT_EQ(list.totalCount, 1000);
    int shown = list.ShownCellCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 12);
    glm::vec2 from = At("Lists/Squad");
    Touch(from, from - glm::vec2(0, 200));  // upward: later rows come into view
    // Gives the list half a second to come to rest before its rows are read.
    Frames(30);
    EXPECT_GT(list.ShownIndices().front(), 2);
    // One more cell is allowed because a list stopped between rows shows part of a row at both
    // ends: a view three rows high, half a row off, shows four.
    EXPECT_LE(list.ShownCellCount(), shown + 1);
}

}  // namespace
}  // namespace orvo
