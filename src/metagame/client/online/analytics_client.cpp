/*
 * Turns what happens in the game into named events with text parameters and passes them to
 * analytics services. AnalyticsData reads from the configs which services want which event, and
 * AnalyticsManager pushes each event to those of them that are running. AnalyticsClient builds the
 * parameters from its arguments and, where needed, from the current model snapshot, then hands the
 * event to the manager through its own SendEvent until it is disposed.
 */
#include "metagame/client/online/analytics_client.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/type_info.h"
#include "foundation/serialization/json_codec.h"
#include "metagame/model/configs/service_configs.h"

namespace orvo {
namespace {

// Adds up every entry with this id: "Coin" entries of 100 and 50 give "150", and an id that is
// missing gives "0".
std::string AmountOf(const std::vector<Item>& items, const std::string& id) {
    std::int64_t amount = 0;
    for (const Item& item : items) {
        if (item.Id == id) {
            amount += item.Amount;
        }
    }
    return std::to_string(amount);
}

/// "id:level" of each footballer, comma-separated; a footballer the player lacks is "id:0".
std::string TeamText(const UserData& data, const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        std::int32_t level = 0;
        for (const UserCharacterData& character : data.CharactersData) {
            if (character.Id == id) {
                level = character.Level;
                break;
            }
        }
        // Each entry holds a colon, so an empty text marks the first one, which gets no comma:
        // with "a" at level 3 and "b" not owned the result is "a:3,b:0".
        text += (text.empty() ? "" : ",") + id + ":" + std::to_string(level);
    }
    return text;
}

}  // namespace

// Only a config whose Id is "AnalyticsConfig" is read; without one the list stays empty and events
// take the route for unlisted names. The service names must match the keys of the map given to
// AnalyticsManager, where SendEvent looks them up.
AnalyticsData AnalyticsData::FromConfigs(const IConfigSource& configs) {
    AnalyticsData data;
    for (const auto& config : configs.GetAll<AnalyticsConfig>()) {
        if (config->Id != "AnalyticsConfig") {
            continue;
        }
        for (const AnalyticsEventConfig& entry : config->Events) {
            AnalyticsEvent event;
            event.Key = entry.Key;
            for (AnalyticsService service : entry.ServicesToPushEventTo) {
                event.ServicesToPushEventTo.push_back(AnalyticsConfig::AnalyticsServiceAsString(service));
            }
            data.Events.push_back(std::move(event));
        }
    }
    return data;
}

AnalyticsManager::AnalyticsManager(AnalyticsData events, std::string analyticsUserId,
                                   AnalyticsSettings settings,
                                   std::map<std::string, std::shared_ptr<IAnalyticsSink>> services) {
    for (AnalyticsEvent& event : events.Events) {
        _routes[event.Key] = std::move(event.ServicesToPushEventTo);  // a repeated key: the last entry holds
    }
    for (auto& [name, service] : services) {
        // A null service, or kGameAnalytics when the settings switch it off, is left out of
        // _services, and SendEvent passes over it.
        if (service == nullptr || (name == kGameAnalytics && !settings.IsGameAnalyticsEnabled)) {
            continue;
        }
        // Initialised before it is stored, so SendEvent cannot reach a service that has not been
        // set up.
        service->Initialise(analyticsUserId, settings);
        _services[name] = std::move(service);
    }
}

void AnalyticsManager::SendEvent(const std::string& name,
                                 const std::map<std::string, std::string>& parameters) {
    static const std::vector<std::string> kUnlisted = {kGameAnalytics};
    auto route = _routes.find(name);
    // A name without a route goes to kGameAnalytics alone; a name listed with no services goes
    // nowhere.
    for (const std::string& service : route != _routes.end() ? route->second : kUnlisted) {
        if (auto running = _services.find(service); running != _services.end()) {
            running->second->Push({name, parameters});
        }
    }
}

