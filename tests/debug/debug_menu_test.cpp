// The debug menu built from its templates in an off-screen window, driven by SDL touches and clicks through
// the input system: the corner gesture, the panel stacks with their fades, and the element ids.
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"

#include "assets/quality/debug_quality_manager.h"
#include "debug/base_debug_panel.h"
#include "debug/debug_elements.h"
#include "debug/debug_menu.h"
#include "debug/debug_menu_host.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/loc/localization_system.h"
#include "engine/loc/localized_string.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {
namespace {


// Fixture shared by the tests below: it owns the clock, window, input and scenes, and the menu
// under test hangs from an object in its own scene. Nothing runs by itself, so time passes and
// events arrive only through Frames. Members are destroyed in reverse order, so the menu goes
// before the scenes, and the input system before the pump it was built on.
class DebugMenuTest : public ::testing::Test {
public:
    DebugMenuTest() {
        Clock::SetMain(&clock);
        SceneManager::SetMain(&scenes);
        // The templates come from the content layers, so these are loaded before Init builds the
        // menu from them.
        Content::Main().LoadLayers();
        scenes.CreateScene("Debug");
        parent = scenes.CreateObject("Overlay");
        menu.Init(*parent);
        // The root exists only after Init, and Frames uses the canvas, so both this order and the
        // two frames coming last matter.
        canvas = menu.Root()->GetComponent<Canvas>();
        Frames(2);
    }
    ~DebugMenuTest() override {
        // The menu takes its elements out while the scenes still live. The main pointers are
        // cleared last, as the clock and scene manager they name die with the fixture.
        menu.DeInit();
        scenes.UnloadAll();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    // Runs whole frames in a fixed order. Events are pumped first, so one pushed just before the
    // call is seen by the updates of the same frame. The canvas gets its size before its draw
    // items are collected, and destroyed objects go at the very end, so a removal shows only after
    // a frame has finished.
    void Frames(int count = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            pump.PumpEvents();
            clock.BeginFrame(seconds);
            scenes.RunStarts();
            scenes.RunUpdates();
            menu.Update(static_cast<float>(seconds));
            scenes.RunLateUpdates();
            canvas->SetScreenSize(window.DrawableSize());
            CanvasDrawing::CollectDrawItems(*canvas);
            scenes.FlushDestroyed();
        }
    }
    /// A finger down and up at `at` (window pixels from the top left), a frame each.
    void Tap(glm::vec2 at) {
        // SDL gives finger positions as fractions of the window, so pixels are divided by its
        // size: {40, 30} in 1280 x 720 becomes about {0.031, 0.042}.
        glm::vec2 size(window.Size());
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.windowID = window.Id();
            // The down and the up carry the same finger id, so they belong to one touch.
            event.tfinger.fingerId = 5;
            event.tfinger.x = at.x / size.x;
            event.tfinger.y = at.y / size.y;
            PushSdlEvent(event);
            Frames();
        }
    }
    // Sends a mouse click as its separate SDL events with a frame after each, so the press and the
    // release are not handled in the same frame.
    void Click(glm::vec2 at) {
        for (const SDL_Event& event : testing::MouseClickEvents(window.Id(), at)) {
            PushSdlEvent(event);
            Frames();
        }
    }
    bool RootOpen() { return menu.IsPanelShowing(menu.RootPanelId()); }
    /// Draws the window into $ORVO_PICTURES/<name>.png when that folder is set.
    void Picture(const std::string& name) {
        // Without the variable this returns before a graphics device is made, so an ordinary run
        // draws nothing here. No expectation depends on the picture.
        const char* folder = std::getenv("ORVO_PICTURES");
        if (folder == nullptr)
            return;
        GraphicsDevice device;
        device.SetScreenSize(window.DrawableSize());
        CanvasDrawing::DrawFrame(device);
        device.ReadPixels().SavePng(std::filesystem::path(folder) / (name + ".png"));
    }

    // Virtual time: the fades and tap gaps are measured in the seconds given to Frames, not in how
    // long the test takes to run.
    Clock clock{Clock::Mode::Virtual};
    EventPump pump;
    Window window{testing::OffscreenWindowOptions()};
    InputSystem input{pump};
    SceneManager scenes;
    Ref<SceneObject> parent;
    DebugMenu menu;
    // Points into the menu's root object, which owns it; null until the constructor has built the
    // menu.
    Canvas* canvas = nullptr;
};

