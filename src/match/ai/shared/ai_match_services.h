// What the computer opponent and the teammates use of the match around them: the team controller that owns
// them, the client gameplay events they listen to, and one record bundling the match's services. The team
// controller and the client events belong to team control and the match session; until those land, the
// interfaces are declared here with exactly the members the AI reads, and the match passes them in.
#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "match/ai/heatmap/i_heatmap.h"
#include "match/core/shared/network_input.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {
class Blackboard;
class FieldBoundaries;
}  // namespace orvo

namespace orvo::ai {

/// The side's team controller as the AI sees it.
class ITeamController {
public:
    virtual ~ITeamController() = default;
    virtual const IReadOnlyTeam* Team() const = 0;
    /// Makes `player` the controlled footballer; true (and nothing else) when it already is.
    virtual bool TrySetControlledPlayer(const IReadOnlyBasePlayer* player) = 0;
    /// The controlled footballer of any kind, or null.
    virtual const IReadOnlyBasePlayer* ControlledPlayer() const = 0;
    virtual Blackboard* GetTeamBlackboard() = 0;
    /// A random teammate other than `excluded` (a neighbour index when the draw hits it); null when none.
    virtual const IReadOnlySoccerPlayer* GetRandomPlayer(const IReadOnlySoccerPlayer* excluded) = 0;
    /// The teammate controller's target at `index`; nothing for a negative index.
    virtual void SetTargetPosition(int index, glm::vec3 position) = 0;
    /// The teammate controller's target layer at `index`; None for a negative index.
    virtual HeatmapLayer GetTargetHeatmapLayer(int index) const = 0;

    /// A direct controller's footballer started (StartCharge), updated (Charging) or executed (Execute) an
    /// action; the team controller raises its PlayerStartAction, PlayerUpdateAction or PlayerExecuteAction.
    virtual void OnPlayerAction(InputActionState phase, const IReadOnlyBasePlayer& player, InputActionName action,
                                const InputActionData& data) {}

    /// Raised with the newly controlled footballer (null when none).
    Event<const IReadOnlyBasePlayer*> ControlledPlayerChanged;
};

/// The client gameplay events the AI listens to. Raised on the main thread.
class IClientGameplayEvents {
public:
    virtual ~IClientGameplayEvents() = default;
    /// (previous owner, current owner); current is null when the ball becomes free.
    Event<const IReadOnlyBasePlayer*, const IReadOnlyBasePlayer*> PossessionChangedEvent;
    /// The kick-off side, on entering the kick-off state.
    Event<TeamSide> ReadyForKickOffEvent;
    /// The kick-off side, on entering the pre-kick-off state.
    Event<TeamSide> WaitForKickOffEvent;
    /// (scoring side, ball position, scorer or null).
    Event<TeamSide, glm::vec3, const IReadOnlyBasePlayer*> BallEnteredGoalBoundsEvent;
    Event<> MatchCompleteEvent;
};

/// The match's services for one AI controller. Pointers are not owned and must outlive the controller,
/// except `events`, which the controller stops using when the match scene tears it down first.
struct AIMatchContext {
    const ISharedPlayingFieldLocator* locator = nullptr;
    const FieldBoundaries* field = nullptr;
    IHeatmap* heatmap = nullptr;
    IClientGameplayEvents* events = nullptr;
    /// The local user's game mode; may be null (no override behaviour then).
    IReadOnlyGameMode* gameMode = nullptr;
    /// The match state is Running or FTUE.
    std::function<bool()> isInOpenPlay;
    /// The network runner runs (a charge running on exit is fired only then).
    std::function<bool()> isRunnerRunning;
    /// The runner's tick length; null or 0 when no runner: the frame's delta time is used.
    std::function<float()> runnerDeltaTime;
    /// The local user's match status; null before it exists.
    const IMatchStatus* matchStatus = nullptr;

    /// The match the teammates' graph nodes read (set by the match hub for the life of the match scene;
    /// null outside a match). Not owned.
    static const AIMatchContext* Current();
    static void SetCurrent(const AIMatchContext* context);
};

/// Sets the heat-map layers the footballer's AI movement consults: the one value the AI writes on a
/// footballer (a plain per-footballer value, not replicated), so the read-only view allows it.
inline void SetUseLayers(const IReadOnlySoccerPlayer& player, HeatmapLayer layers) {
    const_cast<IReadOnlySoccerPlayer&>(player).SetUseLayers(layers);
}

/// The network id a slide tackle of `tackler` aims at: the free ball within the tackle range, else the
/// ball carrier of the other side within range, else the nearest opponent within range that is not
/// stunned, else none.
NetworkBehaviourID GetSlideTackleTarget(const IReadOnlySoccerPlayer& tackler, const ISharedPlayingFieldLocator& locator);

}  // namespace orvo::ai
