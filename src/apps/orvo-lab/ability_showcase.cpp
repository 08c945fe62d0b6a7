#include "apps/orvo-lab/ability_showcase.h"

#include <cmath>

#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/abilities/ability_base.h"
#include "match/footballers/abilities/ability_effects.h"
#include "match/footballers/abilities/ability_match.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo::lab {

ORVO_REGISTER(AbilityShowcaseEntry) {
    type.Field("footballer", &AbilityShowcaseEntry::footballer)
        .Field("position", &AbilityShowcaseEntry::position)
        .Field("stick", &AbilityShowcaseEntry::stick)
        .Field("hold", &AbilityShowcaseEntry::hold);
}

ORVO_REGISTER(AbilityShowcase) {
    type.Field("entries", &AbilityShowcase::_entries)
        .Field("ballPosition", &AbilityShowcase::_ballPosition)
        .Field("secondsAfterUse", &AbilityShowcase::_secondsAfterUse);
}

namespace {

/// Always open play; nothing hems the footballers in.
class ShowcasePitch : public IGameplayPlayingField {
public:
    bool IsInOpenPlay() const override { return true; }
    bool IsWaitingForKickOffPass() const override { return false; }
    bool IsDefending(const IReadOnlyBasePlayer&) const override { return false; }
};

/// A loose ball that stays where it is put, for the abilities that look at it.
class ShowcaseBall : public IAbilityBall {
public:
    // Idle here goes with the null owner below: no footballer ever has this ball in hand, so
    // abilities that need it do not start, and Show raises their effects directly.
    BallState GetState() const override { return BallState::Idle; }
    glm::vec3 Position() const override { return position; }
    Transform* BallTransform() const override { return nullptr; }
    MPBasePlayer* Owner() const override { return nullptr; }
    const MPBasePlayer* PassTarget() const override { return nullptr; }
    bool TryActivateMagnet(MPSoccerPlayer&, float) override { return false; }
    void StartThroughBall(MPSoccerPlayer&, MPSoccerPlayer&, glm::vec3, float) override {}
    void StartTornadoCollect(MPSoccerPlayer&, glm::vec3, float, glm::vec3, float, float, float,
                             float) override {}
    glm::vec3 position{0};
};

/// A running match of the showcase's footballers alone.
class ShowcaseMatch : public IAbilityMatch {
public:
    IAbilityBall* Ball() const override { return &ball; }
    MatchStateName MatchState() const override { return MatchStateName::Running; }
    // A count of zero agrees with the null that Footballer returns for any index. The showcase's
    // own footballers are handed out only by ClosestTeamMateToDirection.
    std::int32_t PlayerCount(TeamSide) const override { return 0; }
    MPSoccerPlayer* Footballer(TeamSide, std::int32_t) const override { return nullptr; }
    // The direction is ignored: the first listed player other than the passer is taken, so the
    // order of the entries decides. With players A and B, A passes to B and B to A; a passer alone
    // gets null.
    MPSoccerPlayer* ClosestTeamMateToDirection(const MPSoccerPlayer& passer, glm::vec3) const override {
        for (MPSoccerPlayer* player : players)
            if (player != &passer)
                return player;
        return nullptr;
    }
    glm::vec3 OpposingGoalPosition(TeamSide) const override { return {20, 0, 0}; }
    void NotifyAbilityTriggered(MPSoccerPlayer&, AbilityEnum) override {}
    bool PerformTackle(MPSoccerPlayer&, MPSoccerPlayer&, const TackleStunData&) override { return false; }
    void MarkPassingTarget(MPSoccerPlayer&, MPSoccerPlayer*) override {}
    bool StartShot(MPSoccerPlayer&, const ShotData&, AssignableShots*) override { return false; }
    // The aim is ignored as well. Each shot goes to x = 20, the goal position given above for both
    // sides, at a height of 1.
    glm::vec3 CalculateShotTarget(const MPSoccerPlayer&, glm::vec2, float) const override {
        return {20, 1, 0};
    }
    float AwesomeShotMaxTiming(const MPSoccerPlayer&) const override { return 0.8f; }
    float CommonShotMaxTiming(const MPSoccerPlayer&) const override { return 0.6f; }

    // Mutable because Ball() is const yet hands out a pointer through which the ball may be
    // changed.
    mutable ShowcaseBall ball;
    std::vector<MPSoccerPlayer*> players;
};

ShowcasePitch g_pitch;
ShowcaseMatch g_match;

}  // namespace

AbilityShowcase::~AbilityShowcase() = default;

void AbilityShowcase::Start() {
    StartRoutine(Show());
}

void AbilityShowcase::OnDestroy() {
    if (GameplayMatchSystems::PlayingField == &g_pitch)
        GameplayMatchSystems::PlayingField = nullptr;
    if (AbilityMatchSystems::Match == &g_match)
        AbilityMatchSystems::Match = nullptr;
}

