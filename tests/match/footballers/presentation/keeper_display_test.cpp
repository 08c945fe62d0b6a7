// The goalkeeper's charge bar, pass arrow and clearance marker while he holds the ball, and the dive's catch sound,
// on a host with a local player.
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/footballers/action_states/goalkeeper_action_states.h"
#include "match/footballers/goalkeeper/keeper_match_fixture.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/presentation/charge_display.h"
#include "match/footballers/shared/soccer_player_global_stats.h"

namespace orvo::keepertest {
namespace {

// The keeper under test belongs to the away side, so that side gets a human owner who is the local
// player. Tests drive him by writing keeperInput directly through Hold and then running Frame.
class KeeperDisplayTest : public KeeperMatchTest {
protected:
    KeeperDisplayTest() {
        away->localHuman = true;
        away->owner = runner->LocalPlayer();
        // A static pointer to a member of this fixture, so the destructor has to clear it or it
        // would dangle once the test object is gone.
        BallPlayRules::Passing = &passingRules;
        // Either lookup may give null, which is why the tests assert both pointers before using
        // them.
        bar = Keeper().ChargeManager();  // the template's
        marker = Keeper().ClearBallMarker();
    }
    ~KeeperDisplayTest() override { BallPlayRules::Passing = nullptr; }

    // Replaces the whole input, so nothing from an earlier call carries over; it has no effect
    // until the next Frame. Time is 0.2 in every state, so repeated calls do not lengthen the
    // charge.
    void Hold(InputActionName action, InputActionState state, glm::vec2 raw) {
        keeperInput->input = PlayerInputData{};
        keeperInput->input.ActionName = action;
        keeperInput->input.ActionState = state;
        keeperInput->input.ActionData.RawInput = raw;
        keeperInput->input.ActionData.Time = 0.2f;
        keeperInput->input.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
    }

    FieldBoundaries field;
    // Must stay declared after field: members are built in declaration order and this initializer
    // takes field.
    GameplayUtilsPassing passingRules{field,
                                      [this] { return static_cast<const IReadOnlySoccerBall*>(&ball); }};
    MPPlayerChargeUIManager* bar = nullptr;
    MPLobPassMarker* marker = nullptr;
};

TEST_F(KeeperDisplayTest, AChargedClearanceShowsTheBarAndItsLandingUntilTheKick) {
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(marker, nullptr);
    GiveKeeperTheBall();
    Hold(InputActionName::Clear, InputActionState::StartCharge, {-1, 0});
    Frame();
    Hold(InputActionName::Clear, InputActionState::Charging, {-1, 0});
    Frame();
    ASSERT_EQ(Keeper().ChargingActionName(), InputActionName::Clear);
    EXPECT_TRUE(bar->IsChargeBarVisible());
    EXPECT_EQ(bar->ChargingAction(), InputActionName::Clear);
    EXPECT_EQ(bar->AimDirection(), glm::vec3(-1, 0, 0));
    ASSERT_TRUE(marker->IsVisible());
    EXPECT_LT(marker->Position().x, Keeper().Position().x);  // out towards the other goal
    // The template's arrow along the aim, as an outfield footballer's pass shows.
    SceneObject* arrow = Keeper().GetSceneObject().FindChild("PassMarker");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsActiveInHierarchy());
    // Turns local forward (+z) into a world direction. Checking x alone is enough: for a unit
    // vector with x within 0.001 of -1, the sideways remainder is at most about 0.045.
    const glm::vec3 pointing = arrow->GetTransform().Rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(pointing.x, -1.0f, 1e-3f);

