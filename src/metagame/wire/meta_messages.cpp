/*
 * Describes the meta-game messages to the serializer. Each registration pairs members with the
 * text names they go by, and each wire-type entry pairs a C++ type with a qualified type name and
 * "Orvo.Shared". Renaming a C++ member therefore need not change a message, while editing its text
 * does. Messages nest, as match information holds participants and these hold characters, and each
 * of those types is described on its own.
 */
#include "metagame/wire/meta_messages.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

ORVO_REGISTER(CommandBatchItem) {
    type.Field("Timestamp", &CommandBatchItem::Timestamp).Field("Command", &CommandBatchItem::Command);
}
// The plus sign is the .NET notation for a nested type: by its wire name the item belongs inside
// CommandBatchRequest, although it is a separate type in C++.
ORVO_WIRE_TYPE(CommandBatchItem, "Orvo.Shared.CommandBatchMessaging.CommandBatchRequest+CommandBatchItem",
               "Orvo.Shared")

ORVO_REGISTER(ResolveUserRequest) {
    type.Field("LoginId", &ResolveUserRequest::LoginId);
}
ORVO_REGISTER(ResolveUserResponse) {
    // BackEndId is the id a sign-in to the hosted back end takes, so this answer has to arrive
    // before that sign-in can start.
    type.Field("FusionAppId", &ResolveUserResponse::FusionAppId)
        .Field("PlayFabTitleId", &ResolveUserResponse::PlayFabTitleId)
        .Field("BackEndId", &ResolveUserResponse::BackEndId);
}
ORVO_REGISTER(ClientRuntimeData) {
    type.Field("BuildTag", &ClientRuntimeData::BuildTag)
        .Field("Platform", &ClientRuntimeData::Platform)
        .Field("IsDebugBuild", &ClientRuntimeData::IsDebugBuild);
}
ORVO_REGISTER(PlayFabCreds) {
    // The in-process hosted back end fills all six fields. It repeats the back-end id as
    // PlayFabId, uses a fixed EntityType, and draws the three tickets and tokens anew for each
    // sign-in.
    type.Field("SessionTicket", &PlayFabCreds::SessionTicket)
        .Field("EntityToken", &PlayFabCreds::EntityToken)
        .Field("PlayFabId", &PlayFabCreds::PlayFabId)
        .Field("EntityId", &PlayFabCreds::EntityId)
        .Field("EntityType", &PlayFabCreds::EntityType)
        .Field("NetworkAuthToken", &PlayFabCreds::NetworkAuthToken);
}
ORVO_REGISTER(LoginRequest) {
    // Two members have shorter names than their fields: Creds goes as "PlayFabCreds" and
    // RuntimeData as "ClientRuntimeData". Changing the texts to match the members would change the
    // message.
    type.Field("LoginId", &LoginRequest::LoginId)
        .Field("PlayFabCreds", &LoginRequest::Creds)
        .Field("ClientRuntimeData", &LoginRequest::RuntimeData);
}
ORVO_REGISTER(LoginResponse) {
    // ConfigHash names a configuration without carrying it. The session options hold a cache
    // folder where server configurations are kept by hash.
    type.Field("UserId", &LoginResponse::UserId)
        .Field("ServerBuildTag", &LoginResponse::ServerBuildTag)
        .Field("ConfigHash", &LoginResponse::ConfigHash)
        .Field("UserData", &LoginResponse::UserData)
        .Field("SessionToken", &LoginResponse::SessionToken)
        .Field("ServerTime", &LoginResponse::ServerTime)
        .Field("SessionExpiresAt", &LoginResponse::SessionExpiresAt);
}
ORVO_REGISTER(CommandBatchRequest) {
    // The response has a BatchId as well, which lets an answer be matched with its batch.
    type.Field("BatchId", &CommandBatchRequest::BatchId)
        .Field("BuildTag", &CommandBatchRequest::BuildTag)
        .Field("Items", &CommandBatchRequest::Items);
}
ORVO_REGISTER(CommandBatchResponse) {
    // A refusal has two places: RefusedIndex with Message, and Refused beside them, whose
    // RefusedCommand type has an index and message of its own.
    type.Field("Accepted", &CommandBatchResponse::Accepted)
        .Field("BatchId", &CommandBatchResponse::BatchId)
        .Field("AlreadyApplied", &CommandBatchResponse::AlreadyApplied)
        .Field("RefusedIndex", &CommandBatchResponse::RefusedIndex)
        .Field("Message", &CommandBatchResponse::Message)
        .Field("ServerTime", &CommandBatchResponse::ServerTime)
        .Field("Refused", &CommandBatchResponse::Refused);
}
ORVO_REGISTER(RefusedCommand) {
    type.Field("Index", &RefusedCommand::Index).Field("Message", &RefusedCommand::Message);
}
ORVO_REGISTER(MatchResultEntry) {
    // The user id sits in the entry and the match id in the report, so one report can carry the
    // results of several players.
    type.Field("UserId", &MatchResultEntry::UserId).Field("Stats", &MatchResultEntry::Stats);
}
ORVO_REGISTER(MatchResultReport) {
    type.Field("MatchId", &MatchResultReport::MatchId).Field("Results", &MatchResultReport::Results);
}
ORVO_REGISTER(QosMeasurement) {
    // A latency has meaning only beside its region. The local sampler reports the single region
    // "local" with latency 0.
    type.Field("Region", &QosMeasurement::Region).Field("Latency", &QosMeasurement::Latency);
}
ORVO_REGISTER(MatchmakingRequest) {
    type.Field("QueueId", &MatchmakingRequest::QueueId).Field("Qos", &MatchmakingRequest::Qos);
}
ORVO_REGISTER(MatchCharacter) {
    // Fields are bound by member, so their order here need not follow the struct. Code that builds
    // a character with braces does depend on the declared order of id, level and celebration, as
    // the level 1 fallback {id, 1, ""} in SquadOf shows.
    type.Field("CharacterId", &MatchCharacter::CharacterId)
        .Field("Level", &MatchCharacter::Level)
        .Field("GoalCelebrationId", &MatchCharacter::GoalCelebrationId);
}
ORVO_REGISTER(MatchParticipant) {
    using P = MatchParticipant;
    // Which fields hold a value depends on the builder in MatchParticipants. FromUserData sets
    // banner, title, experience, pitch and goal explosion but not AIDifficulty, and FromAIUser
    // does the reverse. Neither sets MMR, PlayFabId or PhotonAuthToken, so a caller that may pass
    // those on has to fill them in afterwards.
    type.Field("UserId", &P::UserId)
        .Field("DisplayName", &P::DisplayName)
        .Field("AvatarID", &P::AvatarID)
        .Field("BannerID", &P::BannerID)
        .Field("LocalizedTitleID", &P::LocalizedTitleID)
        .Field("Level", &P::Level)
        .Field("Xp", &P::Xp)
        .Field("PitchId", &P::PitchId)
        .Field("GoalExplosionId", &P::GoalExplosionId)
        .Field("MMR", &P::MMR)
        .Field("LeagueTrophies", &P::LeagueTrophies)
        .Field("SoccerPlayers", &P::SoccerPlayers)
        .Field("Goalkeeper", &P::Goalkeeper)
        .Field("PlayFabId", &P::PlayFabId)
        .Field("PhotonAuthToken", &P::PhotonAuthToken)
        .Field("AIDifficulty", &P::AIDifficulty);
}
ORVO_REGISTER(MatchInformationQualityData) {
    using Q = MatchInformationQualityData;
    type.Field("ClientMediumPingThreshold", &Q::ClientMediumPingThreshold)
        .Field("ClientPoorPingThreshold", &Q::ClientPoorPingThreshold)
        .Field("ServerDisconnectPingThreshold", &Q::ServerDisconnectPingThreshold);
}
ORVO_REGISTER(MatchInformation) {
    using M = MatchInformation;
    // The home side is given by user id, apart from LocalUser and OpponentUser, so the local
    // player need not be the home team.
    type.Field("Authority", &M::Authority)
        .Field("Region", &M::Region)
        .Field("MatchId", &M::MatchId)
        .Field("HomeTeamUserId", &M::HomeTeamUserId)
        .Field("LocalUser", &M::LocalUser)
        .Field("OpponentUser", &M::OpponentUser)
        .Field("MatchInfoQualityData", &M::MatchInfoQualityData);
}
ORVO_REGISTER(MatchmakingTicket) {
    // The same message answers creating, polling and cancelling a ticket, and the match
    // description travels inside it.
    type.Field("TicketId", &MatchmakingTicket::TicketId)
        .Field("Status", &MatchmakingTicket::Status)
        .Field("Match", &MatchmakingTicket::Match);
}
ORVO_REGISTER(IapReceipt) {
    type.Field("ProductId", &IapReceipt::ProductId)
        .Field("TransactionId", &IapReceipt::TransactionId)
        .Field("Store", &IapReceipt::Store)
        .Field("Payload", &IapReceipt::Payload);
}
ORVO_REGISTER(IapValidationResponse) {
    type.Field("Valid", &IapValidationResponse::Valid)
        .Field("ValidationToken", &IapValidationResponse::ValidationToken)
        .Field("Message", &IapValidationResponse::Message);
}
ORVO_REGISTER(LeaderboardGlobalMetadata) {
    type.Field("PlayerName", &LeaderboardGlobalMetadata::PlayerName)
        .Field("AvatarID", &LeaderboardGlobalMetadata::AvatarID)
        .Field("MatchesWon", &LeaderboardGlobalMetadata::MatchesWon)
        .Field("Trophies", &LeaderboardGlobalMetadata::Trophies);
}
ORVO_REGISTER(LeaderboardRow) {
    // GetAroundPlayer finds its centre by IsPlayerSelf, and both partial views filter on Rank, so
    // they rely on these two fields arriving intact.
    type.Field("Rank", &LeaderboardRow::Rank)
        .Field("Data", &LeaderboardRow::Data)
        .Field("IsPlayerSelf", &LeaderboardRow::IsPlayerSelf);
}
ORVO_REGISTER(LeaderboardResponse) {
    type.Field("Rows", &LeaderboardResponse::Rows);
}