// The only wait is for the effects manager; everything after it runs in one go, so the whole span
// of simulated time passes within a single resume of the routine.
Task<> AbilityShowcase::Show() {
    co_await FXManager::Instance()->Initialize();
    GameplayMatchSystems::PlayingField = &g_pitch;
    AbilityMatchSystems::Match = &g_match;
    g_match.ball.position = _ballPosition;
    // The shared match may still list the footballers of an earlier showcase; they must go before
    // this one's are added, as the list is later read by entry index.
    g_match.players.clear();

    NetworkRunner& runner = GetSceneObject().AddComponent<NetworkRunner>();
    _runner = Ref<NetworkRunner>(&runner);
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    runner.StartGame(args);
    // Read once the game has started and used as the step for each manual update below, so the
    // loops count in the runner's own tick length.
    const float frame = runner.DeltaTime();

    MPSoccerPlayerStats stats;
    stats.SpeedBase = 60;
    stats.SkillBase = 50;
    stats.PlayerType = GameplayPlayerType::Finisher;
    std::int32_t index = 0;
    for (const AbilityShowcaseEntry& entry : _entries) {
        const NetworkPrefabRef prefab = NetworkPrefabTable::Global().RegisterTemplate(entry.footballer);
        // The callback captures index by reference, so the increment has to stay after the spawn
        // for each footballer to be initialised with its own number.
        NetworkObject* object = runner.Spawn(
            prefab, entry.position, LookRotation(glm::vec3(0, 0, -1)), runner.LocalPlayer(),
            [&](NetworkRunner&, NetworkObject& spawned) {
                spawned.GetBehaviour<MPSoccerPlayer>()->Initialize(nullptr, index, stats, "Showcase");
            });
        ++index;
        // A failed spawn still adds a null, which keeps players[i] matched to _entries[i] in the
        // loop that scripts the inputs.
        g_match.players.push_back(object != nullptr ? object->GetBehaviour<MPSoccerPlayer>() : nullptr);
    }
    // Every cooldown fills with running time first: about ten seconds, run ahead.
    for (int i = 0; i < static_cast<int>(11.0f / frame); ++i)
        runner.Update(frame);

    // The scripted use, as the footballer hands it on from its input on the host.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        MPSoccerPlayer* player = g_match.players[i];
        AbilityBase* ability = player != nullptr ? player->AbilityComponent() : nullptr;
        if (ability == nullptr)
            continue;
        // A held entry only starts its charge and nothing here releases it, so it is still
        // charging as time runs on; any other entry goes straight to the end of the input, which
        // executes the ability.
        PlayerInputData input;
        input.ActionName = InputActionName::Ability;
        input.ActionState = _entries[i].hold ? InputActionState::StartCharge : InputActionState::Execute;
        input.ActionData = ability->CalculateInputActionData(_entries[i].stick);
        if (_entries[i].hold)
            ability->OnAbilityInputStart(input);
        else
            ability->OnAbilityInputEnd(input);
        // An ability that took the input, either active or charging, needs no help. Only the rest
        // fall through to the effects raised by hand.
        if (ability->IsAbilityActive() || ability->IsInputActive())
            continue;
        // The abilities that need the ball in hand (no ball plays here): their effects as the host raises
        // them for a use.
        SceneObject& object = player->GetSceneObject();
        // The stick's y becomes the world's z. For a footballer at the origin, a stick of (0, 1)
        // puts the through ball's points at z = 3 and z = 6 and the meteor's at z = 10; a
        // half-pushed stick halves these distances.
        const glm::vec3 aim(_entries[i].stick.x, 0, _entries[i].stick.y);
        if (auto* through = object.GetComponent<ThroughBallFX>()) {
            through->OnChargeStarted(player->Position() + aim * 3.0f, player->Position() + aim * 6.0f);
        } else if (auto* meteor = object.GetComponent<MeteorShotFX>()) {
            meteor->OnMeteorShotStart(player->Position() + aim * 10.0f);
        } else {
            Log::Warning("lab", "The showcase's {} did not start its ability", _entries[i].footballer);
        }
    }
    // The division is cut to whole updates: 1 second at a frame of 0.03125 gives 32 updates, and
    // 0.99 seconds gives 31.
    for (int i = 0; i < static_cast<int>(_secondsAfterUse / frame); ++i)
        runner.Update(frame);
    // The effects' particles run on frames, not ticks: they are run as far ahead as the host was.
    const FXKey shown[] = {FXKey::BruteCharge_Activated,
                           FXKey::Magnetizer_Main,
                           FXKey::MeteorShotBall,
                           FXKey::MeteorShotKick,
                           FXKey::Throughball_EndPointGreenMarker,
                           FXKey::TornadoRoulette_Main,
                           FXKey::TornadoRoulette_GroundArea};
    // Rounded up, unlike the tick count above, so a partial step still counts: 0.6 seconds with a
    // step of 0.25 would give 3 steps.
    const int steps = static_cast<int>(std::ceil(_secondsAfterUse / ParticleSystem::kFixedStep));
    for (FXKey key : shown) {
        for (VFXComponent* effect : FXManager::Instance()->InUse(key)) {
            auto systems = effect->GetSceneObject().GetComponentsInChildren<ParticleSystem>();
            auto trails = effect->GetSceneObject().GetComponentsInChildren<TrailRenderer>();
            // Time is the outer loop, so all of an effect's particle systems and trails move
            // through each step together instead of one finishing before the next begins.
            for (int i = 0; i < steps; ++i) {
                for (ParticleSystem* system : systems)
                    system->Advance(ParticleSystem::kFixedStep);
                for (TrailRenderer* trail : trails)
                    trail->Advance(ParticleSystem::kFixedStep);
            }
        }
    }
}

}  // namespace orvo::lab