// The corner ends at x = 1280 / 5 = 256 and y = 720 / 10 = 72. So {300, 30} lies to its right and
// {40, 80} below it.
const glm::vec2 kCorner{40, 30};  // inside the left fifth and the top tenth of 1280 x 720

TEST_F(DebugMenuTest, ThreeQuickCornerTapsOpenTheMenuAndSlowOrMisplacedOnesDoNot) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> taps;
        // Must be more than 2/60 s, the time that the two frames of a tap take by themselves.
        double gapSeconds;  // between the starts of two taps
        bool opens;
    };
    const Case cases[] = {
        {"three quick taps", {kCorner, kCorner, kCorner}, 0.3, true},
        {"two quick taps", {kCorner, kCorner}, 0.3, false},
        {"three slow taps", {kCorner, kCorner, kCorner}, 0.8, false},
        {"one tap outside, right of the corner", {kCorner, {300, 30}, kCorner}, 0.2, false},
        {"taps below the top tenth", {{40, 80}, {40, 80}, {40, 80}}, 0.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu, so each begins by closing what the last one opened; the half
        // second after the pause lets that fade end before the check.
        menu.HideAllPanels();
        Frames(1, 2.0);  // a long pause: no series runs on
        Frames(30);
        ASSERT_FALSE(RootOpen());
        for (glm::vec2 tap : c.taps) {
            Tap(tap);
            // A tap has already used two frames, so only the rest of the gap is waited: 0.3 - 2/60
            // is about 0.267 s.
            Frames(1, c.gapSeconds - 2.0 / 60.0);
        }
        // At that rate a full fade takes 1/15 s, or four frames of 1/60 s; thirty frames leave
        // plenty to spare.
        Frames(30);  // the fade in: 15 opacity a second
        EXPECT_EQ(RootOpen(), c.opens);
        if (c.opens) {
            EXPECT_FLOAT_EQ(menu.PanelOpacity(menu.RootPanelId()), 1.0f);
            DebugElement root;
            ASSERT_TRUE(menu.TryGetElementCopy(menu.RootPanelId(), DebugElementType::Panel, root));
            auto* panel = root.Object->GetComponent<DebugUIPanelBehaviour>();
            EXPECT_EQ(panel->title->Text(), "Debug Menu");
        }
    }
}

TEST_F(DebugMenuTest, TheGamesOwnHostOpensFromThreeQuickClicksInTheCorner) {
    // As the game builds it: kept across scene loads, with its overlays and its pages.
    Ref<DebugMenuHost> host = DebugMenuHost::Create(scenes, nullptr, false);
    host->SetPages({});
    // The reference belongs to the host, so it is not used after the host is destroyed at the end.
    // Frames updates the fixture's own menu by hand, while this one moves on with the host in the
    // scene's updates.
    DebugMenu& game = host->Menu();
    Frames(1, 2.0);  // a while after the menu was made: the first press starts a series
    Click(kCorner);
    Click(kCorner);
    Frames(30);
    EXPECT_FALSE(game.IsPanelShowing(game.RootPanelId()));
    // The third click still belongs to the series although the thirty frames before it took half a
    // second. The slow taps above, 0.8 s apart, do not.
    Click(kCorner);
    Frames(30);
    ASSERT_TRUE(game.IsPanelShowing(game.RootPanelId()));
    EXPECT_FLOAT_EQ(game.PanelOpacity(game.RootPanelId()), 1.0f);
    DebugElement root;
    ASSERT_TRUE(game.TryGetElementCopy(game.RootPanelId(), DebugElementType::Panel, root));
    EXPECT_EQ(root.Object->GetComponent<DebugUIPanelBehaviour>()->title->Text(), "Debug Menu");

    // Its own keys: F1 closes the whole menu, and opens it again.
    auto pressF1 = [&] {
        // The key goes down and up in separate frames, so the second call is a new press and not a
        // key still held. The frames after it let the fade finish.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = window.Id();
            event.key.keysym.scancode = SDL_SCANCODE_F1;
            PushSdlEvent(event);
            Frames();
        }
        Frames(30);
    };
    pressF1();
    EXPECT_FALSE(game.IsAnyPanelShowing());
    pressF1();
    EXPECT_TRUE(game.IsPanelShowing(game.RootPanelId()));
    // Destroying only marks the host; the frame that follows flushes it, while the clock, window
    // and input it works with are still there.
    scenes.Destroy(host->GetSceneObject());
    Frames();
}

