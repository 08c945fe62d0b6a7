// The records the meta-game server and its clients exchange, as the serialization facade writes them: gzip,
// type-named JSON. The members the client needs are the contract; docs/services.md lists which route takes
// and answers which.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "foundation/serialization/date_time.h"
#include "foundation/serialization/serialization_facade.h"
#include "metagame/model/commands/model_command.h"
#include "metagame/model/data/user_data.h"

namespace orvo {

/// One command as the server receives it, with the client's time at which it was applied.
struct CommandBatchItem {
    DateTime Timestamp;
    std::shared_ptr<IModelCommand> Command;
    ORVO_STRUCT(CommandBatchItem)
};

struct ResolveUserRequest {
    std::string LoginId;
    ORVO_STRUCT(ResolveUserRequest)
};

struct ResolveUserResponse {
    std::string FusionAppId;
    std::string PlayFabTitleId;
    /// The id the hosted back end knows the account by; not the login id.
    std::string BackEndId;
    ORVO_STRUCT(ResolveUserResponse)
};

struct ClientRuntimeData {
    std::string BuildTag;
    std::string Platform;
    bool IsDebugBuild = false;
    ORVO_STRUCT(ClientRuntimeData)
};

/// What the hosted back end's sign-in gave the client. The local server has no hosted back end and does not
/// rely on these.
struct PlayFabCreds {
    std::string SessionTicket;
    std::string EntityToken;
    std::string PlayFabId;
    std::string EntityId;
    std::string EntityType;
    std::string NetworkAuthToken;
    ORVO_STRUCT(PlayFabCreds)
};

struct LoginRequest {
    std::string LoginId;
    PlayFabCreds Creds;
    ClientRuntimeData RuntimeData;
    ORVO_STRUCT(LoginRequest)
};

struct LoginResponse {
    std::string UserId;
    std::string ServerBuildTag;
    /// 64 lower-case hex digits: the SHA-256 of the configuration list as /config/{hash} serves it.
    std::string ConfigHash;
    UserData UserData;
    std::string SessionToken;
    DateTime ServerTime;
    DateTime SessionExpiresAt;
    ORVO_STRUCT(LoginResponse)
};

/// One batch of commands the client has applied, in order. `BatchId` counts up per session from 1: a batch
/// sent again (its answer was lost) is acknowledged without being applied twice.
struct CommandBatchRequest {
    std::int64_t BatchId = 0;
    std::string BuildTag;
    std::vector<CommandBatchItem> Items;
    ORVO_STRUCT(CommandBatchRequest)
};

/// A refused batch changed nothing on the server: the client re-syncs its data.
/// A command of a batch the server refused for good: dropped, the rest of the batch applied.
struct RefusedCommand {
    std::int32_t Index = 0;
    std::string Message;
    bool operator==(const RefusedCommand&) const = default;
    ORVO_STRUCT(RefusedCommand)
};

struct CommandBatchResponse {
    bool Accepted = false;
    std::int64_t BatchId = 0;
    /// The batch had been applied before; nothing was applied now.
    bool AlreadyApplied = false;
    /// The refused item's position, -1 when accepted.
    std::int32_t RefusedIndex = -1;
    std::string Message;
    DateTime ServerTime;
    /// Every command the server refused; the others were applied.
    std::vector<RefusedCommand> Refused;
    ORVO_STRUCT(CommandBatchResponse)
};

struct QosMeasurement {
    std::string Region;
    std::int32_t Latency = 0;
    ORVO_STRUCT(QosMeasurement)
};

struct MatchmakingRequest {
    std::string QueueId;
    std::vector<QosMeasurement> Qos;
    ORVO_STRUCT(MatchmakingRequest)
};

enum class MultiplayerAuthority { SinglePlayer = 0, ClientHosted = 1, DedicatedServer = 2 };
ORVO_ENUM(MultiplayerAuthority, SinglePlayer, ClientHosted, DedicatedServer)

struct MatchCharacter {
    std::string CharacterId;
    std::int32_t Level = 1;
    std::string GoalCelebrationId;
    bool operator==(const MatchCharacter&) const = default;
    ORVO_STRUCT(MatchCharacter)
};

struct MatchParticipant {
    std::string UserId;
    std::string DisplayName;
    std::string AvatarID;
    std::string BannerID;
    std::string LocalizedTitleID;
    std::int32_t Level = 1;
    std::int32_t Xp = 0;
    std::string PitchId;
    std::string GoalExplosionId;
    std::int32_t MMR = 0;
    std::int32_t LeagueTrophies = 0;
    std::vector<MatchCharacter> SoccerPlayers;
    MatchCharacter Goalkeeper;
    std::string PlayFabId;
    std::string PhotonAuthToken;
    std::int32_t AIDifficulty = 0;
    bool operator==(const MatchParticipant&) const = default;
    ORVO_STRUCT(MatchParticipant)
};

struct MatchInformationQualityData {
    std::int32_t ClientMediumPingThreshold = 120;
    std::int32_t ClientPoorPingThreshold = 250;
    std::int32_t ServerDisconnectPingThreshold = 2000;
    bool operator==(const MatchInformationQualityData&) const = default;
    ORVO_STRUCT(MatchInformationQualityData)
};

struct MatchInformation {
    MultiplayerAuthority Authority = MultiplayerAuthority::SinglePlayer;
    std::string Region;
    std::string MatchId;
    std::string HomeTeamUserId;
    MatchParticipant LocalUser;
    MatchParticipant OpponentUser;
    MatchInformationQualityData MatchInfoQualityData;
    bool operator==(const MatchInformation&) const = default;
    ORVO_STRUCT(MatchInformation)
};

/// A ticket's state: "WaitingForMatch", "Matched" (with the match) or "Canceled".
struct MatchmakingTicket {
    std::string TicketId;
    std::string Status;
    std::optional<MatchInformation> Match;
    ORVO_STRUCT(MatchmakingTicket)
};

/// What a dedicated game server reports of a match it ran: each participant's result.
struct MatchResultEntry {
    std::string UserId;
    PlayerEndMatchStats Stats;
    ORVO_STRUCT(MatchResultEntry)
};

struct MatchResultReport {
    std::string MatchId;
    std::vector<MatchResultEntry> Results;
    ORVO_STRUCT(MatchResultReport)
};

struct IapReceipt {
    std::string ProductId;
    std::string TransactionId;
    std::string Store;
    /// The store's receipt text.
    std::string Payload;
    ORVO_STRUCT(IapReceipt)
};

/// A valid receipt's token is what the claim command carries; an invalid one has none and a message.
struct IapValidationResponse {
    bool Valid = false;
    std::string ValidationToken;
    std::string Message;
    ORVO_STRUCT(IapValidationResponse)
};

/// One row of a board: the board's metadata of a player.
struct LeaderboardGlobalMetadata {
    std::string PlayerName;
    std::string AvatarID;
    std::int32_t MatchesWon = 0;
    std::int32_t Trophies = 0;
    bool operator==(const LeaderboardGlobalMetadata&) const = default;
    ORVO_STRUCT(LeaderboardGlobalMetadata)
};

struct LeaderboardRow {
    std::int32_t Rank = 0;
    LeaderboardGlobalMetadata Data;
    bool IsPlayerSelf = false;
    bool operator==(const LeaderboardRow&) const = default;
    ORVO_STRUCT(LeaderboardRow)
};

struct LeaderboardResponse {
    std::vector<LeaderboardRow> Rows;
    bool operator==(const LeaderboardResponse&) const = default;
    ORVO_STRUCT(LeaderboardResponse)
};

/// One entry of Environments.json.
struct EnvironmentEntry {
    std::string Name;
    std::string BaseUrl;
    std::string StorageBaseUrl;
    std::string MaintenanceMessage;
    std::string ExceptionsFilter;
};

}  // namespace orvo
