// The read-only questions of a side. They walk at most four footballers in list order and reuse the
// caller's lists and the team's scratch list.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/team.h"

namespace orvo {

namespace {
// Start value for the searches below: any ordinary distance or angle beats it, and a caller that
// reads it back after a null result sees that nothing was measured.
constexpr float kFar = std::numeric_limits<float>::max();

// Leaves out the square root; squared distances sort in the same order as the distances
// themselves.
float SqrDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

// A footballer is dropped only when all its state bits are excluded. Key 0b0110 with 0b0010
// excluded leaves 0b0100 and passes; with 0b0110 excluded nothing is left and it fails.
bool MPTeam::IsNotExcluded(const IReadOnlySoccerPlayer& player, ActionStateKey excludeActionStates) {
    auto key = static_cast<std::uint32_t>(player.GetCurrentActionStateKey());
    return (key & ~static_cast<std::uint32_t>(excludeActionStates)) != 0;
}

const IReadOnlySoccerPlayer* MPTeam::GetSoccerPlayer(std::int32_t playerIndex) const {
    const ResolvedRoster& roster = Roster();
    return roster.SoccerPlayer(playerIndex);
}

// `player` is overwritten on failure too, with null, so a caller can't keep an earlier value in
// it.
bool MPTeam::TryGetSoccerPlayer(std::int32_t playerIndex, const IReadOnlySoccerPlayer*& player) const {
    player = GetSoccerPlayer(playerIndex);
    return player != nullptr;
}

const IReadOnlyGoalKeeper* MPTeam::Goalkeeper() const {
    return Roster().keeper.goalkeeper;
}

// Outfield footballers are asked in list order and the goalkeeper last; the first one steered by a
// person is returned. Unresolved members are null in the roster, so each is tested before use.
const IReadOnlyBasePlayer* MPTeam::ControlledPlayer() const {
    const ResolvedRoster& roster = Roster();
    for (std::int32_t i = 0; i < roster.count; ++i) {
        const IReadOnlyBasePlayer* player = roster.players[static_cast<std::size_t>(i)].player;
        if (player != nullptr && player->ControlState() == ControlState::Player)
            return player;
    }
    const IReadOnlyBasePlayer* player = roster.keeper.player;
    return player != nullptr && player->ControlState() == ControlState::Player ? player : nullptr;
}

const IReadOnlySoccerPlayer* MPTeam::GetPlayerClosestToDirection(glm::vec3 startingPos, glm::vec3 forwardDir,
                                                                 float& smallestAngle,
                                                                 const IReadOnlySoccerPlayer* ignorePlayer) const {
    // Written before the early return, so the caller's variable is set even when the side has
    // fewer than two footballers and there is nobody to choose between.
    smallestAngle = kFar;
    const ResolvedRoster& roster = Roster();
    if (roster.count <= 1)
        return nullptr;
    const IReadOnlySoccerPlayer* best = nullptr;
    for (std::int32_t i = 0; i < roster.count; ++i) {
        const IReadOnlySoccerPlayer* player = roster.SoccerPlayer(i);
        if (player == nullptr || player == ignorePlayer || !player->IsActive() ||
            player->GetCurrentActionStateKey() == ActionStateKey::Stunned)
            continue;
        glm::vec3 toPlayer = player->Position() - startingPos;
        float length = glm::length(toPlayer);
        // Dividing by a length near zero would give useless numbers. A footballer practically on
        // startingPos gets a zero vector instead, which makes `root` 0 and its angle 0.
        toPlayer = length > 1e-5f ? toPlayer / length : glm::vec3(0);
        // Dividing by both lengths means forwardDir need not be a unit vector. For forwardDir
        // (0,0,2) and an offset of (3,0,3), the dot product is about 1.414 and `root` is 2, so the
        // ratio is 0.707 and the angle 45 degrees. The clamp stops rounding from pushing the ratio
        // past 1, where acos returns NaN.
        float root = std::sqrt(glm::dot(forwardDir, forwardDir) * glm::dot(toPlayer, toPlayer));
        float angle = root < 1e-15f ? 0.0f
                                    : std::acos(std::clamp(glm::dot(forwardDir, toPlayer) / root, -1.0f, 1.0f)) * 57.29578f;
        // Strictly smaller, so of two footballers at the same angle the earlier one in the list
        // stays.
        if (angle < smallestAngle) {
            smallestAngle = angle;
            best = player;
        }
    }
    return best;
}

const IReadOnlySoccerPlayer* MPTeam::GetNearestPlayer(glm::vec3 position, float& nearestDistSq,
                                                      const IReadOnlySoccerPlayer* excludePlayer,
                                                      ActionStateKey excludeActionStates, float maxXPosition) const {
    nearestDistSq = kFar;
    const ResolvedRoster& roster = Roster();
    if (roster.count == 0)
        return nullptr;
    if (roster.count == 1)
        return roster.SoccerPlayer(0);  // the only footballer, whatever it is doing
    const IReadOnlySoccerPlayer* best = nullptr;
    for (std::int32_t i = 0; i < roster.count; ++i) {
        const IReadOnlySoccerPlayer* player = roster.SoccerPlayer(i);
        // The x limit is compared without signs, which makes it a band around x = 0: a limit of 30
        // or -30 keeps a footballer at x = -20 and drops one at x = -35.
        if (player == nullptr || player == excludePlayer || !player->IsActive() ||
            !IsNotExcluded(*player, excludeActionStates) || std::abs(player->Position().x) > std::abs(maxXPosition))
            continue;
        float distance = SqrDistance(player->Position(), position);
        if (distance < nearestDistSq) {
            nearestDistSq = distance;
            best = player;
        }
    }
    return best;
}

// Only the distance along x to the opposition's goal counts, not how far to the side a footballer
// stands. With the goal at x = 50, one at x = 42 (distance 8) beats one at x = 30 (distance 20).
// Null when the locator or the goal is missing.
const IReadOnlySoccerPlayer* MPTeam::GetFurthestAttackingPlayer(const IReadOnlySoccerPlayer* excludePlayer,
                                                                ActionStateKey excludeActionStates) const {
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlyGoal* goal = locator != nullptr ? locator->GetOppositionGoal(TeamSide()) : nullptr;
    if (goal == nullptr)
        return nullptr;
    const float goalX = goal->Position().x;
    const IReadOnlySoccerPlayer* best = nullptr;
    float bestDistance = kFar;
    const ResolvedRoster& roster = Roster();
    for (std::int32_t i = 0; i < roster.count; ++i) {
        const IReadOnlySoccerPlayer* player = roster.SoccerPlayer(i);
        if (player == nullptr || player == excludePlayer || !player->IsActive() ||
            !IsNotExcluded(*player, excludeActionStates))
            continue;
        float distance = std::abs(player->Position().x - goalX);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = player;
        }
    }
    return best;
}

// Without excludeActionStates the state test is skipped altogether, so a footballer with key 0 is
// kept. Passing an empty mask is different: the test then runs and drops that footballer.
void MPTeam::GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>& outPlayers, glm::vec3 center,
                                      float maximumRange, std::optional<ActionStateKey> excludeActionStates) const {
    outPlayers.clear();
    const ResolvedRoster& roster = Roster();
    // Each footballer's squared distance is worked out once and the pairs sorted by it: the sort meets the
    // same comparisons in the same order as it would asking the positions each time, so it orders alike.
    std::array<std::pair<float, const IReadOnlySoccerPlayer*>, MaxPlayers> keyed;
    std::size_t kept = 0;
    for (std::int32_t i = 0; i < roster.count; ++i) {
        const IReadOnlySoccerPlayer* player = roster.SoccerPlayer(i);
        // The range is exclusive: a footballer exactly at maximumRange is left out. The negated
        // comparison also drops a NaN distance, which would break the ordering the sort relies on.
        if (player == nullptr || !player->IsActive() || !(glm::distance(player->Position(), center) < maximumRange))
            continue;
        if (excludeActionStates && !IsNotExcluded(*player, *excludeActionStates))
            continue;
        keyed[kept++] = {SqrDistance(player->Position(), center), player};
    }
    // Only the filled part is sorted. The entries after `kept` hold distance 0 and a null pointer
    // and would otherwise move to the front. Footballers at equal distance come in no promised
    // order.
    std::sort(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(kept),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < kept; ++i)
        outPlayers.push_back(keyed[i].second);
}

