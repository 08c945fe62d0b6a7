// The team controller's team-level play for the teammates nobody steers: their roles each tick, and the
// positioning pass that hands each role lane and marking targets.
#include "match/control/team/team_positioning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "foundation/collections/key_name.h"
#include "match/control/shared/client_match_systems.h"
#include "match/control/team/team_controller.h"
#include "match/core/field/field_boundaries.h"
#include "match/footballers/shared/player_stats.h"

namespace orvo {

namespace {

// Two teammates closer than this along the pitch share the attacking (or defending) role between them.
constexpr float kRoleShareDistance = 3.0f;  // metres

// C++ `%` keeps the sign of its left operand, so a step below lane 0 needs the added `count` to
// come back into range. With three lanes -1 becomes (-1 + 3) % 3 = 2, and 4 becomes 1. `count`
// must be above 0.
int Wrap(int lane, int count) { return ((lane % count) + count) % count; }

// Null gives false, so callers can pass the ball's owner straight in when nobody holds it. The
// test looks at the player type alone: the goalkeeper of either side counts.
bool IsGoalkeeper(const IReadOnlyBasePlayer* player) {
    return player != nullptr && player->PlayerType() == GameplayPlayerType::GoalKeeper;
}

}  // namespace

ORVO_REGISTER(TeamZone) {
    type.Field("_startPercent", &TeamZone::_startPercent).Field("_endPercent", &TeamZone::_endPercent);
}

ORVO_REGISTER(TeamLane) { type.Field("_startY", &TeamLane::_startY).Field("_stopY", &TeamLane::_stopY); }

ORVO_REGISTER(TeamPositioningConfig) {
    type.Field("Defender", &TeamPositioningConfig::Defender)
        .Field("Midfielder", &TeamPositioningConfig::Midfielder)
        .Field("Forward", &TeamPositioningConfig::Forward)
        .Field("_lanes", &TeamPositioningConfig::_lanes)
        .Field("_defenderMarkDist", &TeamPositioningConfig::_defenderMarkDist)
        .Field("_midfielderMarkDist", &TeamPositioningConfig::_midfielderMarkDist);
}

ORVO_REGISTER(TeamPositioningSettings) {
    type.Field("_teamPositioning", &TeamPositioningSettings::_teamPositioning);
}

// The returned reference points into the asset itself, or into a static that lives until the
// program ends, so nothing is copied per call.
const TeamPositioningConfig& TeamPositioningSettings::Get() {
    static const TeamPositioningConfig defaults;
    const Ref<TeamPositioningSettings> asset = Instance();
    const TeamPositioningSettings* found = asset.Get();  // one liveness check, not one per use
    return found != nullptr ? found->_teamPositioning : defaults;
}

// For the away side a zone runs towards smaller x, so `start` is the larger number; min and max
// make the test work for both directions.
bool PlacedZone::IsWithin(float x) const { return std::min(start, end) < x && x < std::max(start, end); }

// The sign of the zone's direction cancels out. An away zone from 45 to 5 puts x = 25 at (25 - 45)
// / (5 - 45) = 0.5, the same as its mirror image for the home side.
float PlacedZone::GetPercentage(float x) const { return end != start ? (x - start) / (end - start) : 0.0f; }

bool PositioningTarget::MatchTarget(const ITeamMateSoccerPlayerAIController& mate) const {
    return opponent != nullptr ? mate.SoccerPlayerMarkTarget() == opponent : mate.LaneIndex() == lane;
}

// Applying a target is what makes `MatchTarget` true for this teammate on the next pass, which
// lets him keep his place. A mark target leaves his lane index as it was; a lane target has to
// clear the mark, or he would still match the old opponent.
void PositioningTarget::ApplyTarget(ITeamMateSoccerPlayerAIController& mate,
                                    std::vector<const IReadOnlySoccerPlayer*>& marked) const {
    if (opponent != nullptr) {
        mate.SetMarkTarget(opponent);
        mate.SetTargetHintPosition(position);
        marked.push_back(opponent);
        return;
    }
    mate.SetLaneIndex(lane);
    mate.SetTargetHintPosition(position);
    mate.SetMarkTarget(nullptr);
}

// ---- what the distribution and the pass read ----

void TeamController::SetBehaviours(std::shared_ptr<BehaviourGraph> defender, std::shared_ptr<BehaviourGraph> midfield,
                                   std::shared_ptr<BehaviourGraph> attacker) {
    // A handed-out split holds the addresses of these three members, not the graphs. The addresses
    // stay the same when new graphs are stored, so without the reset the next split could compare
    // equal and the new graphs would not reach the teammates.
    _defenderBehaviour = std::move(defender);
    _midfieldBehaviour = std::move(midfield);
    _attackerBehaviour = std::move(attacker);
    _handedOut.reset();
}

// A controller's own `positioning` wins over the shared settings. Zones, lanes and marking
// distances are all read through here, so one pass works from one source.
const TeamPositioningConfig& TeamController::PositioningConfig() const {
    return positioning ? *positioning : TeamPositioningSettings::Get();
}

// Forgetting the last split matters as much as emptying the lists: otherwise an equal split on the
// next tick would return early and leave the lists empty.
void TeamController::ClearRoleLists() {
    _handedOut.reset();  // the lists are part of what it handed out
    _defenderList.clear();
    _midfielderList.clear();
    _forwardList.clear();
}

// The -1 for "nobody steered" equals no loop index, so tests such as `i != c` then skip no
// teammate, and `MateAt(-1)` gives null.
int TeamController::ControlledIndex() const {
    return _controlledFootballer != nullptr ? _controlledFootballer->PlayerIndex() : -1;
}

// Null stands for both an index out of range and an empty slot. The controller keeps ownership;
// the pointer is borrowed.
ITeamMateSoccerPlayerAIController* TeamController::MateAt(int index) const {
    return index >= 0 && index < static_cast<int>(_teamMateAIControllers.size()) ? _teamMateAIControllers[index].get()
                                                                                  : nullptr;
}

const IReadOnlySoccerBall* TeamController::Ball() const {
    IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
    return locator != nullptr ? locator->GetSoccerBall() : nullptr;
}

bool TeamController::DoesTeamPossessBall() const { return _team != nullptr && _team->DoesTeamPossessBall(); }

// Distances from this x decide who counts as nearest to and furthest from the own goal, so a value
// is needed even when no goal can be found.
float TeamController::OwnGoalX() const {
    IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
    if (const IReadOnlyGoal* goal = locator != nullptr ? locator->GetFriendlyGoal(_teamSide) : nullptr)
        return goal->Position().x;
    const FieldBoundaries& field = FieldBoundaries::Get();
    return _teamSide == TeamSide::Away ? field.MaxX() : field.MinX();  // the goal's end wall
}

// Turns a role's fractions into x positions. On a pitch 100 long, the default defender zone of
// 0.05 to 0.45 runs from -45 to -5 for the home side and from 45 to 5 for the away side. A type
// without a zone, the goalkeeper included, throws.
PlacedZone TeamController::GetMovementZoneForArchetype(GameplayPlayerType playerType) const {
    const TeamPositioningConfig& config = PositioningConfig();
    const TeamZone* zone = playerType == GameplayPlayerType::Freestyler ? &config.Midfielder
                           : playerType == GameplayPlayerType::Finisher ? &config.Forward
                           : playerType == GameplayPlayerType::Protector ? &config.Defender
                                                                          : nullptr;
    if (zone == nullptr)
        throw std::invalid_argument(fmt::format("no movement area for Archetype {}", KeyName(playerType)));
    // The home side attacks from negative x towards positive x, any other side the other way.
    float pitchStart = (_teamSide == TeamSide::Away ? 0.5f : -0.5f) * FieldBoundaries::Get().PitchSize().x;
    return {zone->Start(pitchStart, -pitchStart), zone->End(pitchStart, -pitchStart)};
}

// Fractions of the width become z bounds around the pitch's centre line. With a width of 60 the
// default lanes are -30 to -10.2, -10.2 to 10.2 and 10.2 to 30. The result keeps the configured
// order, so a position in it is the lane index used everywhere else.
std::vector<PlacedLane> TeamController::Lanes() const {
    const TeamPositioningConfig& config = PositioningConfig();
    float width = FieldBoundaries::Get().PitchSize().y;
    std::vector<PlacedLane> lanes;
    for (const TeamLane& lane : config._lanes)
        lanes.push_back({lane._startY * width - width / 2, lane._stopY * width - width / 2});
    return lanes;
}

// Bounds are inclusive, so on an edge shared by two lanes the one listed first wins. A z beyond
// the outer lanes falls to the nearest outer lane: with lanes -20 to -5 and 5 to 20, z = -25 gives
// 0, z = 30 gives 1 and z = 0 gives -1. Without lanes the result is -1 as well.
int TeamController::GetPlayerLaneIndex(const IReadOnlyBasePlayer& player) const {
    std::vector<PlacedLane> lanes = Lanes();
    float z = FieldBoundaries::Get().GetPositionWithinPlayerBoundaries(player.Position()).z;
    for (int i = 0; i < static_cast<int>(lanes.size()); ++i)
        if (lanes[i].startYVal <= z && z <= lanes[i].stopYVal)
            return i;
    if (lanes.empty())
        return -1;
    // The outermost lanes are searched for by their bounds, so the configured lanes need not be
    // sorted across the pitch.
    int low = 0, high = 0;
    for (int i = 1; i < static_cast<int>(lanes.size()); ++i) {
        if (lanes[i].stopYVal < lanes[low].stopYVal)
            low = i;
        if (lanes[i].startYVal > lanes[high].startYVal)
            high = i;
    }
    if (z <= lanes[low].stopYVal)
        return low;
    if (z >= lanes[high].startYVal)
        return high;
    return -1;  // in a gap between two lanes
}

// ---- roles ----

void TeamController::UpdateArchetypeDistribution() {
    // Picks the teammate nearest the own goal, the one furthest from it and one more, then gives
    // each a role. The work of handing out graphs is skipped while the outcome stays the same.
    if (_team == nullptr)
        return;
    // `_mateFootballers` runs parallel to the controllers and is indexed with the same `i` below,
    // so a difference in length has to be settled first.
    if (_mateFootballers.size() != _teamMateAIControllers.size())
        RememberMateFootballers();
    int c = ControlledIndex();
    float goalX = OwnGoalX();
    int count = static_cast<int>(_teamMateAIControllers.size());
    // Entries of skipped teammates keep old values. That does no harm, because `SplitRoles` reads
    // the three chosen indices and each of those was written in this loop.
    _mateX.resize(_teamMateAIControllers.size());
    int closest = -1, furthest = -1;
    float nearest = std::numeric_limits<float>::max(), farthest = -std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const IReadOnlySoccerPlayer* footballer = _mateFootballers[i];
        if (i == c || footballer == nullptr)
            continue;
        _mateX[i] = footballer->Position().x;
        float distance = std::abs(_mateX[i] - goalX);
        // Both comparisons are strict, so the first of equals wins. Distances of 10, 25 and 40
        // give closest 0 and furthest 2; if all are equal, both land on the same teammate and the
        // fallback below takes over.
        if (distance < nearest) {
            nearest = distance;
            closest = i;
        }
        if (distance > farthest) {
            farthest = distance;
            furthest = i;
        }
    }
    // The third one is the first teammate left over by index, not the one in the middle by
    // distance. Any further teammates get no role from the split.
    int mid = -1;
    for (int i = 0; i < count && mid < 0; ++i)
        if (i != c && i != closest && i != furthest && _mateFootballers[i] != nullptr)
            mid = i;
    // Three different teammates are needed. The fallback hands out graphs by itself, so the
    // remembered split no longer describes what they play and is dropped.
    if (closest < 0 || furthest < 0 || closest == furthest || mid < 0) {
        _handedOut.reset();
        GenerateArchetypeList();
        return;
    }
    RoleSplit split = SplitRoles(c, mid, furthest, closest);
    if (_handedOut == split)
        return;  // the same graphs and switches as handed out last, and nobody has changed them since
    ApplyRoleSplit(split);
    // Counted again after applying, because handing out graphs can itself move the counters. With
    // the count from before, the next tick would see a difference and apply the same split once
    // more.
    split.mateChanges = MateGraphChanges();
    _handedOut = split;
}

