// The season pass over the shipped season: which rewards claim-all takes and in what order, the claims the
// model refuses, and the points count-up that ends in recording the viewed points once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "metagame/model/configs/season_configs.h"
#include "ui/screens/season/season_pass_data.h"
#include "ui/screens/season/season_pass_panel.h"
#include "ui/screens/season/season_pass_track_list.h"
#include "ui/screens/squad/squad_session.h"

namespace orvo::test {
namespace {

using squadtest::ShippedDataModel;

/// A list that keeps a count and draws no cells.
class CountOnlyList final : public ILoopScrollRect {
public:
    void SetSources(ILoopScrollPrefabSource*, ILoopScrollDataSource*, const Object&) override {}
    int TotalCount() const override { return count; }
    // The value is only stored, so a test can read from count how many cells the track asked for
    // without any being built.
    void SetTotalCount(int value) override { count = value; }
    void RefillCells() override {}
    void RefreshCells() override { ++refreshes; }
    void ClearCells() override { count = 0; }
    void ScrollToCellWithinTime(int, float) override {}
    SceneObject* Content() const override { return nullptr; }
    bool IsHorizontal() const override { return true; }
    bool IsVertical() const override { return false; }
    int count = 0;
    int refreshes = 0;
};

// GoogleTest builds a new fixture for each test, so records and sent-command counts don't carry
// over from one test to the next. Within a test they do: SetRecord resets the season's record, but
// the counts read through Sent keep growing.
class SeasonPassTest : public ::testing::Test {
protected:
    std::shared_ptr<SeasonPassConfig> Season() const { return model.Current()->GetCurrentSeasonPassConfig(); }
    // Replaces the current season's record as a whole, so rewards acquired by an earlier case are
    // gone before the next one starts. Records of other seasons stay. Season() must not be null
    // here.
    void SetRecord(int points, int viewed, bool paid, std::vector<std::string> acquired = {}) {
        const std::string id = Season()->Id;
        model.Edit([&](UserData& data) {
            // Removing every record with this id before the push leaves exactly one for the
            // season.
            data.PBPData.erase(std::remove_if(data.PBPData.begin(), data.PBPData.end(),
                                              [&](const UserPBPData& r) { return r.Id == id; }),
                               data.PBPData.end());
            UserPBPData record;
            record.Id = id;
            record.CurrentPointsCount = points;
            record.UserViewedPointsCount = viewed;
            record.HasPaidTrack = paid;
            // The parameter is this function's own copy, so moving from it leaves a caller's
            // vector, such as a case's acquired list, intact.
            record.AcquiredRewardIds = std::move(acquired);
            data.PBPData.push_back(record);
        });
    }
    std::vector<std::string> Acquired() const { return model.Current()->GetUserPBPData(Season()->Id).AcquiredRewardIds; }

