// Tab rows spawned from one template: programmatic choices report only the chosen tab, silent ones only
// change the look, a group enabled again can bring its last choice back; and the on/off switch.
#include "engine/content/content.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"
#include "ui/framework/toggles/ui_base_toggle_group.h"
#include "ui/framework/toggles/ui_header_toggle.h"
#include "ui/framework/toggles/ui_toggle_switch.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

using Events = std::vector<std::pair<int, bool>>;

// Gives each test a row of four tabs spawned from one template, with every change the group
// reports recorded as an index and a state. The exclusive group keeps one tab on, while the group
// under test adds the look, the events and the memory of the last choice.
class ToggleGroupTest : public UIFixture {
protected:
    void SetUp() override {
        Ref<SceneObject> row = scenes.CreateObject("Row");
        exclusive = &row->AddComponent<ToggleGroup>();
        group = &row->AddComponent<UIBaseToggleGroup>();
        Ref<SceneObject> prototype =
            Content::Main().Instantiate("templates/ui/framework/NavTab", nullptr, &scenes);
        // The prototype is only a pattern to spawn from, so it is hidden and does not act as a
        // fifth tab.
        prototype->SetActive(false);
        group->_toggleGroup = Ref<ToggleGroup>(exclusive);
        group->_baseToggle = Ref<UIHeaderToggle>(prototype->GetComponent<UIHeaderToggle>());
        // Spawning needs both references above, so they are set before this call.
        group->Initialize(&model, 4);
        Frames(1);  // the exclusive group switches its first tab on as it starts
        // Subscribing after that first frame keeps the starting tab's switch-on out of the record,
        // so each test begins with no events.
        listening = group->OnToggleValueChangedEvent.Subscribe(
            [this](int index, bool isOn) { events.emplace_back(index, isOn); });
    }
    UIHeaderToggle& Tab(int index) { return *group->ToggleAt(index); }
    // Judges the look apart from the state: the selected title shown, the disabled title hidden
    // and the first toggled object shown. A tab that is only partly updated counts as not
    // selected.
    bool LooksSelected(int index) {
        return Tab(index)._textHeader->GetSceneObject().IsActiveSelf() &&
               !Tab(index)._disabledTextHeader->GetSceneObject().IsActiveSelf() &&
               Tab(index).objToggledList.front()->IsActiveSelf();
    }
    ToggleGroup* exclusive = nullptr;
    UIBaseToggleGroup* group = nullptr;
    Disposable listening;
    Events events;
};

TEST_F(ToggleGroupTest, ProgrammaticChoicesReportOnlyTheChosenTab) {
    ASSERT_EQ(group->Toggles().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Tab(i).Index(), i);
        EXPECT_EQ(Tab(i).GetToggle()->Group(), exclusive);
    }
    group->ShowUI();
    // Tab 0 was already on before the call, so showing the group reports the current choice even
    // though nothing changes.
    EXPECT_EQ(events, (Events{{0, true}}));

    struct Step {
        const char* what;
        int index;
        bool notify;
        Events reported;
        int onAfter;
    };
    // The steps build on each other: the second needs tab 2 left on by the first, and the third
    // moves from 2 to 1.
    const std::vector<Step> steps = {
        {"another tab: one event, none for the tab switched off", 2, true, {{2, true}}, 2},
        {"the tab already on reports again", 2, true, {{2, true}}, 2},
        {"silently: nothing reported", 1, false, {}, 1},
    };
    for (const Step& step : steps) {
        events.clear();
        group->SetToggleIsOn(step.index, true, step.notify);
        EXPECT_EQ(events, step.reported) << step.what;
        // Looks at all four tabs, so the one switched off is checked too; state and look must
        // follow even when the choice is silent.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Tab(i).IsOn(), i == step.onAfter) << step.what << ", tab " << i;
            EXPECT_EQ(LooksSelected(i), i == step.onAfter) << step.what << ", tab " << i;
        }
    }
    EXPECT_FALSE(exclusive->allowSwitchOff);  // restored after each choice
}

TEST_F(ToggleGroupTest, APlayersPickReportsTheTabOffAndTheTabOn) {
    // A silent choice fixes the starting tab without adding to the record.
    group->SetToggleIsOn(0, true, false);
    // Sets the toggle itself instead of going through the group's SetToggleIsOn. This way both
    // changes are reported, the tab going off before the tab coming on.
    Tab(3).GetToggle()->SetIsOn(true);
    EXPECT_EQ(events, (Events{{0, false}, {3, true}}));
    EXPECT_TRUE(LooksSelected(3));
    EXPECT_FALSE(LooksSelected(0));
}