// The sum is a cheap sign that somebody else gave a teammate another graph. It is part of the
// split that gets compared, so such a change causes the roles to be handed out again.
std::uint64_t TeamController::MateGraphChanges() const {
    std::uint64_t changes = 0;
    for (const auto& mate : _teamMateAIControllers)
        if (mate)
            changes += mate->GraphChangeCount();
    return changes;
}

// With the team on the ball the midfielder first takes the attack from a weaker shooter, without it first
// the defence from a weaker defender; a teammate he stands next to (along the pitch) then plays midfield.
TeamController::RoleSplit TeamController::SplitRoles(int controlled, int mid, int far, int near) const {
    // The graphs stand in the order mid, far, near, the same order in which `ApplyRoleSplit`
    // collects the teammates. The starting values are the plain roles, which remain if no takeover
    // happens.
    RoleSplit split{
        controlled, mid, far, near, {&_midfieldBehaviour, &_attackerBehaviour, &_defenderBehaviour}};
    split.mateChanges = MateGraphChanges();
    // A reference into the split, so the assignment in the lambda below changes the result
    // directly.
    const std::shared_ptr<BehaviourGraph>*& midGraph = split.graphs[0];
    const MPSoccerPlayerStats& midStats = _mateFootballers[mid]->Stats();
    // The midfielder takes `role` over from `other` with a better `stat`; `other` then plays midfield
    // when the two stand close along the pitch.
    using Graph = std::shared_ptr<BehaviourGraph>;
    // `role` must be passed by reference to the member: its address is stored, and
    // `ApplyRoleSplit` compares addresses to find the list. A copy would match none of them and
    // leave a dangling pointer.
    auto takeOver = [&](std::int32_t MPSoccerPlayerStats::*stat, int other, const Graph& role,
                        const Graph*& otherGraph) {
        // Equal stats leave the roles as they are.
        if (midStats.*stat <= _mateFootballers[other]->Stats().*stat)
            return false;
        midGraph = &role;
        // At x = 10 and 12.5 they are 2.5 apart, so the other one drops to midfield. At 10 and 14
        // both play the role taken over, and the midfield list ends up empty.
        if (std::abs(_mateX[mid] - _mateX[other]) <= kRoleShareDistance)
            otherGraph = &_midfieldBehaviour;
        return true;
    };
    auto attack = [&] {
        return takeOver(&MPSoccerPlayerStats::ShotBase, far, _attackerBehaviour, split.graphs[1]);
    };
    auto defend = [&] {
        return takeOver(&MPSoccerPlayerStats::DefenceBase, near, _defenderBehaviour, split.graphs[2]);
    };
    // The second takeover is tried when the first fails, so the midfielder takes at most one role
    // from a teammate.
    if (DoesTeamPossessBall()) {
        if (!attack())
            defend();
    } else if (!defend()) {
        attack();
    }
    const IReadOnlySoccerBall* ball = Ball();
    split.keeperOnBall = ball != nullptr && IsGoalkeeper(ball->Owner());
    return split;
}

