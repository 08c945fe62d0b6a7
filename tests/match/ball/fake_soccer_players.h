// Outfield footballers and a team as the ball's rules see them: positions, velocities, sides, stats.
#pragma once
#include <cmath>
#include <limits>
#include <vector>

#include "match/core/fake_players.h"
#include "match/core/shared/read_only_views.h"
#include "match/footballers/shared/player_stats.h"
#include "match/footballers/shared/soccer_player_global_stats.h"

namespace orvo::balltest {

// Declared ahead of its definition at the end of the header because the team's direction query
// calls it.
float AngleDeg(glm::vec3 a, glm::vec3 b);

// A footballer whose public fields are the answers to the position, side, possession, state and
// stats queries, so a test changes them directly between calls. The rest is fixed: he is active
// and can receive a pass, but every other action check says no, and timings, cooldowns and speeds
// are zero.
class FakeSoccerPlayer : public IReadOnlySoccerPlayer {
public:
    // Not owned, and null until FakeSoccerTeam::Add sets it.
    const IReadOnlyTeam* team = nullptr;
    // TeamSide() answers from this copy, not through the team pointer, so a footballer without a
    // team still has a side.
    orvo::TeamSide side = orvo::TeamSide::Home;
    std::int32_t index = 0;
    glm::vec3 position{0}, forward{1, 0, 0}, velocity{0};
    bool hasBall = false;
    ActionStateKey state = ActionStateKey::Move;
    // Both stats objects are returned by reference, so edits made by a test are seen by code that
    // already holds that reference.
    SoccerPlayerGlobalStats globalStats;
    MPSoccerPlayerStats stats;

    const IReadOnlyTeam* Team() const override { return team; }
    orvo::TeamSide TeamSide() const override { return side; }
    std::int32_t PlayerIndex() const override { return index; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {}; }
    GameplayPlayerType PlayerType() const override { return GameplayPlayerType::Finisher; }
    glm::vec3 Position() const override { return position; }
    glm::vec3 Forward() const override { return forward; }
    Transform* GetBallTransform() const override { return nullptr; }
    bool HasPossession() const override { return hasBall; }
    orvo::ControlState ControlState() const override { return ControlState::AI; }
    ActionStateKey GetCurrentActionStateKey() const override { return state; }
    const SoccerPlayerGlobalStats& GlobalStats() const override { return globalStats; }
    const MPSoccerPlayerStats& Stats() const override { return stats; }
    bool IsChargingTackle() const override { return false; }
    Transform* CenterVFXContainer() const override { return nullptr; }
    Transform* BottomVFXContainer() const override { return nullptr; }
    const IReadOnlySoccerPlayer* MarkingPlayer() const override { return nullptr; }
    HeatmapLayer SelfHeatLayer() const override { return {}; }
    HeatmapLayer UseLayers() const override { return {}; }
    // Drops the value; UseLayers() goes on returning a default one.
    void SetUseLayers(HeatmapLayer) override {}
    const IReadOnlyAbility* Ability() const override { return nullptr; }
    bool HasAbility() const override { return false; }
    float GetWeakShotMaxTiming() const override { return 0; }
    float GetCommonShotMaxTiming() const override { return 0; }
    float GetAwesomeShotMaxTiming() const override { return 0; }
    float GetAutoShotTiming() const override { return 0; }
    const orvo::ArchetypeStats& ArchetypeStats() const override { return *archetype; }
    InputActionName ChargingActionName() const override { return InputActionName::None; }
    float ChargingTime() const override { return 0; }
    float MaxTackleDistance() const override { return 0; }
    bool IsActive() const override { return true; }
    bool IsReceivingBall() const override { return false; }
    bool CanClearBall() const override { return false; }
    bool CanPass() const override { return false; }
    bool CanStartPassCharge() const override { return false; }
    bool CanSlideTackle() const override { return false; }
    bool CanShoot() const override { return false; }
    bool CanStartShotCharge() const override { return false; }
    bool CanPerformAbility() const override { return false; }
    glm::vec3 GetVelocity() const override { return velocity; }
    bool IsSlideTackleCoolingDown() const override { return false; }
    float GetSlideTackleCooldownRemainingDuration() const override { return 0; }
    float GetSlideTackleCooldownRatio() const override { return 0; }
    float CalculateSlideTackleDuration() const override { return 0; }
    glm::vec3 CalculateShotTarget(glm::vec2, float) const override { return {}; }
    // Never finds a target and leaves both optional outputs as the caller passed them.
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2, float, std::optional<float>&,
                                                        std::optional<float>&) const override {
        return nullptr;
    }
    float CalculatePassSpeed(PassType, bool, float) const override { return 0; }
    bool CanSkill() const override { return false; }
    bool IsSkillInCooldown() const override { return false; }
    float GetSkillCooldownRemainingDuration() const override { return 0; }
    float GetSkillCooldownRatio() const override { return 0; }
    bool IsLobPassTargetPlayer() const override { return false; }
    bool CanReceivePass() const override { return true; }
    std::pair<glm::vec2, float> GetLobPassDestinationInput() const override { return {}; }
    orvo::PassType GetPassType(float) const override { return PassType::Normal; }

private:
    const orvo::ArchetypeStats* archetype = nullptr;
};