// The remaining wire names are grouped here, after the registrations. MatchInformation appears
// twice in a row in some of them, first as a namespace and then as the type, with a plus sign
// before types nested in it. LeaderboardGlobalMetadata likewise goes as "Global+Metadata".
// MultiplayerAuthority has a name here but no field registration above.
ORVO_WIRE_TYPE(ResolveUserRequest, "Orvo.Shared.Login.ResolveUserRequest", "Orvo.Shared")
ORVO_WIRE_TYPE(ResolveUserResponse, "Orvo.Shared.Login.ResolveUserResponse", "Orvo.Shared")
ORVO_WIRE_TYPE(ClientRuntimeData, "Orvo.Shared.Login.ClientRuntimeData", "Orvo.Shared")
ORVO_WIRE_TYPE(PlayFabCreds, "Orvo.Shared.Login.PlayFabCreds", "Orvo.Shared")
ORVO_WIRE_TYPE(LoginRequest, "Orvo.Shared.Login.LoginRequest", "Orvo.Shared")
ORVO_WIRE_TYPE(LoginResponse, "Orvo.Shared.Login.LoginResponse", "Orvo.Shared")
ORVO_WIRE_TYPE(CommandBatchRequest, "Orvo.Shared.CommandBatchMessaging.CommandBatchRequest", "Orvo.Shared")
ORVO_WIRE_TYPE(CommandBatchResponse, "Orvo.Shared.CommandBatchMessaging.CommandBatchResponse", "Orvo.Shared")
ORVO_WIRE_TYPE(RefusedCommand, "Orvo.Shared.CommandBatchMessaging.RefusedCommand", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchResultEntry, "Orvo.Shared.GameServer.MatchResultEntry", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchResultReport, "Orvo.Shared.GameServer.MatchResultReport", "Orvo.Shared")
ORVO_WIRE_TYPE(QosMeasurement, "Orvo.Shared.Matchmaking.QosMeasurement", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchmakingRequest, "Orvo.Shared.Matchmaking.MatchmakingRequest", "Orvo.Shared")
ORVO_WIRE_TYPE(MultiplayerAuthority, "Orvo.Shared.Matchmaking.MatchInformation.MultiplayerAuthority",
               "Orvo.Shared")
