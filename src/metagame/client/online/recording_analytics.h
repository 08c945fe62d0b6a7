// Where analytics events end up. There is no analytics service to send to here: the game's own analytics
// records events in memory, and the back end's telemetry goes to the hosted back end.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvo {

/// What the player agreed to, handed to every analytics service when it starts.
struct AnalyticsSettings {
    bool IsGameAnalyticsEnabled = false;
    bool IsUserSubjectToGDPR = false;
    bool ConsentForDataAdvertisingUsage = false;
    bool ConsentForDataAdPersonalization = false;
    bool ConsentForAdStorage = false;
    bool operator==(const AnalyticsSettings&) const = default;
};

struct RecordedAnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

/// One analytics service.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    /// Called once, before any event, with the analytics user id and the player's consent.
    virtual void Initialise(const std::string& userId, const AnalyticsSettings& settings) {}
    virtual void Push(RecordedAnalyticsEvent event) = 0;
};

/// Keeps the last `capacity` events.
class RecordingAnalyticsSink final : public IAnalyticsSink {
public:
    explicit RecordingAnalyticsSink(std::size_t capacity = 4096) : _capacity(capacity) {}
    void Initialise(const std::string& userId, const AnalyticsSettings& settings) override;
    void Push(RecordedAnalyticsEvent event) override;
    const std::vector<RecordedAnalyticsEvent>& Events() const { return _events; }
    const std::string& UserId() const { return _userId; }
    const AnalyticsSettings& Settings() const { return _settings; }

private:
    std::size_t _capacity;
    std::vector<RecordedAnalyticsEvent> _events;
    std::string _userId;
    AnalyticsSettings _settings;
};

}  // namespace orvo