TEST_F(ToggleGroupTest, EnabledAgainTheGroupBringsBackItsLastChoiceWhenAsked) {
    for (bool remembers : {false, true}) {
        group->_shouldSetLastIsOnToggleOnEnable = remembers;
        group->SetToggleIsOn(2, true, false);
        // Cleared after the choice, so that what remains comes only from switching the object off
        // and on.
        events.clear();
        group->GetSceneObject().SetActive(false);
        group->GetSceneObject().SetActive(true);
        // Without the flag, disabling and enabling report nothing; with it, tab 2 is reported
        // exactly once.
        EXPECT_EQ(events, (remembers ? Events{{2, true}} : Events{})) << remembers;
    }
}

TEST_F(ToggleGroupTest, ANotInteractableTabLooksUnselectedEvenWhileOn) {
    group->SetToggleIsOn(1, true, false);
    // Only the look changes. The tab keeps its on state, which is why making it interactable again
    // brings back the selected look without a new choice.
    Tab(1).SetToggleInteractable(false);
    EXPECT_TRUE(Tab(1).IsOn());
    EXPECT_FALSE(Tab(1)._textHeader->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(Tab(1)._disabledTextHeader->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Tab(1).objToggledList.front()->IsActiveSelf());
    Tab(1).SetToggleInteractable(true);
    EXPECT_TRUE(LooksSelected(1));
}

TEST_F(ToggleGroupTest, TitlesTakeAPlainStringAndDeinitializeRemovesTheTabs) {
    // The text reaches both labels unchanged, tag characters included, so the title reads the same
    // whichever label is showing.
    Tab(0).UpdateToggleHeaderName(std::string("ALL <b>"));
    EXPECT_EQ(Tab(0)._textHeader->Text(), "ALL <b>");
    EXPECT_EQ(Tab(0)._disabledTextHeader->Text(), "ALL <b>");
    Tab(2).SetBreadcrumbStatus(true);
    group->SetToggleBreadcrumbStatus(2, false);
    group->SetToggleBreadcrumbStatus(9, true);  // no such tab: nothing
    group->Deinitialize();
    // The group's own list is empty at once; the exclusive group's list is checked only after a
    // frame has passed.
    EXPECT_TRUE(group->Toggles().empty());
    Frames(1);
    EXPECT_TRUE(exclusive->Toggles().empty());
    // A second Initialize must start clean: both lists hold 2 tabs, with none of the first four
    // left over.
    group->Initialize(&model, 2);
    Frames(1);
    EXPECT_EQ(group->Toggles().size(), 2u);
    EXPECT_EQ(exclusive->Toggles().size(), 2u);
}

TEST_F(ToggleGroupTest, TheSwitchPlaysTheClipOfEachChangeAndEndsItWhenHidden) {
    Ref<SceneObject> object = scenes.CreateObject("Switch");
    Toggle& toggle = object->AddComponent<Toggle>();
    ClipAnimation& animation = object->AddComponent<ClipAnimation>();
    animation.AddClip("ToggleOn", 0.25f);
    animation.AddClip("ToggleOff", 0.25f);
    UIToggleSwitch& toggleSwitch = object->AddComponent<UIToggleSwitch>();
    toggleSwitch._toggle = Ref<Toggle>(&toggle);
    toggleSwitch._animation = Ref<ClipAnimation>(&animation);
    // Awake ran before the fields were set: wire as the template does, through the engine's order.
    object->SetActive(false);
    // The copy is made from an inactive object whose fields are filled, so its references are in
    // place when it is activated on the next line.
    Ref<SceneObject> copy = scenes.Instantiate(*object);
    copy->SetActive(true);
    UIToggleSwitch& wired = *copy->GetComponent<UIToggleSwitch>();
    std::vector<bool> heard;
    Disposable sub = wired.OnToggleValueChangedEvent.Subscribe([&](bool on) { heard.push_back(on); });

    // Asking for the state it already has is not a change, so there is neither an event nor a
    // clip.
    wired.SetToggleStatus(false);  // already off
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(wired._animation->IsPlaying());
    wired.SetToggleStatus(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(wired._animation->Current(), "ToggleOn");
    // No frame has run since the quarter-second clip started, so it cannot have ended by itself:
    // hiding the object is what stops it.
    copy->SetActive(false);
    EXPECT_FALSE(wired._animation->IsPlaying());
}

}  // namespace
}  // namespace orvo::test