ORVO_WIRE_TYPE(MatchCharacter, "Orvo.Shared.Matchmaking.MatchInformation.MatchInformation+MatchCharacter",
               "Orvo.Shared")
ORVO_WIRE_TYPE(MatchParticipant, "Orvo.Shared.Matchmaking.MatchInformation.MatchInformation+MatchParticipant",
               "Orvo.Shared")
ORVO_WIRE_TYPE(MatchInformationQualityData,
               "Orvo.Shared.Matchmaking.MatchInformation.MatchInformation+MatchInformationQualityData",
               "Orvo.Shared")
ORVO_WIRE_TYPE(MatchInformation, "Orvo.Shared.Matchmaking.MatchInformation.MatchInformation", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchmakingTicket, "Orvo.Shared.Matchmaking.MatchmakingTicket", "Orvo.Shared")
ORVO_WIRE_TYPE(IapReceipt, "Orvo.Shared.IapReceipt", "Orvo.Shared")
ORVO_WIRE_TYPE(IapValidationResponse, "Orvo.Shared.IapValidationResponse", "Orvo.Shared")
ORVO_WIRE_TYPE(LeaderboardGlobalMetadata, "Orvo.Shared.Leaderboards.Global+Metadata", "Orvo.Shared")
ORVO_WIRE_TYPE(LeaderboardRow, "Orvo.Shared.Leaderboards.LeaderboardRow", "Orvo.Shared")
ORVO_WIRE_TYPE(LeaderboardResponse, "Orvo.Shared.Leaderboards.LeaderboardResponse", "Orvo.Shared")

}  // namespace orvo
