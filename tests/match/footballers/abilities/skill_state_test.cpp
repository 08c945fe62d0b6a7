// The dribbling trick's state: its own cooldown from the record, straight-ahead movement whatever the
// flick, the trick animation per flick and the dodge effect; a skill move from the stick reported to the
// match's gameplay events.
#include "match/footballers/action_states/skill_state.h"
#include "foundation/logging/debug_switches.h"
#include "match/core/match/game_mode.h"
#include "match/footballers/abilities/ability_fixture.h"
#include "match/footballers/action_states/brute_charge_states.h"

namespace orvo::abilitytest {
namespace {

// Starts skills in three ways and checks what follows: Skill() sets the state directly with a
// chosen record, StartSkill() goes through the footballer, and SkillInput() goes through the input
// cache. The base fixture covers the state's refusals, velocity, animation and effect count. The
// derived SkillReportTest spawns a game mode as well, so that the same footballer's skills can be
// read back from the match statistics. Waits are counted in ticks of a sixtieth of a second, with
// a few spare to get past each limit.
class SkillStateTest : public AbilityTest {
protected:
    SkillStateTest() : player(SpawnPlain(TeamSide::Home, {0, 0, 0})) {
        Step(100);  // past the skill's starting cooldown
    }
    bool Skill(FlickDirection flick, bool dodge = false, float cooldown = 1.0f) {
        // The record lasts 0.5 s and carries its own cooldown, which is why callers can pass 0 to
        // chain skills without a wait. The result tells whether the state machine accepted the
        // change.
        SkillActionStateData data(player.CurrentState(), flick, player.Forward(), 0.5f, cooldown, dodge);
        return player.SetState(ActionStateKey::Skill, &data, false);
    }
    MPActionState_Skill& State() const {
        MPActionStateBehaviour* state = nullptr;
        player.StateMachine().TryGetState(ActionStateKey::Skill, state);
        // The cast is to a reference, so a state of another type throws std::bad_cast instead of
        // yielding null.
        return dynamic_cast<MPActionState_Skill&>(*state);
    }
    MPSoccerPlayer& player;
};

TEST_F(SkillStateTest, ASkillNeverFollowsASkillAndItsRecordsCooldownRunsFromTheExit) {
    ASSERT_TRUE(Skill(FlickDirection::Forward));
    EXPECT_FALSE(Skill(FlickDirection::Left));  // not straight after itself
    Step(31);                                   // 0.5 s: it ends into Move
    EXPECT_EQ(player.GetCurrentActionStateKey(), ActionStateKey::Move);
    EXPECT_FALSE(Skill(FlickDirection::Forward));  // the 1 s cooldown of the last record
    // The 1 s cooldown is 60 ticks, and one more steps past its end.
    Step(61);
    EXPECT_TRUE(Skill(FlickDirection::Forward));
}

TEST_F(SkillStateTest, ALeftFlickStillRunsAlongTheFacingAndAnUnknownFlickKeepsTheLastTrick) {
    const glm::vec3 facing = player.Forward();
    ASSERT_TRUE(Skill(FlickDirection::Left));
    glm::vec3 velocity{0};
    // The direction passed in is at right angles to the facing: for a facing of +x it is +z. The
    // expected velocity still points along the facing, so the direction must have no influence.
    ASSERT_TRUE(State().TryGetOverrideVelocity(1, glm::cross(facing, glm::vec3(0, 1, 0)), velocity));
    EXPECT_NEAR(glm::length(velocity - facing * stats->SkillMovementSpeed), 0, 1e-4f);
    // 31 ticks end the 0.5 s skill and 61 more its 1 s cooldown; with fewer the next skill would
    // be refused.
    Step(31 + 61);
    // The value 7 matches no flick with a trick of its own, so the animation chosen by the earlier
    // left flick must remain.
    ASSERT_TRUE(Skill(static_cast<FlickDirection>(7)));
    Step(1);
    EXPECT_EQ(player.LastAnimation(), PlayerAnimationStates::DribbleTrick3);  // still the left trick
}

TEST_F(SkillStateTest, OnlyADodgeShowsTheDodgeEffect) {
    // With a cooldown of 0, the 31 ticks that end this skill are enough before the next one.
    ASSERT_TRUE(Skill(FlickDirection::Forward, false, 0));
    Step(2);
    EXPECT_EQ(State().DodgeEffectsShown(), 0);
    EXPECT_FALSE(State().IsDodgeFromSlide());
    Step(31);
    ASSERT_TRUE(Skill(FlickDirection::Forward, true, 0));
    Step(2);
    // The count adds up over the state's life, so this test expects 0, then 1, then 2.
    EXPECT_EQ(State().DodgeEffectsShown(), 1);

    // The debug menu's "Force Skill Dodge VFX" shows it on an ordinary skill move too.
    struct ForcedDodge final : IDebugEffectSwitches {
        bool ForceSkillDodgeVFX() const override { return true; }
    } forced;
    // The switches keep a pointer to a local object, so it has to be withdrawn before the test
    // returns.
    DebugSwitches::SetEffects(&forced);
    Step(31);
    // The result is kept and asserted after the switches are reset. A failed ASSERT returns at
    // once and would otherwise leave the global pointer aimed at a dead local.
    const bool started = Skill(FlickDirection::Forward, false, 0);
    Step(2);
    DebugSwitches::SetEffects(nullptr);
    ASSERT_TRUE(started);
    // Forcing the effect changes what is shown, not what the skill is: it still does not count as
    // a dodge.
    EXPECT_FALSE(State().IsDodgeFromSlide());
    EXPECT_EQ(State().DodgeEffectsShown(), 2);
}

TEST_F(SkillStateTest, TheHitStateFollowsOnlyTheChargeAndMovesAtItsSpeed) {
    BruteChargeHitActionStateData hit(player.CurrentState(), 8);
    EXPECT_FALSE(player.SetState(ActionStateKey::BruteChargeHit, &hit, false));  // from Move
    BruteChargeActionStateData run(player.CurrentState(), 2, 8);
    ASSERT_TRUE(player.SetState(ActionStateKey::BruteCharge, &run, false));
    Step(1);
    EXPECT_EQ(player.LastAnimation(), PlayerAnimationStates::AbilityBruteCharge);
    // A record takes the state it starts from, so a new one is built now that the footballer is in
    // the charge rather than in Move.
    BruteChargeHitActionStateData fromRun(player.CurrentState(), 8);
    ASSERT_TRUE(player.SetState(ActionStateKey::BruteChargeHit, &fromRun, false));
    BruteChargeHitActionStateData again(player.CurrentState(), 8);
    EXPECT_FALSE(player.SetState(ActionStateKey::BruteChargeHit, &again, false));  // not from itself
    glm::vec3 velocity{0};
    ASSERT_TRUE(player.CurrentState()->TryGetOverrideVelocity(0.5f, glm::vec3(0, 0, 1), velocity));
    // The record's speed of 8 times the 0.5 passed in gives 4 along +z.
    EXPECT_NEAR(velocity.z, 4, 1e-5f);
}

TEST_F(SkillStateTest, TheSkillInputPicksTheFlickFromTheStickAgainstTheFacing) {
    const glm::vec3 f = player.Forward();
    struct Case {
        glm::vec2 stick;
        PlayerAnimationStates trick;
    };
    // The stick's x and y map to the world's x and z. With a facing of (1, 0, 0), the right case
    // becomes the stick (0, -1), that is -z, and the left case (0, 1), that is +z.
    const Case cases[] = {{{f.x, f.z}, PlayerAnimationStates::DribbleTrick1},    // forward
                          {{-f.x, -f.z}, PlayerAnimationStates::DribbleTrick4},  // backward
                          {{f.z, -f.x}, PlayerAnimationStates::DribbleTrick2},   // right
                          {{-f.z, f.x}, PlayerAnimationStates::DribbleTrick3}};  // left
    for (const Case& c : cases) {
        player.StartSkill(c.stick);
        ASSERT_EQ(player.GetCurrentActionStateKey(), ActionStateKey::Skill);
        Step(1);
        EXPECT_EQ(player.LastAnimation(), c.trick);
        // Skill and cooldown must both be over before the next case can start. The cast cuts off a
        // fraction of a tick, which the three extra ticks cover.
        Step(static_cast<int>((stats->SkillDuration + player.SkillCooldown()) * 60) + 3);
    }
}

/// A match's game mode on the runner, so that the footballer's gameplay events reach its statistics.
class SkillReportTest : public SkillStateTest {
protected:
    SkillReportTest() {
        // The prefab table is global while the fixture is built anew for each test, so the static
        // makes the registration run once and hands the same key to later tests.
        static const NetworkPrefabRef prefab = [] {
            const NetworkPrefabRef key = NetworkPrefabRef::FromKey("Test/SkillGameMode");
            NetworkPrefabTable::Global().Register(key, [] {
                auto root = NetworkObject::MakeDetached("GameMode");
                auto& object = *root->GetComponent<NetworkObject>();
                object.AddBehaviour<MatchStatus>();
                object.AddBehaviour<TeamManager>();
                object.AddBehaviour<MPClassicGameMode>();
                return root;
            });
            return key;
        }();
        mode = runner
                   ->Spawn(prefab, glm::vec3(0), glm::quat(1, 0, 0, 0), runner->LocalPlayer(),
                           [](NetworkRunner&, NetworkObject& object) {
                               object.GetBehaviour<MPGameMode>()->Initialize(nullptr, nullptr);
                           })
                   ->GetBehaviour<MPGameMode>();
        // Sets one home player, whose entry 0 is the one Slot() reads.
        mode->Tracker().SetPlayers(TeamSide::Home, {"Test"}, {1});
        ball.GiveTo(player);
        FaceAlongX();
    }
    void FaceAlongX() {
        // The cases name their flicks relative to a facing of +x, so the rotation has to be in
        // place before any skill input.
        player.GetTransform().SetRotation(LookRotation(glm::vec3(1, 0, 0)));
        player.StopMoving();  // and stays so
    }
    float Figure(MatchResultType figure) const {
        return mode->Tracker()
            .GetMatchStats(TeamSide::Home)
            .MatchTrackerResults[static_cast<std::size_t>(figure)];
    }
    float Slot(CharacterMatchResultType figure) const {
        return mode->Tracker().GetMatchStats(TeamSide::Home).CharacterResults.at(0)[figure];
    }
    /// The skill input executed in one tick, then released.
    void SkillInput(glm::vec2 stick) {
        PlayerInputData& input = cache->inputs[{player.TeamSide(), player.PlayerIndex()}];
        input.ActionName = InputActionName::Skill;
        input.ActionState = InputActionState::Execute;
        // The stick travels in x and y of the action vector, with z left at 0, unlike a world
        // direction on the ground.
        input.ActionData.ActionVector = glm::vec3(stick, 0);
        Step(1);
        // Writes an empty input over the same cache entry, so that the following ticks do not
        // execute the skill again.
        input = PlayerInputData{};
    }
    void WaitOutTheSkill() {
        // Covers the skill and its cooldown in ticks, with three to spare for the fraction the
        // cast drops. Without this wait the next input would be refused and the counts would not
        // move.
        Step(static_cast<int>((stats->SkillDuration + player.SkillCooldown()) * 60) + 3);
    }

