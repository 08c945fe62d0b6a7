// The base of the customisation selects shown inside a host screen, and the Apply button of their items.
#include <gtest/gtest.h>

#include "squad_world.h"
#include "ui/framework/widgets/ui_click_target.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"
#include "ui/screens/squad/panels/ui_base_customisation_select_panel.h"

namespace orvo::squadtest {
namespace {

// Counts calls and still runs the base list building. The selection handler never touches its
// argument, which is why the test may send null items.
class CountingSelect final : public UIBaseCustomisationSelectPanel {
public:
    void ProcessCustomisationItemList() override {
        ++builds;
        UIBaseCustomisationSelectPanel::ProcessCustomisationItemList();
    }
    void OnCustomisationItemSelected(UIBenchItem*) override { ++selected; }
    void OnCustomisationItemApplied(UICustomisationBenchItem*) override {}
    void OnUpdateSeenCustomisationItems(const std::set<std::string>&) override {}
    int builds = 0, selected = 0;
};

// Provides no cells and no selected id, just enough for the select to have a list to work with.
class PlainList final : public UICustomisationBenchLoopScrollViewer {
public:
    void ProvideData(Transform&, int) override {}
    std::string GetCurrentSelectedID() const override { return {}; }
};

// Unlock sets the inherited flag and refreshes nothing itself; the display follows from the
// setters called after it.
class PlainItem final : public UICustomisationBenchItem {
public:
    void DisplayBreadcrumb(bool) override {}
    void SetupLockedPopupContent() override {}
    void Unlock(bool unlocked) { _isUnlocked = unlocked; }
};

TEST(CustomisationSelect, ShowsAndHidesOnceAndRebuildsOnlyWhileShown) {
    SquadWorld world;
    Ref<SceneObject> object = world.scenes.CreateObject("Select");
    Ref<SceneObject> listObject = world.scenes.CreateObject("List");
    auto& list = listObject->AddComponent<PlainList>();
    auto& select = object->AddComponent<CountingSelect>();
    // The list is wired before Initialize, and both events raised further down come from this same
    // list.
    select._loopScrollViewer = Ref<UICustomisationBenchLoopScrollViewer>(&list);
    list.list = nullptr;
    select.Initialize(&world.model);  // a list without cells: nothing to focus
    world.Frames(1);
    select.ShowUI();
    select.ShowUI();
    EXPECT_EQ(select.builds, 1) << "shown twice, built once";
    // The count goes from 1 to 2 here and stays at 2 after HideUI, so a model update rebuilds the
    // rows only for a select on display.
    select.UpdateUI(*world.model.Current());
    EXPECT_EQ(select.builds, 2);
    // One call from each event gives 2, which shows that both are connected to the selection
    // handler.
    list.OnBenchItemSelectedEvent.Invoke(nullptr);
    list.OnBenchItemClickedEvent.Invoke(nullptr);
    EXPECT_EQ(select.selected, 2) << "a tap and a re-applied selection both reach the select";
    select.HideUI();
    EXPECT_FALSE(object->IsActiveSelf());
    select.UpdateUI(*world.model.Current());
    EXPECT_EQ(select.builds, 2) << "hidden, it does not rebuild";
}

TEST(CustomisationSelect, ApplyShowsOnlyForASelectedUnlockedItemNotEquipped) {
    SquadWorld world;
    struct Case {
        bool selected, unlocked, equipped, apply;
    };
    // The first row meets all three conditions; each row after it breaks exactly one, so a lost
    // condition fails in its own row.
    const Case cases[] = {
        {true, true, false, true},
        {false, true, false, false},
        {true, false, false, false},
        {true, true, true, false},
    };
    for (const Case& c : cases) {
        Ref<SceneObject> object = world.scenes.CreateObject("Item");
        Ref<SceneObject> apply = world.scenes.CreateObject("Apply");
        Ref<SceneObject> flag = world.scenes.CreateObject("Equipped");
        apply->AddComponent<UIClickTarget>();
        auto& item = object->AddComponent<PlainItem>();
        item._btnApply = apply;
        item._itemEquippedFlag = flag;
        world.Frames(1);
        EXPECT_FALSE(item.IsEquipped()) << "an item starts not equipped";
        // The flag is written before the two setters, since they are what brings Apply and the
        // equipped flag up to date.
        item.Unlock(c.unlocked);
        item.SetSelected(c.selected);
        item.SetEquipped(c.equipped);
        EXPECT_EQ(apply->IsActiveSelf(), c.apply);
        EXPECT_EQ(flag->IsActiveSelf(), c.equipped);
    }
}

}  // namespace
}  // namespace orvo::squadtest
