// The online session's analytics: the event table says which services hear each event, the manager starts
// those services with the player's consent, and the client turns the game's reports into events with exactly
// their named parameters.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "foundation/configs/config_source.h"
#include "foundation/lifetime/app_flow_observable.h"
#include "foundation/lifetime/disposable_interface.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/recording_analytics.h"

namespace orvo {

struct AnalyticsEvent {
    std::string Key;
    /// Registered service names ("GameAnalytics", "BackEndTelemetry").
    std::vector<std::string> ServicesToPushEventTo;
};

struct AnalyticsData {
    std::vector<AnalyticsEvent> Events;

    /// The table of the record "AnalyticsConfig", in its order; empty when the configuration has none.
    /// Throws what AnalyticsConfig::AnalyticsServiceAsString throws for a service without a name.
    static AnalyticsData FromConfigs(const IConfigSource& configs);
};

class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

class AnalyticsManager final : public IAnalyticsManager {
public:
    static constexpr const char* kGameAnalytics = "GameAnalytics";
    static constexpr const char* kBackEndTelemetry = "BackEndTelemetry";

    /// Starts each of `services` (by registered name) with the user id and the settings; game analytics only
    /// when the settings enable it.
    AnalyticsManager(AnalyticsData events, std::string analyticsUserId, AnalyticsSettings settings,
                     std::map<std::string, std::shared_ptr<IAnalyticsSink>> services);
    /// To each service the table lists for the event; an event the table does not list goes to game
    /// analytics. A listed service that is not running is skipped.
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;

private:
    std::map<std::string, std::vector<std::string>> _routes;
    std::map<std::string, std::shared_ptr<IAnalyticsSink>> _services;
};

class AnalyticsClient final : public IAnalytics, public IDisposable {
public:
    /// `modelSource` answers null until the data model exists. Sends "SessionEnd" on every pause and resume.
    /// `analyticsId` identifies the player to analytics only; it is never the back-end sign-in id.
    AnalyticsClient(std::shared_ptr<IAnalyticsManager> manager,
                    std::function<MetaModelSnapshot()> modelSource, IAppFlowObservable& appFlow,
                    std::string clientVersion, std::string analyticsId);
    ~AnalyticsClient() override { Dispose(); }
    void Dispose() override;

    void SendEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
    std::string GetAnalyticsId() override { return _analyticsId; }

    /// Throws "UserLogin event called with invalid UserData" without user data and "UserLogin event called
    /// before user could login" while the count is 0.
    void SendUserLoginEvent() override;
    /// Throws "SessionStart event called with invalid UserData" without user data.
    void SendSessionStartEvent(const SessionStartEventInfo& info) override;
    void SendScreenTransitionEvent(const std::string& panelType, const std::string& oldScreenName,
                                   const std::string& newScreenName) override;
    void SendSelectedSquadChangedEvent(int oldSquadIndex, int newSquadIndex) override;
    /// Throws "TeamEdit event called with invalid CharactersData" without the player's footballers.
    void SendTeamEditEvent(int squadIndex, const std::vector<std::string>& oldSquadIds,
                           const std::vector<std::string>& newSquadIds) override;
    /// Throws "CurrencySpend event called with invalid UserData" without user data.
    void SendCurrencySpendEvent(const std::vector<Item>& cost, const std::string& itemId,
                                const std::string& transactionType) override;
    void IapPurchaseInitiated(const std::string& productId) override;
    void IapPurchaseProcessed(const std::string& productId, const std::string& transactionId,
                              const std::string& price, const std::string& currency, bool success,
                              int purchaseStatus) override;
    void SendEffectsVolSettingChangedEvent(float value) override;
    void SendMusicVolSettingChangedEvent(float value) override;
    void SendPitchBackgroundMusicSourceSettingChangedEvent(const std::string& source) override;
    void SendHapticsSettingChangedEvent(bool enabled) override;
    void SendGraphicsQualSettingChangedEvent(float value) override;
    void SendLanguageSettingChangedEvent(const std::string& language) override;
    void SendSettingsButtonClickedEvent(const std::string& button) override;
    void SendMatchStartEvent(const MatchStartEventInfo& info) override;
    void SendMatchEndEvent(const MatchEndEventInfo& info) override;
    void TrySendTotalMatchesPlayedEvent(int totalMatches) override;

private:
    /// The current model; throws std::runtime_error `error` when there is none yet.
    MetaModelSnapshot ModelOr(const char* error) const;

    std::shared_ptr<IAnalyticsManager> _manager;
    std::function<MetaModelSnapshot()> _modelSource;
    std::string _clientVersion;
    std::string _analyticsId;
    Disposable _sessionEnds;
    bool _disposed = false;
};

}  // namespace orvo