    ShippedDataModel model;
    SceneManager scenes;
};

TEST_F(SeasonPassTest, ClaimAllTakesEachStepFreeThenPaidInTrackOrder) {
    // A fatal check, because the helpers and the loop below dereference the season.
    ASSERT_NE(Season(), nullptr);
    struct Case {
        int points;
        bool paid;
        std::vector<std::string> acquired;
        std::vector<std::string> expected;
    };
    // The expected ids are compared as whole vectors, so a wrong order fails as well as a missing
    // or extra id. The second step needs 100 points: 150 reaches it and 99 just misses it.
    const std::vector<Case> cases = {
        {150, true, {}, {"PassStep_1_Free", "PassStep_1_Paid", "PassStep_2_Free", "PassStep_2_Paid"}},
        // Without the paid track the paid side stays locked.
        {150, false, {}, {"PassStep_1_Free", "PassStep_2_Free"}},
        // What is already acquired is not claimed again.
        {150, true, {"PassStep_1_Free", "PassStep_2_Paid"}, {"PassStep_1_Paid", "PassStep_2_Free"}},
        // Points below the second step's requirement.
        {99, true, {}, {"PassStep_1_Free", "PassStep_1_Paid"}},
    };
    for (const Case& c : cases) {
        SetRecord(c.points, c.points, c.paid, c.acquired);
        EXPECT_EQ(ClaimableSeasonPassRewardIds(*model.Current(), *Season()), c.expected) << c.points << " " << c.paid;
    }

    // The screen's claim-all: one command per reward, applied in that order.
    SetRecord(150, 150, true);
    Ref<SceneObject> object = scenes.CreateObject("UISeasonPass");
    auto& panel = object->AddComponent<UISeasonPassPanel>();
    panel.Initialize(&model);
    panel.OnClaimAllBtnClicked();
    // The loop above only edited the record and asked for claimable ids, so all four commands come
    // from this one click.
    EXPECT_EQ(model.Sent<Cmd_AcquirePBPRewards>(), 4);
    EXPECT_EQ(Acquired(), (std::vector<std::string>{"PassStep_1_Free", "PassStep_1_Paid", "PassStep_2_Free",
                                                      "PassStep_2_Paid"}));
    EXPECT_TRUE(panel.GetClaimableRewardIds().empty());
}

TEST_F(SeasonPassTest, TheModelGrantsAClaimOnlyWhenReachedAndOnlyOnce) {
    SetRecord(50, 50, false);
    // The balance is read first so that the check at the end rests on the difference, not on the
    // shipped starting amount.
    const int coinsBefore = model.Current()->GetCurrencyAmountByType("Coin");
    const std::string season = Season()->Id;
    model.AcquirePBPRewards(season, "PassStep_2_Free");  // 100 points needed
    model.AcquirePBPRewards(season, "PassStep_1_Paid");  // no paid track
    EXPECT_TRUE(Acquired().empty());
    model.AcquirePBPRewards(season, "PassStep_1_Free");
    model.AcquirePBPRewards(season, "PassStep_1_Free");  // sent again
    EXPECT_EQ(Acquired(), std::vector<std::string>{"PassStep_1_Free"});
    // The repeated claim must add neither a second id nor a second 120 coins; granting it twice
    // would give 240.
    EXPECT_EQ(model.Current()->GetCurrencyAmountByType("Coin"), coinsBefore + 120);
}

TEST_F(SeasonPassTest, ACountUpFromZeroToEightyEndsInOneSaveOfTheViewedPoints) {
    // The gap between 80 points and 0 viewed is what the track has to count up.
    SetRecord(80, 0, false);
    Ref<SceneObject> object = scenes.CreateObject("Track");
    CountOnlyList list;
    auto& track = object->AddComponent<UISeasonPassLoopScrollViewer>();
    track.list = &list;
    track.Initialize(&model);
    track.OnSetVisible();
    EXPECT_EQ(list.count, static_cast<int>(track.Data().size()));
    // Becoming visible starts the display at the viewed count, not at the current points.
    EXPECT_EQ(track.CurrentPointsCount(), 0);

    std::vector<int> shown;
    for (int frame = 0; frame < 90; ++frame) {  // three seconds at 30 frames a second
        track.StepCountUp(1.0f / 30.0f);
        shown.push_back(track.CurrentPointsCount());
    }
    // Equal neighbours pass this check, which the frames after the end need, as the value then
    // stays at 80.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Index 59 holds the value after the 60th step, and 60 steps of 1/30 second make two seconds.
    EXPECT_EQ(shown[59], 80) << "reached within the two seconds";
    EXPECT_GT(shown[0], 0);
    // Read after all 90 frames, so the 30 steps that follow the end of the count-up are shown not
    // to save again.
    EXPECT_EQ(model.Sent<Cmd_SaveViewedPBPUserData>(), 1);
    EXPECT_EQ(model.Current()->GetUserPBPData(Season()->Id).UserViewedPointsCount, 80);

    // Shown again with nothing new: no count-up and no second save.
    track.OnSetVisible();
    track.StepCountUp(1.0f / 30.0f);
    EXPECT_EQ(model.Sent<Cmd_SaveViewedPBPUserData>(), 1);
}

TEST(SeasonPassSteps, RangesAreTheMidpointsAndTheMarkerFollowsThePoints) {
    PointsRewardTrackItem first, middle, last;
    first.RequiredPoints = 0;
    middle.RequiredPoints = 100;
    last.RequiredPoints = 300;
    // The last two arguments are the requirements of the neighbouring steps. A step without a
    // neighbour on one side passes its own, so its range ends at its milestone. For the middle
    // step the range runs from (0 + 100) / 2 = 50 to (100 + 300) / 2 = 200.
    const UISeasonPassData a("Season_X", first, 0, 100), b("Season_X", middle, 0, 300), c("Season_X", last, 100, 300);
    EXPECT_FLOAT_EQ(a.RangeMin, 0);
    EXPECT_FLOAT_EQ(a.RangeMax, 50);
    EXPECT_FLOAT_EQ(b.RangeMin, 50);
    EXPECT_FLOAT_EQ(b.RangeMax, 200);
    EXPECT_FLOAT_EQ(c.RangeMin, 200);
    EXPECT_FLOAT_EQ(c.RangeMax, 300);

    struct Case {
        int points;
        bool shown;
        float x;
    };
    // Half-bars of 100 units: left of the milestone is negative.
    for (const Case& m : std::vector<Case>{{100, true, 0}, {75, true, -50}, {150, true, 50}, {40, false, 0},
                                            {250, false, 0}}) {
        // Each side of the milestone is scaled by its own half of the range. 75 points lie halfway
        // between 50 and 100, giving -50; 150 lie halfway between 100 and 200, giving 50. 40 and
        // 250 fall outside 50 to 200, so the marker is hidden.
        const PointsMarker marker = NormalStepMarker(b, m.points, 100);
        EXPECT_EQ(marker.shown, m.shown) << m.points;
        // The zero x in the hidden cases is only a filler and is not compared.
        if (m.shown)
            EXPECT_FLOAT_EQ(marker.x, m.x) << m.points;
    }
    // Beyond the last step the marker stays on its milestone.
    EXPECT_TRUE(NormalStepMarker(c, 900, 100).shown);
    EXPECT_FLOAT_EQ(NormalStepMarker(c, 900, 100).x, 0);
    const std::vector<UISeasonPassData> steps{a, b, c};
    // 150 points fall in the middle step's range of 50 to 200, hence index 1.
    EXPECT_EQ(CurrentSeasonPassCellIndex(steps, 150), 1);
    // Points below the first range match no step, which is reported as -1.
    EXPECT_EQ(CurrentSeasonPassCellIndex(steps, -1), -1);
}

}  // namespace
}  // namespace orvo::test
