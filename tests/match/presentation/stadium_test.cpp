/*
 * Exercises what a stadium shows during a match: crowd seating and motion, the goal posts' flash,
 * the cues of the last seconds, the skies and burst effects, and the shot-charge ring's timing.
 * Tests that need scene objects build them on SceneTest and, where time matters, step its clock
 * and manager by hand at 1/60 s; the others feed chosen times straight to the timing functions and
 * schedules. The crowd tests share a seed and a seating plan, and add the stands before they spawn
 * anyone.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/components/mesh_renderer.h"
#include "match/footballers/presentation/shot_charge_timing.h"
#include "match/presentation/stadium/crowd_controller.h"
#include "match/presentation/stadium/crowd_renderer.h"
#include "match/presentation/stadium/goalpost_flash.h"
#include "match/presentation/stadium/time_running_out.h"
#include "engine/animation/curve.h"
#include "match/presentation/stadium/pitch_fx.h"
#include "engine/render/material.h"
#include "scene_fixture.h"
#include "support/null_asset_facade.h"

namespace orvo {
namespace {

using presentationtest::SceneTest;

// ---- the crowd

class CrowdTest : public SceneTest {
protected:
    // Each look has a clip for each of the three motions. The tests depend on that: a goal has to
    // find a Celebrate or Concede clip for a spectator whose look must stay the same.
    CrowdController& Crowd() {
        auto& crowd = Add<CrowdController>("Crowd");
        crowd.seed = 7;
        for (CrowdCategory look : {CrowdCategory::Standard_Hoody, CrowdCategory::Child_Cap, CrowdCategory::Large_Tshirt}) {
            crowd.animationIdleOptions.push_back({look, CrowdMotion::Idle});
            crowd.animationCelebrateOptions.push_back({look, CrowdMotion::Celebrate});
            crowd.animationConcedeOptions.push_back({look, CrowdMotion::Concede});
        }
        return crowd;
    }
    // Seats 3 x 8 = 24 spectators a side, and the closed block adds one away, which gives the 24
    // and 25 that the spawning test expects. Changing rows or seats means changing those counts.
    void Stands() {
        for (bool home : {true, false}) {
            auto& stand = Add<CrowdStand>(home ? "Home Stand" : "Away Stand");
            stand.rows = 3;
            stand.seats = 8;
            stand.home = home;
        }
        // A marker on an inactive object still takes a spectator.
        SceneObject& closed = Object("Closed Block");
        closed.AddComponent<CrowdSpawnAway>();
        closed.SetActive(false);
    }
    // Copies plain values out of the agents, so the result can still be compared after
    // DespawnCrowd has emptied the lists.
    static std::vector<std::pair<CrowdCategory, CrowdMotion>> Clips(const std::vector<Ref<CrowdAgent>>& group) {
        std::vector<std::pair<CrowdCategory, CrowdMotion>> clips;
        for (const Ref<CrowdAgent>& agent : group)
            clips.emplace_back(agent->Category, agent->Clip()->motion);
        return clips;
    }
};

TEST_F(CrowdTest, ASeededCrowdSpawnsTheSameLooksOnEverySeat) {
    Stands();
    CrowdController& crowd = Crowd();
    crowd.InitializeCrowdSpawning(nullptr);
    ASSERT_EQ(crowd.HomeTeamAgents().size(), 24u);
    ASSERT_EQ(crowd.AwayTeamAgents().size(), 25u);
    const auto home = Clips(crowd.HomeTeamAgents()), away = Clips(crowd.AwayTeamAgents());
    std::vector<float> offsets;
    for (const Ref<CrowdAgent>& agent : crowd.HomeTeamAgents())
        offsets.push_back(agent->TimeOffset());
    crowd.DespawnCrowd();
    EXPECT_TRUE(crowd.HomeTeamAgents().empty());
    Random::Seed(12345);  // whatever ran between, the seed decides
    crowd.InitializeCrowdSpawning(nullptr);
    EXPECT_EQ(Clips(crowd.HomeTeamAgents()), home);
    EXPECT_EQ(Clips(crowd.AwayTeamAgents()), away);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(crowd.HomeTeamAgents()[i]->TimeOffset(), offsets[i]);
}

TEST_F(CrowdTest, TheCrowdLeavesTheProcesssRandomSourceAsItFoundIt) {
    // The match's rules draw from the process's source: a crowd seated or cheering mid-match (in a window,
    // whenever its stadium comes) must neither reseed it nor take numbers from it.
    Stands();
    CrowdController& crowd = Crowd();
    const auto draws = [] {
        std::vector<std::uint32_t> numbers;
        for (int i = 0; i < 4; ++i)
            numbers.push_back(Random::Main().NextUInt());
        return numbers;
    };
    Random::Seed(99);
    const std::vector<std::uint32_t> alone = draws();
    // Puts the source back where the first four draws began. If the crowd took even one number,
    // the second four would start a place later and differ.
    Random::Seed(99);
    crowd.InitializeCrowdSpawning(nullptr);
    crowd.OnTeamScored(true);
    crowd.ResetAllToIdle();
    EXPECT_EQ(draws(), alone);
}

TEST_F(CrowdTest, GoalsAndTheFinalWhistleMoveTheRightGroup) {
    Stands();
    CrowdController& crowd = Crowd();
    crowd.InitializeCrowdSpawning(nullptr);
    const auto looks = Clips(crowd.AwayTeamAgents());
    const float offset = crowd.AwayTeamAgents()[3]->TimeOffset();
    // One spectator with another motion makes this false. An empty group gives true, so the checks
    // below rely on Stands having filled both sides.
    auto all = [](const std::vector<Ref<CrowdAgent>>& group, CrowdMotion motion) {
        for (const Ref<CrowdAgent>& agent : group)
            if (agent->Clip()->motion != motion)
                return false;
        return true;
    };
    crowd.OnTeamScored(false);  // the away side scores
    EXPECT_TRUE(all(crowd.AwayTeamAgents(), CrowdMotion::Celebrate));
    EXPECT_TRUE(all(crowd.HomeTeamAgents(), CrowdMotion::Concede));
    crowd.ResetAllToIdle();
    EXPECT_TRUE(all(crowd.AwayTeamAgents(), CrowdMotion::Idle));
    EXPECT_EQ(crowd.AwayTeamAgents()[3]->TimeOffset(), offset) << "each keeps the phase it had";
    for (std::size_t i = 0; i < looks.size(); ++i)
        EXPECT_EQ(crowd.AwayTeamAgents()[i]->Category, looks[i].first) << "a spectator keeps his look";

    struct Case {
        int home, away;
        FinalCheer cheer;
    };
    for (Case c : {Case{1, 1, FinalCheer::Nobody}, Case{0, 0, FinalCheer::Nobody}, Case{2, 1, FinalCheer::Home},
                   Case{0, 3, FinalCheer::Away}})
        EXPECT_EQ(FinalCheerFor(c.home, c.away), c.cheer) << c.home << "-" << c.away;
}

// Ties the sizes of a bake together at each level: three indices make a triangle, the position
// texture has one column per vertex, and two clips of 60 rows make it 120 high.
TEST(CrowdBakeTest, EveryTierBakesEveryClipWithinItsBudget) {
    std::vector<CrowdAnimationData> data{{CrowdCategory::Child_Boy, CrowdMotion::Idle},
                                         {CrowdCategory::Large_Hoody, CrowdMotion::Celebrate}};
    // These point into data, so data must not grow after this line.
    std::vector<const CrowdAnimationData*> clips{&data[0], &data[1]};
    for (int level : {0, 1, 2}) {
        CrowdBake bake = BakeCrowd(clips, level);
        EXPECT_EQ(static_cast<int>(bake.indices.size()) / 3, SpectatorTriangles(level));
        EXPECT_EQ(bake.positions->Width(), bake.vertexCount);
        EXPECT_EQ(bake.positions->Height(), 2 * 60);
        EXPECT_EQ(bake.ClipIndex(&data[1]), 1);
    }
    // 8,000 triangles over 2,000 spectators leaves at most 4 for each.
    EXPECT_LE(SpectatorTriangles(0) * 2000, 8000) << "the lowest tier's crowd of 2,000";
}

// ---- the goal posts' flash

TEST(EmissionFlashTest, ASecondGoalRestartsFromTheRestingColour) {
    const Color resting(0.1f, 0, 0, 0.5f), flash(1, 1, 1, 1);
    EmissionFlash f;
    EXPECT_EQ(f.Start(resting, flash, {}), resting);
    EXPECT_EQ(f.Advance(0.06f), flash);  // the fade-in is over
    EXPECT_EQ(f.Advance(0.05f), flash);  // held
    EXPECT_EQ(f.Start(resting, flash, {}), resting) << "the second goal: from rest, not from the peak";
    Color last;
    float elapsed = 0;
    // The 1 s bound ends the loop if the flash does not. A length of 0.31 s runs out during the
    // 19th frame, at about 0.317 s, so elapsed is only as exact as the frame step; hence the
    // tolerance of two frames.
    while (f.IsRunning() && elapsed < 1) {
        last = f.Advance(1.0f / 60);
        elapsed += 1.0f / 60;
    }
    EXPECT_EQ(last, resting) << "back to exactly the resting value";
    EXPECT_NEAR(elapsed, 0.31f, 2.0f / 60);
    // With no durations the flash is over as soon as Start returns: IsRunning is already false
    // without an Advance.
    EXPECT_EQ(f.Start(resting, flash, {0, 0, 0}), resting) << "no durations: flash and rest in one frame";
    EXPECT_FALSE(f.IsRunning());
}

class FlasherTest : public SceneTest {};

TEST_F(FlasherTest, FlashersReturnToTheirOwnEmission) {
    SceneObject& post = Object("Post");
    auto& renderer = post.AddComponent<MeshRenderer>();
    renderer.PropertyBlock().SetColor("_EmissionColor", Color(0, 0.2f, 0, 1));
    auto& flasher = post.AddComponent<MBPFlasher>();
    SceneObject& bare = Object("Bar");
    auto& bareRenderer = bare.AddComponent<MeshRenderer>();
    auto& bareFlasher = bare.AddComponent<MBPFlasher>();
    EXPECT_EQ(flasher.OriginalEmission(), Color(0, 0.2f, 0, 1));
    GoalpostFlashController::FlashAllGoalPosts();
    EXPECT_TRUE(flasher.IsFlashing());
    EXPECT_TRUE(bareFlasher.IsFlashing());
    // Sixty frames make one second, well past the 0.31 s that a flash with default timings took
    // above.
    for (int frame = 0; frame < 60; ++frame) {
        clock.BeginFrame(1.0 / 60);
        manager.RunStarts();
        manager.RunUpdates();
    }
    EXPECT_EQ(renderer.GetPropertyBlock().GetColor("_EmissionColor"), Color(0, 0.2f, 0, 1));
    // White is the fallback for a colour that the block does not hold, so reading zeros proves
    // that the resting value was written and not just left out.
    EXPECT_EQ(bareRenderer.GetPropertyBlock().GetColor("_EmissionColor", Color::White()), Color(0, 0, 0, 0));
}

// ---- the last seconds

struct FakeEffect : ITimeRunningOutVFXComponent {
    bool active = false;
    int bursts = 0;
    bool IsActive() const override { return active; }
    void Activate() override { active = true; }
    void StartPlayingRepeatedBursts(int, CancellationToken) override { ++bursts; }
    void PlayBurst() override {}
    void Deactivate() override { active = false; }
};

TEST(TimeRunningOutTest, SoundsPlayOnceAtTheirWholeSecond) {
    EXPECT_EQ(WholeSecondsLeft(29.4f), 29);
    EXPECT_EQ(WholeSecondsLeft(29.99f), 29);
    int thirty = 0, late = 0;
    TimeRunningOutSchedule schedule;
    // No tick below lands on 30: the time drops from 31 to 29.4. A sound must therefore fire once
    // its second has been passed, and the later tick at 20 must not repeat it.
    schedule.Arm({{30, [&] { ++thirty; }}, {200, [&] { ++late; }}, {10, nullptr}}, {});
    CancellationSource bursts;
    schedule.Tick(31.0f, bursts.Token());
    EXPECT_EQ(thirty, 0) << "31 s left is not yet 30";
    EXPECT_EQ(late, 1) << "a threshold above the match's length fires on the first tick";
    schedule.Tick(29.4f, bursts.Token());
    schedule.Tick(20.0f, bursts.Token());
    EXPECT_EQ(thirty, 1);
    EXPECT_EQ(late, 1);
}

TEST(TimeRunningOutTest, EffectsShowThenBurst) {
    FakeEffect early, same;
    TimeRunningOutSchedule schedule;
    // Bursts before it could be shown: it leaves the list unshown. Equal thresholds: shown and bursting at once.
    schedule.Arm({}, {{5, 20, 1, &early}, {10, 10, 1, &same}});
    CancellationSource bursts;
    // At 15.5 s left, early has passed its burst threshold of 20 but not its show threshold of 5,
    // so it starts its bursts and leaves the list. The other effect has 10 for both and stays
    // pending.
    schedule.Tick(15.5f, bursts.Token());
    EXPECT_FALSE(early.active);
    EXPECT_EQ(early.bursts, 1) << "its bursts start (and, unshown, play nothing)";
    EXPECT_EQ(schedule.PendingEffects(), 1u);
    EXPECT_FALSE(same.active);
    // 10.2 s counts as 10 whole seconds, so both thresholds are met although the exact time is
    // still above them.
    schedule.Tick(10.2f, bursts.Token());
    EXPECT_TRUE(same.active);
    EXPECT_EQ(same.bursts, 1);
    EXPECT_EQ(schedule.PendingEffects(), 0u);
    schedule.Tick(3.0f, bursts.Token());
    EXPECT_FALSE(early.active) << "it left the list before 5 s, so it is never shown";
    EXPECT_EQ(early.bursts, 1);
}

class SkyFacade : public testsupport::NullAssetFacade {
public:
    // As this is a coroutine, the throw ends up in the returned task and not at the call. Neither
    // path awaits anything, which lets the test expect Setup to be complete on return.
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType, CancellationToken) override {
        if (key.ToString() == "Sky_Missing")
            throw std::runtime_error("no such sky in the catalogue");
        co_return std::make_shared<Texture2D>(2, 2);
    }
};

class PitchFXTest : public SceneTest {};

TEST_F(PitchFXTest, AFailedSkyLoadKeepsTheDefaultSkyAndTheMatchSetsUp) {
    auto& controller = Add<PitchFXController>("Pitch Effects");
    controller._skyboxMaterial = Material::Create("Orvo/Unlit");
    GameplayData data;
    data.homeTeam.PitchData.PitchSkyboxName = "Sky_Missing";
    data.awayTeam.PitchData.PitchSkyboxName = "Sky_Dusk";
    SkyFacade assets;
    // The home load fails and the away load succeeds in the same call. The failure must neither
    // fault the task nor keep the away sky out of its own slot.
    Task<> setup = controller.Setup(data, &assets);
    ASSERT_TRUE(setup.IsCompleted());
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_EQ(controller._skyboxMaterial->GetTexture("_SkyA"), nullptr) << "the default sky stays";
    EXPECT_NE(controller._skyboxMaterial->GetTexture("_SkyB"), nullptr);
    GamePitchData pitch;
    pitch.PitchSceneName = "Stadium_Coast";
    EXPECT_EQ(PitchFXController::PredictLoadedPitchSceneName(pitch), "Stadium_Coast_XL");
}

TEST_F(PitchFXTest, BurstCopiesGoWhenTheirTimelineHasPlayed) {
    SceneObject& holder = Object("Effect");
    auto& sequence = Object("Burst", &holder).AddComponent<TimeRunsOutSequence>();
    sequence._timelineVfxPrefabs = {"templates/match/Spectator"};  // any template stands in for the timeline
    sequence._timelineLength = 0.5f;
    for (int burst = 0; burst < 3; ++burst)
        sequence.PlaySequence();
    EXPECT_EQ(sequence.LiveCopies(), 3u);
    // Forty frames are about 0.67 s, past the 0.5 s timeline. Destroyed objects are flushed as
    // well, because the holder's child count is checked along with the sequence's own.
    for (int frame = 0; frame < 40; ++frame) {
        clock.BeginFrame(1.0 / 60);
        manager.RunStarts();
        manager.RunUpdates();
        manager.FlushDestroyed();
    }
    EXPECT_EQ(sequence.LiveCopies(), 0u);
    EXPECT_EQ(holder.GetTransform().ChildCount(), 1u) << "only the sequence itself is left";
}

// ---- the shot-charge ring's timing

TEST(ShotChargeTimingTest, TheOwnersRingSkipsHalfTheRoundTripUpToHalfThePass) {
    struct Case {
        float rtt;
        bool owned;
        float expected;
    };
    // Half the round trip comes off the 0.8 s pass: 0.12 s leaves 0.8 - 0.06 = 0.74. A 2 s trip
    // would take off a full second, so the cut stops at half the pass, 0.4, as it does for
    // infinity. Zero, negative and NaN trips take nothing off.
    for (Case c : {Case{0.12f, true, 0.74f}, Case{2.0f, true, 0.4f}, Case{0.12f, false, 0.8f},
                   Case{0.0f, true, 0.8f}, Case{-1.0f, true, 0.8f}, Case{std::nanf(""), true, 0.8f},
                   Case{INFINITY, true, 0.4f}})
        EXPECT_NEAR(CompensatedPassTime(0.8f, c.rtt, c.owned), c.expected, 1e-5f) << c.rtt << " " << c.owned;
}

TEST(ShotChargeTimingTest, NoChargeTimeIsNoProgressAndTheRingHoldsItsWindows) {
    const AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    // A charge time of zero or less yields 0 instead of a division. Otherwise the progress is 0.5
    // / 1 = 0.5, and 5 / 1 is held at 1.
    EXPECT_EQ(NormalizedChargeProgress(curve, 0.5f, 0), 0);
    EXPECT_EQ(NormalizedChargeProgress(curve, 0.5f, -1), 0);
    EXPECT_NEAR(NormalizedChargeProgress(curve, 0.5f, 1), 0.5f, 1e-6f);
    EXPECT_EQ(NormalizedChargeProgress(curve, 5, 1), 1);
    const ShotRingScales scales;
    // With windows at 0.5 and 0.8, the ring goes from scale 1 to 0.45 at the first window. A
    // second argument of 1 makes that 0.57, while the scale past the last window is 0.32 for both.
    EXPECT_NEAR(ShotRingScale(scales, 0, 0.5f, 0.8f, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(ShotRingScale(scales, 0, 0.5f, 0.8f, 0.5f), 0.45f, 1e-6f);
    EXPECT_NEAR(ShotRingScale(scales, 1, 0.5f, 0.8f, 0.5f), 0.57f, 1e-6f);
    EXPECT_NEAR(ShotRingScale(scales, 1, 0.5f, 0.8f, 0.9f), 0.32f, 1e-6f);
    // Equal windows: the awesome-start scale at that point, the miss scale just past it.
    EXPECT_NEAR(ShotRingScale(scales, 0, 0.6f, 0.6f, 0.6f), 0.45f, 1e-6f);
    EXPECT_NEAR(ShotRingScale(scales, 0, 0.6f, 0.6f, 0.61f), 0.32f, 1e-6f);
}

}  // namespace
}  // namespace orvo
