// The pitch select's previews: one load at a time and at most one waiting, the latest tap replacing a
// waiting one; applying equips only an unlocked pitch; the menu music gets its volume back on hiding.
#include "ui/framework/ui_fixture.h"

#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/profile/pitch_select.h"

namespace orvo::test {
namespace {

/// A stadium whose loads finish when the test says.
class HeldPitchController final : public IPitchController {
public:
    bool ReloadPitchOnDataModelUpdate() const override { return false; }
    void SetReloadPitchOnDataModelUpdate(bool) override {}
    Task<> Preload() override { co_return; }
    void Initialize(IDataModel&) override {}
    void Deinitialize() override {}
    Task<> LoadHomePitch(std::string pitchId) override {
        loads.push_back(pitchId);
        pending.emplace_back();
        return pending.back().GetTask();
    }
    Task<> LoadUserHomePitch(bool) override { co_return; }
    Task<> GetHomeLoadTask() override { co_return; }
    Task<> LoadAwayPitch(std::string) override { co_return; }
    Task<> LoadUserAwayPitch() override { co_return; }
    Task<> GetAwayLoadTask() override { co_return; }
    Task<> LoadUserFullPitch(bool) override { co_return; }
    void SetRootObjectsActiveStatus(bool) override {}
    Event<>& OnPitchLoadStarted() override { return started; }
    Event<>& OnPitchLoadFinished() override { return finished; }

    std::vector<std::string> loads;
    std::deque<TaskCompletionSource<void>> pending;
    Event<> started, finished;
};

class PitchSelect : public UIFixture {
public:
    PitchSelect() {
        UIPitchSelectPanel::SetPitchController(&stadium);
        auto& data = model.fixture.Data();
        data.PitchData.PitchDataList = {{"pitch_gold", false, false}, {"pitch_home", true, false}, {"pitch_c", true, false}};
        for (SquadData& squad : data.SquadData.Squads)
            squad.ActivePitchId = "pitch_home";
        model.Publish();
        panel = &AddPanelOf<UIPitchSelectPanel>("UIPitchSelect", PanelType::Screen);
        AddPanel("UISquadSelect", PanelType::Screen);
        AddPanel("UICustomizationTopHUD", PanelType::HUD);
        Start();
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UIPitchSelect", false);
        Frames(2);
        panel = dynamic_cast<UIPitchSelectPanel*>(open.Result().Get());
    }
    ~PitchSelect() override {
        for (TaskCompletionSource<void>& load : stadium.pending)  // no load is left waiting at the end
            load.TrySetResult();
        Frames(2);
        UIPitchSelectPanel::SetPitchController(nullptr);
    }
    void FinishLoad(std::size_t index) {
        stadium.pending[index].TrySetResult();
        Frames(2);
    }

    HeldPitchController stadium;
    UIPitchSelectPanel* panel = nullptr;
};

TEST_F(PitchSelect, ShowingPreviewsTheSquadsPitchAndListsUnlockedFirst) {
    EXPECT_EQ(panel->ShownPitchIds(), (std::vector<std::string>{"pitch_home", "pitch_c", "pitch_gold"}));
    EXPECT_EQ(stadium.loads, (std::vector<std::string>{"pitch_home"}));
    EXPECT_TRUE(panel->IsLoading());
    FinishLoad(0);
    EXPECT_FALSE(panel->IsLoading());
}

TEST_F(PitchSelect, OnlyTheLatestTapWaitsWhileAPitchLoads) {
    panel->OnPitchClicked("pitch_c");
    panel->OnPitchClicked("pitch_gold");  // replaces pitch_c, which is never loaded
    EXPECT_EQ(panel->QueuedPitchId(), std::optional<std::string>("pitch_gold"));
    FinishLoad(0);
    EXPECT_EQ(stadium.loads, (std::vector<std::string>{"pitch_home", "pitch_gold"}));
    panel->OnPitchClicked("pitch_c");  // while the second load runs: waits, and is loaded after it
    FinishLoad(1);
    EXPECT_EQ(stadium.loads, (std::vector<std::string>{"pitch_home", "pitch_gold", "pitch_c"}));
    FinishLoad(2);
    EXPECT_FALSE(panel->IsLoading());
}

TEST_F(PitchSelect, ApplyingEquipsAnUnlockedPitchAndRefusesALockedOne) {
    FinishLoad(0);
    panel->OnPitchApplied("pitch_c");
    const UserData& data = model.Current()->GetUserData();
    EXPECT_EQ(data.SquadData.Squads[static_cast<std::size_t>(data.SquadData.ActiveSquadIndex)].ActivePitchId, "pitch_c");
    EXPECT_THROW(panel->OnPitchApplied("pitch_gold"), std::logic_error);
}

TEST(MenuMusicDuck, AnUnreadableBusIsGivenBackAtFullVolume) {
    MenuMusicDuck duck;  // no sound system here: the bus cannot be read
    duck.Duck(0.25f);
    EXPECT_TRUE(duck.IsDucked());
    EXPECT_EQ(duck.RestoredVolume(), 1.0f);
    duck.Restore();
    EXPECT_FALSE(duck.IsDucked());
}

}  // namespace
}  // namespace orvo::test
