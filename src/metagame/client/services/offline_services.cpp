/*
 * Offline matchmaking waits out its configured search time and then always fails, while an advert
 * request runs its whole course inside one call.
 */
#include "metagame/client/services/offline_services.h"

#include "engine/core/scheduler.h"

namespace orvo {

Task<MatchTicketResult> MatchmakingFacadeOffline::RunMatchmaking(std::string queueId,
                                                                 CancellationToken token) {
    // Dividing by 1000.0 keeps the fraction: 1500 ms waits 1.5 seconds.
    co_await Scheduler::RealSeconds(_emulationDurationMS / 1000.0, token);
    throw MatchmakingUnavailableError("Matchmaking is not available offline (queue " + queueId + ").");
}

void AdProviderMock::ShowAd(const std::string& placementId) {
    _tryShow.OnNext(placementId);
    _startShow.OnNext(placementId);
    _finishShow.OnNext({placementId, AdShowResult::Rewarded});
}

}  // namespace orvo