void TeamController::ApplyRoleSplit(const RoleSplit& split) {
    ITeamMateSoccerPlayerAIController* mates[3] = {MateAt(split.mid), MateAt(split.far), MateAt(split.near)};
    for (ITeamMateSoccerPlayerAIController* mate : mates)
        mate->EnableBehaviorTree(true);
    // All three get their graph here, also those whose role has not changed since the last split.
    for (int i = 0; i < 3; ++i)
        mates[i]->SetBehaviorTreeGraph(*split.graphs[i]);
    // The positioning pass places by role: each of the three joins the list of the graph it now plays.
    ClearRoleLists();
    // One list can receive two teammates and another none, depending on the takeover. The lists
    // hold borrowed pointers to controllers owned by `_teamMateAIControllers`.
    for (int i = 0; i < 3; ++i)
        (split.graphs[i] == &_defenderBehaviour   ? _defenderList
         : split.graphs[i] == &_attackerBehaviour ? _forwardList
                                                  : _midfielderList)
            .push_back(mates[i]);
    // The steered player's tree is switched off first and the goalkeeper case comes after it,
    // because with a goalkeeper on the ball his tree has to run too. The other order would switch
    // it off again.
    if (ITeamMateSoccerPlayerAIController* controlled = MateAt(split.controlled))
        controlled->EnableBehaviorTree(false);
    if (split.keeperOnBall)
        for (auto& mate : _teamMateAIControllers)
            if (mate)
                mate->EnableBehaviorTree(true);
}