    MPGameMode* mode = nullptr;
};

TEST_F(SkillReportTest, ASkillFromTheStickReportsItsFlickAndTheSticksScreenDirection) {
    // The footballer faces +x, so +z on the stick is his left.
    struct Case {
        glm::vec2 stick;
        CharacterMatchResultType flick, screen;
    };
    // Each stick is judged twice: against the facing for the flick and on its own axes for the
    // screen direction. The slanted ones follow their larger component, so (-1, 0.2) counts as
    // backward and left, and (0.3, -1) as right and down.
    const Case cases[] = {
        {{1, 0}, CharacterMatchResultType::SkillForwardCount, CharacterMatchResultType::SkillInputRightCount},
        {{0, 1}, CharacterMatchResultType::SkillLeftCount, CharacterMatchResultType::SkillInputUpCount},
        {{-1, 0.2f},
         CharacterMatchResultType::SkillBackwardCount,
         CharacterMatchResultType::SkillInputLeftCount},
        {{0.3f, -1},
         CharacterMatchResultType::SkillRightCount,
         CharacterMatchResultType::SkillInputDownCount},
    };
    float reported = 0;
    for (const Case& c : cases) {
        const float flicks = Slot(c.flick), screens = Slot(c.screen);
        SkillInput(c.stick);
        ASSERT_EQ(player.GetCurrentActionStateKey(), ActionStateKey::Skill) << c.stick.x << "," << c.stick.y;
        EXPECT_EQ(Figure(MatchResultType::SkillsTriggerTotalCount), ++reported);
        EXPECT_EQ(Slot(c.flick), flicks + 1) << c.stick.x << "," << c.stick.y;
        EXPECT_EQ(Slot(c.screen), screens + 1) << c.stick.x << "," << c.stick.y;
        WaitOutTheSkill();
        // Restores the facing, so that the next flick is measured from +x again.
        FaceAlongX();
    }
    // An idle stick: some flick, and no screen direction.
    SkillInput(glm::vec2(0));
    // The four cases above plus this one make a total of 5.
    EXPECT_EQ(Figure(MatchResultType::SkillsTriggerTotalCount), ++reported);
    EXPECT_EQ(Slot(CharacterMatchResultType::SkillInputNoDirCount), 1);
}

TEST_F(SkillReportTest, ARefusedSkillAndTheDodgeReportNothing) {
    SkillInput({1, 0});
    ASSERT_EQ(Figure(MatchResultType::SkillsTriggerTotalCount), 1);
    // Pressed while the first skill is still running, so the state change is refused and the up
    // direction must not be counted.
    SkillInput({0, 1});  // a skill never follows a skill
    EXPECT_EQ(Slot(CharacterMatchResultType::SkillInputUpCount), 0);
    WaitOutTheSkill();
    // This overload takes the flick itself instead of a stick. It does start the skill, yet the
    // total stays at 1.
    player.StartSkill(FlickDirection::Forward);  // the dodge of a slide
    EXPECT_EQ(player.GetCurrentActionStateKey(), ActionStateKey::Skill);
    EXPECT_EQ(Figure(MatchResultType::SkillsTriggerTotalCount), 1);
}

}  // namespace
}  // namespace orvo::abilitytest
