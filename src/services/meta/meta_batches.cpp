// The meta-game server's command batches and what only it judges in them: receipts, the matches it made,
// the dedicated servers' reports, names and the draws only it makes. Each player's batches apply one at a
// time on the player's cached data; the writes of all players are committed in shared transactions.
#include <sodium.h>

#include "engine/core/log.h"
#include "metagame/model/commands/commands.h"
#include "metagame/wire/meta_messages.h"
#include "services/meta/meta_game_server.h"
#include "services/meta/meta_replies.h"
#include "services/meta/meta_secrets.h"

namespace orvo {

using MetaReplies::Text;

/// The server's judgement for one player's batch. What a command changes here is staged and kept only when
/// the command is applied, so a refused command leaves no trace.
class MetaGameServer::BatchAuthority final : public ICommandAuthority {
public:
    // One object judges one batch, or one report, while the caller holds the player's slot mutex.
    // It takes the storage's lock itself for short reads, so it must not be called with that lock
    // held.
    BatchAuthority(MetaGameServer& server, std::string userId)
        : _server(server), _userId(std::move(userId)) {}

    /// The result to use for `matchId` in place of the database's (the report being applied).
    void Report(std::string matchId, PlayerEndMatchStats stats) {
        _reportMatch = std::move(matchId);
        _report = stats;
    }

    void ClaimPurchase(const std::string& productId, const std::string& transactionId,
                       const std::string& validationToken) override {
        std::optional<MetaStorage::Receipt> receipt;
        {
            auto lock = _server._storage->Lock();
            receipt = _server._storage->FindReceipt(transactionId);
        }
        // A missing receipt, another player's, another product's and a wrong token all give the
        // same refusal, so the answer does not tell which check failed. Only a hash of the token
        // is stored, so the given token is hashed before comparing.
        if (!receipt || receipt->userId != _userId || receipt->productId != productId ||
            !MetaSecrets::ConstantTimeEquals(receipt->tokenHash, MetaSecrets::HashHex(validationToken))) {
            throw ModelCommandError(AuthorityRefusals::NoValidatedReceipt(transactionId));
        }
        // The database does not yet show what this batch claimed. If two commands claim the
        // transaction "T1", the first is kept in _receipts while the stored row still says
        // unclaimed, and Claimed is what refuses the second.
        if (receipt->claimed || Claimed(transactionId)) {
            throw ModelCommandError(AuthorityRefusals::AlreadyClaimed(transactionId));
        }
        receipt->claimed = true;
        _stagedReceipts.push_back(*receipt);
    }

    bool HoldsPaidTrack(const std::string& seasonId) override {
        const std::string product = _server.PaidTrackProductOf(seasonId);
        auto lock = _server._storage->Lock();
        // A season with no product gives false before any receipt is looked up.
        return !product.empty() && _server._storage->HasReceiptFor(_userId, product);
    }

    MatchAuthorityKind StartMatch(const std::string& matchId) override {
        std::optional<MetaStorage::Match> match = Find(matchId);
        if (!match) {
            throw ModelCommandError(AuthorityRefusals::UnknownMatch(matchId));
        }
        // A match row goes from state 0 (inserted) to 1 (started) to 2 (ended). Only state 0 can
        // start, so a second start is refused, even within the same batch, because Find sees the
        // first one.
        if (match->state != 0) {
            throw ModelCommandError(AuthorityRefusals::MatchAlreadyStarted(matchId));
        }
        match->state = 1;
        _stagedMatches.push_back(*match);
        return static_cast<MatchAuthorityKind>(match->authority);
    }

    // Ends the match and says whose numbers count. The match named by Report returns the reported
    // stats; another dedicated server's match throws; for the remaining kinds of authority the
    // result is empty and the calling command has to do without one.
    std::optional<PlayerEndMatchStats> ReportedResult(const std::string& matchId) override {
        std::optional<MetaStorage::Match> match = Find(matchId);
        if (!match || match->state == 2) {
            throw ModelCommandError(AuthorityRefusals::UnknownMatch(matchId));
        }
        // Changes only the local copy. The throw below comes before the copy is staged, so a
        // refused end leaves the match as it was.
        match->state = 2;
        std::optional<PlayerEndMatchStats> result;
        if (matchId == _reportMatch) {
            result = _report;
            match->report = _server._serializer->Serialize(_report);
        } else if (static_cast<MatchAuthorityKind>(match->authority) == MatchAuthorityKind::DedicatedServer) {
            throw ModelCommandError("The result of the match " + matchId +
                                    " comes from its dedicated server.");
        }
        _stagedMatches.push_back(*match);
        return result;
    }