AnalyticsClient::AnalyticsClient(std::shared_ptr<IAnalyticsManager> manager,
                                 std::function<MetaModelSnapshot()> modelSource, IAppFlowObservable& appFlow,
                                 std::string clientVersion, std::string analyticsId)
    : _manager(std::move(manager)),
      _modelSource(std::move(modelSource)),
      _clientVersion(std::move(clientVersion)),
      _analyticsId(std::move(analyticsId)) {
    // The callback holds a bare this, so the subscription must not outlive the client.
    _sessionEnds = appFlow.ApplicationSessionEnd().Subscribe([this](const AppFlowEvent&) {
        SendEvent("SessionEnd", {{"ClientVersion", _clientVersion}});
    });
}

void AnalyticsClient::Dispose() {
    _disposed = true;
    _sessionEnds.Dispose();
}

// After Dispose events are dropped silently, but the methods that need the model still throw
// without one, as they check before coming here.
void AnalyticsClient::SendEvent(const std::string& name,
                                const std::map<std::string, std::string>& parameters) {
    if (!_disposed) {
        _manager->SendEvent(name, parameters);
    }
}

// An empty source function and a source that returns null both end in the caller's message.
// Callers keep the returned snapshot in a local, since their references to its user data point
// into it.
MetaModelSnapshot AnalyticsClient::ModelOr(const char* error) const {
    MetaModelSnapshot model = _modelSource ? _modelSource() : nullptr;
    if (model == nullptr) {
        throw std::runtime_error(error);
    }
    return model;
}

// LoginsCount must already include the current login: 1 sends UserRegistration, 2 or more sends
// UserLogin and 0 throws.
void AnalyticsClient::SendUserLoginEvent() {
    MetaModelSnapshot model = ModelOr("UserLogin event called with invalid UserData");
    const std::int32_t logins = model->GetUserData().LoginsCount;
    if (logins == 0) {
        throw std::runtime_error("UserLogin event called before user could login");
    }
    SendEvent(logins == 1 ? "UserRegistration" : "UserLogin", {{"LoginsCount", std::to_string(logins)}});
}

// The tier goes out as its enumerator's name, not its number, and BootTime as the bare count of
// its duration, so changing that type's unit changes the reported value.
void AnalyticsClient::SendSessionStartEvent(const SessionStartEventInfo& info) {
    MetaModelSnapshot model = ModelOr("SessionStart event called with invalid UserData");
    const UserData& data = model->GetUserData();
    SendEvent("SessionStart",
              {{"PlayerLevel", std::to_string(data.ProfileData.Level)},
               {"HardCurrencyBalance", std::to_string(model->GetCurrencyAmountByType("Gem"))},
               {"SoftCurrencyBalance", std::to_string(model->GetCurrencyAmountByType("Coin"))},
               {"CurrentLeague", std::string(TypeInfoOf<TrophyRoadLeagueTier>().EnumeratorName(
                                     static_cast<std::int64_t>(data.LeagueData.CurrentLeagueTier)))},
               {"CurrentLeagueTrophies", std::to_string(data.LeagueData.CurrentTrophyCount)},
               {"BootTime", std::to_string(info.BootTime.count())}});
}

void AnalyticsClient::SendScreenTransitionEvent(const std::string& panelType,
                                                const std::string& oldScreenName,
                                                const std::string& newScreenName) {
    // Reopening the same screen is no transition and sends nothing.
    if (oldScreenName != newScreenName) {
        SendEvent("ScreenTransition",
                  {{"PanelType", panelType}, {"ScreenFrom", oldScreenName}, {"ScreenTo", newScreenName}});
    }
}

void AnalyticsClient::SendSelectedSquadChangedEvent(int oldSquadIndex, int newSquadIndex) {
    if (oldSquadIndex != newSquadIndex) {
        SendEvent("SelectedSquadChanged", {{"OldSquadIndex", std::to_string(oldSquadIndex)},
                                           {"NewSquadIndex", std::to_string(newSquadIndex)}});
    }
}

