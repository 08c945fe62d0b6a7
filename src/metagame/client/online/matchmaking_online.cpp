/*
 * Finds an opponent by creating a ticket on the meta-game server and polling it until it is
 * matched, cancelled or out of time. MatchmakingServerProtocol makes the HTTP calls, with Send as
 * their common path, and MatchmakingFacadeOnline owns the waiting and the deadline. Leaving the
 * polling loop by time-out or by the player's cancellation leads to one shared ending, which
 * deletes the ticket and then decides between a late match, a time-out error and a cancellation.
 */
#include "metagame/client/online/matchmaking_online.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "metagame/client/online/online_errors.h"

namespace orvo {

// The measurement starts here through the member _sampler, as the parameter has been moved from by
// then. This relies on _sampler being declared before _qos, because members are initialised in
// declaration order.
MatchmakingServerProtocol::MatchmakingServerProtocol(std::shared_ptr<IMetagameServerSessionProtocol> session,
                                                     std::shared_ptr<const ISerializationFacade> serializer,
                                                     std::shared_ptr<IQosSampler> sampler)
    : _session(std::move(session)), _serializer(std::move(serializer)),
      _sampler(std::move(sampler)),
      _qos(_sampler->Measure()) {}

// The base class is built before _inner takes over the vector, so the lambda can still read it.
// Each pointer must be non-null, as rethrowing it is the way to reach its message. One time-out of
// 60000 ms reads "One or more errors occurred. (Matchmaking timed out after 60000 ms)".
AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : std::runtime_error([&] {
          std::string text = "One or more errors occurred.";
          for (const std::exception_ptr& error : inner) {
              try {
                  std::rethrow_exception(error);
              } catch (const std::exception& failure) {
                  text += std::string(" (") + failure.what() + ")";
              } catch (...) {
                  text += " (unknown error)";
              }
          }
          return text;
      }()),
      _inner(std::move(inner)) {}

Task<MatchmakingTicket> MatchmakingServerProtocol::Send(WebRequestMethod method, std::string path,
                                                        std::optional<std::vector<std::uint8_t>> body) {
    WebRequestResponse response =
        co_await _session->SendAsync(method, path, std::move(body), "application/octet-stream");
    EnsureServerSuccess(response, "Matchmaking", {});
    // A DELETE's body is not downloaded: a cancelled ticket is known by its status.
    if (!response.Data() || response.Data()->empty()) {
        // For other methods the status stays blank, which FindMatch takes as neither matched nor
        // cancelled, so a poll answered without a body just leads to the next poll.
        co_return MatchmakingTicket{"", method == WebRequestMethod::Delete ? "Canceled" : "", std::nullopt};
    }
    co_return _serializer->Deserialize<MatchmakingTicket>(std::span<const std::uint8_t>(*response.Data()));
}

Task<MatchmakingTicket> MatchmakingServerProtocol::CreateTicket(std::string queueId) {
    MatchmakingRequest request;
    request.QueueId = std::move(queueId);
    // Waits for the measurement started in the constructor; no new one is begun per ticket.
    request.Qos = co_await _qos;
    co_return co_await Send(WebRequestMethod::Post, "/matchmaking/ticket", _serializer->Serialize(request));
}

Task<MatchmakingTicket> MatchmakingServerProtocol::PollTicket(std::string ticketId) {
    // Not a coroutine itself: the path is built at once into Send's by-value parameter, so the
    // returned task does not depend on ticketId.
    return Send(WebRequestMethod::Get, "/matchmaking/ticket/" + ticketId, std::nullopt);
}

Task<MatchmakingTicket> MatchmakingServerProtocol::CancelTicket(std::string ticketId) {
    return Send(WebRequestMethod::Delete, "/matchmaking/ticket/" + ticketId, std::nullopt);
}

MatchmakingFacadeOnline::MatchmakingFacadeOnline(std::shared_ptr<MatchmakingServerProtocol> protocol,
                                                 int hardTimeoutMS, PlayFabCreds creds, MatchmakingTiming timing)
    : _protocol(std::move(protocol)), _hardTimeoutMS(hardTimeoutMS), _creds(std::move(creds)), _timing(timing) {}

// With a time-out of 10000 ms, the default timing and instant answers, it polls at 2 s and 9 s,
// then waits only the remaining 1 s and gives up at 10 s without another poll. The time
// CreateTicket takes counts against the limit, since the deadline is fixed before it.
Task<MatchInformation> MatchmakingFacadeOnline::FindMatch(std::string queueId, CancellationToken token) {
    // On the clock the waits below run on, so that a paused or virtual clock moves both alike.
    const double deadline = Clock::Main().RealTime() + _hardTimeoutMS / 1000.0;
    MatchmakingTicket ticket = co_await _protocol->CreateTicket(queueId);
    const std::string ticketId = ticket.TicketId;
    double wait = _timing.firstPollSeconds;
    bool cancelled = false;
    bool timedOut = false;
    while (true) {
        const double left = deadline - Clock::Main().RealTime();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        try {
            // The wait is cut to the time left so that it cannot overshoot the deadline. The token
            // is passed only here, so a cancellation during a request is not noticed until that
            // request is done.
            co_await Scheduler::RealSeconds(std::min(wait, left), token);
        } catch (const OperationCancelled&) {
            cancelled = true;
            break;
        }
        if (Clock::Main().RealTime() >= deadline) {
            timedOut = true;
            break;
        }
        ticket = co_await _protocol->PollTicket(ticketId);
        // Both parts are needed: a ticket marked as matched but without its match is polled again.
        if (ticket.Status == "Matched" && ticket.Match) {
            MatchInformation match = std::move(*ticket.Match);
            match.OpponentUser.PlayFabId.clear();
            match.OpponentUser.PhotonAuthToken.clear();
            co_return match;
        }
        if (ticket.Status == "Canceled") {
            // The server has already ended the ticket, so this leaves directly and skips the
            // CancelTicket call below.
            throw OperationCancelled();
        }
        wait = _timing.pollEverySeconds;
    }
    // Matched meanwhile stays matched on the server; either way the ticket is given up.
    MatchmakingTicket last = co_await _protocol->CancelTicket(ticketId);
    // If the answer carries a match made just before the time-out, the caller gets it instead of
    // an error. After the player's own cancellation it is dropped. The opponent's credentials are
    // blanked here as well, since this exit bypasses the loop's.
    if (last.Status == "Matched" && last.Match && !cancelled) {
        MatchInformation match = std::move(*last.Match);
        match.OpponentUser.PlayFabId.clear();
        match.OpponentUser.PhotonAuthToken.clear();
        co_return match;
    }
    if (timedOut) {
        throw AggregateException({std::make_exception_ptr(
            TimeoutException("Matchmaking timed out after " + std::to_string(_hardTimeoutMS) + " ms"))});
    }
    throw OperationCancelled();
}

Task<MatchTicketResult> MatchmakingFacadeOnline::RunMatchmaking(std::string queueId, CancellationToken token) {
    MatchInformation match = co_await FindMatch(std::move(queueId), token);
    co_return MatchTicketResult{match.MatchId, match.Authority == MultiplayerAuthority::DedicatedServer};
}

// The test for "Offline" is exact and ignores both flags, while "offline" with both flags false
// goes the general way and gives "offline_no_server". "Staging" with a server gives "staging", and
// with brivel as well "staging_brivel_server".
std::string MatchmakingQueueIDs::GetForEnv(const std::string& environmentName, bool withServer, bool brivel) {
    if (environmentName == "Offline") {
        return "offline";
    }
    std::string name = environmentName;
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (brivel) {
        return name + (withServer ? "_brivel_server" : "_brivel");
    }
    return name + (withServer ? "" : "_no_server");
}

}  // namespace orvo