// Too few teammates for the split by position: the best shooter attacks, the best remaining defender
// defends and the first one left plays midfield (the first of equals wins each).
void TeamController::GenerateArchetypeList() {
    // The steered player is left out of the candidates, and each pick leaves the pool, so nobody
    // gets two roles. With shot values 70, 60, 50 and defence values 40, 80, 65, the first
    // attacks, the second defends and the third plays midfield. With two candidates the midfield
    // list stays empty; with none, all three do.
    ClearRoleLists();
    int c = ControlledIndex();
    std::vector<ITeamMateSoccerPlayerAIController*> candidates;
    for (int i = 0; i < static_cast<int>(_teamMateAIControllers.size()); ++i)
        if (ITeamMateSoccerPlayerAIController* mate = MateAt(i); mate != nullptr && i != c) {
            mate->ClearMovementValues();
            candidates.push_back(mate);
        }
    auto take = [&](auto score, std::vector<ITeamMateSoccerPlayerAIController*>& list) {
        if (candidates.empty())
            return;
        auto best = candidates.begin();
        for (auto it = candidates.begin(); it != candidates.end(); ++it)
            if (score((*it)->Footballer().Stats()) > score((*best)->Footballer().Stats()))
                best = it;
        // The pointer is stored before the erase, which invalidates `best`.
        list.push_back(*best);
        candidates.erase(best);
    };
    take([](const MPSoccerPlayerStats& s) { return s.ShotBase; }, _forwardList);
    take([](const MPSoccerPlayerStats& s) { return s.DefenceBase; }, _defenderList);
    if (!candidates.empty())
        _midfielderList.push_back(candidates.front());
    const IReadOnlySoccerBall* ball = Ball();
    if (ball != nullptr && IsGoalkeeper(ball->Owner())) {
        // A goalkeeper on the ball turns on every tree, the steered player's included, just as in
        // the split by position.
        for (auto& mate : _teamMateAIControllers)
            if (mate)
                mate->EnableBehaviorTree(true);
    } else {
        if (ITeamMateSoccerPlayerAIController* controlled = MateAt(c))
            controlled->EnableBehaviorTree(false);
        // A role without a graph has its tree switched off rather than left running. Teammates
        // beyond the three picked are not touched here.
        for (auto [list, graph] : {std::pair{&_defenderList, &_defenderBehaviour}, std::pair{&_midfielderList, &_midfieldBehaviour},
                                   std::pair{&_forwardList, &_attackerBehaviour}})
            if (!list->empty())
                list->front()->EnableBehaviorTree(*graph != nullptr);
    }
    // Runs in both cases above. A missing graph is not handed over, so that teammate keeps the one
    // he had.
    for (auto [list, graph] : {std::pair{&_defenderList, &_defenderBehaviour}, std::pair{&_midfielderList, &_midfieldBehaviour},
                               std::pair{&_forwardList, &_attackerBehaviour}})
        if (!list->empty() && *graph != nullptr)
            list->front()->SetBehaviorTreeGraph(*graph);
}

