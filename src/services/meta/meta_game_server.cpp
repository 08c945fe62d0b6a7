/*
 * Answers the meta-game's web requests: Handle turns exceptions into status codes around Route,
 * which serves the open routes first and sends the rest through Authenticate. The constructor
 * serializes the configuration once, and those bytes and their hash then serve Config, Login and
 * the header on signed-in replies. Login creates the account if needed, stores a session under its
 * token's hash and hands out the token that Authenticate later looks up. Database work here runs
 * under the storage lock, while the rate windows, the session cache and the player slots have
 * mutexes of their own.
 */
#include "services/meta/meta_game_server.h"

#include <sodium.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "foundation/serialization/gzip.h"
#include "metagame/model/commands/commands.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/wire/meta_messages.h"
#include "services/meta/meta_replies.h"
#include "services/meta/meta_secrets.h"

namespace orvo {

using MetaReplies::BadRequest;
using MetaReplies::Decode;

namespace {

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, bytes.data(), bytes.size());
    // Two digits per byte plus the terminating zero, 65 characters for a 32-byte hash;
    // sodium_bin2hex needs room for that zero.
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

bool EndsWith(const std::string& text, std::string_view end) {
    // The size test must come first: for a text shorter than the ending, the unsigned subtraction
    // would wrap and compare would throw out_of_range.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

MetaGameServer::MetaGameServer(MetaServerOptions options)
    : _options(std::move(options)),
      _serializer(SerializationFacade::Create()),
      _json(std::make_shared<SerializationFacadeJson>(false)) {
    if (_options.configs == nullptr) {
        throw std::invalid_argument("The meta-game server needs the game's configuration.");
    }
    if (_options.dataFolder.empty()) {
        throw std::invalid_argument("The meta-game server needs a data folder for its database.");
    }
    // Has to precede the random draws below. sodium_init returns 1 when the library is already
    // running, so only a negative result is a failure.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not start: no secure random source.");
    }
    _storage = std::make_unique<MetaStorage>(_options.dataFolder);
    _committer = std::make_unique<GroupCommitter>(*_storage);
    randombytes_buf(_drawKey.data(), _drawKey.size());
    // A configured secret stays the same across restarts; without one, each construction draws a
    // new random value.
    _seatSecret = _options.gameServerSecret.empty() ? MetaSecrets::RandomHex(32) : _options.gameServerSecret;
    const std::vector<std::shared_ptr<IConfigEntity>>& entities = _options.configs->Entities();
    _configBytes = _serializer->Serialize(entities);
    // Hashes the very bytes that Config sends, so a client can check its download against the hash
    // it got from Login.
    _configHash = Sha256Hex(_configBytes);
    // A product list given in the options is taken as it is. Only an empty one is filled from the
    // configuration: packages that have a store product id, then one paid track per season, so a
    // season with id "s1" becomes product "paidtrack.s1".
    if (_options.storeProducts.empty()) {
        for (const auto& package : _options.configs->GetAll<ShopPackageConfig>()) {
            if (!package->IapProductConfigId.empty()) {
                _options.storeProducts.push_back({package->IapProductConfigId, ""});
            }
        }
        for (const auto& season : _options.configs->GetAll<SeasonPassConfig>()) {
            _options.storeProducts.push_back({"paidtrack." + season->Id, season->Id});
        }
    }
}

MetaGameServer::~MetaGameServer() {
    _committer.reset();  // commits what is waiting while the storage is still open
}

std::vector<std::uint8_t> MetaGameServer::PlayerBytes(const UserData& data) const {
    return Gzip::Compress(_json->Serialize(data), Gzip::Effort::Fast);
}

DateTime MetaGameServer::Now() const {
    if (_options.clock) {
        return _options.clock();
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    DateTime now = DateTime::FromUnixSeconds(0, DateTimeKind::Utc);
    // Ticks are 100 nanoseconds, ten to a microsecond: 1.5 seconds after the epoch is 1,500,000
    // microseconds, or 15,000,000 ticks.
    now.ticks += std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
    return now;
}

// Must list the same POST paths that Route hands to handlers; a new route that reads a body has to
// be added in both places.
bool MetaGameServer::TakesBody(const std::string& method, const std::string& path) {
    if (method != "POST") {
        return false;
    }
    return path == "/resolveUser" || path == "/login" || path == "/commands" || path == "/profanity" ||
           path == "/matchmaking/ticket" || path == "/iap/validate" || path == "/gameserver/matchResult";
}

MetaReply MetaGameServer::Handle(const MetaRequest& request) {
    try {
        // BadRequest text goes back to the client word for word. The other two handlers log the
        // detail and answer with a fixed sentence, so internals stay in the log.
        return Route(request);
    } catch (const BadRequest& error) {
        return MetaReplies::Text(400, error.what());
    } catch (const StorageError& error) {
        Log::Error("services", "meta-game storage: {}", error.what());
        return MetaReplies::Text(503, "The server could not reach its database; try again.");
    } catch (const std::exception& error) {
        Log::Error("services", "meta-game request {} {} failed: {}", request.method, request.path,
                   error.what());
        return MetaReplies::Text(500, "The server failed to answer this request.");
    }
}

MetaReply MetaGameServer::Route(const MetaRequest& request) {
    const std::string& path = request.path;
    const std::string& method = request.method;
    HousekeepWhenDue();
    // Unauthenticated: the environment files, the probe and sign-in.
    if (method == "GET" && path == "/Environments.json") {
        return Environments();
    }
    // Only a name at the top level matches, as the search for a second slash starts after the
    // first: "/prod.config" is answered, "/a/prod.config" is not.
    if (method == "GET" && EndsWith(path, ".config") && path.find('/', 1) == std::string::npos) {
        return MetaReplies::Text(200, _options.environmentName);
    }
    // Tested before the probe below, whose "/live" ending would also match this path and answer it
    // with plain "live".
    if (method == "GET" && path == "/gameserver/live") {
        return GameServerLive(request);
    }
    if (method == "POST" && path == "/gameserver/matchResult") {
        return MatchResult(request);
    }
    if (method == "GET" && (path == "/live" || EndsWith(path, "/live"))) {
        return MetaReplies::Text(200, "live");
    }
    if (method == "POST" && path == "/resolveUser") {
        return ResolveUser(request);
    }
    if (method == "POST" && path == "/login") {
        return Login(request);
    }
    if (method == "GET" && path.rfind("/config/", 0) == 0) {
        return Config(path.substr(8));
    }

    // Sorts out unknown paths before the session look-up, so they get 404 without touching the
    // database. A known path with the wrong method passes here and ends in the 405 below, after
    // sign-in.
    const bool known = path == "/commands" || path == "/sync" || path == "/profanity" ||
                       path == "/matchmaking/ticket" || path.rfind("/matchmaking/ticket/", 0) == 0 ||
                       path == "/iap/validate" || path == "/leaderboards/league";
    if (!known) {
        return MetaReplies::Text(404, "No such route: " + method + " " + path.substr(0, 200));
    }
    std::optional<Authenticated> who = Authenticate(request);
    if (!who) {
        MetaReply reply =
            MetaReplies::Text(401, "Sign in first: the session token is missing, unknown or expired.");
        reply.headers.emplace_back("WWW-Authenticate", "Bearer");
        return reply;
    }
    MetaReply reply;
    if (method == "POST" && path == "/commands") {
        reply = Commands(request, *who);
    } else if (method == "GET" && path == "/sync") {
        reply = Sync(*who);
    } else if (method == "POST" && path == "/profanity") {
        reply = Profanity(request);
    } else if (method == "POST" && path == "/matchmaking/ticket") {
        reply = CreateTicket(request, *who);
    } else if (method == "GET" && path.rfind("/matchmaking/ticket/", 0) == 0) {
        // 20 is the length of "/matchmaking/ticket/", which leaves the ticket's id.
        reply = PollTicket(path.substr(20), request.remoteAddress, *who);
    } else if (method == "DELETE" && path.rfind("/matchmaking/ticket/", 0) == 0) {
        reply = CancelTicket(path.substr(20), *who);
    } else if (method == "POST" && path == "/iap/validate") {
        reply = ValidateReceipt(request, *who);
    } else if (method == "GET" && path == "/leaderboards/league") {
        reply = LeagueBoard(*who);
    } else {
        return MetaReplies::Text(405, method + " is not taken at " + path);
    }
    reply.headers.emplace_back("X-Orvo-Config-Hash", _configHash);
    // Filled only when Authenticate replaced the token during this request. The client must switch
    // to it, because the old one is honoured only for a short grace period.
    if (!who->renewedToken.empty()) {
        reply.headers.emplace_back("X-Orvo-Session-Token", who->renewedToken);
    }
    return reply;
}

MetaReply MetaGameServer::Environments() const {
    nlohmann::json entry = {{"Name", _options.environmentName},
                            {"BaseUrl", _options.baseUrl},
                            {"StorageBaseUrl", _options.baseUrl + "/content/"},
                            {"MaintenanceMessage", ""},
                            {"ExceptionsFilter", ""}};
    MetaReply reply;
    reply.contentType = "application/json";
    // The explicit array() guarantees a list with one object; plain braces around a single json
    // value may copy it instead of wrapping it.
    reply.body = nlohmann::json::array({entry}).dump();
    return reply;
}

// Tags are compared for equality, not order: a build older than a listed one still passes unless
// it is listed itself.
bool MetaGameServer::IsOutdated(const std::string& buildTag) const {
    return std::find(_options.outdatedBuildTags.begin(), _options.outdatedBuildTags.end(), buildTag) !=
           _options.outdatedBuildTags.end();
}

MetaReply MetaGameServer::Config(const std::string& hash) const {
    // The hash becomes a cache file's name on the client: only its fixed-length hex form is ever taken.
    if (!MetaSecrets::IsHex(hash, 64)) {
        return MetaReplies::Text(400, "A configuration hash is 64 hex digits.");
    }
    if (!MetaSecrets::ConstantTimeEquals(hash, _configHash)) {
        return MetaReplies::Text(
            404, "This server has no configuration of that hash; sign in again for the current one.");
    }
    MetaReply reply;
    reply.body.assign(_configBytes.begin(), _configBytes.end());
    return reply;
}

// Counts requests per address in fixed one-minute windows. The caller picks the map, so look-ups
// and sign-ins have separate budgets, though both maps share one mutex.
bool MetaGameServer::AllowRate(std::map<std::string, RateWindow>& rates, int perMinute,
                               const std::string& address) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(_rateMutex);
    // Expired windows are swept only when the map is full and the address is new, so addresses
    // already in it are still counted as usual under a flood.
    if (rates.size() >= kMaxRatedAddresses && rates.count(address) == 0) {
        std::erase_if(rates,
                      [&](const auto& entry) { return now - entry.second.start >= std::chrono::minutes(1); });
        if (rates.size() >= kMaxRatedAddresses) {
            return false;  // a flood of addresses: new ones wait until the windows run out
        }
    }
    RateWindow& window = rates[address];
    if (window.count == 0 || now - window.start >= std::chrono::minutes(1)) {
        window = {now, 0};
    }
    // Refused calls count too, but do not move the window's start, so retrying does not lengthen
    // the wait. With a limit of 3, the fourth call within the minute gives 4 <= 3 and is refused.
    return ++window.count <= perMinute;
}

MetaReply MetaGameServer::TooMany(const char* what) const {
    MetaReply reply =
        MetaReplies::Text(429, std::string("Too many ") + what + " from this address; wait a minute.");
    // A window lasts at most a minute, so 60 seconds is enough whenever in the window the refusal
    // came.
    reply.headers.emplace_back("Retry-After", "60");
    return reply;
}

MetaStorage::User MetaGameServer::FindOrCreateUser(const std::string& loginId) {
    // Only the login id's hash is stored: the id is the account's credential.
    const std::string loginHash = MetaSecrets::HashHex(loginId);
    // Held from the search to the commit: otherwise two first sign-ins with the same id could both
    // find nothing and both create an account.
    auto lock = _storage->Lock();
    if (std::optional<MetaStorage::User> user = _storage->FindUserByLogin(loginHash)) {
        return *user;
    }
    MetaStorage::User user{MetaSecrets::RandomHex(16), MetaSecrets::RandomHex(8)};
    const DateTime now = Now();
    UserData data = InitialUserDataFactory(_options.configs).CreateInitial(user.userId, now);
    // The account, its starting data and its board entry go in together, so that no account is
    // left without player data.
    SqliteTransaction transaction(_storage->Database());
    _storage->InsertUser(loginHash, user, now.ticks);
    _storage->SavePlayerData(user.userId, PlayerBytes(data));
    UpdateBoard(user.userId, data);
    transaction.Commit();
    return user;
}

MetaReply MetaGameServer::ResolveUser(const MetaRequest& request) {
    // The limit and the build check come before decoding: a flood costs no parsing, and an
    // outdated build is told to update even if its body no longer decodes.
    if (!AllowRate(_resolveRates, _options.resolveUserPerMinute, request.remoteAddress)) {
        return TooMany("sign-in look-ups");
    }
    if (IsOutdated(request.buildTag)) {
        return MetaReplies::Text(426, "This build of the game is outdated: update it to play online.");
    }
    const auto resolve = Decode<ResolveUserRequest>(*_serializer, request, "ResolveUserRequest");
    if (!MetaSecrets::IsLoginIdForm(resolve.LoginId)) {
        return MetaReplies::Text(400, "The login id is not of the form 8-4-4-4-12 hex digits.");
    }
    const MetaStorage::User user = FindOrCreateUser(resolve.LoginId);
    return Encode(ResolveUserResponse{_options.fusionAppId, _options.playFabTitleId, user.backEndId});
}

MetaReply MetaGameServer::Login(const MetaRequest& request) {
    if (!AllowRate(_loginRates, _options.loginPerMinute, request.remoteAddress)) {
        return TooMany("sign-ins");
    }
    const auto login = Decode<LoginRequest>(*_serializer, request, "LoginRequest");
    // The tag can arrive in the body or with the request itself; either one being listed turns the
    // sign-in away.
    if (IsOutdated(login.RuntimeData.BuildTag) || IsOutdated(request.buildTag)) {
        return MetaReplies::Text(426, "This build of the game is outdated: update it to play online.");
    }
    if (!MetaSecrets::IsLoginIdForm(login.LoginId)) {
        return MetaReplies::Text(400, "The login id is not of the form 8-4-4-4-12 hex digits.");
    }
    const MetaStorage::User user = FindOrCreateUser(login.LoginId);
    const DateTime now = Now();
    // 32 random bytes make 64 hex digits, the length Authenticate demands of a token.
    const std::string token = MetaSecrets::RandomHex(32);
    LoginResponse response;
    response.UserId = user.userId;
    response.ServerBuildTag = _options.serverBuildTag;
    response.ConfigHash = _configHash;
    response.SessionToken = token;
    response.ServerTime = now;
    response.SessionExpiresAt = now;
    response.SessionExpiresAt.ticks += _options.sessionLifetime.count() * DateTime::kTicksPerSecond;
    {
        // This block returns the storage lock before the player slot's mutex is waited for below.
        // Clearing expired sessions here ties that clean-up to sign-ins.
        auto lock = _storage->Lock();
        SqliteTransaction transaction(_storage->Database());
        _storage->DeleteExpiredSessions(now.ticks);
        _storage->InsertSession(MetaSecrets::HashHex(token), user.userId, response.SessionExpiresAt.ticks);
        transaction.Commit();
    }
    std::shared_ptr<UserSlot> slot = Slot(user.userId);
    {
        // Loading and reading happen under one hold of the slot's mutex, so another request
        // holding it in turn cannot change the player in between.
        std::lock_guard userLock(slot->mutex);
        Load(*slot, user.userId);
        response.UserData = slot->data;
    }
    return Encode(response);
}

// Looks for the token in three places: the memory cache, the stored sessions, then the tokens
// replaced a short while ago. An empty result means 401 to the caller.
std::optional<MetaGameServer::Authenticated> MetaGameServer::Authenticate(const MetaRequest& request) {
    constexpr std::string_view kBearer = "Bearer ";
    if (request.authorization.rfind(kBearer, 0) != 0) {
        return std::nullopt;
    }
    const std::string token = request.authorization.substr(kBearer.size());
    if (!MetaSecrets::IsHex(token, 64)) {
        return std::nullopt;
    }
    // Looked up by its hash: the token itself is never stored, and the look-up's time says nothing of it.
    const std::int64_t now = Now().ticks;
    const std::string hash = MetaSecrets::HashHex(token);
    const std::int64_t lifetime = _options.sessionLifetime.count() * DateTime::kTicksPerSecond;
    {
        // Sessions seen before, so that a request does not wait for the database while batches commit.
        std::lock_guard cacheLock(_sessionCacheMutex);
        auto cached = _sessionCache.find(hash);
        // The cache answers only while at least half the lifetime is left; later requests must
        // reach the renewal below. With a 24-hour lifetime, a session with 13 hours left is served
        // from here and one with 11 hours goes on to the database.
        if (cached != _sessionCache.end() && cached->second.expiresTicks > now &&
            cached->second.expiresTicks - now >= lifetime / 2) {
            return Authenticated{cached->second, {}};
        }
    }
    auto lock = _storage->Lock();
    // The map of replaced tokens is read and changed under the storage lock, which is why it is
    // pruned only after that lock is taken.
    std::erase_if(_replacedTokens, [now](const auto& entry) { return entry.second.untilTicks <= now; });
    if (std::optional<MetaStorage::Session> session = _storage->FindSession(hash, now)) {
        Authenticated who{*session, {}};
        std::string cachedHash = hash;
        // When the map of replaced tokens is full, renewal is skipped and the session simply
        // continues under its present token until there is room or it expires.
        if (session->expiresTicks - now < lifetime / 2 && _replacedTokens.size() < kMaxReplacedTokens) {
            who.renewedToken = MetaSecrets::RandomHex(32);
            const std::string renewedHash = MetaSecrets::HashHex(who.renewedToken);
            who.session.expiresTicks = now + lifetime;
            _storage->RenewSession(session->sessionId, renewedHash, who.session.expiresTicks);
            const std::int64_t grace = _options.renewedTokenGrace.count() * DateTime::kTicksPerSecond;
            // The grace period never outlasts the old token's own expiry: with 60 seconds of grace
            // but 20 seconds left, the old token works for 20 more.
            _replacedTokens[hash] = ReplacedToken{renewedHash, std::min(now + grace, session->expiresTicks)};
            cachedHash = renewedHash;
        }
        // Taken inside the storage lock. The earlier cache lock was released before that one was
        // requested, so the two are nested in this order only.
        std::lock_guard cacheLock(_sessionCacheMutex);
        if (_sessionCache.size() >= kMaxCachedSessions) {
            // Dropping the whole cache loses nothing but speed, since the sessions are still in
            // the database.
            _sessionCache.clear();
        }
        // After a renewal the entry must move to the new hash; the old one would otherwise linger
        // without ever being usable.
        _sessionCache.erase(hash);
        _sessionCache[cachedHash] = who.session;
        return who;
    }
    // A token just replaced: its session under the new token, with no second renewal.
    auto replaced = _replacedTokens.find(hash);
    if (replaced == _replacedTokens.end()) {
        return std::nullopt;
    }
    // Serves requests that left the client before it learned of its new token. The stored session
    // decides, so if that has gone, the old token fails as well.
    std::optional<MetaStorage::Session> session = _storage->FindSession(replaced->second.newHash, now);
    if (!session) {
        return std::nullopt;
    }
    return Authenticated{*session, {}};
}

MetaReply MetaGameServer::Profanity(const MetaRequest& request) const {
    // The body is the raw text itself, not an encoded message, and the limit is in bytes, so
    // accented letters in UTF-8 count more than once.
    if (request.body.size() > _options.maxProfanityTextBytes) {
        return MetaReplies::Text(
            400, "A text to check is at most " + std::to_string(_options.maxProfanityTextBytes) + " bytes.");
    }
    const bool clean = NameRules::IsFreeOfWords(request.body, _options.profanityWords);
    MetaReply reply = MetaReplies::Text(200, clean ? "true" : "false");
    // Relies on Text ending the body with one extra character; if that changed, this would cut
    // "true" to "tru".
    reply.body.pop_back();  // exactly "true" or "false"
    return reply;
}

}  // namespace orvo