    Hold(InputActionName::Clear, InputActionState::Execute, {-1, 0});
    Frame();
    EXPECT_EQ(Keeper().ChargingActionName(), InputActionName::None);
    EXPECT_FALSE(marker->IsVisible());
    // The Execute input still names an action, so the arrow is checked only after a frame with
    // empty input, while the landing marker is already gone in the Execute frame.
    keeperInput->input = PlayerInputData{};
    Frame();
    EXPECT_FALSE(arrow->IsActiveInHierarchy()) << "nothing held, no arrow";
}

TEST_F(KeeperDisplayTest, AKeeperWithoutTheBallShowsNoBar) {
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(marker, nullptr);
    Hold(InputActionName::Clear, InputActionState::Charging, {-1, 0});
    Frame(2);
    EXPECT_FALSE(bar->IsChargeBarVisible());
    EXPECT_FALSE(marker->IsVisible());
}

TEST_F(KeeperDisplayTest, AFrameWithoutTheBallHidesWhatWasShownSinceTheLastOne) {
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(marker, nullptr);
    Frame(2);  // nothing to show, and frames like it change nothing
    // Called on the bar directly, without the keeper's input. The assert below proves it was
    // visible, so the later check cannot pass merely because nothing was ever shown.
    bar->UpdateChargeBar(InputActionName::Pass, {1, 0, 0}, {1, 0}, 0.2f, true);  // shown from elsewhere
    marker->SetVisible(true);
    ASSERT_TRUE(bar->IsChargeBarVisible());
    Frame();
    EXPECT_FALSE(bar->IsChargeBarVisible());
    EXPECT_FALSE(marker->IsVisible());
}

struct DiveSoundCase {
    float damage;
    int plays;
};

class KeeperDiveSound : public KeeperDisplayTest, public ::testing::WithParamInterface<DiveSoundCase> {};

TEST_P(KeeperDiveSound, TheCatchSoundPlaysOnceAsACatchingDiveStarts) {
    const DiveSoundCase c = GetParam();
    MPActionStateBehaviour* state = nullptr;
    ASSERT_TRUE(Keeper().StateMachine().TryGetState(ActionStateKey::Dive, state));
    // Casting to a reference throws on a wrong state type, so the test fails here instead of going
    // on with a null pointer.
    auto& dive = dynamic_cast<GKActionState_Dive&>(*state);
    dive._catchAudio = Ref<StudioEventEmitter>(&Keeper().GetSceneObject().AddComponent<StudioEventEmitter>());
    archetype->DefaultShot = std::make_shared<BasicShot>();
    keeperTuning->ShortDiveMult = keeperTuning->LongDiveMult = 1;
    // The cases give 29 and 59, each on its own side of the catch limit of 50. Zeroing the stat
    // range and the distance reduction keeps those from moving a shot across it.
    shooterTuning->CommonShotDamage = c.damage - 1;
    shooterTuning->ShotStatMinDamage = shooterTuning->ShotStatMaxDamage = 0;
    shooterTuning->MaxDistanceDamageReduction = 0;
    Shooter().TakePossession(ball);
    Shoot().DetermineShotTimings();
    ASSERT_TRUE(Shoot().StartShot(glm::vec3(20, 1, 0), 0.5f));
    Frame();
    // The test reports the kick itself, and the dive state is expected straight afterwards with no
    // Frame between.
    Shoot().OnBallKicked();
    ASSERT_EQ(Keeper().GetCurrentActionStateKey(), ActionStateKey::Dive);
    Frame();
    EXPECT_EQ(dive.SoundPlays(), c.plays) << "at the dive's start, before the ball is held";
    if (c.plays > 0)
        EXPECT_EQ(dive.LastSoundPlayed(), dive._catchAudio.Get());
    // Runs the dive to its end before counting again, so a second play at any later point of it
    // would show up.
    ASSERT_TRUE(FramesUntil([&] { return Keeper().GetCurrentActionStateKey() == ActionStateKey::Move; }));
    EXPECT_EQ(dive.SoundPlays(), c.plays) << "once per dive";
}

// A catch below a damage of 50, a parry from 50 to 70.
INSTANTIATE_TEST_SUITE_P(CatchAndParry, KeeperDiveSound,
                         ::testing::Values(DiveSoundCase{30, 1}, DiveSoundCase{60, 0}));

}  // namespace
}  // namespace orvo::keepertest