// ---- the positioning pass ----

void TeamController::StateMachineUpdate() {
    // The queues must be filled first: assigning consumes them, erasing each target as it is
    // handed out or ruled out.
    CalculatePlayerTargetPoints();
    AssignPositions();
}

void TeamController::AddLaneTarget(std::vector<PositioningTarget>& queue, const std::vector<PlacedLane>& lanes, float x,
                                   int lane) const {
    // `lane` may lie outside the range, since callers count up or down from a start. The wrapped
    // index is what gets stored, because `MatchTarget` compares it with a teammate's lane index.
    int index = Wrap(lane, static_cast<int>(lanes.size()));
    glm::vec3 spot = FieldBoundaries::Get().ClampOutsideGoalArea({x, 0.0f, lanes[index].Middle()});
    queue.push_back({spot, index, nullptr});
}

// Every opponent in the zone without the ball, marked from his ball side; those nearest the zone's start first.
void TeamController::AddMarkTargets(const PlacedZone& zone, std::vector<PositioningTarget>& queue, float markDist) const {
    IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
    const IReadOnlyTeam* opponents = locator != nullptr ? locator->GetOppositionTeam(_teamSide) : nullptr;
    const IReadOnlySoccerBall* ball = Ball();
    if (opponents == nullptr || ball == nullptr)
        return;
    std::vector<std::pair<float, PositioningTarget>> marks;
    for (int i = 0; i < opponents->PlayerCount(); ++i) {
        const IReadOnlySoccerPlayer* opponent = opponents->GetSoccerPlayer(i);
        if (opponent == nullptr || opponent->HasPossession() || !zone.IsWithin(opponent->Position().x))
            continue;
        glm::vec3 toBall = ball->Position() - opponent->Position();
        // An opponent practically on the ball would mean dividing by almost zero; the zero
        // direction puts the marker on the opponent's own position instead. Otherwise, with the
        // ball at x = 0, an opponent at x = 10 on the same line and a distance of 1.5, the spot is
        // x = 8.5.
        float length = glm::length(toBall);
        glm::vec3 direction = length > 0.00001f ? toBall / length : glm::vec3(0.0f);
        marks.push_back({zone.GetPercentage(opponent->Position().x), {opponent->Position() + direction * markDist, -1, opponent}});
    }
    // The zone starts on the own goal's side, so the opponent deepest in it leads the queue and is
    // the last to be cut when there are too few markers. The stable sort keeps the team's player
    // order for equals.
    std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& mark : marks)
        queue.push_back(mark.second);
}

