// Read-only views of the match: client control, the computer opponent, teammates, presentation and the
// tutorial look at the networked match objects only through these. Members are in declared order; a
// pointer result may be null ("none").
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/network_id.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/match_score.h"

namespace orvo {

// Forward declarations are enough here: these types appear below as pointers, references or
// results of pure virtual methods. A caller that takes one by value, such as the InputActionData
// of CalculateInputActionData, must include the full definition itself.
class Transform;
class Sprite;
struct InputActionData;
struct SoccerPlayerGlobalStats;
struct MPSoccerPlayerStats;
struct ArchetypeStats;
struct ShotData;
struct MPPassData;
struct GoalScoredData;
struct GameplayData;
struct GoalCelebrationGameData;
class PlayerMatchStats;
struct MPCameraShakeData;
struct ShotAnimationConfig;
struct ShotPhysicsData;
class StateMachineData;

// Starts at the world origin, looking along +z. Nothing here normalises a direction that is
// assigned, so its length stays as given.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

// The views refer to one another in a circle (a player gives its team, a team gives its players),
// so their names must be known before the first of them is defined.
class IReadOnlyBasePlayer;
class IReadOnlySoccerPlayer;
class IReadOnlyGoalKeeper;
class IReadOnlyTeam;

using StateChangedDelegate = std::function<void(MatchStateName newState)>;
using ScoreChangedDelegate = std::function<void(MatchScore newScore)>;
using PlayerActionStartDelegate = std::function<void(const IReadOnlyBasePlayer& player,
                                                     InputActionName action, const InputActionData& data)>;
using PlayerActionUpdateDelegate = PlayerActionStartDelegate;
using PlayerActionExecuteDelegate = PlayerActionStartDelegate;

class IReadOnlyBasePlayer {
public:
    virtual ~IReadOnlyBasePlayer() = default;
    virtual const IReadOnlyTeam* Team() const = 0;
    // The orvo:: is needed: inside this class the plain name TeamSide means the method, which
    // hides the enum. The same holds for the other methods named after the type they return.
    virtual orvo::TeamSide TeamSide() const = 0;
    virtual std::int32_t PlayerIndex() const = 0;
    virtual orvo::NetworkBehaviourID NetworkBehaviourID() const = 0;
    virtual GameplayPlayerType PlayerType() const = 0;
    virtual glm::vec3 Position() const = 0;
    virtual glm::vec3 Forward() const = 0;
    // The const of the view stops at the pointer: the Transform itself comes back mutable, so
    // moving it through this result changes the real scene.
    virtual Transform* GetBallTransform() const = 0;
    virtual bool HasPossession() const = 0;
    virtual orvo::ControlState ControlState() const = 0;
    virtual ActionStateKey GetCurrentActionStateKey() const = 0;
    /// This player as an outfield footballer or a goalkeeper, or null: what a dynamic_cast to the view
    /// gives, without the type search (asked several times a tick per player).
    virtual const IReadOnlySoccerPlayer* AsSoccerPlayer() const { return nullptr; }
    // The goalkeeper's twin of AsSoccerPlayer. A class that derives from neither narrower view
    // keeps both null defaults, so a caller must test the result before using it.
    virtual const IReadOnlyGoalKeeper* AsGoalKeeper() const { return nullptr; }
};

class IReadOnlyAbility {
public:
    virtual ~IReadOnlyAbility() = default;
    virtual AbilityEnum AbilityType() const = 0;
    // AbilityBase loads the icon on demand and gives null when it has no icon name or the load
    // failed, so a button must cope with having no picture.
    virtual Sprite* ButtonIcon() const = 0;
    virtual std::string AbilityLocalizedId() const = 0;
    // In AbilityBase this needs open play, a finished cooldown and a player who is not stunned,
    // tackling, building up a tackle or building up a shot.
    virtual bool CanUseAbility() const = 0;
    virtual bool IsAbilityActive() const = 0;
    // This and the ratio run in opposite directions. In AbilityBase a 12 second cooldown that has
    // counted 3 seconds has 9 remaining and a ratio of 0.25; when it is over they are 0 and 1.
    virtual float GetCooldownRemainingDuration() const = 0;
    virtual float GetCooldownRatio() const = 0;
    virtual InputActionData CalculateInputActionData(glm::vec2 direction) const = 0;
};

// Inheritance is virtual so that a class reaching IReadOnlyBasePlayer by several paths holds one
// base part, not several. C++ forbids a static_cast down from a virtual base, which is why
// narrowing goes through AsSoccerPlayer or a dynamic_cast.
class IReadOnlySoccerPlayer : public virtual IReadOnlyBasePlayer {
public:
    const IReadOnlySoccerPlayer* AsSoccerPlayer() const override { return this; }
    // This and Stats return references, so they have no way to say "none": an implementation must
    // have both sets of figures before it can be asked.
    virtual const SoccerPlayerGlobalStats& GlobalStats() const = 0;
    virtual const MPSoccerPlayerStats& Stats() const = 0;
    virtual bool IsChargingTackle() const = 0;
    virtual Transform* CenterVFXContainer() const = 0;
    virtual Transform* BottomVFXContainer() const = 0;
    virtual const IReadOnlySoccerPlayer* MarkingPlayer() const = 0;
    virtual HeatmapLayer SelfHeatLayer() const = 0;
    virtual HeatmapLayer UseLayers() const = 0;
    // A setter among the queries, and not const: the const pointers that the team, ball and
    // locator views hand out can read the layers but cannot change them.
    virtual void SetUseLayers(HeatmapLayer layers) = 0;
    virtual const IReadOnlyAbility* Ability() const = 0;
    virtual bool HasAbility() const = 0;
    virtual float GetWeakShotMaxTiming() const = 0;
    virtual float GetCommonShotMaxTiming() const = 0;
    virtual float GetAwesomeShotMaxTiming() const = 0;
    virtual float GetAutoShotTiming() const = 0;
    virtual const orvo::ArchetypeStats& ArchetypeStats() const = 0;
    virtual InputActionName ChargingActionName() const = 0;
    virtual float ChargingTime() const = 0;
    virtual float MaxTackleDistance() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool IsReceivingBall() const = 0;
    virtual bool CanClearBall() const = 0;
    virtual bool CanPass() const = 0;
    virtual bool CanStartPassCharge() const = 0;
    virtual bool CanSlideTackle() const = 0;
    virtual bool CanShoot() const = 0;
    virtual bool CanStartShotCharge() const = 0;
    virtual bool CanPerformAbility() const = 0;
    virtual glm::vec3 GetVelocity() const = 0;
    virtual bool IsSlideTackleCoolingDown() const = 0;
    virtual float GetSlideTackleCooldownRemainingDuration() const = 0;
    virtual float GetSlideTackleCooldownRatio() const = 0;
    virtual float CalculateSlideTackleDuration() const = 0;
    virtual glm::vec3 CalculateShotTarget(glm::vec2 direction, float time) const = 0;
    // xWall and zWall are results as well as the returned player. The caller passes its own
    // optionals and must test each before reading it, since either may be empty; the player may be
    // null too.
    virtual const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2 direction, float time,
                                                                std::optional<float>& xWall,
                                                                std::optional<float>& zWall) const = 0;
    virtual float CalculatePassSpeed(PassType passType, bool isMissedPass, float magnitude) const = 0;
    virtual bool CanSkill() const = 0;
    virtual bool IsSkillInCooldown() const = 0;
    virtual float GetSkillCooldownRemainingDuration() const = 0;
    virtual float GetSkillCooldownRatio() const = 0;
    virtual bool IsLobPassTargetPlayer() const = 0;
    virtual bool CanReceivePass() const = 0;
    /// Unit x-z direction to the lob pass's destination and the distance; zero and 0 on arrival.
    virtual std::pair<glm::vec2, float> GetLobPassDestinationInput() const = 0;
    virtual orvo::PassType GetPassType(float chargeTime) const = 0;
};

