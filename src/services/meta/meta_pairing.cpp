// Two players' tickets in one queue become one match: on a dedicated game server the services start for it,
// or hosted by the game of the player whose poll found the pair. Each participant gets the match as it sees
// it (itself as the local user, the other's credentials blank) with its own seat ticket; the region names
// the address the match meets at ("HOST:PORT").
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/printable_text.h"
#include "engine/net/seat_ticket.h"
#include "metagame/wire/match_participants.h"
#include "services/meta/meta_game_server.h"
#include "services/meta/meta_replies.h"
#include "services/meta/meta_secrets.h"

namespace orvo {

using MetaReplies::Text;

namespace {

/// A UDP port free on this machine now: where a hosting game on it will listen.
std::uint16_t FreeUdpPort() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket < 0) {
        throw std::runtime_error("no UDP socket could be opened");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(socket);
    if (!bound) {
        throw std::runtime_error("no free UDP port was found");
    }
    return ntohs(address.sin_port);
}

/// The address a player's game is reached at: its IPv4 address as the services saw it, else loopback.
std::string HostOf(const std::string& remoteAddress) {
    in_addr parsed{};
    return inet_pton(AF_INET, remoteAddress.c_str(), &parsed) == 1 ? remoteAddress : "127.0.0.1";
}

/// The match as `self` sees it: the other participant as its opponent, with no credentials of the other's.
MatchInformation ViewOf(const MatchInformation& match, const MatchParticipant& self,
                        const MatchParticipant& other) {
    MatchInformation view = match;
    view.LocalUser = self;
    view.OpponentUser = other;
    view.OpponentUser.PlayFabId.clear();
    view.OpponentUser.PhotonAuthToken.clear();
    return view;
}

}  // namespace

std::optional<MultiplayerAuthority> MetaGameServer::PairedAuthority(const std::string& queueId) const {
    constexpr std::string_view kClientHosted = "_no_server";
    if (queueId.size() > kClientHosted.size() && queueId.ends_with(kClientHosted)) {
        return MultiplayerAuthority::ClientHosted;
    }
    // Any other queue plays on a dedicated host the services start, or, where they start none, on the
    // game of one of the two players.
    return _options.startGameServer ? MultiplayerAuthority::DedicatedServer : MultiplayerAuthority::ClientHosted;
}

MatchParticipant MetaGameServer::MatchPlayer(const std::string& userId, const std::string& seatKey) {
    auto lock = _storage->Lock();
    const UserData data = _serializer->Deserialize<UserData>(_storage->LoadPlayerData(userId));
    const std::optional<MetaStorage::User> user = _storage->FindUser(userId);
    MatchParticipant participant = MatchParticipants::FromUserData(data, *_options.configs);
    participant.PlayFabId = user ? user->backEndId : "";
    if (!seatKey.empty()) {
        participant.PhotonAuthToken = SeatTicket::Issue(seatKey, participant.UserId);
    }
    return participant;
}

MetaReply MetaGameServer::MatchPair(MetaStorage::Ticket ticket, MetaStorage::Ticket partner,
                                    MultiplayerAuthority authority, const std::string& pollerAddress) {
    MatchInformation match;
    match.Authority = authority;
    match.MatchId = MetaSecrets::RandomHex(16);
    const std::string seatKey = SeatTicket::SessionKey(_seatSecret, match.MatchId);
    // The poller plays at home; in a client-hosted match its game hosts.
    MatchParticipant home = MatchPlayer(ticket.userId, seatKey);
    MatchParticipant away = MatchPlayer(partner.userId, seatKey);
    match.HomeTeamUserId = home.UserId;
    try {
        if (authority == MultiplayerAuthority::DedicatedServer) {
            match.Region = _options.startGameServer(ViewOf(match, home, away), *_options.configs);
        } else {
            match.Region = HostOf(pollerAddress) + ":" + std::to_string(FreeUdpPort());
            home.PhotonAuthToken = SeatTicket::HostToken(home.PhotonAuthToken, seatKey);
        }
    } catch (const std::exception& error) {
        // Both tickets keep waiting: a later poll tries again.
        Log::Warning("services", "A match for two players could not be made: {}", LogSafeText(error.what()));
        auto lock = _storage->Lock();
        _storage->UpdateTicket(ticket);
        return Text(503, "The match's game server could not be started; the search goes on.");
    }
    OpenMatch(match.MatchId, {home.UserId, away.UserId},
              authority == MultiplayerAuthority::DedicatedServer ? MatchAuthorityKind::DedicatedServer
                                                                 : MatchAuthorityKind::ClientHosted);
    MatchInformation mine = ViewOf(match, home, away);
    auto lock = _storage->Lock();
    ticket.status = partner.status = "Matched";
    ticket.match = _serializer->Serialize(mine);
    partner.match = _serializer->Serialize(ViewOf(match, away, home));
    _storage->UpdateTicket(ticket);
    _storage->UpdateTicket(partner);
    MatchmakingTicket answer{ticket.ticketId, ticket.status, std::move(mine)};
    return Encode(answer);
}

}  // namespace orvo
