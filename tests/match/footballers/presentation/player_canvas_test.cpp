// The canvas over a footballer records its own perfectly timed shots on the host, and every peer's canvas
// shows the damage popup once per record; the popup shows the element of the highest threshold below the
// shot's quality for its time, each showing hiding only what it showed.
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "match/footballers/ball_play_fixture.h"
#include "match/footballers/presentation/player_canvas.h"
#include "match/footballers/shooting/shot_damage_config.h"
#include "match/presentation/scene_fixture.h"

namespace orvo::footballertest {
namespace {

TEST_F(BallPlayTest, APerfectlyTimedShotOfItsOwnFootballerIsRecordedWithItsDamageShare) {
    MPSoccerPlayer& shooter = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& other = Add(TeamSide::Home, {5, 0, 0});
    Step();
    auto& canvas = *shooter.GetSceneObject().GetComponent<UIPlayerCanvas>();
    const float best = ShotDamageConfig::Instance() ? ShotDamageConfig::Instance()->HighestQualityDamageValue : 25;
    const struct {
        const MPSoccerPlayer* by;
        ShotTimingQuality quality;
        float damage;
        bool recorded;
        float share;
    } shots[] = {
        {&shooter, ShotTimingQuality::Common, best, false, 0}, {&shooter, ShotTimingQuality::Weak, best, false, 0},
        {&other, ShotTimingQuality::Awesome, best, false, 0},  {&shooter, ShotTimingQuality::Awesome, best * 2, true, 1},
        {&shooter, ShotTimingQuality::Awesome, 0, true, 0},    {&shooter, ShotTimingQuality::Awesome, best / 2, true, 0.5f},
    };
    float lastTime = canvas.ShotTakenTimestamp();
    for (const auto& s : shots) {
        Step();
        ShotData shot;
        shot.Player = s.by;
        shot.ShotQuality = s.quality;
        shot.Damage = s.damage;
        const float before = canvas.ShotTakenQuality();
        canvas.OnShotTaken(shot);
        if (s.recorded) {
            EXPECT_GT(canvas.ShotTakenTimestamp(), lastTime);
            EXPECT_FLOAT_EQ(canvas.ShotTakenTimestamp(), runner->SimulationTime());
            EXPECT_FLOAT_EQ(canvas.ShotTakenQuality(), s.share);
            lastTime = canvas.ShotTakenTimestamp();
        } else {
            EXPECT_EQ(canvas.ShotTakenTimestamp(), lastTime);
            EXPECT_EQ(canvas.ShotTakenQuality(), before);
        }
    }
}

TEST_F(BallPlayTest, TheNameShowsWhileTheFootballerIsTheLocalPersonsOwnAsThatChanges) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    Step();
    const auto& canvas = *player.GetSceneObject().GetComponent<UIPlayerCanvas>();
    EXPECT_FALSE(canvas.IsNameVisible()) << "nobody's side at the spawn";
    const PlayerRef local = runner->LocalPlayer();
    const struct {
        PlayerRef owner;
        bool human;
        bool named;
    } changes[] = {
        {local, false, false},  // the computer plays the person's side
        {local, true, true},    // the side's owner and its person reach this peer after the footballer
        {{}, true, false},      // someone else's side
        {local, true, true},
        {local, false, false},  // the person left and the computer took over
    };
    for (const auto& c : changes) {
        home->owner = c.owner;
        home->human = c.human;
        Step();
        EXPECT_EQ(canvas.IsNameVisible(), c.named) << "human " << c.human;
    }
}

class DamagePopupTest : public presentationtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SceneObject& root = Object("Popup");
        root.SetActive(false);
        popup = &root.AddComponent<UIDamagePopup>();
        popup->m_DisplayForSec = 0.5f;
        for (auto [name, threshold] : {std::pair{"Low", 0.0f}, {"Mid", 0.5f}, {"High", 0.8f}, {"AlsoHigh", 0.8f}})
            popup->m_FxToShotQuality.push_back({threshold, Ref<SceneObject>(&Object(name, &root))});
        root.SetActive(true);
    }
    void Frames(int count) { SceneTest::Frames(count, 0.01); }
    std::string Shown() const {
        std::string names;
        for (const FxToDamageMapping& mapping : popup->m_FxToShotQuality)
            if (mapping.UIElement->IsActiveSelf())
                names += mapping.UIElement->GetName();
        return names;
    }

    UIDamagePopup* popup = nullptr;
};

TEST_F(DamagePopupTest, TheHighestThresholdBelowTheQualityShowsForItsTime) {
    EXPECT_EQ(Shown(), "");  // every element starts hidden
    const struct {
        float quality;
        const char* shown;
    } cases[] = {{0.0f, ""}, {0.3f, "Low"}, {0.5f, "Low"}, {0.51f, "Mid"}, {0.8f, "Mid"}, {1.0f, "AlsoHigh"}};
    for (const auto& c : cases) {
        popup->Show(c.quality);
        EXPECT_EQ(Shown(), c.shown) << c.quality;
        Frames(60);
        EXPECT_EQ(Shown(), "") << c.quality << ", after its time";
    }
}

TEST_F(DamagePopupTest, ASecondShowReplacesTheFirstAndTheFirstHidesOnlyItsOwnWhenItsWaitEnds) {
    popup->Show(0.6f);
    Frames(30);  // 0.3 s into the first
    popup->Show(0.3f);
    EXPECT_EQ(Shown(), "Low");
    Frames(25);  // the first's wait is over: it hides "Mid", already hidden; "Low" stays
    EXPECT_EQ(Shown(), "Low");
    Frames(30);
    EXPECT_EQ(Shown(), "");

    popup->Show(0.6f);
    Frames(30);
    popup->Show(0.6f);  // the same element again: the first's end hides it early
    Frames(25);
    EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace orvo::footballertest
