// What the team controller's role distribution and positioning pass work over: the role zones along the
// pitch, the lanes across it, the marking distances (one settings asset, "Singleton/TeamPositioningSettings")
// and the targets the pass hands to teammates.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/type_info.h"
#include "foundation/singletons/scriptable_object_singleton.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class IReadOnlySoccerPlayer;
class ITeamMateSoccerPlayerAIController;

/// A zone along the pitch length, as fractions of it from the team's own goal line; its ends follow the
/// pitch's current size.
struct TeamZone {
    float _startPercent = 0;
    float _endPercent = 0;

    /// The x of each end for a team attacking from `pitchStart` towards `pitchEnd`.
    float Start(float pitchStart, float pitchEnd) const { return pitchStart + _startPercent * (pitchEnd - pitchStart); }
    float End(float pitchStart, float pitchEnd) const { return pitchStart + _endPercent * (pitchEnd - pitchStart); }

    ORVO_STRUCT(TeamZone)
};

/// One zone placed for a side: x positions in that side's direction of attack.
struct PlacedZone {
    float start = 0;
    float end = 0;

    /// Strictly between the ends.
    bool IsWithin(float x) const;
    /// 0 at the start, 1 at the end; 0 for a zone of no length.
    float GetPercentage(float x) const;
    float At(float percentage) const { return start + (end - start) * percentage; }
};

/// A band across the pitch width, as fractions of it from the side at negative z.
struct TeamLane {
    float _startY = 0;
    float _stopY = 0;

    ORVO_STRUCT(TeamLane)
};

/// A lane placed on the pitch: its z bounds in metres.
struct PlacedLane {
    float startYVal = 0;
    float stopYVal = 0;
    float Middle() const { return startYVal + (stopYVal - startYVal) / 2; }
};

/// The zones, lanes and marking distances of a team controller (editor values of its template).
struct TeamPositioningConfig {
    TeamZone Defender{0.05f, 0.45f};
    TeamZone Midfielder{0.3f, 0.7f};
    TeamZone Forward{0.55f, 0.95f};
    std::vector<TeamLane> _lanes{{0.0f, 0.33f}, {0.33f, 0.67f}, {0.67f, 1.0f}};
    float _defenderMarkDist = 1.5f;    // metres from a marked opponent towards the ball
    float _midfielderMarkDist = 1.5f;  // metres

    ORVO_STRUCT(TeamPositioningConfig)
};

class TeamPositioningSettings : public ScriptableObjectSingleton<TeamPositioningSettings> {
public:
    TeamPositioningConfig _teamPositioning;

    /// The asset's values, or the defaults when the content holds none.
    static const TeamPositioningConfig& Get();

    ORVO_TYPE(TeamPositioningSettings, Object);
};

/// A place the positioning pass hands to one teammate: a lane's spot, or the marking of an opponent.
struct PositioningTarget {
    glm::vec3 position{0.0f};
    int lane = -1;                                      // a lane target's lane
    const IReadOnlySoccerPlayer* opponent = nullptr;  // a mark target's opponent; null for a lane target

    bool ContainsTarget(const IReadOnlySoccerPlayer* player) const { return opponent != nullptr && player == opponent; }
    /// A lane target matches a teammate in its lane, a mark target the teammate already marking him.
    bool MatchTarget(const ITeamMateSoccerPlayerAIController& mate) const;
    /// Sets the teammate's lane (a lane target; the mark is cleared) or mark (a mark target, which joins
    /// `marked`), and its target hint.
    void ApplyTarget(ITeamMateSoccerPlayerAIController& mate, std::vector<const IReadOnlySoccerPlayer*>& marked) const;
};

}  // namespace orvo