// Narrower than the footballer's view: the passing target depends on the direction alone, with no
// charge time and no wall results. CanPass and CanClearBall are declared in both views and not in
// the base, so a caller must narrow the player before asking.
class IReadOnlyGoalKeeper : public virtual IReadOnlyBasePlayer {
public:
    const IReadOnlyGoalKeeper* AsGoalKeeper() const override { return this; }
    virtual bool CanPass() const = 0;
    virtual bool CanClearBall() const = 0;
    virtual const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2 direction) const = 0;
};

class IActionState {
public:
    virtual ~IActionState() = default;
    virtual orvo::ActionStateKey ActionStateKey() const = 0;
    // Moving and rotating are asked separately, so a state can hold a player in place and still
    // let it turn, or the reverse.
    virtual bool CanMove() const = 0;
    virtual bool CanRotate() const = 0;
};

class IReadOnlySoccerBall {
public:
    virtual ~IReadOnlySoccerBall() = default;
    // The owner has the base type because a goalkeeper can hold the ball as well as a footballer.
    // GetPassingTarget below is typed as a footballer, so a goalkeeper seen through its own view
    // cannot be returned there.
    virtual const IReadOnlyBasePlayer* Owner() const = 0;
    virtual const IReadOnlyBasePlayer* PreviousOwner() const = 0;
    virtual glm::vec3 Position() const = 0;
    virtual bool IsActiveAndEnabled() const = 0;
    virtual orvo::NetworkBehaviourID NetworkBehaviourID() const = 0;
    virtual float BounceDampenMult() const = 0;
    virtual float PassHorizontalFriction() const = 0;
    virtual bool HasOwner() const = 0;
    virtual BallState GetState() const = 0;
    virtual float GetSpeed() const = 0;
    virtual glm::vec3 GetVelocity() const = 0;
    virtual float GetRadius() const = 0;
    virtual bool IsYValueOnGroundForBall(float y) const = 0;
    virtual float GetCollectionRadius() const = 0;
    // Read `shot` only when the result is true; on false its contents carry no meaning for the
    // caller.
    virtual bool TryGetShotInfo(ShotData& shot) const = 0;
    virtual const IReadOnlySoccerPlayer* GetPassingTarget() const = 0;
    virtual glm::vec3 GetPassDestination() const = 0;
    // A reference is returned whether or not a pass is under way, so having it proves nothing
    // about the ball. GetState tells what the ball is doing.
    virtual const MPPassData& PassData() const = 0;
    virtual orvo::PassReceiveType PassReceiveType() const = 0;
    virtual float GetRemainingKickTime(float currentKickTime) const = 0;
    // Takes a reference, so a caller holding a pointer must rule out null before asking.
    virtual bool IsPassingTarget(const IReadOnlySoccerPlayer& player) const = 0;
};

