// What only the keeper of the player's data can judge: the server, or the offline emulation standing in for
// it. The client applies its own commands ahead of the server's answer with no authority; the server's copy
// is the one that counts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "metagame/model/data/meta_records.h"

namespace orvo {

/// Who runs a match, as the authority opened it.
enum class MatchAuthorityKind : std::int32_t { SinglePlayer = 0, ClientHosted = 1, DedicatedServer = 2 };

class ICommandAuthority {
public:
    virtual ~ICommandAuthority() = default;

    /// Marks the store purchase claimed; throws ModelCommandError unless this authority validated exactly
    /// this product and transaction for the player, with this token, and it was not claimed before.
    virtual void ClaimPurchase(const std::string& productId, const std::string& transactionId,
                               const std::string& validationToken) = 0;
    /// Whether the player holds a validated purchase of the season pass's paid track.
    virtual bool HoldsPaidTrack(const std::string& seasonId) = 0;

    /// Starts a match the authority made for the player; throws ModelCommandError for any other id, or for
    /// one already started.
    virtual MatchAuthorityKind StartMatch(const std::string& matchId) = 0;
    /// The result the match's own authority reported for the player (a dedicated server's), if any.
    virtual std::optional<PlayerEndMatchStats> ReportedResult(const std::string& matchId) = 0;

    /// Whether a text a player chose (a name) passes the profanity check.
    virtual bool IsTextAcceptable(std::string_view text) = 0;

    /// A seed no player can predict, for draws only the authority makes (gacha contents).
    virtual std::uint64_t SecretSeed(std::string_view purpose) = 0;
};

/// The refusals every authority gives in the same words.
namespace AuthorityRefusals {
inline std::string NoValidatedReceipt(const std::string& transactionId) {
    return "The store purchase " + transactionId + " has no receipt this server validated.";
}
inline std::string AlreadyClaimed(const std::string& transactionId) {
    return "The store transaction " + transactionId + " has already been claimed!";
}
inline std::string UnknownMatch(const std::string& matchId) {
    return "The match " + matchId + " was not made for this player.";
}
inline std::string MatchAlreadyStarted(const std::string& matchId) {
    return "The match " + matchId + " has already been played.";
}
}  // namespace AuthorityRefusals

}  // namespace orvo