// The order of ids counts: changing "a","b" to "b","a" is an edit. An unchanged team returns
// before the model is asked for, so a missing model does not matter then. Both teams are given the
// levels of the current model, OldTeam included.
void AnalyticsClient::SendTeamEditEvent(int squadIndex, const std::vector<std::string>& oldSquadIds,
                                        const std::vector<std::string>& newSquadIds) {
    if (oldSquadIds == newSquadIds) {
        return;
    }
    MetaModelSnapshot model = ModelOr("TeamEdit event called with invalid CharactersData");
    const UserData& data = model->GetUserData();
    // With no characters each footballer would be reported at level 0, so this is refused.
    if (data.CharactersData.empty()) {
        throw std::runtime_error("TeamEdit event called with invalid CharactersData");
    }
    SendEvent("TeamEdit", {{"SquadIndex", std::to_string(squadIndex)},
                           {"OldTeam", TeamText(data, oldSquadIds)},
                           {"TeamDefinition", TeamText(data, newSquadIds)}});
}

// Gold in the event is the "Coin" currency. Balances are those at the time of the call, so the
// caller's order of spending and sending decides whether the cost is already taken off.
void AnalyticsClient::SendCurrencySpendEvent(const std::vector<Item>& cost, const std::string& itemId,
                                             const std::string& transactionType) {
    MetaModelSnapshot model = ModelOr("CurrencySpend event called with invalid UserData");
    SendEvent("CurrencySpend", {{"GoldBalance", std::to_string(model->GetCurrencyAmountByType("Coin"))},
                                {"GemBalance", std::to_string(model->GetCurrencyAmountByType("Gem"))},
                                {"GoldCost", AmountOf(cost, "Coin")},
                                {"GemCost", AmountOf(cost, "Gem")},
                                {"ItemID", itemId},
                                {"TransactionType", transactionType}});
}

void AnalyticsClient::IapPurchaseInitiated(const std::string& productId) {
    SendEvent("PurchaseInitiated", {{"ProductId", productId}});
}

void AnalyticsClient::IapPurchaseProcessed(const std::string& productId, const std::string& transactionId,
                                           const std::string& price, const std::string& currency,
                                           bool success, int purchaseStatus) {
    SendEvent("PurchaseProcessed", {{"ProductId", productId},
                                    {"TransactionId", transactionId},
                                    {"Price", price},
                                    {"Currency", currency},
                                    {"Success", success ? "true" : "false"},
                                    {"PurchaseStatus", std::to_string(purchaseStatus)}});
}

// fmt writes the shortest text that reads back as the same float, so 0.5 is sent as "0.5", where
// std::to_string would give "0.500000".
void AnalyticsClient::SendEffectsVolSettingChangedEvent(float value) {
    SendEvent("SetEffectsVolume", {{"Volume", fmt::format("{}", value)}});
}

void AnalyticsClient::SendMusicVolSettingChangedEvent(float value) {
    SendEvent("SetMusicVolume", {{"Volume", fmt::format("{}", value)}});
}

void AnalyticsClient::SendPitchBackgroundMusicSourceSettingChangedEvent(const std::string& source) {
    SendEvent("SetPitchBackgroundMusicSource", {{"Source", source}});
}

void AnalyticsClient::SendHapticsSettingChangedEvent(bool enabled) {
    SendEvent("SetHaptics", {{"Enabled", enabled ? "true" : "false"}});
}

void AnalyticsClient::SendGraphicsQualSettingChangedEvent(float value) {
    SendEvent("SetGraphicsQuality", {{"Quality", fmt::format("{}", value)}});
}

void AnalyticsClient::SendLanguageSettingChangedEvent(const std::string& language) {
    SendEvent("SetLanguage", {{"Language", language}});
}

