// What a dedicated game server tells the services at the end of its match: each participant's end of the
// match from its own side, posted to /gameserver/matchResult under the game servers' shared secret.
#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "match/core/bridge/gameplay_result.h"
#include "metagame/wire/meta_messages.h"

namespace orvo::GameServerReport {

/// Both participants' records of `result` (home first); none for a result without a defined outcome, which
/// no player's data may count as played.
std::optional<MatchResultReport> MakeReport(const std::string& matchId, const GameplayResult& result);

/// Posts `report` to `servicesUrl` (http or https, without a trailing path) and waits for the answer, at
/// most `timeout`. Empty when the services applied it, else what went wrong (the status and the services'
/// own text, or the transport's failure). The secret is sent as its header only.
std::string Post(const std::string& servicesUrl, const std::string& secret, const MatchResultReport& report,
                 std::chrono::seconds timeout = std::chrono::seconds(20));

}  // namespace orvo::GameServerReport
