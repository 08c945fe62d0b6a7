// The squad screen in an off-screen window, played as a player plays it: SDL events from the mouse, a finger
// and a game controller reach the cards through the input and event systems. A held card dragged onto a
// slot, a tap-swap by touch and one by the gamepad each save the squad once.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/virtual_gamepad.h"
#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/loc/localization_system.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_geometry.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/screens/squad/cards/ui_squad_card.h"
#include "ui/screens/squad/display/ui_bench_display.h"
#include "ui/screens/squad/display/ui_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/display/ui_squad_card_slot.h"
#include "ui/screens/squad/display/ui_squad_display.h"
#include "ui/screens/squad/panels/ui_squad_select_panel.h"
#include "ui/screens/squad/squad_session.h"

namespace orvo::squadtest {
namespace {

using Ids = std::vector<std::string>;

// Runs the real squad panel in an off-screen window and drives it with SDL events. The helpers
// Mouse, TouchTap and Pad each queue an event or change a button and then run Frames, so input
// passes through the pump, the input system and the event system before a test looks at the
// result. BenchCard, SquadCard and At turn a card id into a window position to aim at. Results are
// read back from the model through Stored, Sent and the analytics counter. The constructor makes
// clock, scheduler and scenes the global ones, and the destructor undoes this after unloading the
// scenes.
class SquadWindow : public ::testing::Test {
public:
    SquadWindow() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        Ref<SceneObject> root = scenes.CreateObject("UI");
        Stretch(*root);
        canvas = &root->AddComponent<Canvas>();
        events = &scenes.CreateObject("EventSystem")->AddComponent<UiEventSystem>();
        events->SetInputSystem(&input);
        auto& focus = scenes.CreateObject("UIInput")->AddComponent<UIInputManager>();
        focus.SetInputSystem(&input);
        focus.Initialize();
        manager = &MakePanelManager(scenes, *root, assets);
        // The panel manager is initialised before it is asked for a panel, and the texts before
        // both. The lambda takes self as a parameter instead of capturing it: a coroutine keeps
        // its parameters in its own frame, while captures would die with the temporary closure at
        // the end of this statement.
        Task<> ready = [](SquadWindow* self) -> Task<> {
            co_await LocalizationSystem::Main().InitializeAsync();
            co_await self->manager->Initialize(&self->model, [] {});
            co_await self->manager->OpenUIPanelTask("UISquadSelect", false);
        }(this);
        // The coroutine resumes as frames run, so it gets ten of them before its result is read
        // and the panel is looked up.
        Frames(10);
        ready.Result();
        // The cast leaves panel null if the lookup finds nothing or a panel of another type. A
        // constructor can't use ASSERT, so each test checks the pointer first.
        panel = dynamic_cast<UISquadSelectPanel*>(manager->FindCachedPanel("UISquadSelect"));
        Frames(30);
    }
    ~SquadWindow() override {
        // Scene objects are torn down while the clock, scheduler and scene manager are still the
        // global ones; only then are the globals cleared, before the members they point to are
        // destroyed.
        scenes.UnloadAll();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    // One frame in a fixed order: input first, so that this frame's updates see it, then 1/60 s of
    // virtual time, starts, updates, late updates, layout, and last the removal of destroyed
    // objects. Nothing waits for real time, so 30 frames are always half a second to the screens.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            pump.PumpEvents();
            clock.BeginFrame(1.0 / 60.0);
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            canvas->SetScreenSize(window.DrawableSize());
            CanvasDrawing::CollectDrawItems(*canvas);  // lays the canvas out, as drawing it does
            scheduler.RunEndOfFrame();
            scenes.FlushDestroyed();
        }
    }
    /// The centre of a component's object in window pixels.
    glm::vec2 At(const Component& component) {
        // The rectangle is the one from the latest layout, so run a frame after anything that
        // moves or opens an object before asking for its position.
        UiRect rect = UiGeometry::CanvasRect(*component.GetSceneObject().GetComponent<RectTransform>());
        return canvas->CanvasToScreen(rect.position + rect.size * 0.5f);
    }
    // Searches only the cards the scrolling list currently shows; an unlocked footballer scrolled
    // out of view gives null.
    UISquadCard* BenchCard(const std::string& id) {
        for (UISquadCard* card : panel->BenchDisplay()->List()->VisibleCards())
            if (card->Id() == id)
                return card;
        return nullptr;
    }
    UISquadCard* SquadCard(const std::string& id) {
        // Slots 0 to 3 match the positions in SoccerPlayerIds, and -1 is the one slot outside that
        // list. Slots without a card are passed over.
        for (int slot = -1; slot < 4; ++slot)
            if (UISquadCard* card = panel->SquadDisplay()->CardInSlot(slot); card && card->Id() == id)
                return card;
        return nullptr;
    }
    void Mouse(Uint32 type, glm::vec2 at) {
        // Motion carries the left-button mask, as SDL reports it during a drag. The frame that
        // follows delivers each event by itself, so a press and a move never fall into the same
        // frame.
        PushSdlEvent(testing::MouseEvent(window.Id(), type, at, type == SDL_MOUSEMOTION ? SDL_BUTTON_LMASK : 0));
        Frames();
    }
    void TouchTap(glm::vec2 at) {
        const glm::vec2 size(window.Size());
        // Down and up share finger id 5, which makes them one touch, and each gets its own frame.
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.windowID = window.Id();
            event.tfinger.fingerId = 5;
            // SDL gives finger positions as fractions of the window, not pixels: in a window 1280
            // wide, x = 320 becomes 0.25.
            event.tfinger.x = at.x / size.x;
            event.tfinger.y = at.y / size.y;
            PushSdlEvent(event);
            Frames();
        }
        Frames(3);
    }
    // The button stays down for one whole frame, so press and release are seen as separate
    // changes; the three frames after it let the focus or a popup settle.
    void Pad(testing::VirtualGamepad& pad, SDL_GameControllerButton button) {
        pad.Press(button, true);
        Frames();
        pad.Press(button, false);
        Frames(3);
    }
    // Names the focus for comparison: a card by its footballer id, another object by its scene
    // name such as "Swap", and "none" without a selection.
    std::string Selected() const {
        SceneObject* selected = events->CurrentSelected();
        if (!selected)
            return "none";
        auto* card = selected->GetComponent<UISquadCard>();
        return card ? card->Id() : selected->GetName();
    }
    // Refers into the current model, which each successful command replaces, so call this again
    // after a command instead of keeping the reference.
    const SquadData& Stored() const { return model.Data().SquadData.Squads[0]; }

    // The order of these members matters: scheduler is built on clock and input on pump, and
    // destruction runs the other way round.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    EventPump pump;
    Window window{testing::OffscreenWindowOptions()};
    InputSystem input{pump};
    SceneManager scenes;
    ShippedDataModel model;
    ContentPanelAssets assets;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
    UIManager* manager = nullptr;
    UISquadSelectPanel* panel = nullptr;
};