TEST_F(DebugMenuTest, APanelTakesTheCanvasHeightOnAWideScreenAndScrollsOnlyWhenItMust) {
    DebugElement root;
    ASSERT_TRUE(menu.TryGetElementCopy(menu.RootPanelId(), DebugElementType::Panel, root));
    auto* panel = root.Object->GetComponent<DebugUIPanelBehaviour>();
    auto* rect = root.Object->GetComponent<RectTransform>();
    std::vector<int> rows;
    // Twenty-five rows on top of the root's own make its content taller than the canvas. The ids
    // are kept so that just these rows can be taken out again.
    for (int i = 0; i < 25; ++i)
        rows.push_back(menu.AddButton(menu.RootPanelId(), "Row", true, nullptr, this));
    menu.ShowRootPanel();
    // Stands in for Frames, which would set the canvas back to the window's size each time. It
    // pumps no events and runs no scene updates: layout, the menu's own update and the flush are
    // enough here.
    auto wideFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // 1080 pixels over 562.5 units is a scale of 1.92 pixels a unit.
            canvas->SetScreenSize({2340, 1080});  // a phone in landscape: the canvas is 562.5 units tall
            CanvasDrawing::CollectDrawItems(*canvas);
            menu.Update(1.0f / 60.0f);
            scenes.FlushDestroyed();
        }
    };
    wideFrames(30);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, canvas->Size().y);  // down to the screen's bottom edge, not short of it
    EXPECT_TRUE(panel->Scrolls());
    for (int id : rows)
        menu.RemoveElement(id);
    // Removed rows leave at the flush that ends a frame, so the panel can take its new height only
    // in a later one.
    wideFrames(3);
    EXPECT_FALSE(panel->Scrolls());
    // With the extra rows gone the content fits, so the height follows the content and header
    // instead of the canvas.
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, panel->ContentHeight() + DebugUIPanelBehaviour::kHeaderHeight + 6);
}

TEST_F(DebugMenuTest, ADropdownsListTakesClicksBelowItsShortPanel) {
    // A page of one row: the opened list reaches far below the panel that holds it.
    scenes.CreateObject("Events")->AddComponent<UiEventSystem>();
    int page = menu.AddPanel(0, 0, 500, true, "Page", this, DebugMenu::InvalidId, false);
    std::vector<int> chosen;
    int dropdown = menu.AddDropdown(page, 0, {"a", "b", "c", "d", "e", "f"},
                                    [&](int, int index) { chosen.push_back(index); }, this, "Pick");
    // InvalidId stands where other tests pass the root: the page is opened with no panel before it
    // to fade out or go back to.
    menu.PushPanel(page, DebugMenu::InvalidId);
    Frames(30);
    DebugElement row;
    ASSERT_TRUE(menu.TryGetElementCopy(dropdown, DebugElementType::Dropdown, row));
    auto* behaviour = dynamic_cast<DebugUIDropdownBehaviour*>(row.Control.Get());
    // Finds the point to click: the middle of the rect in canvas units, turned into window pixels,
    // since mouse events are given in those.
    auto centre = [&](const RectTransform& rect) {
        UiRect area = UiGeometry::CanvasRect(rect);
        return canvas->CanvasToScreen(area.position + area.size * 0.5f);
    };
    Click(centre(*behaviour->dropdown->GetComponent<RectTransform>()));
    ASSERT_TRUE(behaviour->dropdown->IsExpanded());
    // The list draws on its own canvas, which the window sizes when it draws it.
    behaviour->dropdown->List()->GetComponent<Canvas>()->SetScreenSize(window.DrawableSize());
    std::vector<Toggle*> items = behaviour->dropdown->List()->GetComponentsInChildren<Toggle>(false);
    // One toggle for each option, so items[4] is "e" and the callback must get the zero-based
    // index 4.
    ASSERT_EQ(items.size(), 6u);
    Click(centre(*items[4]->GetComponent<RectTransform>()));
    EXPECT_EQ(chosen, std::vector<int>{4});
    EXPECT_FALSE(behaviour->dropdown->IsExpanded());
}