class IReadOnlyTeam {
public:
    virtual ~IReadOnlyTeam() = default;
    virtual orvo::TeamSide TeamSide() const = 0;
    virtual std::int32_t PlayerCount() const = 0;
    virtual glm::vec4 PrimaryColor() const = 0;
    virtual glm::vec4 SecondaryColor() const = 0;
    virtual glm::vec4 TertiaryColor() const = 0;
    virtual bool IsLocalHumanTeam() const = 0;
    virtual PlayerRef OwningUser() const = 0;
    // Typed as the base view, so the controlled player may be the goalkeeper; narrow it before
    // asking for anything a footballer alone offers.
    virtual const IReadOnlyBasePlayer* ControlledPlayer() const = 0;
    virtual const IReadOnlyGoalKeeper* Goalkeeper() const = 0;
    virtual const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t playerIndex) const = 0;
    // The player comes back through a reference to the caller's pointer, and the result tells
    // whether to use it. GetSoccerPlayer answers the same question with the pointer alone, where
    // null means none.
    virtual bool TryGetSoccerPlayer(std::int32_t playerIndex, const IReadOnlySoccerPlayer*& player) const = 0;
    // The angle comes back through `smallestAngle`, so the caller must supply a variable. Check
    // the returned player for null before relying on the angle.
    virtual const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(
        glm::vec3 startingPos, glm::vec3 forwardDir, float& smallestAngle,
        const IReadOnlySoccerPlayer* ignorePlayer) const = 0;
    virtual const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3 position, float& nearestDist,
                                                          const IReadOnlySoccerPlayer* excludePlayer,
                                                          ActionStateKey excludeActionStates,
                                                          float maxXPosition) const = 0;
    virtual const IReadOnlySoccerPlayer* GetNearestGoalsidePlayer(
        glm::vec3 position, const IReadOnlySoccerPlayer* excludePlayer,
        ActionStateKey excludeActionStates) const = 0;
    virtual const IReadOnlySoccerPlayer* GetFurthestAttackingPlayer(
        const IReadOnlySoccerPlayer* excludePlayer, ActionStateKey excludeActionStates) const = 0;
    // The radius and range queries write into the caller's vector; a caller that keeps one vector
    // between ticks also keeps its capacity and spares the allocations.
    virtual void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>& outPlayers, glm::vec3 center,
                                    float radius) const = 0;
    virtual void GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>& outPlayers, glm::vec3 center,
                                   float minRadius, float maxRadius) const = 0;
    // The excluded state is optional here: std::nullopt leaves no state out. The single-player
    // searches above take a plain ActionStateKey and so must be given one.
    virtual void GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>& outPlayers,
                                          glm::vec3 center, float maximumRange,
                                          std::optional<ActionStateKey> excludeActionStates) const = 0;
    virtual bool DoesTeamPossessBall() const = 0;
    virtual bool HasPlayerBlockingRaycast(const Ray& ray, float dist, float radius) const = 0;
};