void TeamController::CalculatePlayerTargetPoints() {
    // Lanes and lines are measured from the steered player, so without him the queues stay
    // untouched.
    if (_controlledPlayer == nullptr)
        return;
    const TeamPositioningConfig& config = PositioningConfig();
    const FieldBoundaries& field = FieldBoundaries::Get();
    std::vector<PlacedLane> lanes = Lanes();
    int n = static_cast<int>(lanes.size());
    auto percentage = [&](const IReadOnlyBasePlayer& player) {
        float p = field.GetPercentageFieldLength(player.Position());
        return _teamSide == TeamSide::Away ? 1 - p : p;  // from the own goal towards the opponent's
    };
    const IReadOnlySoccerBall* ball = Ball();
    const IReadOnlyBasePlayer* owner = ball != nullptr ? ball->Owner() : nullptr;
    bool keeperHasBall = IsGoalkeeper(owner);
    bool possess = DoesTeamPossessBall();
    const IReadOnlyBasePlayer* reference = _controlledPlayer;
    int lane = GetPlayerLaneIndex(*reference);
    // `p` slides each line within its zone. At p = 0.25 on a pitch 100 long, the home side's
    // default zones put midfield at x = -20 + 0.25 * 40 = -10 and attack at 5 + 10 = 15.
    float p = percentage(*reference);

    PlacedZone midfield = GetMovementZoneForArchetype(GameplayPlayerType::Freestyler);
    _midfieldTargetQueue.clear();
    // Marks go in before lanes, so they are handed out first and survive the cut to the number of
    // players.
    if (!possess && !keeperHasBall)
        AddMarkTargets(midfield, _midfieldTargetQueue, config._midfielderMarkDist);
    // While a goalkeeper holds the ball, midfield and attack drop to the start of their zones,
    // whatever the steered player's position.
    float midX = keeperHasBall ? midfield.start : midfield.At(p);
    // Starts next to the steered player's lane and reaches his own last, since `lane + n` wraps
    // back to it. With three lanes, lane 0 gives 1, 2, 0; lane 1 gives 0, 2, 1; lane 2 gives 1, 0,
    // 2.
    int midStep = lane < 1 ? 1 : -1;
    for (int i = 1; i <= n; ++i)
        AddLaneTarget(_midfieldTargetQueue, lanes, midX, lane + i * midStep);

    PlacedZone forward = GetMovementZoneForArchetype(GameplayPlayerType::Finisher);
    _forwardTargetQueue.clear();
    float forwardX = keeperHasBall ? forward.start : forward.At(p);
    // With three lanes the attack begins on an outer lane away from the steered player and ends in
    // his: lane 0 gives 2, 1, 0; lane 1 gives 0, 2, 1; lane 2 gives 0, 1, 2.
    auto [forwardStart, forwardStep] = lane == 0   ? std::pair{2, -1}
                                       : lane == 1 ? std::pair{0, -1}
                                       : lane == 2 ? std::pair{0, 1}
                                                   : std::pair{lane, 1};
    for (int i = 0; i < n; ++i)
        AddLaneTarget(_forwardTargetQueue, lanes, forwardX, forwardStart + i * forwardStep);

    if (ITeamMateSoccerPlayerAIController* controlled = MateAt(ControlledIndex()))
        controlled->SetLaneIndex(lane);
    // The defence lines up on the ball's holder when somebody else (not a goalkeeper) has it.
    if (owner != nullptr && !keeperHasBall && owner != _controlledPlayer) {
        // Done after midfield and attack have used `lane` and `p`, because those two lines keep
        // following the steered player.
        reference = owner;
        lane = GetPlayerLaneIndex(*owner);
        p = percentage(*owner);
    }
    PlacedZone defence = GetMovementZoneForArchetype(GameplayPlayerType::Protector);
    _defenderTargetQueue.clear();
    // Half way along the zone, so the default home defence on a pitch 100 long stands at x = -25.
    if (keeperHasBall)
        p = 0.5f;
    else if (!possess)
        AddMarkTargets(defence, _defenderTargetQueue, config._defenderMarkDist);
    // The defence queue starts in the reference's own lane. With the steered player already in the
    // defence zone it starts one lane further: from lane 1 the order becomes 2, 0, 1 instead of 1,
    // 2, 0.
    if (field.IsWithinTeamHalf(reference->Position(), _teamSide) && defence.IsWithin(_controlledPlayer->Position().x))
        lane += 1;
    float defenceX = defence.At(p);
    for (int i = 0; i < n; ++i)
        AddLaneTarget(_defenderTargetQueue, lanes, defenceX, lane + i);
}