TEST_F(SquadWindow, TheMouseHoldsABenchCardAndDropsItOnASlot) {
    ASSERT_NE(panel, nullptr);
    UISquadCard* titan = BenchCard("fin_titan");
    ASSERT_NE(titan, nullptr);
    // Both points are taken before the press, so the drag aims at where the slot stood before the
    // card was lifted.
    const glm::vec2 from = At(*titan), to = At(*panel->SquadDisplay()->Slot(2));
    Mouse(SDL_MOUSEMOTION, from);
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    // 30 frames of 1/60 s make 0.5 s of virtual time without motion.
    Frames(30);  // held still past the hold time
    // Eight equal steps with a frame each; the last factor is 8/8, so the pointer is already on
    // the slot when the button goes up.
    for (int step = 1; step <= 8; ++step)
        Mouse(SDL_MOUSEMOTION, from + (to - from) * (step / 8.0f));
    Mouse(SDL_MOUSEBUTTONUP, to);
    Frames(2);
    EXPECT_EQ(Stored().SoccerPlayerIds, (Ids{"fs_rico", "fin_bolt", "fin_titan", "int_hawk"}));
    // Sent counts a command before it runs, even one the model refuses, so the stored ids above
    // are what show that the swap took effect.
    EXPECT_EQ(model.Sent<Cmd_UpdateSquad>(), 1);
    EXPECT_EQ(model.analytics.teamEdits.size(), 1u);
    EXPECT_FALSE(panel->BenchDisplay()->IsDropAreaShown());
}

