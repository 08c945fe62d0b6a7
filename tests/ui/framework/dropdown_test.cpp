// The framework's dropdown from its template: opening raises it above everything with its open look,
// a choice reports its index and the closing, silent values report nothing, and renames need every option.
#include "engine/content/content.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets/toggle.h"
#include "ui/framework/widgets/ui_dropdown.h"

namespace orvo::test {
namespace {

// Opens, chooses from and closes a dropdown built from its template, with taps and direct calls.
// The wrapper's three events are logged in heard as they fire, so the tests can check their order
// as well as their presence. SetUp fills in four options and picks the first silently, so a test
// begins with Solo shown and an empty log.
class UIDropdownTest : public orvo::testing::UiFixture {
protected:
    void SetUp() override {
        SceneObject* object =
            Content::Main()
                .Instantiate("templates/ui/framework/UIDropdown", &canvas->GetSceneObject(), &scenes)
                .Get();
        // The tests open the list by tapping this same point.
        object->GetComponent<RectTransform>()->anchoredPosition = {0, 100};
        wrapper = object->GetComponent<UIDropdown>();
        // Subscribed before Initialize, so an event fired during setup would stay in the log and
        // fail the tests that expect it empty.
        subs.push_back(wrapper->OnDropdownSelectedEvent.Subscribe([this] { heard.push_back("opened"); }));
        subs.push_back(
            wrapper->OnDropdownBlockerClickedEvent.Subscribe([this] { heard.push_back("closed"); }));
        subs.push_back(wrapper->OnDropdownValueChangedEvent.Subscribe(
            [this](int index) { heard.push_back("chose " + std::to_string(index)); }));
        wrapper->Initialize({"Solo", "Duo", "Squad", "Legends"});
        wrapper->SetDropdownValue(0, false);
        Frame();
    }
    // All three signs have to agree: the marker object is on, the canvas overrides its sorting,
    // and the order in effect is the open one.
    bool LooksOpen() const {
        return wrapper->_toggledOnObjWhenSelected.front()->IsActiveSelf() &&
               wrapper->_canvas->overrideSorting &&
               wrapper->_canvas->EffectiveSortingOrder() == UIDropdown::kOpenSortingOrder;
    }
    std::string Caption() const { return wrapper->_dropdown->captionText->Text(); }

    UIDropdown* wrapper = nullptr;
    std::vector<Disposable> subs;
    std::vector<std::string> heard;
};

TEST_F(UIDropdownTest, OpeningRaisesItAndAChoiceReportsItsIndexAndTheClosing) {
    EXPECT_EQ(Caption(), "Solo");
    Tap({0, 100});
    ASSERT_TRUE(wrapper->_dropdown->IsExpanded());
    EXPECT_TRUE(LooksOpen());
    EXPECT_EQ(heard, std::vector<std::string>{"opened"});
    Frame();

    heard.clear();
    // Items are named by zero-based index and option text, so Squad, the third option, is number
    // 2.
    SceneObject* item = scenes.Find("Item 2: Squad");
    ASSERT_NE(item, nullptr);
    item->GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_FALSE(wrapper->_dropdown->IsExpanded());
    EXPECT_FALSE(LooksOpen());
    EXPECT_EQ(Caption(), "Squad");
    ASSERT_FALSE(heard.empty());
    // The choice has to be reported before the closing.
    EXPECT_EQ(heard.front(), "chose 2");
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], "closed");  // once or more as the list closes
    // Without this, a log holding only the choice would pass, as the loop above would have nothing
    // to check.
    EXPECT_GE(heard.size(), 2u);
    Frame();

    heard.clear();
    Tap({0, 100});
    Frame();
    Tap({560, -300});  // on the blocker
    EXPECT_FALSE(wrapper->_dropdown->IsExpanded());
    EXPECT_FALSE(LooksOpen());
    EXPECT_EQ(heard.front(), "opened");
    EXPECT_EQ(heard.back(), "closed");
    // Squad is still the chosen option, and closing through the blocker must not report it again.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "chose 2"), 0);
}

TEST_F(UIDropdownTest, SilentValuesAndRenames) {
    wrapper->SetDropdownValue(3, false);
    EXPECT_EQ(Caption(), "Legends");
    EXPECT_TRUE(heard.empty());
    wrapper->SetDropdownValue(1, true);
    EXPECT_EQ(heard, std::vector<std::string>{"chose 1"});

    struct Case {
        std::vector<std::string> names;
        std::string caption;
    };
    // The cases share one dropdown with index 1 chosen, so Duo has to survive the short list
    // before the full one turns it into Zwei.
    const std::vector<Case> cases = {
        {{"A", "B", "C"}, "Duo"},                    // one short: nothing renamed
        {{"Eins", "Zwei", "Drei", "Vier"}, "Zwei"},  // every option: renamed, caption refreshed
    };
    for (const Case& c : cases) {
        wrapper->UpdateOptionText(c.names);
        EXPECT_EQ(Caption(), c.caption);
    }
    EXPECT_EQ(wrapper->_dropdown->options.size(), 4u);
}

TEST_F(UIDropdownTest, AnInactiveDropdownTakesNoSelection) {
    // Cleared first, so that a null selection later means the inactive dropdown was refused.
    events->SetSelectedGameObject(nullptr);
    wrapper->GetSceneObject().SetActive(false);
    wrapper->_dropdown->Select();
    EXPECT_EQ(events->CurrentSelected(), nullptr);
    wrapper->GetSceneObject().SetActive(true);
    // The same call now succeeds, which shows that being inactive was what stopped it.
    wrapper->_dropdown->Select();
    EXPECT_EQ(events->CurrentSelected(), &wrapper->GetSceneObject());
}

}  // namespace
}  // namespace orvo::test
