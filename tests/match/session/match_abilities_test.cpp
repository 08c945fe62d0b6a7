// Abilities in a real match on a host: the line-up's footballers come from their ability's template, and
// a brute charge used once its cooldown has filled charges, counts in the match's statistics and knocks
// down an opponent it runs into; and, between a host and a client over the in-process link, every effect
// trigger an ability raises on the host plays once on the host and once on the client's copy of the
// footballer, which carries its whole make-up (visuals, character meshes, shooting-target marker).
#include "engine/render/components/mesh_renderer.h"
#include "match/ball/rules/gameplay_utils_tackling.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/match_tracker.h"
#include "match/footballers/abilities/ability_effects.h"
#include "match/footballers/abilities/brute_charge.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shared/footballer_layers.h"
#include "match/footballers/visuals/player_visuals.h"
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

/// One ability per home footballer, the tornado on the away side's first.
void EveryAbility(GameplayData& data) {
    const char* const abilities[] = {"BruteCharge", "Magnetizer", "MeteorShot", "ThroughBall"};
    for (int i = 0; i < 4; ++i)
        data.homeTeam.SoccerPlayers[i].Character.AbilityId = abilities[i];
    data.awayTeam.SoccerPlayers[0].Character.AbilityId = "Tornado";
}

template <typename FX>
FX* EffectOf(HeadlessMatch& peer, TeamSide side, std::int32_t index) {
    MPSoccerPlayer* player = FootballerOf(peer, side, index);
    return player != nullptr ? player->GetSceneObject().template GetComponent<FX>() : nullptr;
}

struct Raising {
    const char* name;
    TeamSide side;
    std::int32_t index;
    std::function<AbilityFX*(HeadlessMatch&)> fx;
    std::function<void(AbilityFX&)> raise;
};

template <typename FX>
Raising Raise(const char* name, TeamSide side, std::int32_t index, std::function<void(FX&)> raise) {
    return {name, side, index,
            [=](HeadlessMatch& peer) -> AbilityFX* { return EffectOf<FX>(peer, side, index); },
            [=](AbilityFX& fx) { raise(static_cast<FX&>(fx)); }};
}

