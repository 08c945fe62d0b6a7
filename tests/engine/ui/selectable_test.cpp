// Buttons' visual states and clicks, toggles in groups, and navigation between selectables.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"
#include "ui_fixture.h"

namespace orvo {

/// Records every visual state it is asked to show, with whether it was instant.
class StateProbeButton : public Button {
public:
    std::vector<std::string> shown;

protected:
    // Lets the button show the state first, then logs its name, with "!" for an instant change:
    // "Normal!" or "Pressed".
    void DoStateTransition(SelectionState state, bool instant) override {
        Button::DoStateTransition(state, instant);
        shown.push_back(
            fmt::format("{}{}", TypeInfoOf<SelectionState>().EnumeratorName(static_cast<std::int64_t>(state)),
                        instant ? "!" : ""));
    }
    ORVO_TYPE(StateProbeButton, Button);
};
ORVO_REGISTER(StateProbeButton) {}

namespace {

using testing::UiFixture;

class SelectableTest : public UiFixture {};

TEST_F(SelectableTest, AButtonShowsEachStateItsInputsLeadTo) {
    struct Case {
        const char* name;
        std::function<void(SelectableTest&, StateProbeButton&)> act;
        std::vector<std::string> shown;  // after the instant Normal of enabling
        int clicks;
    };
    // One point lies on the button, the other well clear of it.
    const glm::vec2 on{0, 0}, off{400, 200};
    const std::vector<Case> cases = {
        {"hover and leave",
         [&](SelectableTest& t, StateProbeButton&) {
             t.events->ProcessPointer(-1, PointerPhase::Move, t.Screen(on));
             t.events->ProcessPointer(-1, PointerPhase::Move, t.Screen(off));
         },
         {"Highlighted", "Normal"},
         0},
        {"tap: the finger enters, presses and selects; one click",
         [&](SelectableTest& t, StateProbeButton&) { t.Tap(on); },
         {"Highlighted", "Selected", "Pressed", "Selected"},
         1},
        {"released elsewhere: no click, still selected",
         [&](SelectableTest& t, StateProbeButton&) {
             // The finger goes down on the button and up beyond it. The press had already selected
             // the button, so it ends as Selected, not Normal.
             t.Down(on);
             t.Move(off);
             t.Up(off);
         },
         {"Highlighted", "Selected", "Pressed", "Selected"},
         0},
        {"a tap elsewhere takes the selection away",
         [&](SelectableTest& t, StateProbeButton&) {
             // The second tap meets nothing, which drops the selection; the one click is from the
             // first.
             t.Tap(on);
             t.Tap(off);
         },
         {"Highlighted", "Selected", "Pressed", "Selected", "Normal"},
         1},
        {"disabled: shown so, taps ignored",
         [&](SelectableTest& t, StateProbeButton& b) {
             // The tap must not select either: if it did, the button would come back as Selected
             // instead of Normal.
             b.SetInteractable(false);
             t.Tap(on);
             b.SetInteractable(true);
         },
         {"Disabled", "Normal"},
         0},
        {"submitted: pressed for one fade, then selected again",
         [&](SelectableTest& t, StateProbeButton& b) {
             t.events->SetSelectedGameObject(&b.GetSceneObject());
             t.events->ProcessSubmit();
             // The two frames add up to 0.15 s, enough for the pressed state to run out; no
             // pointer is involved.
             t.Frame(0.05);
             t.Frame(0.1);
         },
         {"Selected", "Pressed", "Selected"},
         1},
    };
    for (const Case& c : cases) {
        auto& button = Add<StateProbeButton>(c.name, on);
        int clicks = 0;
        Disposable listening = button.onClick.Subscribe([&] { ++clicks; });
        Frame();
        ASSERT_EQ(button.shown, std::vector<std::string>{"Normal!"}) << c.name;
        // Enabling has shown its state by now; clearing it leaves only what act causes.
        button.shown.clear();
        c.act(*this, button);
        EXPECT_EQ(button.shown, c.shown) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Done after the checks, as dropping the selection may itself change the state shown. It
        // keeps one case's selection out of the next.
        events->SetSelectedGameObject(nullptr);
        Destroy(button.GetSceneObject());
        Frame();
    }
}

TEST_F(SelectableTest, TheColourTintFadesTheTargetGraphicAndLeavesItsOwnColour) {
    auto& button = Add<Button>("Button", {0, 0});
    UiImage& image = *button.GetSceneObject().GetComponent<UiImage>();
    image.color = Color(0.5f, 0.5f, 1, 1);
    button.colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button.colors.fadeDuration = 0.2f;
    Frame();
    Down({0, 0});
    Frame(0.1);  // half way
    // Half of the 0.2 s fade from 1 to 0.5 gives 0.75.
    EXPECT_NEAR(image.CurrentTint().r, 0.75f, 1e-3);
    Frame(0.2);
    EXPECT_EQ(image.CurrentTint(), Color(0.5f, 0.5f, 0.5f, 1));
    // Own colour times tint: 0.5 x 0.5 = 0.25 in red and green, 1 x 0.5 = 0.5 in blue.
    EXPECT_EQ(image.DrawColor(), Color(0.25f, 0.25f, 0.5f, 1));
    EXPECT_EQ(image.color, Color(0.5f, 0.5f, 1, 1));
}

TEST_F(SelectableTest, AClickListenerThatDestroysItsButtonLeavesEverythingSafe) {
    auto& button = Add<Button>("Button", {0, 0});
    // The button goes away while its own click event is still calling listeners.
    Disposable listening = button.onClick.Subscribe([&] { Destroy(button.GetSceneObject()); });
    Frame();
    Tap({0, 0});
    Frame();
    Tap({0, 0});  // nothing there any more
    // The first tap selected the button, so the event system must have let go of it.
    EXPECT_EQ(events->CurrentSelected(), nullptr);
}

class ToggleGroupTest : public UiFixture {
public:
    // Toggles stand at x -200, 0 and 200; on is the index of the one that starts on, or -1 for
    // none.
    void MakeRow(bool allowSwitchOff, int on) {
        group = &Object("Group", {0, 0}, {600, 80}).AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            Toggle& toggle = Add<Toggle>(fmt::format("T{}", i), {-200.0f + 200 * i, 0});
            toggle.SetIsOnWithoutNotify(i == on);
            toggle.SetGroup(group);
            toggles.push_back(&toggle);
            subscriptions.push_back(toggle.onValueChanged.Subscribe(
                [this, i](bool value) { heard += fmt::format("{}{} ", i, value ? "+" : "-"); }));
        }
        // The group settles in this frame, such as by turning the first toggle on when none is;
        // heard is cleared afterwards so that a case sees only what act does.
        Frame();
        heard.clear();
    }
    // One digit per toggle in the order they were made, so "010" means only the middle one is on.
    std::string States() const {
        std::string s;
        for (Toggle* t : toggles)
            s += t->IsOn() ? '1' : '0';
        return s;
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<Disposable> subscriptions;
    std::string heard;
};

TEST_F(ToggleGroupTest, ExclusiveGroupsKeepOneOnAndReportEachChange) {
    struct Case {
        const char* name;
        bool allowSwitchOff;
        int initiallyOn;  // -1: none
        std::function<void(ToggleGroupTest&)> act;
        // heard lists index and new value in the order reported: "0- 2+ " says the old toggle went
        // off before the new one came on.
        std::string states, heard;
    };
    const std::vector<Case> cases = {
        {"none on and no switching off: the first goes on", false, -1, [](ToggleGroupTest&) {}, "100", ""},
        {"tap another: it goes on, the old one off", false, 0, [](ToggleGroupTest& t) { t.Tap({200, 0}); },
         "001", "0- 2+ "},
        {"tap the one on: it stays on", false, 0, [](ToggleGroupTest& t) { t.Tap({-200, 0}); }, "100", ""},
        {"tap the one on, switching off allowed: none on", true, 0,
         [](ToggleGroupTest& t) { t.Tap({-200, 0}); }, "000", "0- "},
        {"set without notice: quiet, still exclusive", false, 0,
         [](ToggleGroupTest& t) { t.toggles[1]->SetIsOnWithoutNotify(true); }, "010", ""},
        {"all off, with notice, even where switching off is forbidden", false, 1,
         [](ToggleGroupTest& t) { t.group->SetAllTogglesOff(); }, "000", "1- "},
        {"all off, without notice", false, 1, [](ToggleGroupTest& t) { t.group->SetAllTogglesOff(false); },
         "000", ""},
        {"submit flips the selected one", false, 0,
         [](ToggleGroupTest& t) {
             t.events->SetSelectedGameObject(&t.toggles[2]->GetSceneObject());
             t.events->ProcessSubmit();
         },
         "001", "0- 2+ "},
    };
    for (const Case& c : cases) {
        MakeRow(c.allowSwitchOff, c.initiallyOn);
        c.act(*this);
        EXPECT_EQ(States(), c.states) << c.name;
        EXPECT_EQ(heard, c.heard) << c.name;
        // Switching all off where it is forbidden must not leave the group's own setting changed.
        EXPECT_EQ(group->allowSwitchOff, c.allowSwitchOff) << c.name;
        for (Toggle* toggle : toggles)
            Destroy(toggle->GetSceneObject());
        Destroy(group->GetSceneObject());
        Frame();
        // MakeRow appends, so without this toggles[1] would still name a destroyed toggle of the
        // case before.
        toggles.clear();
        subscriptions.clear();
    }
}

TEST_F(ToggleGroupTest, AToggleDestroyedByAnotherOnesListenerLeavesTheGroupSafe) {
    MakeRow(false, 0);
    // Tapping the middle toggle turns the first off, and that listener destroys the third while
    // the group is still changing over.
    Disposable destroyer =
        toggles[0]->onValueChanged.Subscribe([this](bool) { Destroy(toggles[2]->GetSceneObject()); });
    Tap({0, 0});
    Frame();
    EXPECT_EQ(group->Toggles().size(), 2u);
    EXPECT_TRUE(toggles[1]->IsOn());
}

class NavigationTest : public UiFixture {
protected:
    /// A 3 x 3 grid, 200 units apart, named by column and row ("B2" is the centre).
    void MakeGrid() {
        // Row 0 is the top one: A1 stands at (-200, 200) and C3 at (200, -200).
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                // The cast keeps the letter: 'A' + column is an int, which fmt would print as a
                // number.
                std::string name = fmt::format("{}{}", char('A' + column), row + 1);
                grid[name] = &Add<Button>(name, {-200.0f + 200 * column, 200.0f - 200 * row});
            }
        Frame();
    }
    std::string Selected() const {
        SceneObject* selected = events->CurrentSelected();
        return selected ? selected->GetName() : "none";
    }
    std::map<std::string, Button*> grid;
};

TEST_F(NavigationTest, MovesReachTheNeighbourTheModeAllows) {
    MakeGrid();
    grid["A3"]->SetInteractable(false);
    grid["B3"]->navigation.mode = NavigationMode::Explicit;
    grid["B3"]->navigation.selectOnRight = Ref<Selectable>(grid["A1"]);
    grid["C3"]->navigation.mode = NavigationMode::Horizontal;
    struct Case {
        // Where to equals from, the move finds no neighbour and the selection stays.
        const char* from;
        glm::vec2 move;
        const char* to;
    };
    // The slanted move from C1 counts as down, since 0.9 outweighs 0.3, and so reaches C2.
    for (const Case& c : {Case{"B2", {1, 0}, "C2"}, Case{"B2", {0, 1}, "B1"}, Case{"B2", {0, -1}, "B3"},
                          Case{"A1", {-1, 0}, "A1"},  // nothing further left
                          Case{"A2", {0, -1}, "B3"},  // the disabled A3 is passed over
                          Case{"B3", {1, 0}, "A1"},   // explicit
                          Case{"B3", {0, 1}, "B3"},   // explicit without an up neighbour
                          Case{"C3", {0, 1}, "C3"},   // horizontal only
                          Case{"C3", {-1, 0}, "B3"}, Case{"C1", {0.3f, -0.9f}, "C2"}}) {
        // Selected afresh each time, so no case depends on where the last one ended.
        events->SetSelectedGameObject(&grid[c.from]->GetSceneObject());
        events->ProcessMove(c.move);
        EXPECT_EQ(Selected(), c.to) << c.from << " " << c.move.x << "," << c.move.y;
    }
}

TEST_F(NavigationTest, TheFirstMoveWithNothingSelectedSelectsTheFirstSelected) {
    MakeGrid();
    events->firstSelected = Ref<SceneObject>(&grid["B2"]->GetSceneObject());
    events->ProcessMove({0, 0.2f});  // inside the dead zone
    EXPECT_EQ(Selected(), "none");
    // This move only makes the selection: it lands on B2 itself, not on B3 below it.
    events->ProcessMove({0, -1});
    EXPECT_EQ(Selected(), "B2");
    EXPECT_TRUE(grid["B2"]->HasSelection());
}

/// Hands its selection on to another object, as a proxy does.
class ForwardSelection : public Behaviour, public ISelectHandler {
public:
    Ref<SceneObject> to;
    // Runs inside the call that selects this object, so it starts a second selection before the
    // first has returned.
    void OnSelect(BaseEventData&) override { UiEventSystem::Current()->SetSelectedGameObject(to.Get()); }
    ORVO_TYPE(ForwardSelection, Behaviour);
};
ORVO_REGISTER(ForwardSelection) {}

TEST_F(NavigationTest, ASelectHandlerMayForwardTheSelection) {
    MakeGrid();
    auto& proxy = Object("Proxy", {0, 300}, {10, 10}).AddComponent<ForwardSelection>();
    proxy.to = Ref<SceneObject>(&grid["C3"]->GetSceneObject());
    Frame();
    // The forwarded selection wins: the outer call must not put the proxy back once C3 is
    // selected.
    events->SetSelectedGameObject(&proxy.GetSceneObject());
    EXPECT_EQ(Selected(), "C3");
    EXPECT_TRUE(grid["C3"]->HasSelection());
    // The handler now asks for the object already being selected, which has to stop there rather
    // than call itself without end.
    proxy.to = Ref<SceneObject>(&proxy.GetSceneObject());  // forwarding to itself ends
    events->SetSelectedGameObject(&proxy.GetSceneObject());
    EXPECT_EQ(Selected(), "Proxy");
    // C3 was selected until then and has to be told that it lost the selection.
    EXPECT_FALSE(grid["C3"]->HasSelection());
}

}  // namespace
}  // namespace orvo
