// Minimal players for input tests: only side, index, team and the goalkeeper kind matter.
#pragma once
#include "match/core/shared/read_only_views.h"

namespace orvo::matchtest {

// Stands in for teams and players where code reads them through the read-only interfaces. Answers
// are constants except for the few values a test sets: public fields on the team, constructor
// arguments on the player. A player does not own its team, so the team has to outlive it. Searches
// for players find nobody, so these fakes suit code that accepts a null result.
class FakeTeam : public IReadOnlyTeam {
public:
    // The type is written with its namespace because the member function TeamSide hides the type's
    // name inside this class.
    orvo::TeamSide side = orvo::TeamSide::Home;
    PlayerRef owner;
    bool localHuman = false;  // the team of the person at this screen
    orvo::TeamSide TeamSide() const override { return side; }
    // The count does not match the lookups: it says 4, yet GetSoccerPlayer returns null for every
    // index.
    std::int32_t PlayerCount() const override { return 4; }
    glm::vec4 PrimaryColor() const override { return {}; }
    glm::vec4 SecondaryColor() const override { return {}; }
    glm::vec4 TertiaryColor() const override { return {}; }
    bool IsLocalHumanTeam() const override { return localHuman; }
    PlayerRef OwningUser() const override { return owner; }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return nullptr; }
    const IReadOnlyGoalKeeper* Goalkeeper() const override { return nullptr; }
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t) const override { return nullptr; }
    // The output pointer is left as the caller passed it, so it must not be read after the false
    // result.
    bool TryGetSoccerPlayer(std::int32_t, const IReadOnlySoccerPlayer*&) const override { return false; }
    // The distance reference is not written either, here or in GetNearestPlayer.
    const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(glm::vec3, glm::vec3, float&,
                                                             const IReadOnlySoccerPlayer*) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3, float&, const IReadOnlySoccerPlayer*,
                                                  ActionStateKey, float) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetNearestGoalsidePlayer(glm::vec3, const IReadOnlySoccerPlayer*,
                                                          ActionStateKey) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetFurthestAttackingPlayer(const IReadOnlySoccerPlayer*,
                                                            ActionStateKey) const override {
        return nullptr;
    }
    // The list queries neither add to the list nor clear it, so entries from an earlier call
    // remain.
    void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float) const override {}
    void GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float,
                           float) const override {}
    void GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float,
                                  std::optional<ActionStateKey>) const override {}
    bool DoesTeamPossessBall() const override { return false; }
    bool HasPlayerBlockingRaycast(const Ray&, float, float) const override { return false; }
};

// The base is virtual so that a class reaching IReadOnlyBasePlayer by a second virtual path shares
// one base object, and these overrides then answer for both paths.
class FakePlayer : public virtual IReadOnlyBasePlayer {
public:
    FakePlayer(orvo::TeamSide side, std::int32_t index, const IReadOnlyTeam* team = nullptr)
        : _side(side), _index(index), _team(team) {}
    const IReadOnlyTeam* Team() const override { return _team; }
    // Comes from the constructor argument, not from the team: a player made with Away and no team
    // still reports Away. When a team is given, the test has to keep the two sides in agreement.
    orvo::TeamSide TeamSide() const override { return _side; }
    std::int32_t PlayerIndex() const override { return _index; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {}; }
    GameplayPlayerType PlayerType() const override { return GameplayPlayerType::Finisher; }
    glm::vec3 Position() const override { return {}; }
    // A unit vector and not zero, so code that normalises or compares directions gets a usable
    // value.
    glm::vec3 Forward() const override { return {1, 0, 0}; }
    Transform* GetBallTransform() const override { return nullptr; }
    bool HasPossession() const override { return false; }
    orvo::ControlState ControlState() const override { return ControlState::Player; }
    ActionStateKey GetCurrentActionStateKey() const override { return ActionStateKey::Move; }

private:
    orvo::TeamSide _side;
    std::int32_t _index;
    const IReadOnlyTeam* _team;
};

// Adds the keeper's abilities to FakePlayer and inherits its constructors. Both abilities are
// allowed while the passing target is null, so a caller can get permission to pass and still find
// no receiver.
class FakeGoalkeeper : public FakePlayer, public IReadOnlyGoalKeeper {
public:
    using FakePlayer::FakePlayer;
    bool CanPass() const override { return true; }
    bool CanClearBall() const override { return true; }
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2) const override { return nullptr; }
};

}  // namespace orvo::matchtest
