/*
 * Keeps events in memory in order of arrival, next to the user id and settings last handed in.
 */
#include "metagame/client/online/recording_analytics.h"

namespace orvo {

void RecordingAnalyticsSink::Initialise(const std::string& userId, const AnalyticsSettings& settings) {
    _userId = userId;
    _settings = settings;
}

void RecordingAnalyticsSink::Push(RecordedAnalyticsEvent event) {
    if (_events.size() >= _capacity) {
        // The front is the oldest event.
        _events.erase(_events.begin());
    }
    _events.push_back(std::move(event));
}

}  // namespace orvo
