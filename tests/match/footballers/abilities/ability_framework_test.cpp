// The cooldown and input lifecycle every ability shares, seen through the brute charge and the magnet.
#include "match/footballers/abilities/ability_fixture.h"

namespace orvo::abilitytest {
namespace {

using AbilityFramework = AbilityTest;

TEST_F(AbilityFramework, TheCooldownLengthFollowsTheSkillStat) {
    struct Case {
        std::int32_t skill;
        float seconds;
    };
    // The curve is not a straight line: halfway between 9.8 and 8.5 would be 9.15 s, yet skill 50
    // gives 9.2343 s.
    for (Case c : {Case{0, 9.8f}, Case{50, 9.2343f}, Case{100, 8.5f}}) {
        MPSoccerPlayer& player = Spawn<MagnetizerKit>(TeamSide::Home, {0, 0, 0}, c.skill);
        EXPECT_NEAR(player.AbilityComponent()->CooldownDuration(), c.seconds, 1e-3f) << "skill " << c.skill;
    }
}

TEST_F(AbilityFramework, TheCooldownFillsOnlyWithRunningTime) {
    MPSoccerPlayer& player = Spawn<MagnetizerKit>(TeamSide::Home, {0, 0, 0});
    AbilityBase& ability = *player.AbilityComponent();
    EXPECT_EQ(ability.GetCooldownRatio(), 0);  // a match starts with the ability not ready
    EXPECT_FALSE(ability.CanUseAbility());
    Step(60);
    // Sixty ticks come to about one second; the 0.02 s tolerance leaves room for roughly one tick
    // either way.
    EXPECT_NEAR(ability.CooldownProgress(), 1.0f, 0.02f);

    // The tutorial's state counts as open play but stops the clock; so do kick-offs and goals.
    for (MatchStateName paused :
         {MatchStateName::FTUE, MatchStateName::Kickoff, MatchStateName::GoalScored}) {
        match.state = paused;
        const float before = ability.CooldownProgress();
        Step(30);
        // Exact equality is meant: not even a single tick may count. `before` is read anew for
        // each state, so the states are judged separately.
        EXPECT_EQ(ability.CooldownProgress(), before) << static_cast<int>(paused);
    }
    // Play must be running again before FillCooldown, whose ticks would otherwise add nothing.
    match.state = MatchStateName::Running;
    FillCooldown(player);
    EXPECT_EQ(ability.GetCooldownRatio(), 1);
    EXPECT_TRUE(ability.CanUseAbility());
    EXPECT_NEAR(ability.GetCooldownRemainingDuration(), 0, 1e-5f);

    // A full cooldown stays full, and one restarted from full fills again.
    Step(30);
    // FillCooldown steps past the end and 30 more ticks follow, so exact equality shows the
    // progress is capped at the duration.
    EXPECT_EQ(ability.CooldownProgress(), ability.CooldownDuration());
    ability.StartCooldown();
    Step(30);
    EXPECT_NEAR(ability.CooldownProgress(), 30 * runner->DeltaTime(), 1e-4f);
}

TEST_F(AbilityFramework, ATapPerformsWithoutAStartAndRestartsTheCooldownWhenItEnds) {
    MPSoccerPlayer& player = Spawn<MagnetizerKit>(TeamSide::Home, {0, 0, 0});
    auto& magnet = AbilityOf<Magnetizer>(player);
    ball.position = {30, 0.11f, 0};  // far away: the magnet only waits
    FillCooldown(player);
    Press(player, InputActionState::Execute);
    Step(1);
    // Cleared after one tick, since the cache would go on repeating Execute in each later one.
    Press(player, InputActionState::None);
    EXPECT_TRUE(magnet.IsAbilityActive());
    EXPECT_FALSE(magnet.IsInputActive());
    ASSERT_EQ(match.triggered.size(), 1u);
    EXPECT_EQ(match.triggered[0], AbilityEnum::Magnetizer);
    EXPECT_EQ(magnet.GetCooldownRatio(), 0);

    Step(static_cast<int>(std::round(5.0f / runner->DeltaTime())) + 2);  // the magnet times out
    EXPECT_FALSE(magnet.IsAbilityActive());
    // Had the cooldown restarted at the tap, about 5 s of progress would show here.
    EXPECT_LT(magnet.CooldownProgress(), 0.1f);  // restarted at the time-out
}

TEST_F(AbilityFramework, AnExecuteWhileUnusableCancelsAndLeavesTheCooldownAlone) {
    MPSoccerPlayer& player = Spawn<BruteChargeKit>(TeamSide::Home, {0, 0, 0});
    auto& charge = AbilityOf<BruteCharge>(player);
    Step(30);
    const float progress = charge.CooldownProgress();
    Press(player, InputActionState::Execute);  // the cooldown is not full yet
    Step(1);
    Press(player, InputActionState::None);
    EXPECT_EQ(player.GetCurrentActionStateKey(), ActionStateKey::Move);
    EXPECT_TRUE(match.triggered.empty());
    EXPECT_GT(charge.CooldownProgress(), progress);  // it went on filling
    EXPECT_EQ(player.GetSceneObject().GetComponent<BruteChargeFX>()->TriggerType(),
              BruteChargeFX::BruteChargeFXTriggerType::Cancelled);

    FillCooldown(player);
    ball.GiveTo(player);  // with the ball the charge is refused too
    Press(player, InputActionState::Execute);
    Step(1);
    EXPECT_NE(player.GetCurrentActionStateKey(), ActionStateKey::BruteCharge);
    // The cooldown was full before the press, so holding the ball is what refuses it, and a ratio
    // of 1 shows that a refused Execute costs nothing.
    EXPECT_EQ(charge.GetCooldownRatio(), 1);
}

TEST_F(AbilityFramework, AHeldInputIsCancelledBySwitchingControllerOrByAStun) {
    MPSoccerPlayer& player = Spawn<ThroughBallKit>(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& mate = SpawnPlain(TeamSide::Home, {8, 0, 3});
    auto& through = AbilityOf<ThroughBall>(player);
    FillCooldown(player);
    ball.GiveTo(player);
    InputActionData aim = through.CalculateInputActionData({1, 0});
    // The mate is the only other footballer on the side, so the aim along +x picks him although he
    // stands about 20.6 degrees off it.
    ASSERT_EQ(aim.TargetId, mate.NetworkBehaviourID());

    for (bool byStun : {false, true}) {
        // Selected for one tick before the press, so the hold starts with a footballer the person
        // controls. Press leaves Flags alone, so the selection lasts until the entry is replaced.
        cache->inputs[{TeamSide::Home, 0}].Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
        Step(1);
        Press(player, InputActionState::StartCharge, aim);
        Step(1);
        Press(player, InputActionState::Charging, aim);
        Step(1);
        ASSERT_TRUE(through.IsInputActive());
        EXPECT_EQ(match.marked, &mate);
        if (byStun) {
            // The stun goes straight to the footballer and the cache still says Charging, so the
            // stun alone must end the input. Nothing is added to match.tackles.
            player.ReceiveStun(
                TackleStunData(1, glm::vec3(0), 0, false, TackleType::Punch, 0, SoccerPlayerAudioName::None));
        } else {
            // Replacing the whole entry drops the selection and the held action together.
            cache->inputs[{TeamSide::Home, 0}] =
                PlayerInputData{};  // the person switched to another footballer
        }
        Step(1);
        EXPECT_FALSE(through.IsInputActive()) << (byStun ? "stun" : "switch");
        EXPECT_EQ(match.marked, nullptr);
        Press(player, InputActionState::None);
        // Three seconds without an action separate the rounds, and the next one reuses the same
        // footballer and target.
        Step(static_cast<int>(3.0f / runner->DeltaTime()));
    }
}

TEST_F(AbilityFramework, NoAbilityIsNeverUsableAndTheFootballerReportsNone) {
    MPSoccerPlayer& plain = SpawnPlain(TeamSide::Home, {0, 0, 0});
    EXPECT_FALSE(plain.HasAbility());
    EXPECT_FALSE(plain.CanPerformAbility());
    // Built bare, with no footballer or runner behind it, so these queries must answer without
    // either.
    NoAbility none;
    EXPECT_EQ(none.AbilityType(), AbilityEnum::NoAbility);
    EXPECT_FALSE(none.CanUseAbility());
    EXPECT_EQ(none.GetCooldownRatio(), 0);
    MPSoccerPlayer& charger = Spawn<BruteChargeKit>(TeamSide::Home, {2, 0, 0});
    EXPECT_TRUE(charger.HasAbility());
}

}  // namespace
}  // namespace orvo::abilitytest
