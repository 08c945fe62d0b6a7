// Matchmaking through the meta-game server: a ticket for a queue with the player's measured latency, polled
// after 2 s and then every 7 s until it is matched, cancelled by the player, or past the hard time-out.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "metagame/client/services/offline_services.h"
#include "metagame/online/session_protocol.h"
#include "services/meta/meta_messages.h"

namespace orvo {

/// Matchmaking took longer than its hard time-out.
class TimeoutException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IQosSampler {
public:
    virtual ~IQosSampler() = default;
    virtual std::vector<QosMeasurement> Measure() = 0;
};

/// One region, measured as no latency: a local server has no regions to choose from.
class QosSamplerLocal final : public IQosSampler {
public:
    std::vector<QosMeasurement> Measure() override { return {QosMeasurement{"local", 0}}; }
};

class MatchmakingServerProtocol {
public:
    MatchmakingServerProtocol(std::shared_ptr<IMetagameServerSessionProtocol> session,
                              std::shared_ptr<const ISerializationFacade> serializer,
                              std::shared_ptr<IQosSampler> sampler);
    Task<MatchmakingTicket> CreateTicket(std::string queueId);
    Task<MatchmakingTicket> PollTicket(std::string ticketId);
    Task<MatchmakingTicket> CancelTicket(std::string ticketId);

private:
    Task<MatchmakingTicket> Send(WebRequestMethod method, std::string path,
                                 std::optional<std::vector<std::uint8_t>> body);
    std::shared_ptr<IMetagameServerSessionProtocol> _session;
    std::shared_ptr<const ISerializationFacade> _serializer;
    std::vector<QosMeasurement> _qos;
};

struct MatchmakingTiming {
    double firstPollSeconds = 2.0;
    double pollEverySeconds = 7.0;
};

class MatchmakingFacadeOnline final : public IMatchmakingFacade {
public:
    MatchmakingFacadeOnline(std::shared_ptr<MatchmakingServerProtocol> protocol, int hardTimeoutMS,
                            PlayFabCreds creds, MatchmakingTiming timing = {});

    /// The whole match description. Throws OperationCancelled when the player cancels (the ticket is
    /// cancelled on the server) and TimeoutException "Matchmaking timed out after <ms> ms" past the hard
    /// time-out. The opponent's credentials are blanked: only the local player's are ever used.
    Task<MatchInformation> FindMatch(std::string queueId, CancellationToken token);
    Task<MatchTicketResult> RunMatchmaking(std::string queueId, CancellationToken token) override;

private:
    std::shared_ptr<MatchmakingServerProtocol> _protocol;
    int _hardTimeoutMS;
    PlayFabCreds _creds;
    MatchmakingTiming _timing;
};

namespace MatchmakingQueueIDs {
/// "Offline" is "offline"; otherwise the environment's name in lower case, followed by "" (with a server),
/// "_no_server", "_brivel_server" or "_brivel".
std::string GetForEnv(const std::string& environmentName, bool withServer, bool brivel);
}  // namespace MatchmakingQueueIDs

}  // namespace orvo