void AnalyticsClient::SendSettingsButtonClickedEvent(const std::string& button) {
    SendEvent("ClickSettingsButton", {{"Button", button}});
}

namespace {

/// The match's identity as every match event carries it.
std::map<std::string, std::string> MatchParameters(const MatchInformation& match,
                                                   const std::string& gameMode) {
    // Returned by value, so each sender can add its own parameters to the map.
    return {{"MatchId", match.MatchId},
            {"Region", match.Region},
            {"Authority", std::string(TypeInfoOf<MultiplayerAuthority>().EnumeratorName(
                              static_cast<std::int64_t>(match.Authority)))},
            {"GameMode", gameMode}};
}

/// "id:level:stats" per footballer, separated by commas.
std::string TeamInfoText(const MatchEndEventTeamInfo& team) {
    std::string text;
    for (std::size_t i = 0; i < team.CharacterIds.size(); ++i) {
        // The ids decide the length and a shorter list is filled with 0 or empty text: ids "a","b"
        // with the single level 5 and stats "x","y" give "a:5:x,b:0:y".
        const int level = i < team.CharacterLevels.size() ? team.CharacterLevels[i] : 0;
        const std::string stats = i < team.CharacterMatchStats.size() ? team.CharacterMatchStats[i] : "";
        text += fmt::format("{}{}:{}:{}", text.empty() ? "" : ",", team.CharacterIds[i], level, stats);
    }
    return text;
}

std::string PerformanceText(const std::map<std::string, MetricData>& data) {
    std::string text = "{";
    for (const auto& [name, metric] : data) {
        // Metrics without a value or a type are left out; if none remain the result is "{}".
        if (metric.value && metric.type) {
            // A text longer than the opening brace means an entry was written, so skipped metrics
            // leave no stray comma: a=1, b without a value and c=2 give {"a":1,"c":2}.
            text += fmt::format("{}\"{}\":{}", text.size() > 1 ? "," : "", name,
                                JsonCodec::Write(metric.value.get(), *metric.type, false));
        }
    }
    return text + "}";
}

}  // namespace

// The durations lose their unit in count(), so whoever reads the event must know it from the types
// of the fields.
void AnalyticsClient::SendMatchStartEvent(const MatchStartEventInfo& info) {
    auto parameters = MatchParameters(info.MatchInfo, info.GameMode);
    parameters["MatchmakingTime"] = std::to_string(info.MatchmakingTime.count());
    parameters["IntoGameTime"] = std::to_string(info.IntoGameTime.count());
    SendEvent("MatchStart", parameters);
}

void AnalyticsClient::SendMatchEndEvent(const MatchEndEventInfo& info) {
    auto parameters = MatchParameters(info.MatchInfo, info.GameMode);
    parameters["MatchLength"] = fmt::format("{}", info.MatchLength);
    parameters["HomeGoals"] = std::to_string(info.HomeGoals);
    parameters["AwayGoals"] = std::to_string(info.AwayGoals);
    parameters["MatchOutcome"] = info.MatchOutcome;
    parameters["HomeTeamInfo"] = TeamInfoText(info.HomeTeamInfo);
    parameters["AwayTeamInfo"] = TeamInfoText(info.AwayTeamInfo);
    parameters["IsLocalTeamHome"] = info.IsLocalTeamHome ? "true" : "false";
    parameters["PerformanceData"] = PerformanceText(info.PerformanceData);
    parameters["ConnectionType"] = info.ConnectionType;
    parameters["ErrorCode"] = info.ErrorCode;
    SendEvent("MatchEnd", parameters);
}

// A total of zero or less sends nothing and raises no error, unlike a login count of zero in
// SendUserLoginEvent.
void AnalyticsClient::TrySendTotalMatchesPlayedEvent(int totalMatches) {
    if (totalMatches > 0) {
        SendEvent("TotalMatchesPlayed", {{"TotalMatches", std::to_string(totalMatches)}});
    }
}

}  // namespace orvo