const IReadOnlySoccerPlayer* MPTeam::GetNearestGoalsidePlayer(glm::vec3 position,
                                                              const IReadOnlySoccerPlayer* excludePlayer,
                                                              ActionStateKey excludeActionStates) const {
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    if (locator == nullptr)
        return nullptr;
    // Sorted nearest first, so the first footballer to pass every test below is the nearest
    // goalside one. The scratch list is shared by all calls on this team and overwritten by each,
    // so its contents mean nothing afterwards.
    GetPlayersInNearestOrder(_playersCache, position, kFar, std::nullopt);
    for (const IReadOnlySoccerPlayer* player : _playersCache) {
        if (player->IsActive() && player != excludePlayer && IsNotExcluded(*player, excludeActionStates) &&
            locator->IsGoalSide(*player))
            return player;
    }
    return nullptr;
}

void MPTeam::GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>& outPlayers, glm::vec3 center,
                               float minRadius, float maxRadius) const {
    outPlayers.clear();
    const ResolvedRoster& roster = Roster();
    for (std::int32_t i = 0; i < roster.count; ++i) {
        const IReadOnlySoccerPlayer* player = roster.SoccerPlayer(i);
        if (player == nullptr || !player->IsActive())
            continue;
        float distance = glm::distance(player->Position(), center);
        // Both limits are included: with 5 and 10, footballers at exactly 5 and exactly 10 are
        // listed. They come in list order, not by distance.
        if (minRadius <= distance && distance <= maxRadius)
            outPlayers.push_back(player);
    }
}