TEST_F(DebugMenuTest, AMisplacedTapDoesNotBreakTheSeriesAndTheMinimisedPanelReturns) {
    Tap(kCorner);
    // Unlike the case with one tap outside in the first test, which has only two taps in the
    // corner, this series has three good ones and must open the menu.
    Tap({600, 400});  // ignored: neither counts nor resets
    Tap(kCorner);
    Tap(kCorner);
    Frames(30);
    ASSERT_TRUE(RootOpen());

    int page = menu.AddButtonAndPanel(menu.RootPanelId(), "Page", this, 50);
    std::vector<int> preOpened;
    // Listening starts before the push, yet one entry is expected at the end: of the push and the
    // later return, just one raises this event.
    Disposable listening = menu.OnPreOpened.Subscribe([&](int id) { preOpened.push_back(id); });
    menu.PushPanel(page, menu.RootPanelId());
    Frames(30);
    EXPECT_TRUE(menu.IsOnlyPanelShowing(page));
    menu.MinimiseButtonPressed(page);
    Frames(30);
    EXPECT_FALSE(menu.IsAnyPanelShowing());
    // A second without taps separates the new series from the one that opened the menu.
    Frames(1, 1.0);
    for (int i = 0; i < 3; ++i)
        Tap(kCorner);
    EXPECT_EQ(preOpened, std::vector<int>{page});
    // No frames are run for the fade: at most the two frames of the last tap have passed, so
    // opacity is at most 2/60 x 15 = 0.5. A panel counts as showing while it is still fading in.
    EXPECT_TRUE(menu.IsPanelShowing(page));
}

TEST_F(DebugMenuTest, PushingAPageFadesTheRootOutAndThePageInAfterADelayAndBackReturns) {
    menu.ShowRootPanel();
    Frames(1, 0.0);  // a frame of no time, as a program's first: the panel stays on its way in
    Frames(30);
    ASSERT_TRUE(menu.IsOnlyPanelShowing(menu.RootPanelId()));
    int page = menu.AddButtonAndPanel(menu.RootPanelId(), "Page", this, 50);
    menu.PushPanel(page, menu.RootPanelId());
    // At 15 opacity a second, 0.05 s takes off 0.75, so the root is seen partly faded. A step of
    // 1/15 s or more would already have finished it.
    Frames(1, 0.05);
    EXPECT_LT(menu.PanelOpacity(menu.RootPanelId()), 1.0f);  // fading out at once
    EXPECT_FLOAT_EQ(menu.PanelOpacity(page), 0.0f);          // still waiting
    Frames(30);
    EXPECT_FALSE(menu.IsPanelShowing(menu.RootPanelId()));
    EXPECT_FLOAT_EQ(menu.PanelOpacity(page), 1.0f);
    // Back leads to the panel that was named when the page was pushed, here the root.
    menu.BackButtonPressed(page);
    Frames(30);
    EXPECT_TRUE(menu.IsOnlyPanelShowing(menu.RootPanelId()));
    EXPECT_FALSE(menu.IsPanelShowing(page));
}

