// The name entry: the length states while typing, the server's check on confirm, and the name that leaves
// the panel being the very text the check accepted.
#include "ui/framework/ui_fixture.h"

#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/input_field.h"
#include "foundation/platform/platform_session.h"
#include "ui/screens/profile/edit_name_panel.h"
#include "ui/screens/profile/edit_name_template.h"
#include "ui/screens/profile/naming_stand_ins.h"

namespace orvo::test {
namespace {

/// A check whose answers the test gives, one call at a time.
class ScriptedProfanityFilter final : public IProfanityFilterFacade {
public:
    // Records the text as it was when the check was asked and returns a task that stays open until
    // Answer completes it. Each call replaces the pending source, so only the latest question can
    // be answered.
    Task<bool> IsTextValid(std::string text, CancellationToken) override {
        asked.push_back(text);
        pending = std::make_shared<TaskCompletionSource<bool>>();
        return pending->GetTask();
    }
    // Texts in the order they were asked about; empty means that no confirm got as far as the
    // check.
    std::vector<std::string> asked;
    // Null until the first question, so Answer needs a Confirm before it that really reached the
    // check.
    std::shared_ptr<TaskCompletionSource<bool>> pending;
};

/// The fixture's data model with a profanity check and a platform keyboard.
class CheckedModel final : public WrappedDataModel {
public:
    explicit CheckedModel(FixtureDataModel& inner) : WrappedDataModel(inner) {}
    std::shared_ptr<IProfanityFilterFacade> ProfanityFilter() const override { return filter; }
    std::shared_ptr<ScriptedProfanityFilter> filter = std::make_shared<ScriptedProfanityFilter>();
    IPlatformSession* Platform() const override { return &platform; }
    // Mutable because Platform() is const yet hands out a pointer through which the platform can
    // be changed.
    mutable KeyboardPlatform platform;
};

// Each test begins with the name entry already open and its confirm, cancel and focus events being
// recorded. Confirm and Answer split one confirmation in two, so a test can act while the check is
// still running.
class EditName : public UIFixture {
public:
    EditName() {
        // Registered before the panel is opened, because the manager finds the template by this
        // name.
        assets.templates["UIEditName"] = MakeEditNameTemplate();
        StartInput();
        focusSub = inputManager->UITextInputFieldSelectionChangedEvent.Subscribe(
            [this](bool focused) { focus.push_back(focused); });
        // The manager gets the wrapper and not the plain model, so the panel meets the scripted
        // check and the test's keyboard.
        manager->Initialize(&checked, [] {});
        Frames(2);
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UIEditName", false);
        Frames(2);
        this->panel = dynamic_cast<UIEditNamePanel*>(open.Result().Get());
        // These subscriptions serve this one opening: closing the panel drops them, and the last
        // test relies on that.
        confirmSub = this->panel->OnConfirmEditNameEvent.Subscribe(
            [this](const std::string& name) { confirmed.push_back(name); });
        cancelSub = this->panel->OnCancelEditNameEvent.Subscribe([this] { ++cancels; });
    }
    InputField& Field() { return *panel->_nameInputField; }
    bool ConfirmEnabled() { return panel->_btnConfirm->GetComponent<Button>()->Interactable(); }
    bool Flag(const char* name) { return panel->GetSceneObject().FindChild(name)->IsActiveSelf(); }
    void Confirm() {
        // The task cannot be waited for here, as it stays open until the check is answered; one
        // frame is enough for the question to be asked.
        panel->OnConfirmClicked().Forget();
        Frames(1);
    }
    void Answer(bool accepted) {
        // Completes the check, then runs frames so that the waiting confirm can carry on and the
        // panel can close or show its message.
        checked.filter->pending->TrySetResult(accepted);
        Frames(2);
    }

