// The session services of the meta-game server: matchmaking tickets, receipt validation by the mock store,
// the league board and the dedicated game servers' probe.
#include <algorithm>
#include <cstdlib>

#include "engine/net/seat_ticket.h"
#include "metagame/model/configs/general_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "metagame/wire/match_participants.h"
#include "metagame/wire/meta_messages.h"
#include "services/meta/meta_game_server.h"
#include "services/meta/meta_replies.h"
#include "services/meta/meta_secrets.h"

namespace orvo {

using MetaReplies::Text;

namespace {

/// A ticket is matched on the poll that makes this count.
constexpr std::int64_t kPollsToMatch = 2;
// The most rows LeagueBoard asks for; a player ranked below them gets a board without a row marked
// as their own.
constexpr int kBoardRows = 100;
/// Tickets one player may have waiting at once: the client runs one search at a time.
constexpr std::int64_t kMaxWaitingTickets = 4;

bool IsQueueIdForm(const std::string& id) {
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // a plain char holding a non-ASCII byte can be.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

/// Store ids and transaction ids: printable, no blanks, bounded.
bool IsStoreIdForm(const std::string& id) {
    // Admits the bytes from '!' to '~': the blank (0x20) and everything below it, DEL (0x7f) and
    // non-ASCII bytes fail.
    return !id.empty() && id.size() <= 128 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

}  // namespace

MetaReply MetaGameServer::CreateTicket(const MetaRequest& request, const Authenticated& who) {
    const auto ask = MetaReplies::Decode<MatchmakingRequest>(*_serializer, request, "MatchmakingRequest");
    if (!IsQueueIdForm(ask.QueueId)) {
        return Text(400, "A queue id is 1 to 64 letters, digits, '_', '-' or '.'.");
    }
    // Starts with 0 polls and no match. The 16 random bytes of the id give 32 hex digits, the form
    // PollTicket and CancelTicket check before they look a ticket up.
    MetaStorage::Ticket ticket{
        MetaSecrets::RandomHex(16), who.session.userId, ask.QueueId, 0, "WaitingForMatch", {}};
    {
        // One lock spans the count and the insert, so a player's simultaneous requests cannot both
        // pass the limit: with three tickets waiting, the first request adds the fourth and the
        // second is answered 429.
        auto lock = _storage->Lock();
        if (_storage->CountWaitingTickets(who.session.userId) >= kMaxWaitingTickets) {
            return Text(429, "Too many matchmaking tickets are waiting; cancel one first.");
        }
        _storage->InsertTicket(ticket, Now().ticks);
    }
    MatchmakingTicket answer{ticket.ticketId, ticket.status, std::nullopt};
    return Encode(answer);
}

// A search advances when its player polls, or when a partner's poll pairs it. A poll repeats a
// settled answer, stores a higher count and waits on, or makes the match at once.
MetaReply MetaGameServer::PollTicket(const std::string& ticketId, const std::string& remoteAddress,
                                     const Authenticated& who) {
    // Taken before the storage lock, here as in CancelTicket; the opposite order could deadlock.
    // It is held until the match is stored, so no other poll can pair either ticket while the
    // storage lock is released in between.
    std::lock_guard pairing(_pairingMutex);
    std::optional<MetaStorage::Ticket> partner;
    std::optional<MultiplayerAuthority> authority;
    MetaStorage::Ticket ticket;
    {
        // The scope ends before a match is made, because MatchPlayer takes the storage lock itself
        // and starting a game server under it would hold up every other user of the storage.
        auto lock = _storage->Lock();
        std::optional<MetaStorage::Ticket> found =
            MetaSecrets::IsHex(ticketId, 32) ? _storage->FindTicket(ticketId) : std::nullopt;
        // Another player's ticket is as unknown as a made-up one.
        if (!found || found->userId != who.session.userId) {
            return Text(404, "No such matchmaking ticket.");
        }
        ticket = std::move(*found);
        MatchmakingTicket answer{ticket.ticketId, ticket.status, std::nullopt};
        // Matched earlier, perhaps by the partner's poll. The match is read back from the ticket,
        // so a client that lost a reply can poll again and get the same one.
        if (ticket.status == "Matched") {
            answer.Match = _serializer->Deserialize<MatchInformation>(ticket.match);
            return Encode(answer);
        }
        if (ticket.status != "WaitingForMatch") {
            return Encode(answer);
        }
        ++ticket.polls;
        authority = PairedAuthority(ticket.queueId);
        if (authority) {
            partner = _storage->FindWaitingPartner(ticket.queueId, ticket.userId);
        }
        // With soloAfterPolls at 2, the first poll counts 1 and waits; the second counts 2, is no
        // longer below the limit and goes to the computer. A setting of 0 or less is raised to 1,
        // which ends the wait on the first poll. `ticket` is a local copy, so the new count must
        // be written back.
        if (!partner && ticket.polls < std::max<std::int64_t>(_options.soloAfterPolls, 1)) {
            _storage->UpdateTicket(ticket);
            return Encode(answer);
        }
    }
    if (partner) {
        return MatchPair(std::move(ticket), std::move(*partner), *authority, remoteAddress);
    }
    return MatchAgainstComputer(std::move(ticket), who);
}

MetaReply MetaGameServer::MatchAgainstComputer(MetaStorage::Ticket ticket, const Authenticated& who) {
    MatchInformation match;
    match.Authority = MultiplayerAuthority::SinglePlayer;
    match.Region = "local";
    match.MatchId = MetaSecrets::RandomHex(16);
    // The participant's seat ticket: bound to this match and this user under the game servers' secret,
    // it is what a match host admits instead of a bare user id.
    const std::string seatKey = _options.gameServerSecret.empty()
                                    ? std::string()
                                    : SeatTicket::SessionKey(_options.gameServerSecret, match.MatchId);
    // Given an empty key, MatchPlayer issues no seat ticket.
    match.LocalUser = MatchPlayer(who.session.userId, seatKey);
    match.HomeTeamUserId = match.LocalUser.UserId;
    MatchParticipant& local = match.LocalUser;

    // The opponent nearest in trophies among the configured AI users.
    std::vector<std::shared_ptr<AIMatchUserConfig>> ais = _options.configs->GetAll<AIMatchUserConfig>();
    // Returns before anything is written: the stored ticket still waits with its old poll count,
    // so the next poll tries again.
    if (ais.empty()) {
        return Text(503, "The configuration lists no AI opponent for a single-player match.");
    }
    // A strict comparison keeps the earlier user on a tie. For a player with 500 trophies and
    // users with 400, 600 and 520, the distances are 100, 100 and 20: index 0 survives the second
    // user, then index 2 wins.
    std::size_t best = 0;
    for (std::size_t i = 1; i < ais.size(); ++i) {
        if (std::abs(ais[i]->LeagueTrophies - local.LeagueTrophies) <
            std::abs(ais[best]->LeagueTrophies - local.LeagueTrophies)) {
            best = i;
        }
    }
    match.OpponentUser =
        MatchParticipants::FromAIUser(*_options.configs, *ais[best], static_cast<std::int32_t>(best));
    MatchParticipant& opponent = match.OpponentUser;
    // Never another player's credentials: the opponent's are blank whoever it is.
    opponent.PlayFabId.clear();
    opponent.PhotonAuthToken.clear();

    // Covers the match and the ticket together, so nobody reading under the lock finds a matched
    // ticket whose match is not yet recorded.
    auto lock = _storage->Lock();
    ticket.status = "Matched";
    // The match the player may start, once: its end is accepted for this id only.
    _storage->InsertMatch(
        {match.MatchId, who.session.userId, static_cast<int>(MatchAuthorityKind::SinglePlayer), 0, {}},
        Now().ticks);
    // Must come before `match` is moved into the answer below, or the ticket would store a
    // moved-from record.
    ticket.match = _serializer->Serialize(match);
    _storage->UpdateTicket(ticket);
    MatchmakingTicket answer{ticket.ticketId, ticket.status, std::move(match)};
    return Encode(answer);
}

MetaReply MetaGameServer::CancelTicket(const std::string& ticketId, const Authenticated& who) {
    std::lock_guard pairing(_pairingMutex);  // a ticket being paired is matched, not cancelled
    auto lock = _storage->Lock();
    std::optional<MetaStorage::Ticket> ticket =
        MetaSecrets::IsHex(ticketId, 32) ? _storage->FindTicket(ticketId) : std::nullopt;
    if (!ticket || ticket->userId != who.session.userId) {
        return Text(404, "No such matchmaking ticket.");
    }
    // Other states stay as they are. Cancelling twice answers "Canceled" both times; cancelling
    // after a pairing answers "Matched" without the match, which a poll still returns.
    if (ticket->status == "WaitingForMatch") {
        ticket->status = "Canceled";
        _storage->UpdateTicket(*ticket);
    }
    MatchmakingTicket answer{ticket->ticketId, ticket->status, std::nullopt};
    return Encode(answer);
}

bool MetaGameServer::IsStoreProduct(const std::string& productId) const {
    return std::any_of(_options.storeProducts.begin(), _options.storeProducts.end(),
                       [&](const StoreProduct& product) { return product.productId == productId; });
}

std::string MetaGameServer::PaidTrackProductOf(const std::string& seasonId) const {
    for (const StoreProduct& product : _options.storeProducts) {
        // The check for an empty season keeps an empty `seasonId` from matching a product that
        // buys no paid track. The first match wins, and an empty result means no product sells it.
        if (!product.paidTrackSeasonId.empty() && product.paidTrackSeasonId == seasonId) {
            return product.productId;
        }
    }
    return {};
}

// An unreadable body or malformed id is a 400, but a refused purchase is a 200 whose Message gives
// the reason. For product "gems" and transaction "t1" the payload must be exactly "mock:gems:t1".
MetaReply MetaGameServer::ValidateReceipt(const MetaRequest& request, const Authenticated& who) {
    const auto receipt = MetaReplies::Decode<IapReceipt>(*_serializer, request, "IapReceipt");
    if (!IsStoreIdForm(receipt.ProductId) || !IsStoreIdForm(receipt.TransactionId)) {
        return Text(400, "A receipt names its product and transaction: 1 to 128 printable characters each.");
    }
    IapValidationResponse answer;
    // The mock store signs nothing: a receipt is valid for a product it sells when its payload is
    // "mock:<product id>:<transaction id>".
    if (!IsStoreProduct(receipt.ProductId) ||
        receipt.Payload != "mock:" + receipt.ProductId + ":" + receipt.TransactionId) {
        answer.Message = "The store does not confirm this purchase.";
        return Encode(answer);
    }
    // Held from the lookup to the save, so two requests for one transaction are judged in turn. A
    // receipt already known for the same player and product but not yet claimed passes both checks
    // and gets a fresh token.
    auto lock = _storage->Lock();
    std::optional<MetaStorage::Receipt> known = _storage->FindReceipt(receipt.TransactionId);
    if (known && (known->userId != who.session.userId || known->productId != receipt.ProductId)) {
        answer.Message = "The store transaction belongs to another purchase.";
        return Encode(answer);
    }
    if (known && known->claimed) {
        answer.Message = "The store transaction " + receipt.TransactionId + " has already been claimed.";
        return Encode(answer);
    }
    // A token only the claim command carries back; kept as its hash.
    const std::string token = MetaSecrets::RandomHex(32);
    _storage->SaveReceipt(
        {receipt.TransactionId, who.session.userId, receipt.ProductId, MetaSecrets::HashHex(token), false},
        Now().ticks);
    answer.Valid = true;
    answer.ValidationToken = token;
    return Encode(answer);
}

void MetaGameServer::UpdateBoard(const std::string& userId, const UserData& data) {
    // The tier's enumerator name is the board's key, and LeagueBoard derives it the same way; the
    // two must stay in step or players would be read from a different board than they are written
    // to.
    const std::string board(TypeInfoOf<TrophyRoadLeagueTier>().EnumeratorName(
        static_cast<std::int64_t>(data.LeagueData.CurrentLeagueTier)));
    _storage->SetBoardEntry(
        board, {userId, data.ProfileData.UserName, data.ProfileData.AvatarData.ActiveAvatar, data.TotalWins,
                data.LeagueData.CurrentTrophyCount});
}

MetaReply MetaGameServer::LeagueBoard(const Authenticated& who) {
    auto lock = _storage->Lock();
    // The tier comes from the stored data, not the cached slot, so the board shown is that of the
    // last committed state.
    const UserData data = _serializer->Deserialize<UserData>(_storage->LoadPlayerData(who.session.userId));
    const std::string board(TypeInfoOf<TrophyRoadLeagueTier>().EnumeratorName(
        static_cast<std::int64_t>(data.LeagueData.CurrentLeagueTier)));
    LeaderboardResponse answer;
    std::int32_t rank = 0;
    // Ranks are positions in the order the storage returns, so equal trophies still get different
    // ranks.
    for (const MetaStorage::BoardEntry& entry : _storage->TopOfBoard(board, kBoardRows)) {
        answer.Rows.push_back({++rank,
                               {entry.playerName, entry.avatarId, entry.matchesWon, entry.trophies},
                               entry.userId == who.session.userId});
    }
    return Encode(answer);
}

MetaReply MetaGameServer::GameServerLive(const MetaRequest& request) const {
    // Must precede the comparison: with no secret configured, a request without the header would
    // compare empty with empty.
    if (_options.gameServerSecret.empty()) {
        return Text(404, "The game servers' routes are off: the server has no GAMESERVER_SECRET.");
    }
    // Compared in constant time, so the time to answer does not show how much of a wrong secret
    // was right.
    if (!MetaSecrets::ConstantTimeEquals(request.gameServerSecret, _options.gameServerSecret)) {
        return Text(401, "The game server's secret is missing or wrong.");
    }
    return Text(200, "live");
}

}  // namespace orvo