TEST_F(DebugMenuTest, ElementIdsAreNeverReusedAndBadPanelsAddNothing) {
    EXPECT_EQ(menu.DebugMenuPanelId(), 0);
    EXPECT_EQ(menu.RootPanelId(), 1);
    // Only the address is used, as a key that marks which elements this test added.
    int owner = 0;
    // No panel has this id, so no label is made. The count of one removed below also shows that
    // the failed call left nothing under this owner.
    EXPECT_EQ(menu.AddLabel(12345, "x", &owner), DebugMenu::InvalidId);
    int label = menu.AddLabel(menu.RootPanelId(), std::string(20000, 'a'), &owner);
    DebugElement element;
    ASSERT_TRUE(menu.TryGetElementCopy(label, DebugElementType::Label, element));
    EXPECT_EQ(element.Object->GetComponent<DebugUILabelBehaviour>()->text->Text().size(),
              DebugMenu::MaxStringLength);
    // The id is right but the type is not, and a lookup needs both to match.
    EXPECT_FALSE(menu.TryGetElementCopy(label, DebugElementType::Button, element));
    EXPECT_EQ(menu.RemoveAllElementsCreatedBy(&owner), 1);
    EXPECT_EQ(menu.RemoveAllElementsCreatedBy(&owner), 0);
    // The label is already removed, yet the next id is still higher than its id, so an id kept by
    // old code cannot come to mean a new element.
    EXPECT_GT(menu.AddLabel(menu.RootPanelId(), "y", &owner), label);
    EXPECT_TRUE(menu.IsValidId(menu.RootPanelId()));
}

TEST_F(DebugMenuTest, ARowButtonPushesItsPanelBeforeRunningItsAction) {
    menu.ShowRootPanel();
    Frames(30);
    int page = menu.AddPanel(0, 0, 500, true, "Target", this, DebugMenu::InvalidId, false);
    std::vector<std::string> order;
    Disposable opened = menu.OnPanelOpened.Subscribe([&](int id) {
        // Other panels may raise this event too, so only the target page is recorded.
        if (id == page)
            order.push_back("pushed");
    });
    int button =
        menu.AddButton(menu.RootPanelId(), "Go", true, [&](int) { order.push_back("action"); }, this, page);
    // Pressed directly and checked with no frame between, so both the push and the action must
    // happen within the press itself.
    menu.GetButton(button)->button->Press();
    EXPECT_EQ(order, (std::vector<std::string>{"pushed", "action"}));
}

TEST_F(DebugMenuTest, DeInitRemovesEverythingItAdded) {
    SceneObject* root = menu.Root();
    ASSERT_NE(root, nullptr);
    // The fixture's destructor calls DeInit once more, so a second call on a menu already taken
    // down must do no harm.
    menu.DeInit();
    Frames();
    EXPECT_FALSE(menu.IsInited());
    EXPECT_EQ(menu.Root(), nullptr);
    EXPECT_EQ(parent->Children().size(), 0u);
    EXPECT_EQ(menu.RootPanelId(), DebugMenu::InvalidId);
    // Id 1 was the root panel's; once the menu is down it names nothing, and adding to it is
    // refused like any unknown panel.
    EXPECT_EQ(menu.AddLabel(1, "after", this), DebugMenu::InvalidId);
}

// The smallest real page: one panel and the root button that opens it.
class SamplePage : public BaseDebugPanel {
public:
    void Init(DebugMenu& menu) override {
        // The base is given the menu first, since CreateButtonAndPanel takes none and has to use
        // the one stored there.
        BaseDebugPanel::Init(menu);
        CreateButtonAndPanel("Sample");
    }
};

