// The one door out of a match: whether the result counts, why it ended early, and the result itself.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "match/core/bridge/gameplay_data.h"
#include "match/core/shared/match_score.h"

namespace orvo {

// The values double as indices into PlayerMatchStats::MatchTrackerResults, so they must run from 0
// without gaps.
enum class MatchResultType : std::int32_t {
    BallHeldDuration = 0,
    TotalShots = 1,
    ShotsOnTarget = 2,
    SweetSpotShots = 3,
    TotalTackles = 4,
    SuccessfulTackles = 5,
    TotalPasses = 6,
    SuccessfulPasses = 7,
    TotalGoals = 8,
    GoalsSaved = 9,
    AbilitiesTriggerTotalCount = 10,
    SkillsTriggerTotalCount = 11,
    TotalTacklesReceived = 12,
    TotalKnockOuts = 13,
    // Sizes the results array and is no statistic itself. The number is written out by hand, so a
    // new entry must go before it and raise it; left at 14, an entry with value 14 would fall
    // outside the array.
    COUNT = 14,
};
// Repeats the enumerators by name, so an addition or a renaming above has to be made here too.
ORVO_ENUM(MatchResultType, BallHeldDuration, TotalShots, ShotsOnTarget, SweetSpotShots, TotalTackles,
          SuccessfulTackles, TotalPasses, SuccessfulPasses, TotalGoals, GoalsSaved,
          AbilitiesTriggerTotalCount, SkillsTriggerTotalCount, TotalTacklesReceived, TotalKnockOuts, COUNT)

enum class CharacterMatchResultType : std::int32_t {
    // These values index CharacterMatchStats::CharacterResults and are separate from the
    // player-wide ones: TotalShots is 12 here but 1 in MatchResultType, so an index of one enum
    // must not be used with the other's array.
    BallHeldDuration = 0,
    PossessedDuration = 1,
    AbilityTriggerCount = 2,
    SkillBackwardCount = 3,
    SkillForwardCount = 4,
    SkillLeftCount = 5,
    SkillRightCount = 6,
    SkillInputUpCount = 7,
    SkillInputDownCount = 8,
    SkillInputLeftCount = 9,
    SkillInputRightCount = 10,
    SkillInputNoDirCount = 11,
    TotalShots = 12,
    ShotsOnTarget = 13,
    SweetSpotShots = 14,
    TotalTackles = 15,
    SuccessfulTackles = 16,
    TotalPasses = 17,
    SuccessfulPasses = 18,
    GoalsScored = 19,
    // Sets the length of each character's array and must stay one above the last statistic, here
    // 19 + 1.
    COUNT = 20,
};
ORVO_ENUM(CharacterMatchResultType, BallHeldDuration, PossessedDuration, AbilityTriggerCount,
          SkillBackwardCount, SkillForwardCount, SkillLeftCount, SkillRightCount, SkillInputUpCount,
          SkillInputDownCount, SkillInputLeftCount, SkillInputRightCount, SkillInputNoDirCount, TotalShots,
          ShotsOnTarget, SweetSpotShots, TotalTackles, SuccessfulTackles, TotalPasses, SuccessfulPasses,
          GoalsScored, COUNT)

enum class GameplayResultValidity : std::int32_t {
    // The only validity for which GetOutcome names a winner or a draw.
    Success = 0,
    FusionStartFail = 1,
    UnknownNetworkError = 2,
    UnknownError = 3,
    ForceQuit = 4,
    SetupFail = 5,
    SinglePlayerSuspendTimeout = 6,
};
ORVO_ENUM(GameplayResultValidity, Success, FusionStartFail, UnknownNetworkError, UnknownError, ForceQuit,
          SetupFail, SinglePlayerSuspendTimeout)

enum class MatchEarlyExitErrorCode : std::int32_t {
    // Does not by itself mean the match was played out: a quit from single player also carries
    // None, with the result type Concede.
    None = 0,
    NetworkError = 1,
    OpponentDisconnect = 2,
    UnknownError = 3,
    FusionStartFail = 4,
    SetupFail = 5,
    SinglePlayerSuspendTimeout = 6,
    ServerRequestedDisconnect = 7,
    ForceQuit = 8,
};
ORVO_ENUM(MatchEarlyExitErrorCode, None, NetworkError, OpponentDisconnect, UnknownError, FusionStartFail,
          SetupFail, SinglePlayerSuspendTimeout, ServerRequestedDisconnect, ForceQuit)

enum class GameplayCompleteReason : std::int32_t {
    // The starting value, not a regular end: GetResultTypeGrouping turns it into UnknownError.
    None = 0,
    MatchFinish = 1,
    ClientRequestedDisconnect = 2,
    ReceivedClientDisconnectRequest = 3,
    ForceQuit = 4,
    DisconnectedFromServer = 5,
    ServerSideNetworkError = 6,
    SetupFail = 7,
    OpponentDisconnect = 8,
    SinglePlayerQuit = 9,
    HostQuit = 10,
    ServerRequestedDisconnect = 11,
    SingleplayerSuspendTimeout = 12,
};
ORVO_ENUM(GameplayCompleteReason, None, MatchFinish, ClientRequestedDisconnect,
          ReceivedClientDisconnectRequest, ForceQuit, DisconnectedFromServer, ServerSideNetworkError,
          SetupFail, OpponentDisconnect, SinglePlayerQuit, HostQuit, ServerRequestedDisconnect,
          SingleplayerSuspendTimeout)

enum class GameplayResultType : std::int32_t { None = 0, Finish = 1, Concede = 2 };
// None covers every end that was neither played out nor conceded; with a valid result GetOutcome
// reads it as a draw.
ORVO_ENUM(GameplayResultType, None, Finish, Concede)

class CharacterMatchStats {
public:
    CharacterMatchStats() = default;
    CharacterMatchStats(std::string characterId, std::int32_t level)
        : CharacterId(std::move(characterId)), CharacterLevel(level) {}
    // Returns a reference, so a statistic can be added to in place. The access is checked: COUNT
    // or a value beyond it throws std::out_of_range.
    float& operator[](CharacterMatchResultType type) {
        return CharacterResults.at(static_cast<std::size_t>(type));
    }
    float operator[](CharacterMatchResultType type) const {
        return CharacterResults.at(static_cast<std::size_t>(type));
    }

