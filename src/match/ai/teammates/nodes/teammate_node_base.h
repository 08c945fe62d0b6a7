// What every teammate graph node builds on: its "AI Data" input and the match it reads. Nodes never write
// input: they act through the footballer's teammate controller.
#pragma once
#include <vector>

#include "engine/behaviour/behaviour_node.h"
#include "match/ai/heatmap/i_heatmap.h"
#include "match/ai/shared/ai_match_services.h"
#include "match/ai/teammates/teammate_records.h"

namespace orvo {
class FieldBoundaries;
}

namespace orvo::ai {

enum class PitchSide : std::int32_t { None = 0, Top = 1, Bottom = 2 };
ORVO_ENUM(PitchSide, None, Top, Bottom)
enum class LocalHeatmapLayer : std::int32_t {
    Border = 0,
    Defence = 1,
    OwnTeam = 2,
    OpponentTeam = 3,
    SelfTarget = 4,
    Noise = 5,
    WaitZone = 6
};
ORVO_ENUM(LocalHeatmapLayer, Border, Defence, OwnTeam, OpponentTeam, SelfTarget, Noise, WaitZone)
enum class PlayerAbility : std::int32_t { BruteCharge = 0 };
ORVO_ENUM(PlayerAbility, BruteCharge)

namespace TeamMateNodes {

/// The graph data object behind an input, or null when unbound or empty.
TeamMateBehaviorTreeData* Data(const GraphInput<Ref<TeamMateBehaviorTreeData>>& input);
/// The current match (null outside one).
const AIMatchContext* Match();
const ISharedPlayingFieldLocator* Locator();
const FieldBoundaries& Field();
const IReadOnlySoccerBall* Ball();
/// The match has a status to read (the flow nodes fail without it).
bool HasMatchStatus();
/// +1 for a home footballer, −1 for an away one: the sign of "ahead" along x.
float AheadSign(TeamSide side);

/// Keeps in `cells`, in their order, only the lowest-heat cells of an empty-space query, in the
/// attacker-and-defender form or the midfielder form.
void KeepLowestHeat(std::vector<HeatmapData>& cells, bool midfielderForm);
/// The candidate with `cachedIndex` when one has it, else null.
const HeatmapData* FindCached(const std::vector<HeatmapData>& candidates, int cachedIndex);

}  // namespace TeamMateNodes

struct TeamMateAction : ActionNode {
    GraphInput<Ref<TeamMateBehaviorTreeData>> _aiData;

protected:
    TeamMateBehaviorTreeData* Data() const { return TeamMateNodes::Data(_aiData); }
    /// The footballer's controller, or null.
    ITeamMateSoccerPlayerAIController* Controller() const;
    const IReadOnlySoccerPlayer* Footballer() const;

    ORVO_STRUCT_DERIVED(TeamMateAction, ActionNode)
};

struct TeamMateFlow : FlowNode {
    GraphInput<Ref<TeamMateBehaviorTreeData>> _aiData;

protected:
    TeamMateBehaviorTreeData* Data() const { return TeamMateNodes::Data(_aiData); }

    ORVO_STRUCT_DERIVED(TeamMateFlow, FlowNode)
};

}  // namespace orvo::ai