TEST_F(DebugMenuTest, APageDeInitRemovesItsPanelAndButtonAndAnUnbuiltPageRemovesNothing) {
    SamplePage page;
    page.Init(menu);
    DebugElement element;
    ASSERT_TRUE(menu.TryGetElementCopy(page.PanelId(), DebugElementType::Panel, element));
    ASSERT_TRUE(menu.TryGetElementCopy(page.PanelButtonId(), DebugElementType::Button, element));
    EXPECT_EQ(element.PanelId, menu.RootPanelId());
    page.DeInit();
    EXPECT_FALSE(menu.TryGetElementCopy(page.PanelId(), DebugElementType::Panel, element));
    EXPECT_FALSE(menu.TryGetElementCopy(page.PanelButtonId(), DebugElementType::Button, element));

    BaseDebugPanel unbuilt;  // its ids are still 0, the corner panel's
    unbuilt.Init(menu);
    // 0 is a valid id here, so DeInit cannot go by the ids alone. If it removed whatever they
    // name, the corner panel would vanish and the menu could no longer be opened by taps.
    unbuilt.DeInit();
    EXPECT_TRUE(menu.TryGetElementCopy(menu.DebugMenuPanelId(), DebugElementType::Panel, element));
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

/// The SDL events of the wheel turned `notches` towards the player with the mouse at a window point.
void PushWheel(Uint32 windowId, glm::vec2 at, int notches) {
    // The wheel event below is given no position, so the mouse is moved first to decide what lies
    // under it. Neither event is handled until the caller runs a frame.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = windowId;
    move.motion.x = static_cast<int>(at.x);
    move.motion.y = static_cast<int>(at.y);
    PushSdlEvent(move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = windowId;
    // SDL counts turns away from the player as positive, so 3 notches towards the player are sent
    // as -3, in both the whole and the precise field.
    wheel.wheel.y = -notches;
    wheel.wheel.preciseY = static_cast<float>(-notches);
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    PushSdlEvent(wheel);
}

TEST_F(DebugMenuTest, TheWheelScrollsAnOpenLongListOfTheMenuAndThenThePanelUnderIt) {
    // A page taller than the screen with a dropdown of more options than its list shows, as the window's
    // mouse reaches it: the wheel over the open list moves the list and leaves the page; once the list is
    // shut, the wheel moves the page.
    scenes.CreateObject("Events")->AddComponent<UiEventSystem>();
    int page = menu.AddPanel(0, 0, 500, true, "Page", this, DebugMenu::InvalidId, false);
    std::vector<std::string> options;
    for (int i = 1; i <= 14; ++i)
        options.push_back("Option " + std::to_string(i));
    int dropdown = menu.AddDropdown(page, 0, options, nullptr, this, "Pick");
    for (int i = 0; i < 30; ++i)
        menu.AddButton(page, "Row", true, nullptr, this);
    menu.PushPanel(page, DebugMenu::InvalidId);
    Frames(30);
    DebugElement panelElement, row;
    ASSERT_TRUE(menu.TryGetElementCopy(page, DebugElementType::Panel, panelElement));
    ASSERT_TRUE(menu.TryGetElementCopy(dropdown, DebugElementType::Dropdown, row));
    auto* panel = panelElement.Object->GetComponent<DebugUIPanelBehaviour>();
    ASSERT_TRUE(panel->Scrolls()) << "the page is taller than the screen";
    auto* behaviour = dynamic_cast<DebugUIDropdownBehaviour*>(row.Control.Get());
    // Takes the canvas as well, because the open list is drawn on its own canvas and its items
    // must be mapped through that one.
    auto centre = [&](const RectTransform& rect, const Canvas& on) {
        UiRect area = UiGeometry::CanvasRect(rect);
        return on.CanvasToScreen(area.position + area.size * 0.5f);
    };
    Click(centre(*behaviour->dropdown->GetComponent<RectTransform>(), *canvas));
    ASSERT_TRUE(behaviour->dropdown->IsExpanded());
    SceneObject* list = behaviour->dropdown->List();
    // Frames sizes only the menu's canvas, so the list's is sized by hand before points on it are
    // worked out.
    list->GetComponent<Canvas>()->SetScreenSize(window.DrawableSize());
    ScrollRect* listScroll = list->GetComponent<ScrollRect>();
    ASSERT_NE(listScroll, nullptr);
    Frames(2);
    // Both positions are noted after the list has settled, so any later change comes from the
    // wheel. A larger y means the content has moved up to show later entries.
    const float listBefore = listScroll->content->anchoredPosition.y;
    const float pageBefore = panel->scroll->content->anchoredPosition.y;
    std::vector<Toggle*> items = list->GetComponentsInChildren<Toggle>(false);
    ASSERT_GE(items.size(), 3u);
    PushWheel(window.Id(), centre(*items[2]->GetComponent<RectTransform>(), *list->GetComponent<Canvas>()), 3);
    Frames(3);
    EXPECT_GT(listScroll->content->anchoredPosition.y, listBefore) << "the list moved on to its later options";
    EXPECT_FLOAT_EQ(panel->scroll->content->anchoredPosition.y, pageBefore) << "the page under it stayed";

    behaviour->dropdown->Hide();
    // The list needs time to close; while it is open it would take the wheel in place of the page.
    Frames(30);
    ASSERT_FALSE(behaviour->dropdown->IsExpanded());
    PushWheel(window.Id(), centre(*panel->scrollArea, *canvas), 3);
    Frames(3);
    EXPECT_GT(panel->scroll->content->anchoredPosition.y, pageBefore) << "the page moved on to its later rows";
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

TEST_F(DebugMenuTest, TheRootsQualityTextIdsAndPipelineCacheEntriesDoWhatTheyName) {
    // The root's rows in order: each id follows the root panel's.
    DebugElement rootPanel;
    ASSERT_TRUE(menu.TryGetElementCopy(menu.RootPanelId(), DebugElementType::Panel, rootPanel));
    std::vector<std::string> texts;
    for (const auto& row : dynamic_cast<DebugUIPanelBehaviour*>(rootPanel.Control.Get())
                               ->content->GetSceneObject()
                               .Children()) {
        // A row without a label is listed by its object name, so it still holds its place in the
        // order.
        auto* label = row->GetComponentInChildren<Label>(true);
        texts.push_back(label ? label->Text() : row->GetName());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "Show Errors", "FPS counter", "Graphics Quality",
                                               "Show Log Directory", "Show Build Info", "Show Localized Text Ids",
                                               "Build PSO Cache for current Platform (see logs for results)",
                                               "Open Log"}));
    menu.ShowRootPanel();
    Frames(30);
    Picture("debug-root");  // the alpha slider's value rides on its handle
    // Finds a row by its place, counted from 1: the root's id is 1, so row 4, "Graphics Quality",
    // has id 5. This works only while the rows are created in the order checked above.
    auto control = [&](int row, DebugElementType type) {
        DebugElement element;
        // An ASSERT cannot be used in a function that returns a value, so this only records the
        // failure; the callers then assert that their cast is not null.
        EXPECT_TRUE(menu.TryGetElementCopy(menu.RootPanelId() + row, type, element)) << row;
        return element.Control.Get();
    };

    // "Graphics Quality" lists the engine's levels, starts at the current one and sets the level.
    QualitySettings::Reset();
    Ref<SceneObject> qualityObject = scenes.CreateObject("Quality");
    qualityObject->AddComponent<DebugQualityManager>();
    auto* quality = dynamic_cast<DebugUIDropdownBehaviour*>(control(4, DebugElementType::Dropdown));
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->Options(), QualitySettings::Names());
    // Each step goes to a different level than the one before, so a dropdown that sets nothing is
    // caught.
    for (int level : {0, 2, 1}) {
        quality->dropdown->SetValue(level);
        EXPECT_EQ(QualitySettings::CurrentLevel(), level);
    }

    // "Show Localized Text Ids": shown texts become their keys and back, the chosen locale kept.
    LocalizationSystem localization;
    localization.AddTable(StringTable::FromCsv("Menu", "Key,en,de\nMenu/Play,Play,Spielen\n", "Menu.csv"));
    localization.SetSelectedLocale("de");
    // The system is a local of this test, so it has to be withdrawn as the main one before the
    // test ends.
    LocalizationSystem::SetMain(&localization);
    LocalizedString play("Menu", "Menu/Play");
    std::vector<std::string> shown;
    Disposable listening = play.Subscribe([&](const std::string& text) { shown.push_back(text); });
    auto* ids = dynamic_cast<DebugUIToggleBehaviour*>(control(7, DebugElementType::Toggle));
    ASSERT_NE(ids, nullptr);
    EXPECT_FALSE(ids->toggle->IsOn());
    ids->toggle->SetIsOn(true);
    ids->toggle->SetIsOn(false);
    // Two switches but three texts: subscribing gives the current text at once, then on gives the
    // key and off gives the German text again.
    EXPECT_EQ(shown, (std::vector<std::string>{"Spielen", "Menu/Play", "Spielen"}));
    EXPECT_EQ(localization.SelectedLocale().code, "de");
    listening.Dispose();
    LocalizationSystem::SetMain(nullptr);

    // The pipeline cache button swaps every open scene for "PSOCachingScene".
    std::vector<std::string> loaded;
    // Records each scene name asked for and returns no objects, so the scene opens empty and needs
    // no content.
    scenes.SetSceneSource([&](const std::string& name) {
        loaded.push_back(name);
        return std::vector<std::shared_ptr<SceneObject>>{};
    });
    auto* build = dynamic_cast<DebugUIButtonBehaviour*>(control(8, DebugElementType::Button));
    ASSERT_NE(build, nullptr);
    build->button->onClick.Invoke();
    EXPECT_EQ(loaded, std::vector<std::string>{"PSOCachingScene"});
    ASSERT_NE(scenes.GetScene("PSOCachingScene"), nullptr);
    EXPECT_EQ(scenes.ActiveScene(), scenes.GetScene("PSOCachingScene"));
    // The level is global state; without this the last one set would carry over into other tests.
    QualitySettings::Reset();
}