    bool IsTextAcceptable(std::string_view text) override {
        return NameRules::IsFreeOfWords(text, _server._options.profanityWords);
    }

    std::uint64_t SecretSeed(std::string_view purpose) override {
        // The seed depends only on the player, the purpose and the server's draw key, so asking
        // again for the same purpose gives the same draw. For the user "u1" and the purpose
        // "chest" the hashed message is "u1/chest".
        const std::string message = _userId + "/" + std::string(purpose);
        std::uint64_t seed = 0;
        crypto_generichash(reinterpret_cast<unsigned char*>(&seed), sizeof seed,
                           reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                           _server._drawKey.data(), _server._drawKey.size());
        return seed;
    }

    void Keep() {
        // Must run after each applied command: Write saves only what was moved here, and Claimed
        // and Find look only here for the batch's earlier changes.
        _receipts.insert(_receipts.end(), _stagedReceipts.begin(), _stagedReceipts.end());
        _matches.insert(_matches.end(), _stagedMatches.begin(), _stagedMatches.end());
        Drop();
    }
    void Drop() {
        // Clears only what the current command staged; changes kept from earlier commands of the
        // batch stay.
        _stagedReceipts.clear();
        _stagedMatches.clear();
    }
    /// Inside the group's transaction.
    void Write(MetaStorage& storage, std::int64_t nowTicks) const {
        for (const MetaStorage::Receipt& receipt : _receipts) {
            storage.SaveReceipt(receipt, nowTicks);
        }
        // A match started and ended in one batch is listed twice, first with state 1 and then with
        // state 2. Writing in list order leaves state 2 in the database.
        for (const MetaStorage::Match& match : _matches) {
            storage.UpdateMatch(match);
        }
    }

private:
    bool Claimed(const std::string& transactionId) const {
        return std::any_of(_receipts.begin(), _receipts.end(),
                           [&](const auto& r) { return r.transactionId == transactionId; });
    }
    /// The match as this batch left it so far, else as stored.
    std::optional<MetaStorage::Match> Find(const std::string& matchId) {
        // Searched from the back because a match can be listed more than once and its latest state
        // is the last entry.
        for (auto it = _matches.rbegin(); it != _matches.rend(); ++it) {
            if (it->matchId == matchId) {
                return *it;
            }
        }
        auto lock = _server._storage->Lock();
        return _server._storage->FindMatch(matchId, _userId);
    }

