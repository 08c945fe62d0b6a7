// One side's selection marker: a trail head that flies from the previously controlled footballer to the
// newly controlled one, then a pulse that sits under the controlled footballer. The local side hears its
// team controller's switches; a remote side's switches are polled from the replicated team.
#pragma once
#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "engine/render/color.h"
#include "engine/render/gradient.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class ClipAnimation;
class IClientGameplayEvents;
class ITeamController;
class Renderer;
class TrailRenderer;

class UITeamSelection : public SimulationBehaviour {
public:
    TeamSide _teamSide = TeamSide::None;
    Ref<Renderer> _selectorTrailHeadRenderer;
    Ref<ClipAnimation> _selectionPulseAnimation;
    std::string _selectionPulseClip = "Pulse";
    Ref<Renderer> _selectionPulseRenderer;
    float _trailMoveSpeed = 45;  // units per second
    Color _userTeamColor{0.2f, 0.8f, 1.0f}, _opponentTeamColor{1.0f, 0.45f, 0.3f};
    /// The ribbon behind the flying head; it starts afresh wherever the head is placed.
    Ref<TrailRenderer> _trailRenderer;
    Gradient _trailUserTeamColorGradient, _trailOpponentTeamColorGradient;

    /// `controller` is the side's team controller when this client controls the side, else `team` is
    /// polled. `runner` ticks the marker in rendered frames (none in a test: call Frame).
    void Initialize(NetworkRunner* runner, ITeamController* controller, const IReadOnlyTeam* team,
                    IClientGameplayEvents* events, bool isLocalHumanSide);
    void OnControlledPlayerChanged(const IReadOnlyBasePlayer* player);
    void OnPossessionChange(const IReadOnlyBasePlayer* prevPlayer, const IReadOnlyBasePlayer* currPlayer);
    void EnableRenderers(bool toEnable);
    /// One rendered frame of `deltaTime` seconds.
    void Frame(float deltaTime);
    void Render() override;

    const IReadOnlyBasePlayer* Target() const { return _targetPlayer; }
    const IReadOnlySoccerBall* ball = nullptr;  // the match ball, for the pass test

protected:
    void OnDestroy() override;

private:
    void PlayPulse();

    const ITeamController* _teamController = nullptr;
    const IReadOnlyTeam* _team = nullptr;
    const IReadOnlyBasePlayer* _targetPlayer = nullptr;
    Ref<NetworkRunner> _runner;  // the match's runner may go first
    Disposable _controlled, _possession;

    ORVO_TYPE(UITeamSelection, SimulationBehaviour);
};

}  // namespace orvo