class IReadOnlyGoal {
public:
    virtual ~IReadOnlyGoal() = default;
    virtual glm::vec3 Position() const = 0;
    virtual float MinX() const = 0;
    virtual float MaxX() const = 0;
    virtual glm::vec3 GetWorldPositionInGoalBounds(glm::vec3 worldPos) const = 0;
    virtual bool IsPositionInGoalBounds(glm::vec3 worldPosition) const = 0;
    // The bounds can also be tested one axis at a time, for a caller that cares about height or
    // width alone, while IsPositionInGoalBounds answers for the goal as a whole.
    virtual bool IsWithinGoalYBounds(glm::vec3 worldPosition) const = 0;
    virtual bool IsWithinGoalXBounds(glm::vec3 worldPosition) const = 0;
    virtual bool IsWithinGoalZBounds(glm::vec3 worldPosition) const = 0;
    virtual float CalculateXDistance(float xVal) const = 0;
    virtual glm::vec3 GetClosestPosition(glm::vec3 worldPosition) const = 0;
    virtual glm::vec3 GetShotTarget(const IReadOnlySoccerPlayer& shooter, glm::vec2 inputDirection,
                                    float charge) const = 0;
    virtual Transform* StaticVFXTransform() const = 0;
    virtual Transform* DynamicVFXTransform() const = 0;
    virtual Transform* CameraLookatTargetTransform() const = 0;
    virtual orvo::TeamSide TeamSide() const = 0;
};

class ITeamManager {
public:
    virtual ~ITeamManager() = default;
    virtual TeamSide KickOffSide() const = 0;
    // May be null, so either test the pointer or use TryGetITeam, whose result says whether `team`
    // was found. AreTeamsInitialized answers for the teams together.
    virtual const IReadOnlyTeam* GetITeam(TeamSide teamSide) const = 0;
    virtual bool TryGetITeam(TeamSide teamSide, const IReadOnlyTeam*& team) const = 0;
    virtual bool AreTeamsInitialized() const = 0;
};

class IMatchStatus {
public:
    virtual ~IMatchStatus() = default;
    virtual orvo::MatchScore MatchScore() const = 0;
    virtual float MatchLength() const = 0;
    virtual float RemainingMatchTime() const = 0;
    virtual float ElapsedMatchTime() const = 0;
    virtual MatchStateName MatchState() const = 0;
    // A reference cannot say that there was no goal yet, so the data alone does not prove that one
    // was scored.
    virtual const GoalScoredData& LastGoalScoredData() const = 0;
    virtual GoalCelebrationGameData FindGoalCelebrationDataFromLastScoringPlayer(
        const GameplayData& gameplayData) const = 0;
    virtual bool HasGoalBeenScored() const = 0;
    // Returns the number that RemoveScoreChanged takes. It has to be kept, because std::function
    // objects cannot be compared and the listener could not be found again by value. Remove the
    // listener before whatever it captured by reference or pointer is destroyed. State listeners
    // have their own pair of methods, so keep the two numbers apart.
    virtual int AddScoreChanged(ScoreChangedDelegate listener) = 0;
    virtual void RemoveScoreChanged(int listener) = 0;
    virtual int AddStateChanged(StateChangedDelegate listener) = 0;
    virtual void RemoveStateChanged(int listener) = 0;
};

