// The match's one place to find things: the playing field answers the phase of play, the locator holds
// the footballers' tuning and finds the goals, teams, ball and crowd; the player boundaries keep
// footballers on the pitch. Each publishes itself in the match systems while it lives.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/scene/behaviour.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/pitch_behaviour.h"

namespace orvo {

class MPGoal;

class MPPlayingField : public Behaviour, public IGameplayPlayingField, public ISharedPlayingField {
public:
    static MPPlayingField* Instance() { return s_instance; }
    /// Publishes this as the match's playing field (a scene publishes it on Awake); Withdraw undoes it.
    void Publish();
    void Withdraw();
    void Awake() override { Publish(); }
    void OnDestroy() override { Withdraw(); }

    /// The match status whose phase this reports (the game mode's, once it is spawned). Where none was
    /// registered (a peer that joins another's match), the replicated status of the match systems.
    void RegisterMatchStatus(const IMatchStatus* status) { _status = status; }
    void RegisterMatchTracker(const IMPMatchTracker* tracker) { _tracker = tracker; }

    bool IsInOpenPlay() const override;
    bool IsWaitingForKickOffPass() const override;
    bool IsDefending(const IReadOnlyBasePlayer& footballer) const override;
    /// The side's statistics from the match tracker (empty ones before it exists).
    const PlayerMatchStats& GetMatchStats(TeamSide teamSide) const override;

private:
    const IMatchStatus* Status() const;

    static inline MPPlayingField* s_instance = nullptr;
    const IMatchStatus* _status = nullptr;
    const IMPMatchTracker* _tracker = nullptr;

    ORVO_TYPE(MPPlayingField, Behaviour);
};

/// The footballer of either team with the lowest x as `teamSide` sees the pitch (its own goal end): what
/// the locators of host and client answer as the deepest player; null when neither team has one.
const IReadOnlySoccerPlayer* FindDeepestPlayer(const IReadOnlyTeam* home, const IReadOnlyTeam* away, TeamSide teamSide);

class MPPlayingFieldLocator : public Behaviour, public IGameplayPlayingFieldLocator {
public:
    static MPPlayingFieldLocator* Instance() { return s_instance; }
    /// Publishes this as the match's locator, with the player boundaries; Withdraw undoes it.
    void Publish();
    void Withdraw();
    void Awake() override { Publish(); }
    void OnDestroy() override { Withdraw(); }

    /// The scene's footballer tuning (the footballers' settings asset).
    void SetSoccerPlayerGlobalStats(std::shared_ptr<const orvo::SoccerPlayerGlobalStats> stats) {
        _soccerPlayerGlobalStats = std::move(stats);
    }
    void SetPitch(const PitchBehaviour* pitch, const MPGoal* homeGoal, const MPGoal* awayGoal);
    void SetGoalkeeperGlobalStats(std::shared_ptr<const MPGoalkeeperGlobalStats> stats) {
        _goalkeeperGlobalStats = std::move(stats);
    }
    /// The three shooting archetypes: balanced (most kinds), fast (finishers), heavy (protectors).
    void SetArchetypeStats(std::shared_ptr<const ArchetypeStats> balanced, std::shared_ptr<const ArchetypeStats> fast,
                           std::shared_ptr<const ArchetypeStats> heavy) {
        _balancedArchetype = std::move(balanced);
        _fastArchetype = std::move(fast);
        _heavyArchetype = std::move(heavy);
    }

    // IGameplayPlayingFieldLocator
    const orvo::SoccerPlayerGlobalStats& SoccerPlayerGlobalStats() const override;
    const MPGoalkeeperGlobalStats* GoalkeeperGlobalStats() const override { return _goalkeeperGlobalStats.get(); }
    const ArchetypeStats* GetArchetypeStats(GameplayPlayerType playerType) const override;
    glm::vec3 GetBallPosition() const override;
    bool IsGoalSide(const IReadOnlyBasePlayer& footballer) const override;
    bool IsWithinGoal(glm::vec3 position, const IReadOnlyGoal*& goal) const override;
    void RegisterSoccerBall(const IReadOnlySoccerBall* ball) override { _soccerBall = ball; }
    void RegisterTeamManager(const ITeamManager* teamManager) override { _teamManager = teamManager; }
    void RegisterCrowd(IGameplayCrowd* crowd) override { _crowdFX = crowd; }
    IGameplayCrowd* GetCrowd() const override { return _crowdFX; }
    const PlayerSpawnPoint* GetGoalkeeperSpawnPoint(TeamSide side) const override;

    // ISharedPlayingFieldLocator
    const IReadOnlyGoal* GetFriendlyGoal(TeamSide teamSide) const override;
    const IReadOnlyTeam* GetTeam(TeamSide teamSide) const override;
    const IReadOnlyGoal* GetOppositionGoal(TeamSide teamSide) const override;
    const IReadOnlyTeam* GetOppositionTeam(TeamSide teamSide) const override;
    const IReadOnlySoccerBall* GetSoccerBall() const override { return _soccerBall; }
    const IReadOnlyBasePlayer* GetPlayerInPossession() const override;
    const IReadOnlySoccerPlayer* GetDeepestPlayer(TeamSide teamSide) const override;
    TeamSide GetOppositionSide(TeamSide side) const override {
        return side == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    }

private:
    const ITeamManager& Teams() const;

    static inline MPPlayingFieldLocator* s_instance = nullptr;
    std::shared_ptr<const orvo::SoccerPlayerGlobalStats> _soccerPlayerGlobalStats;
    std::shared_ptr<const MPGoalkeeperGlobalStats> _goalkeeperGlobalStats;
    std::shared_ptr<const ArchetypeStats> _balancedArchetype, _fastArchetype, _heavyArchetype;
    const PitchBehaviour* _pitchBehaviour = nullptr;
    const IReadOnlyGoal* _homeGoal = nullptr;
    const IReadOnlyGoal* _awayGoal = nullptr;
    const IReadOnlySoccerBall* _soccerBall = nullptr;
    const ITeamManager* _teamManager = nullptr;
    IGameplayCrowd* _crowdFX = nullptr;

    ORVO_TYPE(MPPlayingFieldLocator, Behaviour);
};

/// The pitch rectangle shrunk by the players' buffers, from the field-boundary settings.
class FieldPlayerBoundaries : public IPlayerBoundaries {
public:
    bool IsWithinPlayerBoundaries(glm::vec3 position) const override;
    glm::vec3 GetPositionWithinPlayerBoundaries(glm::vec3 position) const override;
};

}  // namespace orvo