TEST(MatchAbilityEffects, EachTriggerPlaysOnceOnTheHostAndOnceOnTheClient) {
    MatchWorld world;
    HeadlessMatch& host =
        world.Add(GameMode::Host, "home-user", Script("length 60\nkickoff 0.5\n"), EveryAbility);
    HeadlessMatch& client =
        world.Add(GameMode::Client, "away-user", Script("length 60\nkickoff 0.5\n"), EveryAbility);
    ASSERT_TRUE(world.RunUntil(
        [&] {
            return EffectOf<TornadoRouletteFX>(client, TeamSide::Away, 0) != nullptr &&
                   EffectOf<ThroughBallFX>(client, TeamSide::Home, 3) != nullptr &&
                   world.HostState() == ServerMatchStateName::MatchRunning;
        },
        60));

    // The client's footballers are whole: their visuals hold the figure's skinned mesh, on the footballers'
    // layer.
    for (std::int32_t i = 0; i < 4; ++i) {
        MPSoccerPlayer* shown = FootballerOf(client, TeamSide::Home, i);
        auto* visuals = shown->GetSceneObject().GetComponent<MPSoccerPlayerVisuals>();
        ASSERT_NE(visuals, nullptr) << i;
        ASSERT_EQ(visuals->CharacterMeshes().size(), 1u) << i;
        for (const Ref<MeshRenderer>& mesh : visuals->CharacterMeshes())
            EXPECT_EQ(mesh->GetSceneObject().Layer(), Layers::GameplayFootballer()) << i;
    }

    const glm::vec3 spot(4, 0, 2);
    const std::vector<Raising> raisings = {
        Raise<BruteChargeFX>("brute charge starts", TeamSide::Home, 0,
                             [](auto& fx) { fx.OnBruteChargeStart(); }),
        Raise<BruteChargeFX>("brute charge ends", TeamSide::Home, 0,
                             [](auto& fx) { fx.OnBruteChargeComplete(); }),
        Raise<MagnetizerFX>("magnet on", TeamSide::Home, 1, [](auto& fx) { fx.OnAbilityActivated(6); }),
        Raise<MagnetizerFX>("magnet pulls", TeamSide::Home, 1, [](auto& fx) { fx.OnMagnetStarted(); }),
        Raise<MagnetizerFX>("magnet done", TeamSide::Home, 1, [](auto& fx) { fx.OnMagnetCompleted(); }),
        Raise<MeteorShotFX>("meteor aims", TeamSide::Home, 2, [](auto& fx) { fx.OnAbilityActivated(); }),
        Raise<MeteorShotFX>("meteor kicked", TeamSide::Home, 2,
                            [=](auto& fx) { fx.OnMeteorShotStart(spot); }),
        Raise<MeteorShotFX>("meteor lands", TeamSide::Home, 2, [](auto& fx) { fx.OnMeteorShotComplete(); }),
        Raise<ThroughBallFX>("through ball charges", TeamSide::Home, 3,
                             [=](auto& fx) { fx.OnChargeStarted(spot, spot); }),
        Raise<ThroughBallFX>("through ball kicked", TeamSide::Home, 3,
                             [=](auto& fx) { fx.OnBallKicked(spot, spot); }),
        Raise<ThroughBallFX>("through ball arrives", TeamSide::Home, 3,
                             [](auto& fx) { fx.OnThroughBallComplete(); }),
        Raise<TornadoRouletteFX>("tornado spins", TeamSide::Away, 0,
                                 [](auto& fx) { fx.OnTornadoActivated(1.5f, 2); }),
        Raise<TornadoRouletteFX>("tornado stops", TeamSide::Away, 0,
                                 [](auto& fx) { fx.OnTornadoDeactivated(); }),
    };
    for (const Raising& raising : raisings) {
        SCOPED_TRACE(raising.name);
        AbilityFX* onHost = raising.fx(host);
        AbilityFX* onClient = raising.fx(client);
        ASSERT_NE(onHost, nullptr);
        ASSERT_NE(onClient, nullptr);
        ASSERT_NE(onHost, onClient);
        const int hostBefore = onHost->TriggersPlayed(), clientBefore = onClient->TriggersPlayed();
        raising.raise(*onHost);
        EXPECT_TRUE(world.RunUntil(
            [&] {
                return onHost->TriggersPlayed() > hostBefore && onClient->TriggersPlayed() > clientBefore;
            },
            2));
        if (raising.name == std::string("brute charge starts")) {
            auto* visuals = FootballerOf(client, TeamSide::Home, 0)
                                ->GetSceneObject()
                                .GetComponent<MPSoccerPlayerVisuals>();
            EXPECT_EQ(visuals->CurrentVisualState(), PlayerVisualState::BruteCharge);
            EXPECT_GT(visuals->Alpha(), 0.99f);  // the character shader's overlay weight
            // ...and the colour it weighs: the authored brute-charge overlay's, on every mesh's block.
            for (const Ref<MeshRenderer>& mesh : visuals->CharacterMeshes())
                EXPECT_NE(mesh->GetPropertyBlock().Find("_OverlayColor"), nullptr);
        }
        for (int frame = 0; frame < 30; ++frame)
            world.Step();  // more frames and resimulated ticks play nothing again
        EXPECT_EQ(onHost->TriggersPlayed(), hostBefore + 1);
        EXPECT_EQ(onClient->TriggersPlayed(), clientBefore + 1);
    }
    // The meteor's activation hid the footballer's own aiming marker.
    EXPECT_FALSE(FootballerOf(client, TeamSide::Home, 2)->IsShootingTargetVisible());
}

}  // namespace
}  // namespace orvo