/// Teams of fake footballers; the direction and nearest queries work as the real team's do.
class FakeSoccerTeam : public matchtest::FakeTeam {
public:
    // Holds pointers only, so the footballers must outlive their use through the team. A position
    // in this list equals the footballer's index as long as Add is the only way in.
    std::vector<FakeSoccerPlayer*> players;

    // Links both ways: the footballer learns his team, side and index, and the team lists him. The
    // index is taken before the push, so the first one added gets 0. The side is copied at this
    // moment, so set the team's side first; a later change does not reach footballers already
    // added.
    void Add(FakeSoccerPlayer& p) {
        p.team = this;
        p.side = side;
        p.index = static_cast<std::int32_t>(players.size());
        players.push_back(&p);
    }
    std::int32_t PlayerCount() const override { return static_cast<std::int32_t>(players.size()); }
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t i) const override {
        // The sign is tested before the cast, since a negative index would turn into a huge
        // unsigned one. Out-of-range indices give null.
        return i >= 0 && i < PlayerCount() ? players[static_cast<size_t>(i)] : nullptr;
    }
    bool TryGetSoccerPlayer(std::int32_t i, const IReadOnlySoccerPlayer*& p) const override {
        p = GetSoccerPlayer(i);
        return p != nullptr;
    }
    const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(
        glm::vec3 start, glm::vec3 dir, float& smallest, const IReadOnlySoccerPlayer* ignore) const override {
        // Starting at the largest float lets the first candidate win. With no candidate the result
        // is null and the output keeps this value, so callers should test the pointer before using
        // the angle.
        smallest = std::numeric_limits<float>::max();
        const IReadOnlySoccerPlayer* best = nullptr;
        for (auto* p : players) {
            if (p == ignore)
                continue;
            // Angles are in degrees and ignore distance. Looking along +x from the origin, a
            // footballer at (10, 0, 2) is 11.3° off and beats one at (10, 0, 10) at 45°. One
            // standing exactly on the start point counts as 0°.
            float a = AngleDeg(dir, p->position - start);
            // Strictly smaller, so on a tie the footballer added earlier wins. The comma keeps
            // both assignments under the condition.
            if (a < smallest)
                smallest = a, best = p;
        }
        return best;
    }
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3 at, float& nearest,
                                                  const IReadOnlySoccerPlayer* exclude,
                                                  ActionStateKey excludeStates, float) const override {
        nearest = std::numeric_limits<float>::max();
        const IReadOnlySoccerPlayer* best = nullptr;
        for (auto* p : players) {
            // Skips one footballer by address and all those in the given state. The state filter
            // has no off switch, so a caller who wants everyone must pass a state that nobody is
            // in. The last float parameter plays no part.
            if (p == exclude || p->state == excludeStates)
                continue;
            // Straight-line distance with height included: from the origin, (3, 0, 4) at 5 beats
            // (6, 0, 0) at 6.
            float d = glm::distance(at, p->position);
            if (d < nearest)
                nearest = d, best = p;
        }
        return best;
    }
};

// Unsigned angle from 0 to 180 degrees, the same to the left as to the right; neither vector needs
// to be normalised. For (1, 0, 0) and (1, 0, 1) the cosine is 1/sqrt(2), which gives 45.
inline float AngleDeg(glm::vec3 a, glm::vec3 b) {
    float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // A vector of no length has no angle, and dividing by it would give NaN. Returning 0 means
    // that a zero direction makes every footballer tie.
    if (d < 1e-15f)
        return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN. A NaN
    // would fail the "smaller" test and drop the best-aligned footballer.
    return std::acos(std::max(-1.0f, std::min(1.0f, glm::dot(a, b) / d))) * 57.29578f;
}

}  // namespace orvo::balltest