    CheckedModel checked{model};
    UIEditNamePanel* panel = nullptr;
    std::vector<std::string> confirmed;
    int cancels = 0;
    std::vector<bool> focus;
    // Declared last and therefore destroyed first, before the vectors and the counter that their
    // callbacks write to.
    Disposable confirmSub, cancelSub, focusSub;
};

TEST_F(EditName, LengthStatesWhileTyping) {
    EXPECT_EQ(panel->CurrentState(), UIEditNamePanel::State::Default);
    EXPECT_FALSE(ConfirmEnabled());
    EXPECT_EQ(Field().characterLimit, 10);
    // Four to ten characters are valid, spaces included, so "a b " passes with four. An emoji
    // counts as two, as in UTF-16: two of them make four and pass, while one and an "a" make three
    // and fail. Counting bytes would give the last case five and let it through; counting code
    // points would give the pair two and refuse it. The last literal is split because an "a"
    // directly after \x80 would be read as another hex digit.
    const std::pair<const char*, UIEditNamePanel::State> cases[] = {
        {"abc", UIEditNamePanel::State::Invalid},        {"abcd", UIEditNamePanel::State::Valid},
        {"abcdefghij", UIEditNamePanel::State::Valid},   {"abcdefghijk", UIEditNamePanel::State::Valid},  // cut to ten
        {"a b ", UIEditNamePanel::State::Valid},         {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", UIEditNamePanel::State::Valid},
        {"\xF0\x9F\x98\x80" "a", UIEditNamePanel::State::Invalid},
    };
    for (auto [text, state] : cases) {
        SCOPED_TRACE(text);
        Field().SetText(text);
        EXPECT_EQ(panel->CurrentState(), state);
        EXPECT_EQ(ConfirmEnabled(), state == UIEditNamePanel::State::Valid);
        EXPECT_EQ(Flag("Valid"), state == UIEditNamePanel::State::Valid);
        EXPECT_EQ(Flag("Invalid"), state == UIEditNamePanel::State::Invalid);
    }
}

TEST_F(EditName, TheFocusedFieldTurnsTheShortcutsOffUntilItIsLeftOrClosed) {
    // SelectObject works through an event system, and this one gets the fixture's input so that
    // selection and typing share it.
    scenes.CreateObject("Events")->AddComponent<UiEventSystem>().SetInputSystem(input.get());
    // A tap on the field selects it: the shortcuts step aside while the player types.
    UiEventSystem::SelectObject(&Field().GetSceneObject());
    Frames(1);
    EXPECT_EQ(focus, (std::vector<bool>{true}));
    EXPECT_TRUE(Field().IsFocused());
    EXPECT_EQ(checked.platform.keyboard.opened, 0) << "the on-screen keyboard opens on a gamepad only";
    UiEventSystem::SelectObject(panel->_btnConfirm.Get());
    Frames(1);
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
    EXPECT_EQ(checked.platform.keyboard.closed, 1);
    // Selected once more, so that the close below happens while the field still has the focus.
    UiEventSystem::SelectObject(&Field().GetSceneObject());
    Frames(1);
    panel->OnCloseButtonClicked();
    Frames(1);
    EXPECT_EQ(focus, (std::vector<bool>{true, false, true, false})) << "closing while typing gives them back";
}

TEST_F(EditName, AKeyboardTextFillsTheFieldWhileThePanelIsShown) {
    checked.platform.keyboard.submitted.Invoke("Winger");
    Frames(1);
    EXPECT_EQ(Field().Text(), "Winger");
    EXPECT_EQ(panel->CurrentState(), UIEditNamePanel::State::Valid);
    panel->OnCloseButtonClicked();
    Frames(1);
    checked.platform.keyboard.submitted.Invoke("Late");  // after the hide, the panel no longer listens
    // Empty for two reasons: closing cleared "Winger", and "Late" did not arrive.
    EXPECT_EQ(Field().Text(), "");
}

TEST_F(EditName, ANameTheCheckRefusesOrThatIsTooShortIsNotSent) {
    Field().SetText("abc");
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse
    // three characters before it asks the check.
    Confirm();
    EXPECT_TRUE(checked.filter->asked.empty());
    Field().SetText("Rude");
    Confirm();
    // An assert and not an expectation, because Answer below needs the question to be pending.
    ASSERT_EQ(checked.filter->asked, (std::vector<std::string>{"Rude"}));
    EXPECT_EQ(panel->CurrentState(), UIEditNamePanel::State::Waiting);
    EXPECT_FALSE(ConfirmEnabled());
    Answer(false);
    EXPECT_EQ(panel->CurrentState(), UIEditNamePanel::State::UnacceptableName);
    EXPECT_TRUE(Flag("Unacceptable"));
    EXPECT_TRUE(confirmed.empty());
    EXPECT_TRUE(Shown("UIEditName"));
    Field().SetText("Rudey");  // one more character clears the message
    EXPECT_FALSE(Flag("Unacceptable"));
    EXPECT_EQ(panel->CurrentState(), UIEditNamePanel::State::Valid);
}

TEST_F(EditName, TheAcceptedNameIsTheCheckedOneEvenWhenTypingGoesOn) {
    Field().SetText("Striker");
    Confirm();
    Field().SetText("Rude word");  // typed while the check runs
    Answer(true);
    // "Rude word" has nine characters and would pass the length rule, so only a name kept from the
    // moment of the question gives this result.
    EXPECT_EQ(confirmed, (std::vector<std::string>{"Striker"}));
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(Shown("UIEditName"));
    EXPECT_EQ(Field().Text(), "");
}

TEST_F(EditName, ClosingRaisesOnlyTheCancelAndDropsEverySubscriber) {
    panel->OnCloseButtonClicked();
    Frames(1);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(confirmed.empty());
    Task<Ref<UIPanel>> again = manager->OpenUIPanelTask("UIEditName", false);
    Frames(2);
    // The manager returns the same panel object, so state or subscribers left from the first
    // opening would show up in what follows.
    ASSERT_EQ(again.Result().Get(), panel);
    EXPECT_EQ(panel->CurrentState(), UIEditNamePanel::State::Default);
    Field().SetText("Keeper");
    Confirm();
    Answer(true);
    EXPECT_FALSE(Shown("UIEditName"));
    EXPECT_TRUE(confirmed.empty());  // the earlier opening's subscribers are gone
    EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace orvo::test
