// Matchmaking through the meta-game server: a ticket for a queue with the player's measured latency, polled
// after 2 s and then every 7 s until it is matched, cancelled by the player, or past the hard time-out.
#pragma once
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/serialization/serialization_facade.h"
#include "metagame/client/online/qos_sampler.h"
#include "metagame/client/services/offline_services.h"
#include "metagame/client/online/session_protocol.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

/// Matchmaking took longer than its hard time-out.
class TimeoutException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One or more failures of an asynchronous operation, each kept whole: a matchmaking time-out reaches its
/// caller as this, holding the TimeoutException.
class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner);
    const std::vector<std::exception_ptr>& InnerExceptions() const { return _inner; }
    /// The first inner failure of type T, or null.
    template <typename T>
    const T* Find() const {
        for (const std::exception_ptr& error : _inner) {
            try {
                std::rethrow_exception(error);
            } catch (const T& found) {
                return &found;
            } catch (...) {
            }
        }
        return nullptr;
    }

private:
    std::vector<std::exception_ptr> _inner;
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
    std::shared_ptr<IQosSampler> _sampler;
    /// Started with the protocol; the first ticket waits for it.
    Task<std::vector<QosMeasurement>> _qos;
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
    /// cancelled on the server) and, past the hard time-out, AggregateException holding TimeoutException
    /// "Matchmaking timed out after <ms> ms". The opponent's credentials are blanked: only the local player's are ever used.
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
