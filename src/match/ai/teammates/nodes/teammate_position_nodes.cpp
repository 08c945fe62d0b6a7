/*
 * Turns match positions and heat map cells into one target point for the footballer's controller,
 * with the whole decision made in `OnStart`. The marking, defence and support nodes work the point
 * out by geometry. The three empty-space nodes query the heat map, cut the cells down with
 * `KeepLowestHeat` and let `TargetCandidate` settle on one. `_cachedIndex` carries that choice
 * from one start to the next, so the target stays put while its cell remains a candidate. Success
 * means the decision is done, not that the footballer has arrived.
 */
#include "match/ai/teammates/nodes/teammate_position_nodes.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/behaviour/node_registry.h"
#include "engine/core/random.h"
#include "match/core/field/field_boundaries.h"

namespace orvo::ai {

using namespace TeamMateNodes;

ORVO_REGISTER(AttackerDefenceAction) {
    type.Field("_playerDist", &AttackerDefenceAction::_playerDist)
        .Field("_noSpaceDistTreshold", &AttackerDefenceAction::_noSpaceDistTreshold)
        .Field("_noSpaceNearestPlayerRange", &AttackerDefenceAction::_noSpaceNearestPlayerRange);
}
ORVO_BEHAVIOUR_NODE(AttackerDefenceAction, "Attacker Defence", "Action");
ORVO_REGISTER(AttackerMoveToEmptySpaceAction) {
    type.Field("_targetArea", &AttackerMoveToEmptySpaceAction::_targetArea)
        .Field("_minDist", &AttackerMoveToEmptySpaceAction::_minDist)
        .Field("_maxDist", &AttackerMoveToEmptySpaceAction::_maxDist);
}
ORVO_BEHAVIOUR_NODE(AttackerMoveToEmptySpaceAction, "AttackerMoveToEmptySpace", "Action");
ORVO_REGISTER(AttackerSupportAction) {
    type.Field("_forwardDist", &AttackerSupportAction::_forwardDist)
        .Field("_sidePos", &AttackerSupportAction::_sidePos)
        .Field("_playerSwitchDist", &AttackerSupportAction::_playerSwitchDist);
}
ORVO_BEHAVIOUR_NODE(AttackerSupportAction, "Attacker Support", "Action");
ORVO_REGISTER(DefenderMoveToDefenceAction) {
    type.Field("_radius", &DefenderMoveToDefenceAction::_radius)
        .Field("_minDist", &DefenderMoveToDefenceAction::_minDist)
        .Field("_followDist", &DefenderMoveToDefenceAction::_followDist);
}
ORVO_BEHAVIOUR_NODE(DefenderMoveToDefenceAction, "Defender move to defence", "Action");
ORVO_REGISTER(DefenderMoveToEmptySpaceAction) {
    type.Field("_followDist", &DefenderMoveToEmptySpaceAction::_followDist)
        .Field("_zDist", &DefenderMoveToEmptySpaceAction::_zDist)
        .Field("_minDist", &DefenderMoveToEmptySpaceAction::_minDist)
        .Field("_findLOSNumIter", &DefenderMoveToEmptySpaceAction::_findLOSNumIter)
        .Field("_findLOSMoveAmt", &DefenderMoveToEmptySpaceAction::_findLOSMoveAmt);
}
ORVO_BEHAVIOUR_NODE(DefenderMoveToEmptySpaceAction, "DefenderMoveToEmptySpace", "Action");
ORVO_REGISTER(MarkOpponentNearOwnGoalAction) {
    type.Field("_markDistance", &MarkOpponentNearOwnGoalAction::_markDistance);
}
ORVO_BEHAVIOUR_NODE(MarkOpponentNearOwnGoalAction, "Mark Opponent Near Own Goal", "Action");
ORVO_REGISTER(MidfielderMoveToEmptySpaceAction) {
    type.Field("_xDist", &MidfielderMoveToEmptySpaceAction::_xDist)
        .Field("_zReconsiderDistTreshold", &MidfielderMoveToEmptySpaceAction::_zReconsiderDistTreshold);
}
ORVO_BEHAVIOUR_NODE(MidfielderMoveToEmptySpaceAction, "Midfielder Move To Empty Space", "Action");

namespace {

// Shared by the attacker, defender and midfielder queries, so a change here alters all three.
constexpr glm::ivec2 kKernel{3, 3};

// A plain normalise would divide by zero when two players stand on the same spot. The zero vector
// instead leaves the caller's target on its base point.
glm::vec3 UnitOrZero(glm::vec3 v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

/// The layers an empty-space query sums: the footballer's UseLayers without its own target layer.
HeatmapLayer QueryLayers(const IReadOnlySoccerPlayer& player, const ITeamMateSoccerPlayerAIController& controller) {
    return player.UseLayers() & ~controller.TargetHeatmapLayer();
}

/// Keeps the cached cell while it is a candidate, else takes `choose`'s pick and caches it; hands the chosen
/// cell's centre to the controller. False when there is no candidate.
template <typename Choose>
bool TargetCandidate(const std::vector<HeatmapData>& candidates, int& cachedIndex,
                     ITeamMateSoccerPlayerAIController& controller, Choose choose) {
    if (candidates.empty()) {
        return false;
    }
    // Looking for the cached cell first stops the target from jumping between equally cool cells
    // on each start.
    const HeatmapData* chosen = FindCached(candidates, cachedIndex);
    if (chosen == nullptr) {
        chosen = &choose(candidates);
        cachedIndex = chosen->Index;
    }
    // The centre is brought inside the ball boundaries before it is handed over; the cache keeps
    // the cell's index, not this adjusted point.
    controller.SetTargetPosition(Field().GetPositionInBallBoundaries(chosen->Pos), false);
    return true;
}

// Needs at least one candidate; TargetCandidate returns before calling it on an empty list.
const HeatmapData& RandomCandidate(const std::vector<HeatmapData>& candidates) {
    return candidates[static_cast<std::size_t>(Random::Main().Range(static_cast<int>(candidates.size())))];
}

}  // namespace

// Works from the ball holder's team: its goalside team-mates are the passing options to cut off.
// Inside the holder's own half it first tries points close to the holder, then falls back to a
// point close to the player nearest the holder's goal. It fails when no footballer holds the ball.
NodeStatus AttackerDefenceAction::OnStart() {
    ITeamMateSoccerPlayerAIController* controller = Controller();
    const IReadOnlySoccerPlayer* self = Footballer();
    const IReadOnlySoccerBall* ball = Ball();
    const IReadOnlyBasePlayer* holder = ball != nullptr ? ball->Owner() : nullptr;
    const IReadOnlySoccerPlayer* owner = holder != nullptr ? holder->AsSoccerPlayer() : nullptr;
    const ISharedPlayingFieldLocator* locator = Locator();
    if (controller == nullptr || self == nullptr || owner == nullptr || locator == nullptr) {
        return NodeStatus::Failure;
    }
    const IReadOnlyTeam* team = locator->GetTeam(owner->TeamSide());
    // May be null without failing yet, because only the fallback at the end needs the goal.
    const IReadOnlyGoal* ownersGoal = locator->GetFriendlyGoal(owner->TeamSide());
    if (team == nullptr) {
        return NodeStatus::Failure;
    }
    // The point lies `_playerDist` from the holder on the line toward `o`. With the holder at x =
    // 0, `o` at x = 10 and a distance of 3, it is x = 3, which leaves 7 to `o`.
    auto defencePosition = [&](const IReadOnlySoccerPlayer& o) {
        return owner->Position() + UnitOrZero(o.Position() - owner->Position()) * _playerDist.Get();
    };
    if (Field().IsWithinTeamHalf(owner->Position(), owner->TeamSide())) {
        const IReadOnlySoccerPlayer* o =
            team->GetNearestGoalsidePlayer(owner->Position(), owner, ActionStateKey::Stunned);
        // With nobody goalside, the nearest team-mate at any distance will do.
        if (o == nullptr) {
            float ignored = 0;
            o = team->GetNearestPlayer(owner->Position(), ignored, owner, ActionStateKey::Stunned,
                                       std::numeric_limits<float>::max());
        }
        if (o != nullptr) {
            glm::vec3 position = defencePosition(*o);
            // Too little room between `o` and the point means the two stand close together, so
            // other players are tried instead.
            if (glm::distance(o->Position(), position) >= _noSpaceDistTreshold.Get()) {
                controller->SetTargetPosition(position, false);
                return NodeStatus::Success;
            }
            // Ordered by distance from this footballer, not from the holder, so the first player
            // with enough room is the one closest to it.
            team->GetPlayersInNearestOrder(_nearest, self->Position(), _noSpaceNearestPlayerRange.Get(),
                                           ActionStateKey::Stunned);
            // Should the holder be in the list, its point is its own position and the distance 0,
            // so a threshold of 0 or more passes it over.
            for (const IReadOnlySoccerPlayer* candidate : _nearest) {
                glm::vec3 candidatePosition = defencePosition(*candidate);
                if (glm::distance(candidate->Position(), candidatePosition) > _noSpaceDistTreshold.Get()) {
                    controller->SetTargetPosition(candidatePosition, false);
                    return NodeStatus::Success;
                }
            }
        }
    }
    // Reached when the holder has left its own half or no player left enough room.
    const IReadOnlySoccerPlayer* g =
        ownersGoal != nullptr ? team->GetNearestGoalsidePlayer(ownersGoal->Position(), owner, ActionStateKey::Stunned)
                              : nullptr;
    if (g == nullptr) {
        return LogFailure("Failed to get nearest opponent goalside player!");
    }
    // Here the offset starts at `g` and runs toward the holder, so the footballer stands close to
    // the receiver rather than to the holder.
    controller->SetTargetPosition(g->Position() + UnitOrZero(owner->Position() - g->Position()) * _playerDist.Get(),
                                  false);
    return NodeStatus::Success;
}

NodeStatus AttackerMoveToEmptySpaceAction::OnStart() {
    TeamMateBehaviorTreeData* data = Data();
    const FieldBoundaries& field = Field();
    // Any area other than Top, None included, searches toward the lower edge.
    float maxZ = _targetArea.Get() == PitchSide::Top ? field.MaxZ() : field.MinZ();
    if (data == nullptr || data->Heatmap() == nullptr || data->ControlledPlayer() == nullptr ||
        data->AIController() == nullptr || data->SoccerPlayer() == nullptr) {
        return NodeStatus::Failure;
    }
    const IReadOnlySoccerPlayer& controlled = *data->ControlledPlayer();
    // The search strip lies ahead of the controlled footballer. For an away side at x = 10 with
    // distances 5 and 15, it runs from x = 5 to x = -5, and in z from the middle line to the
    // chosen edge.
    float a = AheadSign(controlled.TeamSide());
    float cx = controlled.Position().x;
    std::vector<HeatmapData> cells =
        data->Heatmap()->FindEmptySpace(cx + a * _minDist.Get(), 0, cx + a * _maxDist.Get(), maxZ, kKernel,
                                        QueryLayers(*data->SoccerPlayer(), *data->AIController()));
    KeepLowestHeat(cells, false);
    // The result is ignored on purpose of the flow: with no candidate the old target stays and the
    // node still succeeds, unlike the defender's node.
    TargetCandidate(cells, _cachedIndex, *data->AIController(), RandomCandidate);
    return NodeStatus::Success;
}

NodeStatus AttackerSupportAction::OnStart() {
    TeamMateBehaviorTreeData* data = Data();
    if (data == nullptr || data->ControlledPlayer() == nullptr || data->SoccerPlayer() == nullptr ||
        data->AIController() == nullptr) {
        return NodeStatus::Failure;
    }
    glm::vec3 c = data->ControlledPlayer()->Position();
    glm::vec3 f = data->SoccerPlayer()->Position();
    // The side comes from where the footballer already stands; z = 0 counts as the positive side.
    float s = f.z < 0 ? -_sidePos.Get() : _sidePos.Get();
    // Switches wing when the controlled footballer is too close to that lane. With `_sidePos` 10,
    // a switch distance of 5 and the controlled footballer at z = 8, the gap is 2, so a lane at 10
    // becomes -10.
    float z = std::abs(s - c.z) < _playerSwitchDist.Get() ? -s : s;
    float x = c.x + AheadSign(data->SoccerPlayer()->TeamSide()) * _forwardDist.Get();
    glm::vec3 point = Field().GetPositionInBallBoundaries(Field().ClampOutsideGoalArea(glm::vec3(x, f.y, z)));
    data->AIController()->SetTargetPosition(point, false);
    return NodeStatus::Success;
}

// Has two modes, chosen by how far the ball is from the own goal along x: trail behind the ball
// while it is far, or stand between goal and ball once it is near.
NodeStatus DefenderMoveToDefenceAction::OnStart() {
    ITeamMateSoccerPlayerAIController* controller = Controller();
    const IReadOnlySoccerPlayer* self = Footballer();
    const IReadOnlySoccerBall* ball = Ball();
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlyGoal* goal = self != nullptr && locator != nullptr ? locator->GetFriendlyGoal(self->TeamSide()) : nullptr;
    if (controller == nullptr || self == nullptr || ball == nullptr || goal == nullptr) {
        return NodeStatus::Failure;
    }
    glm::vec3 b = ball->Position();
    float alongX = b.x - goal->Position().x;
    glm::vec3 target;
    // Comparing squares drops the sign, so one test serves both goals.
    if (alongX * alongX > _minDist.Get() * _minDist.Get()) {
        float x = b.x - AheadSign(self->TeamSide()) * _followDist.Get();
        bool opponentsHalf = self->TeamSide() == TeamSide::Away ? x < 0 : x > 0;
        // Past the halfway line the depth is cut to a tenth, which keeps the defender near the
        // middle. A home defender with the ball at x = 30 and a follow distance of 10 gets 20,
        // then 2.
        if (opponentsHalf) {
            x /= 10.0f;
        }
        target = Field().ClampOutsideGoalArea(Field().GetPositionInBallBoundaries(glm::vec3(x, b.y, b.z)));
    } else {
        glm::vec3 p = goal->GetClosestPosition(b);
        glm::vec3 v = b - p;
        float length = glm::length(v);
        // Shortens the step from the goal to at most `_radius`: a ball 5 away with a radius of 2
        // scales `v` by 0.4. A closer ball is met at its own position.
        if (length > _radius.Get()) {
            v *= _radius.Get() / length;
        }
        target = p + v;
    }
    controller->SetTargetPosition(target, false);
    return NodeStatus::Success;
}

NodeStatus DefenderMoveToEmptySpaceAction::OnStart() {
    TeamMateBehaviorTreeData* data = Data();
    if (data == nullptr || data->ControlledPlayer() == nullptr || data->SoccerPlayer() == nullptr ||
        data->AIController() == nullptr || data->Heatmap() == nullptr) {
        return NodeStatus::Failure;
    }
    const FieldBoundaries& field = Field();
    glm::vec3 c = data->ControlledPlayer()->Position();
    bool home = data->SoccerPlayer()->TeamSide() != TeamSide::Away;
    float x0 = c.x;
    // The strip reaches back toward the own goal from the controlled footballer.
    float x1 = home ? c.x - _followDist.Get() : c.x + _followDist.Get();
    bool inOpponentsHalf = home ? c.x > 0 : c.x < 0;
    // Halving both ends holds the defender deeper during an attack: a home side at x = 20 with a
    // follow distance of 10 searches 10 to 5 instead of 20 to 10.
    if (inOpponentsHalf) {
        x0 *= 0.5f;
        x1 *= 0.5f;
    }
    // Clamping each edge narrows the strip near a touchline instead of letting it run off the
    // pitch.
    float z0 = std::clamp(c.z - _zDist.Get(), field.MinZ(), field.MaxZ());
    float z1 = std::clamp(c.z + _zDist.Get(), field.MinZ(), field.MaxZ());
    std::vector<HeatmapData> cells = data->Heatmap()->FindEmptySpace(
        x0, z0, x1, z1, kKernel, QueryLayers(*data->SoccerPlayer(), *data->AIController()));
    float minDist = _minDist.Get();
    // Must come before KeepLowestHeat. Otherwise a cool cell that is too close could set the low,
    // push out the usable ones and then be removed itself.
    std::erase_if(cells, [&](const HeatmapData& cell) { return glm::distance(cell.Pos, c) < minDist; });
    // Every cell within _minDist of the controlled footballer: the target stays where it is.
    KeepLowestHeat(cells, false);
    if (!TargetCandidate(cells, _cachedIndex, *data->AIController(), RandomCandidate)) {
        return NodeStatus::Failure;
    }
    return NodeStatus::Success;
}

// Stands `_markDistance` from the opponents' furthest attacker, on the side facing their
// controlled player, to block the pass between them. Each missing piece has its own log message.
NodeStatus MarkOpponentNearOwnGoalAction::OnStart() {
    const IReadOnlySoccerPlayer* self = Footballer();
    if (self == nullptr) {
        return LogFailure("Soccer player is missing from AI data!");
    }
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlyTeam* opponents = locator != nullptr ? locator->GetOppositionTeam(self->TeamSide()) : nullptr;
    if (opponents == nullptr) {
        return LogFailure(fmt::format("Failed to get opposite team from Playing Field Locator for {}!",
                                      static_cast<int>(self->PlayerIndex())));
    }
    const IReadOnlySoccerPlayer* a = opponents->GetFurthestAttackingPlayer(nullptr, ActionStateKey::Stunned);
    if (a == nullptr) {
        return LogFailure("Failed to get furthest attacking player from opposite Team!");
    }
    const IReadOnlyBasePlayer* k = opponents->ControlledPlayer();
    if (k == nullptr) {
        return LogFailure("Failed to get controlled player from opposite Team!");
    }
    ITeamMateSoccerPlayerAIController* controller = Controller();
    if (controller == nullptr) {
        return LogFailure("AI controller is missing from AI data!");
    }
    // With the attacker at x = -30, the controlled player at x = -10 and a distance of 2, the
    // target is x = -28. If both are the same player the offset is zero and the target is that
    // player's position.
    controller->SetTargetPosition(a->Position() + UnitOrZero(k->Position() - a->Position()) * _markDistance.Get(),
                                  false);
    return NodeStatus::Success;
}

NodeStatus MidfielderMoveToEmptySpaceAction::OnStart() {
    TeamMateBehaviorTreeData* data = Data();
    if (data == nullptr || data->AIController() == nullptr) {
        return LogFailure("AI controller is missing from AI data!");
    }
    if (data->ControlledPlayer() == nullptr) {
        return LogFailure("Controlled player is missing from AI data!");
    }
    if (data->SoccerPlayer() == nullptr) {
        return LogFailure("Soccer player is missing from AI data!");
    }
    if (data->Heatmap() == nullptr) {
        return NodeStatus::Failure;
    }
    const FieldBoundaries& field = Field();
    glm::vec3 c = data->ControlledPlayer()->Position();
    glm::vec3 f = data->SoccerPlayer()->Position();
    float x1 = c.x + AheadSign(data->SoccerPlayer()->TeamSide()) * _xDist.Get();
    // Keeps the footballer's own side unless it is too far across from the controlled one, then
    // takes that one's side. At z = -12 against 9 with a threshold of 15, the gap of 21 gives 9,
    // so the search goes to MaxZ. A value of 0 goes to MinZ.
    float sideZ = std::abs(f.z - c.z) > _zReconsiderDistTreshold.Get() ? c.z : f.z;
    float z1 = sideZ > 0 ? field.MaxZ() : field.MinZ();
    std::vector<HeatmapData> cells = data->Heatmap()->FindEmptySpace(
        c.x, 0, x1, z1, kKernel, QueryLayers(*data->SoccerPlayer(), *data->AIController()));
    KeepLowestHeat(cells, true);
    // Takes the cell nearest the controlled footballer instead of a random one. As in the
    // attacker's node, no candidate leaves the target unchanged and still gives Success.
    TargetCandidate(cells, _cachedIndex, *data->AIController(),
                    [&c](const std::vector<HeatmapData>& candidates) -> const HeatmapData& {
                        const HeatmapData* nearest = &candidates.front();
                        float best = std::numeric_limits<float>::max();
                        for (const HeatmapData& candidate : candidates) {
                            glm::vec3 d = candidate.Pos - c;
                            // Squared distances rank the cells the same way without a square root.
                            float distSq = glm::dot(d, d);
                            // The strict comparison lets the earlier cell win a tie.
                            if (distSq < best) {
                                best = distSq;
                                nearest = &candidate;
                            }
                        }
                        return *nearest;
                    });
    return NodeStatus::Success;
}

}  // namespace orvo::ai
