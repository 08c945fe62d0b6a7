/*
 * Gives the teammate nodes null-tolerant access to their graph data and the current match, and
 * filters heat map cells for the empty-space nodes. The accessors build on one another from
 * `Match()`, so a missing match comes out as null from `Locator()` and `Ball()`, while `Field()`
 * still yields boundaries.
 */
#include "match/ai/teammates/nodes/teammate_node_base.h"

#include <limits>

#include "match/ai/shared/ai_math.h"
#include "match/core/field/field_boundaries.h"

namespace orvo::ai {

// Registered once on each base, so the derived nodes list only their own fields.
ORVO_REGISTER(TeamMateAction) { type.Field("_aiData", &TeamMateAction::_aiData); }
ORVO_REGISTER(TeamMateFlow) { type.Field("_aiData", &TeamMateFlow::_aiData); }

ITeamMateSoccerPlayerAIController* TeamMateAction::Controller() const {
    TeamMateBehaviorTreeData* data = Data();
    return data != nullptr ? data->AIController() : nullptr;
}

const IReadOnlySoccerPlayer* TeamMateAction::Footballer() const {
    TeamMateBehaviorTreeData* data = Data();
    return data != nullptr ? data->SoccerPlayer() : nullptr;
}

namespace TeamMateNodes {

TeamMateBehaviorTreeData* Data(const GraphInput<Ref<TeamMateBehaviorTreeData>>& input) { return input.Pointer(); }

const AIMatchContext* Match() { return AIMatchContext::Current(); }

const ISharedPlayingFieldLocator* Locator() { return Match() != nullptr ? Match()->locator : nullptr; }

// Falls back to the shared boundaries, which is why callers use the result without a check.
const FieldBoundaries& Field() {
    return Match() != nullptr && Match()->field != nullptr ? *Match()->field : FieldBoundaries::Get();
}

const IReadOnlySoccerBall* Ball() { return Locator() != nullptr ? Locator()->GetSoccerBall() : nullptr; }

bool HasMatchStatus() { return Match() != nullptr && Match()->matchStatus != nullptr; }

float AheadSign(TeamSide side) { return side == TeamSide::Away ? -1.0f : 1.0f; }

void KeepLowestHeat(std::vector<HeatmapData>& cells, bool midfielderForm) {
    // The cells kept so far sit at the front: a new low starts them again from the front, and a cell is
    // only ever written at or before its own place, after that place was read.
    std::size_t kept = 0;
    // Starting at the maximum lets the first ordinary cell set the low: heats 3, 1, 2, 1 keep the
    // two cells of heat 1.
    float low = std::numeric_limits<float>::max();
    for (const HeatmapData& cell : cells) {
        if (midfielderForm) {
            // Near-equality is tested first here, so a slightly lower cell joins the list and
            // `low` stays put; in the other form it restarts the list.
            if (Approximately(cell.Heatvalue, low)) {
                cells[kept++] = cell;
            } else if (cell.Heatvalue < low) {
                low = cell.Heatvalue;
                kept = 0;
                cells[kept++] = cell;
            }
            continue;
        }
        if (cell.Heatvalue < low) {
            low = cell.Heatvalue;
            kept = 0;
            cells[kept++] = cell;
        } else if (cell.Heatvalue <= 0 || Approximately(cell.Heatvalue, low)) {  // the cheaper test first
            cells[kept++] = cell;
        }
    }
    cells.resize(kept);
}

// The result points into `candidates` and is valid only while that vector is unchanged.
const HeatmapData* FindCached(const std::vector<HeatmapData>& candidates, int cachedIndex) {
    for (const HeatmapData& candidate : candidates) {
        if (candidate.Index == cachedIndex) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace TeamMateNodes

}  // namespace orvo::ai