class ICameraShakeController {
public:
    virtual ~ICameraShakeController() = default;
    // The shake data reaches the listener by reference; one that needs it after the call must copy
    // it.
    virtual int AddCameraShakeRequested(std::function<void(const MPCameraShakeData&)> listener) = 0;
    virtual void RemoveCameraShakeRequested(int listener) = 0;
};

class ICrowdController {
public:
    virtual ~ICrowdController() = default;
    virtual int AddReactionTriggerRequested(std::function<void(CrowdReactionTrigger)> listener) = 0;
    virtual void RemoveReactionTriggerRequested(int listener) = 0;
};

// An implementation is owned through a unique_ptr to this type (see
// TryCreateAIUserSubStateMachine), so the virtual destructor is what lets the whole derived object
// be destroyed.
class IGameModeLocalAIUserSubStateMachine {
public:
    virtual ~IGameModeLocalAIUserSubStateMachine() = default;
    virtual void Init(StateMachineData& data) = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void Update() = 0;
};

class IReadOnlyGameMode {
public:
    virtual ~IReadOnlyGameMode() = default;
    virtual const ITeamManager* TeamManager() const = 0;
    virtual const IMatchStatus* MatchStatus() const = 0;
    // This and the crowd controller are not const, unlike the two views above, because adding a
    // listener is a non-const call. Through the const IMatchStatus a caller can read the match but
    // not subscribe to it.
    virtual ICameraShakeController* CameraShakeController() const = 0;
    virtual ICrowdController* CrowdController() const = 0;
    virtual bool IsSetupComplete() const = 0;
    // The flags count only when the result is true; otherwise the caller keeps its own.
    virtual bool TryGetInputControlFlagOverride(InputControlFlags& flags) const = 0;
    virtual bool IsGoalAutomaticallyScored() const = 0;
    // This and IsPostSetupComplete answer true unless overridden, so a mode without special rules
    // need not mention them. A mode with work left after setup must override the second, or
    // callers will take it as finished.
    virtual bool IsAccidentalScoringAllowed() const { return true; }
    virtual bool IsPostSetupComplete() const { return true; }
    // On true `machine` holds the new state machine and the caller owns it.
    virtual bool TryCreateAIUserSubStateMachine(
        StateMachineData& data, std::unique_ptr<IGameModeLocalAIUserSubStateMachine>& machine) = 0;
    /// Every queried flag is paused for the side.
    virtual bool GetInputPauseState(TeamSide teamSide, InputPauseFlag pauseFlag) const = 0;
};

class IMPTeamMatchStats {
public:
    /// The number of team figures (one per MatchResultType).
    static constexpr std::size_t TeamFigureCount = 14;
    using TeamFigures = std::array<float, TeamFigureCount>;

    virtual ~IMPTeamMatchStats() = default;
    // The index is the number of a MatchResultType, from 0 to TeamFigureCount - 1, that is 0 to
    // 13. If that enum grows, the count must grow with it, or Figures leaves the new values out.
    virtual float operator[](std::int32_t matchResultType) const = 0;
    /// Every team figure by index in one read, for a caller that compares several.
    virtual TeamFigures Figures() const {
        // Each figure keeps its own index: figures[3] is (*this)[3]. This default makes fourteen
        // virtual calls, so an implementation that can read its figures together gains by
        // overriding it.
        TeamFigures figures{};
        for (std::size_t i = 0; i < TeamFigureCount; ++i)
            figures[i] = (*this)[static_cast<std::int32_t>(i)];
        return figures;
    }
};