TEST_F(DebugMenuTest, APadMovingDownALongPageKeepsTheSelectedRowCentredAndTheEndsClamp) {
    scenes.CreateObject("Events")->AddComponent<UiEventSystem>();
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    int page = menu.AddPanel(0, 0, 500, true, "Page", this, DebugMenu::InvalidId, false);
    std::vector<Button*> rows;
    for (int i = 0; i < 30; ++i) {
        DebugElement row;
        ASSERT_TRUE(menu.TryGetElementCopy(menu.AddButton(page, "Row " + std::to_string(i), true, nullptr, this),
                                           DebugElementType::Button, row));
        rows.push_back(dynamic_cast<DebugUIButtonBehaviour*>(row.Control.Get())->button.Get());
    }
    menu.SetupPanelNavigation(page);  // as a page does once its rows are in
    menu.PushPanel(page, DebugMenu::InvalidId);
    Frames(30);
    DebugElement panelElement;
    ASSERT_TRUE(menu.TryGetElementCopy(page, DebugElementType::Panel, panelElement));
    auto* panel = panelElement.Object->GetComponent<DebugUIPanelBehaviour>();
    ASSERT_TRUE(panel->Scrolls()) << "the page is taller than the screen";
    ScrollRect& scroll = *panel->scroll;
    // The scroll area stands in when the scroll rect names no viewport of its own.
    const RectTransform& view = scroll.viewport ? *scroll.viewport : *panel->scrollArea;
    // The pad moves from the current selection, so the first row is selected before any press.
    UiEventSystem::Current()->SetSelected(&rows[0]->GetSceneObject());
    Frames(2);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1) << "the first row keeps the page at its top";

    // How far the selected row's middle sits above the viewport's middle, in canvas units.
    auto offCentre = [&](const Button& row) {
        UiRect at = UiGeometry::CanvasRect(*row.GetComponent<RectTransform>());
        UiRect within = UiGeometry::CanvasRect(view);
        return (at.position.y + at.size.y / 2) - (within.position.y + within.size.y / 2);
    };
    // One press moves one row. The button is let go again so the next call is a new press, and the
    // extra frames let the page follow before it is measured.
    auto down = [&] {
        pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        Frames(1);
        pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
        Frames(2);
    };
    int centred = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        down();
        ASSERT_EQ(UiEventSystem::Current()->CurrentSelected(), &rows[i]->GetSceneObject()) << "row " << i;
        if (i == rows.size() / 2)
            Picture("debug-pad-centred");
        const float off = offCentre(*rows[i]), position = scroll.VerticalNormalizedPosition();
        // Within one unit counts as centred, and then the page must be away from both ends.
        // Otherwise the side tells which end holds it: a row above the middle needs position 1,
        // the top, and one below needs 0, the bottom.
        if (std::abs(off) < 1.0f) {
            ++centred;
            EXPECT_GT(position, 0.0f) << "row " << i;
            EXPECT_LT(position, 1.0f) << "row " << i;
        } else if (off > 0) {
            EXPECT_FLOAT_EQ(position, 1) << "row " << i << " near the top leaves the page at its top";
        } else {
            EXPECT_FLOAT_EQ(position, 0) << "row " << i << " near the bottom stops the page at its end";
        }
    }
    // Without this count, a page that jumped straight from its top to its bottom would pass every
    // check in the loop.
    EXPECT_GE(centred, 10) << "the rows in the middle of the page were brought to the viewport's middle";
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0) << "the last row clamps at the bottom";
    down();  // from the last row to the first: back to the top
    ASSERT_EQ(UiEventSystem::Current()->CurrentSelected(), &rows[0]->GetSceneObject());
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace orvo