    std::string CharacterId;
    std::int32_t CharacterLevel = 0;
    // The braces set every statistic to zero, so a count can be added to without being set first.
    // Counts and durations share the float type.
    std::array<float, static_cast<std::size_t>(CharacterMatchResultType::COUNT)> CharacterResults{};
};

class PlayerMatchStats {
public:
    std::array<float, static_cast<std::size_t>(MatchResultType::COUNT)> MatchTrackerResults{};
    // Empty until characters are added, unlike the fixed array above, so an index here needs a
    // size check first.
    std::vector<CharacterMatchStats> CharacterResults;
};

struct LocalPlayerNetworkStatus {
    // The type is qualified because the member takes the same name. In the initialiser, a name
    // before :: is looked up only among types and namespaces, so it still finds the enum.
    orvo::ConnectionType ConnectionType = ConnectionType::None;
};

class GameplayResult {
public:
    // Told from the home and away sides, not from the local player's: whether the local player won
    // also needs IsLocalTeamHome.
    enum class MatchOutcome : std::int32_t { Undefined = 0, Draw = 1, HomeWin = 2, AwayWin = 3 };

    // Two bools stand side by side, the FTUE flag first, while the members are declared the other
    // way round. Swapped arguments would compile without complaint.
    GameplayResult(MatchScore score, PlayerMatchStats homeStats, PlayerMatchStats awayStats,
                   GamePlayerProfileData homeProfile, GamePlayerProfileData awayProfile, bool isFtueSession,
                   bool isLocalTeamHome, GameplayResultType resultType, MatchOutcome outcome,
                   LocalPlayerNetworkStatus localNetworkStatus);

    std::int32_t goalsScoredHome = 0, goalsScoredAway = 0;
    PlayerMatchStats HomePlayerMatchStats, AwayPlayerMatchStats;
    GamePlayerProfileData HomePlayerProfileData, AwayPlayerProfileData;
    bool IsLocalTeamHome = false;
    bool IsFTUESession = false;
    GameplayResultType ResultType = GameplayResultType::None;
    MatchOutcome Outcome = MatchOutcome::Undefined;
    LocalPlayerNetworkStatus LocalNetworkStatus;
};

struct GameplayCompleteData {
    // Starts as Success, so a default-constructed record already claims a valid result while its
    // GameplayResult pointer is still empty; set the validity explicitly for a failure.
    orvo::GameplayResultValidity GameplayResultValidity = GameplayResultValidity::Success;
    orvo::MatchEarlyExitErrorCode MatchEarlyExitErrorCode = MatchEarlyExitErrorCode::None;
    // Shared and const: holders of the record can pass the result on without copying it, but
    // cannot change it through this pointer.
    std::shared_ptr<const orvo::GameplayResult> GameplayResult;  // may be none
};

struct ResultTypeGrouping {
    MatchEarlyExitErrorCode EarlyExitErrorCode = MatchEarlyExitErrorCode::None;
    orvo::GameplayResultType GameplayResultType = GameplayResultType::None;
    orvo::GameplayResultValidity GameplayResultValidity = GameplayResultValidity::Success;
    // Compares all three fields, so two reasons can yield equal groupings: SinglePlayerQuit and
    // HostQuit do.
    bool operator==(const ResultTypeGrouping&) const = default;
};

namespace MatchEndUtils {
ResultTypeGrouping GetResultTypeGrouping(GameplayCompleteReason reason);
GameplayResult::MatchOutcome GetOutcome(MatchScore score, TeamSide concedingTeam,
                                        GameplayResultValidity resultValidity, GameplayResultType resultType);
}  // namespace MatchEndUtils

}  // namespace orvo