void MPTeam::GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>& outPlayers, glm::vec3 center,
                                float radius) const {
    // A minimum of 0 also takes in a footballer standing right on the centre.
    GetPlayersInRange(outPlayers, center, 0, radius);
}

// A missing locator, a missing ball and a ball without an owner all end in a null owner, and the
// answer is then false.
bool MPTeam::DoesTeamPossessBall() const {
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    const IReadOnlyBasePlayer* owner = ball != nullptr ? ball->Owner() : nullptr;
    return owner != nullptr && owner->TeamSide() == TeamSide();
}

// Asks the listed outfield footballers only, not the goalkeeper. `dist` limits how far a
// footballer's position may be from the ray's origin, compared in squares to avoid a root.
bool MPTeam::HasPlayerBlockingRaycast(const Ray& ray, float dist, float radius) const {
    const glm::vec3 d = ray.direction;
    const ResolvedRoster& roster = Roster();
    for (std::int32_t i = 0; i < roster.count; ++i) {
        const IReadOnlyBasePlayer* player = roster.players[static_cast<std::size_t>(i)].player;
        if (player == nullptr)
            continue;
        glm::vec3 o = ray.origin - player->Position();
        float oo = glm::dot(o, o);
        if (oo > dist * dist)
            continue;
        // The footballer's sphere meets the ray's infinite line: the quadratic has a real root.
        float b = 2 * glm::dot(o, d);
        // This is the discriminant of |o + t*d|^2 = radius^2, so `d` need not be a unit vector.
        // With the origin at 0, d (1,0,0) and radius 1, a footballer at (5,0,0.5) gives oo 25.25
        // and b -10, so 100 - 97 = 3 and it blocks. At (5,0,2), oo is 29 and 100 - 112 = -12, so
        // it does not.
        if (b * b - 4 * glm::dot(d, d) * (oo - radius * radius) >= 0)
            return true;
    }
    return false;
}

}  // namespace orvo