TEST_F(SquadWindow, AFingerTapsASquadCardABenchCardAndSwaps) {
    ASSERT_NE(panel, nullptr);
    TouchTap(At(*SquadCard("pro_stone")));
    TouchTap(At(*BenchCard("pro_wall")));
    auto* swap = manager->FindCachedPanel("UISquadSwapDisplay");
    ASSERT_NE(swap, nullptr);
    ASSERT_TRUE(swap->GetSceneObject().IsActiveSelf());
    // The popup was laid out in the frames of the previous tap, so its button already has a
    // position to aim at.
    TouchTap(At(*swap->GetSceneObject().FindChild("Window/Swap")->GetComponent<RectTransform>()));
    // Closing only deactivates the popup, which is why the pointer found earlier can still be read
    // here.
    EXPECT_FALSE(swap->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Stored().SoccerPlayerIds, (Ids{"fs_rico", "fin_bolt", "pro_wall", "int_hawk"}));
    EXPECT_EQ(model.Sent<Cmd_UpdateSquad>(), 1);
    EXPECT_EQ(model.analytics.teamEdits.size(), 1u);
}

TEST_F(SquadWindow, AGamepadSwapsTheGoalkeeper) {
    ASSERT_NE(panel, nullptr);
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    Frames();
    panel->SquadDisplay()->SetGoalkeeperSelectable();
    Frames();
    EXPECT_EQ(Selected(), "gk_oak");
    Pad(pad, SDL_CONTROLLER_BUTTON_A);  // the keeper is the card to swap out; the bench takes the focus
    std::string reached = Selected();
    // Walks the bench like a reader: right, and when the focus did not change because the row
    // ended, down. Eight moves are the limit, so a focus that never gets to gk_zen fails the
    // assertion below instead of looping forever.
    for (int move = 0; move < 8 && reached != "gk_zen"; ++move) {
        Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        if (Selected() == reached)
            Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        reached = Selected();
    }
    ASSERT_EQ(reached, "gk_zen") << "the bench's keepers are the cards the focus reaches";
    Pad(pad, SDL_CONTROLLER_BUTTON_A);
    auto* swap = manager->FindCachedPanel("UISquadSwapDisplay");
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(model.Sent<Cmd_UpdateSquad>(), 0) << "the press that chose the keeper does not also confirm";
    ASSERT_TRUE(swap->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Selected(), "Swap") << "the popup's swap button has the focus";
    Pad(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Stored().GoalkeeperId, "gk_zen");
    EXPECT_EQ(model.Sent<Cmd_UpdateSquad>(), 1);
}

TEST_F(SquadWindow, TheSquadAndTheBenchStandSideBySideOnEveryScreen) {
    ASSERT_NE(panel, nullptr);
    RectTransform& squad = *panel->SquadDisplay()->GetSceneObject().GetComponent<RectTransform>();
    RectTransform& bench = *panel->BenchDisplay()->GetSceneObject().GetComponent<RectTransform>();
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2340, 1080), glm::ivec2(1920, 1080),
                              glm::ivec2(1024, 768)}) {
        // The size is set and laid out directly, without Frames, because Frames would put the
        // window's own size back.
        canvas->SetScreenSize(screen);
        CanvasDrawing::CollectDrawItems(*canvas);
        const UiRect left = UiGeometry::CanvasRect(squad), right = UiGeometry::CanvasRect(bench);
        // Taken from the canvas and not from the screen, since the rectangles are in canvas units,
        // which need not equal pixels.
        const float width = canvas->Size().x;
        const std::string at = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        EXPECT_NEAR(right.position.x - (left.position.x + left.size.x), 24, 0.5f) << at << ": the gap between them";
        // The left margin must equal the right one: on a canvas 1280 wide, a squad starting at 100
        // needs a bench ending at 1180. With equal margins, the check below that the left one is
        // not negative keeps both sides on the screen.
        EXPECT_NEAR(left.position.x, width - (right.position.x + right.size.x), 0.5f) << at << ": centred";
        EXPECT_GE(left.position.x, 0) << at;
    }
}

}  // namespace
}  // namespace orvo::squadtest