    MetaGameServer& _server;
    std::string _userId;
    // Stays empty for a player's own batch; only Report fills it.
    std::string _reportMatch;
    PlayerEndMatchStats _report;
    std::vector<MetaStorage::Receipt> _stagedReceipts;
    std::vector<MetaStorage::Match> _stagedMatches;
    std::vector<MetaStorage::Receipt> _receipts;
    std::vector<MetaStorage::Match> _matches;
};

std::shared_ptr<MetaGameServer::UserSlot> MetaGameServer::Slot(const std::string& userId) {
    // The lock covers the map, not the slot's content: callers lock the slot's own mutex
    // afterwards. The returned pointer keeps the slot from being evicted, so one player never has
    // two slots in use at the same time.
    std::lock_guard lock(_slotsMutex);
    auto found = _slots.find(userId);
    if (found != _slots.end()) {
        return found->second;
    }
    // The limit is soft: when every slot is in use none is erased and the map still grows. A count
    // of 1 means only the map holds the slot, and nobody can copy it from the map while
    // _slotsMutex is held.
    if (_slots.size() >= kMaxCachedUsers) {
        // Only slots nobody is using go; their data is committed, so the database has it.
        std::erase_if(_slots, [](const auto& entry) { return entry.second.use_count() == 1; });
    }
    return _slots[userId] = std::make_shared<UserSlot>();
}

void MetaGameServer::Load(UserSlot& slot, const std::string& userId) {
    // The caller must hold the slot's mutex, since nothing else guards these fields.
    if (slot.loaded) {
        return;
    }
    {
        auto lock = _storage->Lock();
        slot.bytes = _storage->LoadPlayerData(userId);
    }
    slot.data = _serializer->Deserialize<UserData>(slot.bytes);
    // Set last, so that a failed read or decode is tried again by the next request.
    slot.loaded = true;
}

std::vector<RefusedCommand> MetaGameServer::ApplyAndCommit(
    UserSlot& slot, const std::string& userId, const std::vector<std::shared_ptr<IModelCommand>>& commands,
    BatchAuthority& authority, std::function<void(MetaStorage&)> extra) {
    // Runs the commands one after another on a model of the player's data, commits the outcome
    // with everything that belongs to it, and only then updates the cached slot. The caller must
    // hold the slot's mutex until this returns and must not hold the storage's lock.
    Load(slot, userId);
    const DateTime now = Now();
    MetaGameModel model(_options.configs, slot.data, std::make_shared<FixedTimeContext>(now));
    std::vector<RefusedCommand> refused;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        try {
            if (commands[i] == nullptr) {
                throw ModelCommandError("The command batch item holds no command.");
            }
            if (commands[i]->DebugOnly() && !_options.allowDebugCommands) {
                throw ModelCommandError(
                    "A debug command is refused: this server was not started for development.");
            }
            // The server's clock, never the client's stamp: a command cannot choose its own time.
            model = std::move(RunCommand(model, *commands[i], now, &authority).Model);
            // Reached only when the command did not throw, so its staged receipts and matches are
            // kept together with its new model.
            authority.Keep();
        } catch (const StorageError&) {
            throw;  // the database failed, not the command: the whole request is answered 503 and retried
        } catch (const std::exception& error) {
            // Refused for good: dropped, and the commands after it still apply.
            authority.Drop();
            // The index is the command's place in the batch, from 0. If the second of three
            // commands is refused, the list holds index 1 and the first and third still take
            // effect.
            refused.push_back({static_cast<std::int32_t>(i), error.what()});
        }
    }
    UserData data = std::move(model.MutableUserData());
    std::vector<std::uint8_t> bytes = PlayerBytes(data);
    // The board is named after the tier the player has once the commands have run, so a batch that
    // changes the tier writes its entry to the new tier's board.
    const std::string board(TypeInfoOf<TrophyRoadLeagueTier>().EnumeratorName(
        static_cast<std::int64_t>(data.LeagueData.CurrentLeagueTier)));
    const MetaStorage::BoardEntry entry{userId, data.ProfileData.UserName,
                                        data.ProfileData.AvatarData.ActiveAvatar, data.TotalWins,
                                        data.LeagueData.CurrentTrophyCount};
    // Player data, board entry, receipts, matches and the extra write share one transaction, so
    // none is stored without the others. Capturing by reference works because Commit returns only
    // after the write has run or failed. The slot's mutex is held during the wait, so a write must
    // never lock a slot.
    _committer->Commit([&](MetaStorage& storage) {
        storage.SavePlayerData(userId, bytes);
        storage.SetBoardEntry(board, entry);
        authority.Write(storage, now.ticks);
        if (extra) {
            extra(storage);
        }
    });
    // Reached only after the commit; when Commit throws, these assignments are skipped.
    slot.data = std::move(data);
    slot.bytes = std::move(bytes);
    return refused;
}

