// How fingers and the mouse become pointers: every finger its own pointer (the match's pad and buttons), or
// all of them one pointer that the first press holds (the menus), fed by SDL events as a player makes them.
#include <SDL.h>

#include <functional>

#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"

#include "engine/input/input_system.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/window.h"
#include "ui_fixture.h"

namespace orvo {
namespace {

/// Records what a widget hears, in order.
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData& event) override {
        // Noted before the hook runs, so that an "up" caused by the hook comes after this "down"
        // in the log.
        Note("down", event);
        if (onDown)
            onDown();
    }
    void OnPointerUp(PointerEventData& event) override { Note("up", event); }
    void OnPointerClick(PointerEventData& event) override { Note("click", event); }
    // Enter and exit are counted apart, which keeps heard to presses, releases and clicks.
    void OnPointerEnter(PointerEventData&) override { ++entered; }
    void OnPointerExit(PointerEventData&) override { ++exited; }
    // The two lists grow together, so an index names the same event in both.
    void Note(const char* what, const PointerEventData& event) {
        heard.push_back(what);
        ids.push_back(event.pointerId);
    }
    std::vector<std::string> heard;
    std::vector<std::int64_t> ids;
    int entered = 0, exited = 0;
    std::function<void()> onDown;
    ORVO_TYPE(PointerLog, Behaviour);
};

}  // namespace

ORVO_REGISTER(PointerLog) {}

namespace {

using Heard = std::vector<std::string>;

// Sends SDL events through the pump and the input system to two widgets whose centres are 600
// apart.
class PointerBehaviourTest : public testing::UiFixture {
public:
    PointerBehaviourTest() {
        events->SetInputSystem(&input);
        canvas->SetScreenSize(window.DrawableSize());
        left = &Add<PointerLog>("Left", {-300, 0}, {200, 200});
        right = &Add<PointerLog>("Right", {300, 0}, {200, 200});
        Frames();
    }

    // Pumps before each frame, so an event pushed just before the call is seen by the UI in the
    // first frame.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            pump.PumpEvents();
            Frame();
        }
    }
    // SDL gives touch positions as fractions of the window, from 0 to 1, hence the division by its
    // size.
    SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, glm::vec2 centre) {
        const glm::vec2 at = Screen(centre), size(window.Size());
        SDL_Event event{};
        event.type = type;
        event.tfinger.windowID = window.Id();
        event.tfinger.fingerId = finger;
        event.tfinger.x = at.x / size.x;
        event.tfinger.y = at.y / size.y;
        return event;
    }
    // Gives the event a frame of its own; tests that need several events in one frame push them
    // themselves and call Frames once.
    void Finger(Uint32 type, SDL_FingerID finger, glm::vec2 centre) {
        PushSdlEvent(FingerEvent(type, finger, centre));
        Frames();
    }

    // Order matters: input is built from the pump, so the pump has to be declared before it.
    Window window{testing::OffscreenWindowOptions()};
    EventPump pump;
    InputSystem input{pump};
    PointerLog* left = nullptr;
    PointerLog* right = nullptr;
};

TEST_F(PointerBehaviourTest, EveryFingerPressesAWidgetOfItsOwnByDefault) {
    ASSERT_EQ(events->pointerBehaviour, PointerBehaviour::SingleMouseAndEachTouch);
    // The presses overlap, and the second finger comes and goes while the first is held, so one
    // pointer could not produce both clicks.
    Finger(SDL_FINGERDOWN, 1, {-300, 0});
    Finger(SDL_FINGERDOWN, 2, {300, 0});
    Finger(SDL_FINGERUP, 2, {300, 0});
    Finger(SDL_FINGERUP, 1, {-300, 0});
    EXPECT_EQ(left->heard, (Heard{"down", "up", "click"}));
    EXPECT_EQ(right->heard, (Heard{"down", "up", "click"}));
    EXPECT_NE(left->ids.front(), right->ids.front());
}

