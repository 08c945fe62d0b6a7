// Seat tickets: proof that a peer joining a session is the participant it names. The party that makes a
// match (holding the server secret) issues each participant a ticket bound to the session's name and the
// participant's user id; a host holding the session's key admits a join only with the ticket of the user
// it names. Knowing a user id is not enough to take or block that user's seat.
#pragma once
#include <string>
#include <string_view>

namespace orvo::SeatTicket {

/// The session's key: HMAC-SHA-256 of the session name under `serverSecret`, as 64 hex digits. A dedicated
/// host derives it from the secret it shares with the issuer; a hosting peer is given it for its match.
/// Throws std::invalid_argument for an empty secret.
std::string SessionKey(std::string_view serverSecret, std::string_view session);

/// The ticket of `userId` for the session `sessionKey` belongs to: HMAC-SHA-256 of the user id under the
/// key, as 64 hex digits. Throws std::invalid_argument for a key that is not 64 hex digits.
std::string Issue(std::string_view sessionKey, std::string_view userId);

/// Whether `ticket` is the one Issue gives for `userId`, compared in constant time; false for any key or
/// ticket of the wrong form.
bool Verify(std::string_view sessionKey, std::string_view userId, std::string_view ticket);

/// The token of the participant whose game hosts its match: its own ticket, '/', and the session's key, with
/// which it admits the other participant. Only the host is handed it.
std::string HostToken(std::string_view ticket, std::string_view sessionKey);
/// The ticket and the key of a token; the key is empty for a plain ticket and both are for any other form.
struct TokenParts {
    std::string ticket, sessionKey;
};
TokenParts SplitToken(std::string_view token);

}  // namespace orvo::SeatTicket