MetaReply MetaGameServer::Commands(const MetaRequest& request, const Authenticated& who) {
    // Checked before decoding, so a body from an outdated build is not parsed at all; the tag
    // inside the batch is checked again below.
    if (IsOutdated(request.buildTag)) {
        return Text(426, "This build of the game is outdated: update it to play online.");
    }
    const auto batch = MetaReplies::Decode<CommandBatchRequest>(*_serializer, request, "CommandBatchRequest");
    if (IsOutdated(batch.BuildTag)) {
        return Text(426, "This build of the game is outdated: update it to play online.");
    }
    if (batch.BatchId <= 0) {
        return Text(400, "A command batch's BatchId counts from 1.");
    }
    if (batch.Items.size() > _options.maxBatchItems) {
        return Text(400, "A command batch holds at most " + std::to_string(_options.maxBatchItems) +
                             " commands, not " + std::to_string(batch.Items.size()) + ".");
    }
    const std::string& userId = who.session.userId;
    CommandBatchResponse response;
    response.BatchId = batch.BatchId;
    std::shared_ptr<UserSlot> slot = Slot(userId);
    // Held until the answer is built, which makes looking up the batch id and recording it one
    // step. If the same batch arrives twice at once, the second copy waits here and then finds the
    // id already applied.
    std::lock_guard userLock(slot->mutex);
    response.ServerTime = Now();
    const std::int64_t sessionId = who.session.sessionId;
    // The ids are read from the database once per session and slot. After that the set is kept
    // current by the insert that follows each commit.
    if (slot->appliedBatches.count(sessionId) == 0) {
        auto lock = _storage->Lock();
        std::vector<std::int64_t> ids = _storage->AppliedBatchIds(sessionId);
        slot->appliedBatches[sessionId] = std::unordered_set<std::int64_t>(ids.begin(), ids.end());
    }
    if (slot->appliedBatches[sessionId].count(batch.BatchId) != 0) {
        response.Accepted = true;
        response.AlreadyApplied = true;
        return Encode(response);
    }
    std::vector<std::shared_ptr<IModelCommand>> commands;
    commands.reserve(batch.Items.size());
    for (const CommandBatchItem& item : batch.Items) {
        commands.push_back(item.Command);
    }
    BatchAuthority authority(*this, userId);
    const std::int64_t now = response.ServerTime.ticks;
    // The batch id is recorded in the same transaction as the batch's effects, so a resend after a
    // lost answer is recognised, even by a newly loaded slot.
    response.Refused = ApplyAndCommit(*slot, userId, commands, authority, [&](MetaStorage& storage) {
        storage.RecordBatch(sessionId, batch.BatchId, userId, static_cast<int>(batch.Items.size()), now);
    });
    // Not reached when the commit throws, so the client can send the same id again and have it
    // applied.
    slot->appliedBatches[sessionId].insert(batch.BatchId);
    // Accepted means the batch was processed, not that each command was applied. With commands 1
    // and 3 refused, RefusedIndex is 1 and Refused lists both.
    response.Accepted = true;
    if (!response.Refused.empty()) {
        response.RefusedIndex = response.Refused.front().Index;
        response.Message = response.Refused.front().Message;
    }
    return Encode(response);
}

MetaReply MetaGameServer::Sync(const Authenticated& who) {
    std::shared_ptr<UserSlot> slot = Slot(who.session.userId);
    MetaReply reply;
    std::lock_guard userLock(slot->mutex);
    Load(*slot, who.session.userId);
    // Sends the cached bytes as they are, without serializing again: they are replaced together
    // with the data after each commit. They are copied under the slot's mutex so a batch cannot
    // change them midway.
    reply.body.assign(slot->bytes.begin(), slot->bytes.end());
    return reply;
}

void MetaGameServer::OpenMatch(const std::string& matchId, const std::vector<std::string>& userIds,
                               MatchAuthorityKind authority) {
    const DateTime now = Now();
    for (const std::string& userId : userIds) {
        {
            auto lock = _storage->Lock();
            // The lock ends with this block because StartMatch and the committer's thread both
            // take it further down.
            _storage->InsertMatch({matchId, userId, static_cast<int>(authority), 0, {}}, now.ticks);
        }
        if (authority != MatchAuthorityKind::DedicatedServer) {
            continue;  // the player starts it
        }
        // A dedicated server's match is open at once: the player's end of it comes from the server's report.
        std::shared_ptr<UserSlot> slot = Slot(userId);
        // Released at the end of each pass, so two players' slots are never locked together here.
        std::lock_guard userLock(slot->mutex);
        BatchAuthority judge(*this, userId);
        // Moves the row just inserted from state 0 to 1. Without the Keep that follows, Write
        // would have nothing to save and the row would stay at 0.
        judge.StartMatch(matchId);
        judge.Keep();
        Load(*slot, userId);
        MetaGameModel model(_options.configs, slot->data, std::make_shared<FixedTimeContext>(now));
        model.MutableUserData().OpenMatchId = matchId;
        model.MutableUserData().OpenMatchStartedAt = now;
        std::vector<std::uint8_t> bytes = PlayerBytes(model.GetUserData());
        _committer->Commit([&](MetaStorage& storage) {
            storage.SavePlayerData(userId, bytes);
            judge.Write(storage, now.ticks);
        });
        slot->data = model.GetUserData();
        slot->bytes = std::move(bytes);
    }
}