TEST_F(PointerBehaviourTest, OneUnifiedPointerIsHeldByTheFirstPressUntilItLetsGo) {
    events->SetPointerBehaviour(PointerBehaviour::SingleUnifiedPointer);
    // A second finger, and the mouse, do nothing while the first finger holds the pointer.
    Finger(SDL_FINGERDOWN, 1, {-300, 0});
    Finger(SDL_FINGERDOWN, 2, {300, 0});
    for (const SDL_Event& event : testing::MouseClickEvents(window.Id(), Screen({300, 0}))) {
        PushSdlEvent(event);
        Frames();
    }
    Finger(SDL_FINGERUP, 1, {-300, 0});
    EXPECT_EQ(left->heard, (Heard{"down", "up", "click"}));
    // All three events carry id -1, not an id made for the finger.
    EXPECT_EQ(left->ids, (std::vector<std::int64_t>{-1, -1, -1}));
    EXPECT_EQ(left->entered, 1);
    EXPECT_EQ(left->exited, 1) << "a lifted finger leaves what it touched";
    EXPECT_TRUE(right->heard.empty());
    // The finger that touched meanwhile stays ignored until lifted, even with the pointer free.
    Finger(SDL_FINGERMOTION, 2, {300, 10});
    Finger(SDL_FINGERUP, 2, {300, 10});
    EXPECT_TRUE(right->heard.empty());

    // Once free, the mouse takes it, and a finger is ignored while the button is held.
    const auto mouse = testing::MouseClickEvents(window.Id(), Screen({300, 0}));
    PushSdlEvent(mouse[0]);
    // The first two events leave the button held; the third, pushed further down, lets it go.
    PushSdlEvent(mouse[1]);
    Frames();
    Finger(SDL_FINGERDOWN, 3, {-300, 0});
    Finger(SDL_FINGERUP, 3, {-300, 0});
    PushSdlEvent(mouse[2]);
    Frames();
    EXPECT_EQ(right->heard, (Heard{"down", "up", "click"}));
    // Still the three from the first finger's tap: finger 3 added nothing.
    EXPECT_EQ(left->heard.size(), 3u);
    EXPECT_EQ(right->exited, 0) << "the mouse goes on hovering";

    // A fresh finger takes the free pointer: a tap within one frame still clicks.
    PushSdlEvent(FingerEvent(SDL_FINGERDOWN, 4, {-300, 0}));
    PushSdlEvent(FingerEvent(SDL_FINGERUP, 4, {-300, 0}));
    Frames();
    EXPECT_EQ(left->heard, (Heard{"down", "up", "click", "down", "up", "click"}));
}

TEST_F(PointerBehaviourTest, SwitchingWhileAFingerHoldsAPressReleasesItWithoutAClick) {
    // The test starts in the per-finger default, so the first round switches away from it and the
    // second switches back.
    for (PointerBehaviour to : {PointerBehaviour::SingleUnifiedPointer, PointerBehaviour::SingleMouseAndEachTouch}) {
        left->heard.clear();
        Finger(SDL_FINGERDOWN, 1, {-300, 0});
        events->SetPointerBehaviour(to);
        // The finger is still on the widget when it lifts, at -290 in a widget reaching from -400
        // to -200, so a click is missing only because of the switch.
        Finger(SDL_FINGERMOTION, 1, {-290, 0});
        Finger(SDL_FINGERUP, 1, {-290, 0});
        EXPECT_EQ(left->heard, (Heard{"down", "up"})) << static_cast<int>(to);
        // The next press works as the new behaviour says.
        left->heard.clear();
        Finger(SDL_FINGERDOWN, 7, {-300, 0});
        Finger(SDL_FINGERUP, 7, {-300, 0});
        EXPECT_EQ(left->heard, (Heard{"down", "up", "click"})) << static_cast<int>(to);
    }
}

TEST_F(PointerBehaviourTest, APressThatSwitchesTheBehaviourLeavesTheOtherFingersOfItsFrameAlone) {
    events->SetPointerBehaviour(PointerBehaviour::SingleUnifiedPointer);
    // The switch happens inside the delivery of the first finger's down, with the second finger's
    // press among the same frame's events.
    left->onDown = [this] { events->SetPointerBehaviour(PointerBehaviour::SingleMouseAndEachTouch); };
    PushSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, {-300, 0}));
    PushSdlEvent(FingerEvent(SDL_FINGERDOWN, 2, {300, 0}));
    // The second frame would show a press of the other finger that came one frame late.
    Frames(2);
    EXPECT_EQ(left->heard, (Heard{"down", "up"})) << "its own press ends with the switch";
    EXPECT_TRUE(right->heard.empty()) << "the other finger pressed under neither behaviour";
    // Lifting fingers whose presses have ended or were dropped adds no second "up" and no click.
    Finger(SDL_FINGERUP, 1, {-300, 0});
    Finger(SDL_FINGERUP, 2, {300, 0});
    EXPECT_EQ(left->heard.size(), 2u);
    EXPECT_TRUE(right->heard.empty());
    left->onDown = nullptr;
    // A finger that goes down after the switch works normally again.
    Finger(SDL_FINGERDOWN, 3, {300, 0});
    Finger(SDL_FINGERUP, 3, {300, 0});
    EXPECT_EQ(right->heard, (Heard{"down", "up", "click"}));
}

}  // namespace
}  // namespace orvo