class IMPMatchTracker {
public:
    virtual ~IMPMatchTracker() = default;
    virtual const PlayerMatchStats& GetMatchStats(TeamSide side) const = 0;
    virtual void MatchEnded(bool isFTUE) = 0;
    virtual bool TryGetTeamMatchStats(TeamSide teamSide, const IMPTeamMatchStats*& stats) const = 0;
};

class ISharedPlayingField {
public:
    virtual ~ISharedPlayingField() = default;
    // Same signature as IMPMatchTracker::GetMatchStats, so a class that implements both interfaces
    // satisfies them with one method.
    virtual const PlayerMatchStats& GetMatchStats(TeamSide teamSide) const = 0;
};

class ISharedPlayingFieldLocator {
public:
    virtual ~ISharedPlayingFieldLocator() = default;
    // Sides are relative to the argument: the friendly goal for one side is the opposition goal
    // for the other. The results are pointers and may be null.
    virtual const IReadOnlyGoal* GetFriendlyGoal(TeamSide teamSide) const = 0;
    virtual const IReadOnlyTeam* GetTeam(TeamSide teamSide) const = 0;
    virtual const IReadOnlyGoal* GetOppositionGoal(TeamSide teamSide) const = 0;
    virtual const IReadOnlyTeam* GetOppositionTeam(TeamSide teamSide) const = 0;
    virtual const IReadOnlySoccerBall* GetSoccerBall() const = 0;
    // The base type covers a goalkeeper in possession as well as a footballer; null means nobody.
    virtual const IReadOnlyBasePlayer* GetPlayerInPossession() const = 0;
    virtual const IReadOnlySoccerPlayer* GetDeepestPlayer(TeamSide teamSide) const = 0;
    virtual TeamSide GetOppositionSide(TeamSide side) const = 0;
};

class IShotType {
public:
    virtual ~IShotType() = default;
    virtual float ShotDuration() const = 0;
    virtual float ShotRotatePlayerDuration() const = 0;
    virtual bool IsValid(const ShotData& shotData) const = 0;
    // The one method here that may write to the shot; the others take it as const. It is also not
    // const itself, so it needs a mutable IShotType.
    virtual void ConfigureShotAnimation(ShotData& shotData) = 0;
    virtual void GetAnimationConfig(const ShotData& shotData, ShotAnimationConfig& config) const = 0;
    virtual glm::vec3 GetPerceivedShotTarget(const ShotData& shotData) const = 0;
    // Returned by value, so a caller must include shot_physics_data.h, where the units and signs
    // are explained.
    virtual ShotPhysicsData GetShotPhysicsData(const ShotData& shotData) const = 0;
    virtual bool ShouldRotateCharacter() const = 0;
};

class IQueuedShot {
public:
    virtual ~IQueuedShot() = default;
    virtual PlayerAnimationStates GetQueueShotAnimation(const ShotData& shotData) const = 0;
    virtual float GetMaximumQueuedShotAnimationDuration(const ShotData& shotData) const = 0;
};

class IBaseUser {
public:
    virtual ~IBaseUser() = default;
    virtual TeamSide LocalTeamSide() const = 0;
    virtual const ITeamManager* TeamManager() const = 0;
    virtual const IMatchStatus* MatchStatus() const = 0;
    virtual const IMPTeamMatchStats* TeamMatchStats() const = 0;
    virtual const IReadOnlyGameMode* GameMode() const = 0;
    virtual ICameraShakeController* CameraShakeController() const = 0;
    virtual ICrowdController* CrowdController() const = 0;
    // A disconnect asked for on this side and one made by the server are reported separately, so a
    // caller can tell which of them ended the match.
    virtual bool HasRequestedDisconnect() const = 0;
    virtual bool IsDisconnectedByServer() const = 0;
    virtual void RequestDisconnect() = 0;
};

class IHeatPoint {
public:
    virtual ~IHeatPoint() = default;
    virtual HeatmapLayer TargetLayer() const = 0;
    virtual void SetTargetLayer(HeatmapLayer layer) = 0;
};

}  // namespace orvo
