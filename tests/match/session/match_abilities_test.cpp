// Abilities in a real match on a host: the line-up's footballers come from their ability's template, and
// a brute charge used once its cooldown has filled charges, counts in the match's statistics and knocks
// down an opponent it runs into.
#include "match/ball/rules/gameplay_utils_tackling.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/match_tracker.h"
#include "match/footballers/abilities/ability_effects.h"
#include "match/footballers/abilities/brute_charge.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"
#include "match_fixture.h"

namespace orvo {
namespace {

using namespace matchtest;

MPSoccerPlayer* FootballerOf(HeadlessMatch& peer, TeamSide side, std::int32_t index) {
    MPGameMode* mode = MPGameMode::Of(peer.Runner());
    MPTeam* team = mode != nullptr && mode->Teams() != nullptr ? mode->Teams()->Team(side) : nullptr;
    return team != nullptr && team->FootballerObject(index) != nullptr
               ? team->FootballerObject(index)->GetBehaviour<MPSoccerPlayer>()
               : nullptr;
}

TEST(MatchAbilities, ABruteChargeUsedInOpenPlayChargesCountsAndKnocksAnOpponentDown) {
    // The tackling rules the match decides tackles by (the match does not install them itself yet).
    GameplayUtilsTackling tackling;
    BallPlayRules::Tackling = &tackling;
    struct Uninstall {
        ~Uninstall() { BallPlayRules::Tackling = nullptr; }
    } uninstall;
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 40\nkickoff 0.5\n"));
    MPSoccerPlayer* charger = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            charger = FootballerOf(host, TeamSide::Home, 3);  // the Interceptor, away from the ball
            MatchStatus* status = world.HostStatus();
            return charger != nullptr && status != nullptr && status->MatchState() == MatchStateName::Running;
        },
        60));
    auto* charge = dynamic_cast<BruteCharge*>(charger->AbilityComponent());
    ASSERT_NE(charge, nullptr) << "the line-up's ability id picks the brute-charge template";
    EXPECT_TRUE(charger->HasAbility());
    EXPECT_EQ(charge->GetCooldownRatio(), 0);
    ASSERT_TRUE(world.RunUntil([&] { return charge->CanUseAbility(); }, 15));

    MPSoccerPlayer* opponent = FootballerOf(host, TeamSide::Away, 3);
    ASSERT_NE(opponent, nullptr);
    opponent->GetTransform().SetPosition(charger->Position() + glm::vec3(0.3f, 0, 0));
    PlayerInputData input;
    input.ActionName = InputActionName::Ability;
    input.ActionState = InputActionState::Execute;
    charge->OnAbilityInputEnd(input);  // as the footballer hands on its executed Ability action
    EXPECT_EQ(charger->GetCurrentActionStateKey(), ActionStateKey::BruteCharge);
    EXPECT_TRUE(charge->IsAbilityActive());
    auto* fx = charger->GetSceneObject().GetComponent<BruteChargeFX>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->TriggerType(), BruteChargeFX::BruteChargeFXTriggerType::Activated);

    ASSERT_TRUE(
        world.RunUntil([&] { return opponent->GetCurrentActionStateKey() == ActionStateKey::Stunned; }, 1));
    MPGameMode* mode = MPGameMode::Of(host.Runner());
    const PlayerMatchStats& stats = mode->Tracker().GetMatchStats(TeamSide::Home);
    EXPECT_EQ(
        stats.MatchTrackerResults[static_cast<std::size_t>(MatchResultType::AbilitiesTriggerTotalCount)], 1);
    ASSERT_TRUE(world.RunUntil([&] { return !charge->IsAbilityActive(); }, 6));
    EXPECT_LT(charge->CooldownProgress(), 0.1f);  // restarted when the charge ended
}

}  // namespace
}  // namespace orvo
