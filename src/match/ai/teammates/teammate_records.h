// What the teammates' AI shares with the team controller and the graph nodes: the controller interfaces,
// the graph's data object, the positioning targets and the pitch zones per archetype.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "match/ai/shared/movement_data.h"
#include "match/core/shared/match_enums.h"

namespace orvo {
class IReadOnlyBasePlayer;
class IReadOnlySoccerPlayer;
}

namespace orvo::ai {

class IHeatmap;
class ITeamController;

enum class TeamMateAIFaceDirection : std::int32_t { Direction = 0, SoccerBall = 1, Up = 2, Down = 3, Left = 4, Right = 5 };
ORVO_ENUM(TeamMateAIFaceDirection, Direction, SoccerBall, Up, Down, Left, Right)
enum class TeamMateAILookAt : std::int32_t { Direction = 0, SoccerBall = 1 };
ORVO_ENUM(TeamMateAILookAt, Direction, SoccerBall)

/// One teammate's controller as the positioning targets and the graph nodes see it.
class ISoccerPlayerAIController {
public:
    virtual ~ISoccerPlayerAIController() = default;
    virtual const IReadOnlySoccerPlayer* SoccerPlayer() const = 0;
    virtual int LaneIndex() const = 0;
    virtual void SetLaneIndex(int lane) = 0;
    virtual const IReadOnlySoccerPlayer* SoccerPlayerMarkTarget() const = 0;
    virtual HeatmapLayer TargetHeatmapLayer() const = 0;
    virtual glm::vec3 TargetHint() const = 0;
    virtual HeatmapLayer OwnTeamLayer() const = 0;
    virtual HeatmapLayer OppTeamLayer() const = 0;
    virtual void SetMarkTarget(const IReadOnlySoccerPlayer* target) = 0;
    /// For the next tick that moves only.
    virtual void SetOverrideMinMoveDist(float metres) = 0;
    virtual void ClearOverrideMinMoveDist() = 0;
    /// Accepted at most once per TargetUpdateTime of real time.
    virtual void SetTargetHintPosition(glm::vec3 position) = 0;
    /// A new move target, applied after a random start delay unless forced.
    virtual void SetTargetPosition(glm::vec3 position, bool force) = 0;
    virtual void MoveToSoccerBall() = 0;
    /// Writes the stick directly, bypassing the smoothing, until the next Think that moves.
    virtual void SetMovementValues(const MovementData& movement) = 0;
    virtual void ClearMovementValues() = 0;
    virtual void SetStateFromPossession() = 0;
    virtual void OnPossessionChangeDefault(const IReadOnlyBasePlayer* previous, const IReadOnlyBasePlayer* current) = 0;
    virtual void RaiseHand(bool raise) = 0;
};

class ITeamMateSoccerPlayerAIController : public ISoccerPlayerAIController {
public:
    virtual void SetAIState(bool isActive) = 0;
    virtual void SetIsClosestToStrayBall(bool isClosest) = 0;
    virtual void SetFacingDirection(TeamMateAIFaceDirection direction) = 0;
    virtual void SetLookAt(TeamMateAILookAt lookAt) = 0;
};

/// The graph's "AI Data" variable: the steered footballer, its controller, the heat map and the team.
class TeamMateBehaviorTreeData : public Object {
public:
    void Init(ITeamMateSoccerPlayerAIController* aiController, IHeatmap* heatmap, ITeamController* teamController);
    const IReadOnlySoccerPlayer* SoccerPlayer() const { return _soccerPlayer; }
    ITeamMateSoccerPlayerAIController* AIController() const { return _aiController; }
    IHeatmap* Heatmap() const { return _heatmap; }
    ITeamController* TeamController() const { return _teamController; }
    /// The team's controlled footballer when it is an outfield one, else null.
    const IReadOnlySoccerPlayer* ControlledPlayer() const;

private:
    const IReadOnlySoccerPlayer* _soccerPlayer = nullptr;
    ITeamMateSoccerPlayerAIController* _aiController = nullptr;
    IHeatmap* _heatmap = nullptr;
    ITeamController* _teamController = nullptr;

    ORVO_TYPE(TeamMateBehaviorTreeData, Object);
};

/// A positioning target the team controller's (unreached) positioning pass hands to teammates.
class MPBaseAITarget {
public:
    virtual ~MPBaseAITarget() = default;
    virtual bool ContainsTarget(const IReadOnlySoccerPlayer* player) const = 0;
    virtual bool MatchTarget(const ISoccerPlayerAIController& ai) const = 0;
    virtual void ApplyTarget(ISoccerPlayerAIController& ai, std::vector<const IReadOnlySoccerPlayer*>& marked) const = 0;
};

class MPLaneAITarget : public MPBaseAITarget {
public:
    MPLaneAITarget(glm::vec3 position, int lane) : _pos(position), _lane(lane) {}
    bool ContainsTarget(const IReadOnlySoccerPlayer*) const override { return false; }
    bool MatchTarget(const ISoccerPlayerAIController& ai) const override { return ai.LaneIndex() == _lane; }
    void ApplyTarget(ISoccerPlayerAIController& ai, std::vector<const IReadOnlySoccerPlayer*>& marked) const override;

private:
    glm::vec3 _pos;
    int _lane;
};

class MPMarkAITarget : public MPBaseAITarget {
public:
    MPMarkAITarget(const IReadOnlySoccerPlayer* target, glm::vec3 markPos) : _target(target), _markPos(markPos) {}
    bool ContainsTarget(const IReadOnlySoccerPlayer* player) const override { return player == _target; }
    bool MatchTarget(const ISoccerPlayerAIController& ai) const override {
        return ai.SoccerPlayerMarkTarget() == _target;
    }
    void ApplyTarget(ISoccerPlayerAIController& ai, std::vector<const IReadOnlySoccerPlayer*>& marked) const override;

private:
    const IReadOnlySoccerPlayer* _target;
    glm::vec3 _markPos;
};

/// A zone along the pitch length as fractions of a span; the ends scale with the pitch on every read.
struct StartEndStruct {
    float _startPercent = 0;
    float _endPercent = 0;
    float _start = 0;
    float _end = 0;

    void Initialize(float pitchStart, float pitchEnd);
    float Start() const;
    float End() const;
    /// Strictly between the ends, in either direction.
    bool IsWithin(float value) const;
    /// 0 at Start, 1 at End; 0 for a zone of no length.
    float GetPercentage(float value) const;

    ORVO_STRUCT(StartEndStruct)
};

struct ArchetypeZoneConfig {
    StartEndStruct Defender;
    StartEndStruct Midfielder;
    StartEndStruct Forward;

    void Initialize(float pitchStart, float pitchEnd);

    ORVO_STRUCT(ArchetypeZoneConfig)
};

}  // namespace orvo::ai