void TeamController::AssignPositions() {
    // Shared by the three calls, so an opponent a defender takes in this pass is seen as marked
    // when midfield is served. Defence therefore has first choice.
    std::vector<const IReadOnlySoccerPlayer*> markedPlayers;
    AssignPositionForArcheType(GameplayPlayerType::Protector, markedPlayers);
    AssignPositionForArcheType(GameplayPlayerType::Freestyler, markedPlayers);
    AssignPositionForArcheType(GameplayPlayerType::Finisher, markedPlayers);
}

void TeamController::AssignPositionForArcheType(GameplayPlayerType playerType,
                                                std::vector<const IReadOnlySoccerPlayer*>& markedPlayers) {
    std::vector<ITeamMateSoccerPlayerAIController*>* role = nullptr;
    std::vector<PositioningTarget>* targets = nullptr;
    const std::vector<ITeamMateSoccerPlayerAIController*>* claimers = nullptr;
    switch (playerType) {
        case GameplayPlayerType::Protector:
            // Defence is served before midfield, so it compares with what the midfielders hold
            // from earlier; the attack compares with what they were given just now.
            role = &_defenderList, targets = &_defenderTargetQueue, claimers = &_midfielderList;
            break;
        case GameplayPlayerType::Freestyler:
            role = &_midfielderList, targets = &_midfieldTargetQueue;
            break;
        case GameplayPlayerType::Finisher:
            role = &_forwardList, targets = &_forwardTargetQueue, claimers = &_midfielderList;
            break;
        default:
            return;
    }
    ITeamMateSoccerPlayerAIController* controlled = MateAt(ControlledIndex());
    // From the back: an opponent somebody already marks ends the scan; a spot a midfielder holds is left to him.
    for (int i = static_cast<int>(targets->size()) - 1; i >= 0; --i) {
        // Refers into the vector, so it must not be read after an erase in this loop. Going from
        // the back keeps the lower indices valid.
        const PositioningTarget& target = (*targets)[i];
        if (std::any_of(markedPlayers.begin(), markedPlayers.end(), [&](auto* p) { return target.ContainsTarget(p); })) {
            targets->erase(targets->begin() + i);
            break;
        }
        if (claimers != nullptr && std::any_of(claimers->begin(), claimers->end(), [&](auto* claimer) {
                return claimer != controlled && target.MatchTarget(*claimer);
            }))
            targets->erase(targets->begin() + i);
    }
    // Cuts from the back, which keeps the targets queued first. One forward facing lanes 2, 1, 0
    // is left with lane 2.
    if (targets->size() > role->size())
        targets->resize(role->size());
    // Two rounds keep teammates from swapping places: those who already hold a target keep it, and
    // the rest share what is left. With targets for lanes 1 and 2, and teammates in lanes 2 and 0,
    // the first stays in 2 and the second gets 1.
    std::vector<ITeamMateSoccerPlayerAIController*> waiting;
    for (ITeamMateSoccerPlayerAIController* mate : *role) {
        if (mate == controlled)
            continue;
        auto match = std::find_if(targets->begin(), targets->end(), [&](const auto& t) { return t.MatchTarget(*mate); });
        if (match == targets->end()) {
            waiting.push_back(mate);
            continue;
        }
        // Applied before the erase, because `match` points into the vector.
        match->ApplyTarget(*mate, markedPlayers);
        targets->erase(match);
    }
    for (ITeamMateSoccerPlayerAIController* mate : waiting) {
        // With no targets left, the remaining teammates keep what they had before.
        if (targets->empty())
            break;
        targets->front().ApplyTarget(*mate, markedPlayers);
        targets->erase(targets->begin());
    }
}

}  // namespace orvo