MetaReply MetaGameServer::MatchResult(const MetaRequest& request) {
    // Comes before the comparison because an empty configured secret would match a request that
    // sends none.
    if (_options.gameServerSecret.empty()) {
        return Text(404, "The game servers' routes are off: the server has no GAMESERVER_SECRET.");
    }
    if (!MetaSecrets::ConstantTimeEquals(request.gameServerSecret, _options.gameServerSecret)) {
        return Text(401, "The game server's secret is missing or wrong.");
    }
    const auto report = MetaReplies::Decode<MatchResultReport>(*_serializer, request, "MatchResultReport");
    if (report.MatchId.empty() || report.MatchId.size() > 64 || report.Results.size() > 16) {
        return Text(400, "A match result names its match and at most 16 participants.");
    }
    std::string refused;
    for (const MatchResultEntry& entry : report.Results) {
        std::optional<MetaStorage::Match> match;
        {
            auto lock = _storage->Lock();
            // The id comes from the request body, so its form is checked before it is used in a
            // query; a malformed one is treated as not found.
            match = MetaSecrets::IsHex(entry.UserId, 32) ? _storage->FindMatch(report.MatchId, entry.UserId)
                                                         : std::nullopt;
        }
        if (!match ||
            static_cast<MatchAuthorityKind>(match->authority) != MatchAuthorityKind::DedicatedServer) {
            return Text(404, "No dedicated server's match " + report.MatchId + " has that participant.");
        }
        std::shared_ptr<UserSlot> slot = Slot(entry.UserId);
        std::lock_guard userLock(slot->mutex);
        BatchAuthority authority(*this, entry.UserId);
        // Must come before the command runs: without it ReportedResult throws for a dedicated
        // server's match.
        authority.Report(report.MatchId, entry.Stats);
        const std::vector<RefusedCommand> refusals =
            ApplyAndCommit(*slot, entry.UserId, {std::make_shared<Cmd_EndMatch>(report.MatchId, entry.Stats)},
                           authority, {});
        // Refusals are gathered over all participants, so one player's refusal does not keep the
        // others' results from being applied.
        for (const RefusedCommand& refusal : refusals) {
            refused += refusal.Message + " ";
        }
    }
    if (!refused.empty()) {
        return Text(409, "Part of the result was not applied: " + refused);
    }
    return Text(200, "applied");
}

MetaStorage::Removed MetaGameServer::RemoveExpired() {
    const std::int64_t now = Now().ticks;
    MetaStorage::Removed removed;
    {
        auto lock = _storage->Lock();
        SqliteTransaction transaction(_storage->Database());
        // The lifetimes are counts of seconds turned into ticks: a lifetime of 60 becomes 60 times
        // kTicksPerSecond.
        removed = _storage->RemoveExpired(now, _options.ticketLifetime.count() * DateTime::kTicksPerSecond,
                                          _options.matchLifetime.count() * DateTime::kTicksPerSecond);
        transaction.Commit();
        // Done under the storage's lock and only after the commit. An entry that ends exactly now
        // is already removed.
        std::erase_if(_replacedTokens, [now](const auto& entry) { return entry.second.untilTicks <= now; });
    }
    // The session cache has its own mutex, taken only after the storage's lock is released, so the
    // two are not held together here.
    std::lock_guard cacheLock(_sessionCacheMutex);
    std::erase_if(_sessionCache, [now](const auto& entry) { return entry.second.expiresTicks <= now; });
    return removed;
}

void MetaGameServer::HousekeepWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(_housekeepingMutex);
        if (now - _lastHousekeeping < _options.housekeepingInterval) {
            return;
        }
        // Set before the work, under the mutex, so that callers arriving meanwhile return at once.
        // A failed removal is therefore tried again only after a full interval.
        _lastHousekeeping = now;
    }
    try {
        const MetaStorage::Removed removed = RemoveExpired();
        if (removed.sessions + removed.tickets + removed.matches > 0) {
            Log::Info("services", "Removed {} expired sessions, {} tickets and {} matches.", removed.sessions,
                      removed.tickets, removed.matches);
        }
    } catch (const StorageError& error) {
        // A storage failure ends here as a warning, so the caller's own work goes on.
        Log::Warning("services", "The expired sessions, tickets and matches were not removed: {}",
                     error.what());
    }
}

}  // namespace orvo
