/*
 * Turns a finished match into two mirrored records, one per participant, and posts them in a
 * single blocking request. MakeReport rejects undefined outcomes before SideOf sees them, and
 * SideOf reads each counter through Figure, which keeps the values in a range an integer can hold.
 * Post drives its own transport on the calling thread until an answer or the deadline comes, and
 * reports failures as text, with an empty string for success.
 */
#include "metagame/client/online/game_server_report.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/printable_text.h"
#include "foundation/http/http_transport.h"
#include "foundation/serialization/serialization_facade.h"

namespace orvo::GameServerReport {

namespace {

// Reads one tracked figure as a whole number from 0 to 1,000,000. A missing entry, NaN, an
// infinity or a negative value gives 0; 12.9 becomes 12 and 2.5e6 becomes 1,000,000. The checks
// come before the cast because converting NaN or an out-of-range double to an integer is
// undefined.
std::int32_t Figure(const PlayerMatchStats& stats, MatchResultType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= stats.MatchTrackerResults.size())
        return 0;
    const double value = stats.MatchTrackerResults[index];
    return std::isfinite(value) && value > 0 ? static_cast<std::int32_t>(std::min(value, 1.0e6)) : 0;
}

PlayerEndMatchStats SideOf(const GameplayResult& result, bool home) {
    const PlayerMatchStats& mine = home ? result.HomePlayerMatchStats : result.AwayPlayerMatchStats;
    const GamePlayerProfileData& other = home ? result.AwayPlayerProfileData : result.HomePlayerProfileData;
    PlayerEndMatchStats stats;
    const bool homeWon = result.Outcome == GameplayResult::MatchOutcome::HomeWin;
    // Comparing the two flags covers both sides: after an away win `homeWon` is false, so the home
    // side (true) gets a defeat and the away side (false) a victory. An undefined outcome would
    // read as an away win here, so callers must rule it out first.
    stats.Outcome = result.Outcome == GameplayResult::MatchOutcome::Draw ? PlayerEndMatchOutcome::Draw
                    : homeWon == home                                    ? PlayerEndMatchOutcome::MyVictory
                                                                         : PlayerEndMatchOutcome::MyDefeat;
    stats.MyGoalsScored = home ? result.goalsScoredHome : result.goalsScoredAway;
    stats.OpponentGoalsScored = home ? result.goalsScoredAway : result.goalsScoredHome;
    stats.NumberOfSuccessfulPasses = Figure(mine, MatchResultType::SuccessfulPasses);
    stats.NumberOfSuccessfulTackles = Figure(mine, MatchResultType::SuccessfulTackles);
    stats.AbilitiesTriggeredCount = Figure(mine, MatchResultType::AbilitiesTriggerTotalCount);
    stats.SkillsTriggeredCount = Figure(mine, MatchResultType::SkillsTriggerTotalCount);
    // League trophies and MMR come from the opponent's profile, while the counters above come from
    // this side's own statistics.
    stats.OtherPlayerLeagueTrophies = other.LeagueTrophies;
    stats.OtherPlayerMMR = other.MMR;
    return stats;
}

}  // namespace

std::optional<MatchResultReport> MakeReport(const std::string& matchId, const GameplayResult& result) {
    if (result.Outcome != GameplayResult::MatchOutcome::Draw &&
        result.Outcome != GameplayResult::MatchOutcome::HomeWin &&
        result.Outcome != GameplayResult::MatchOutcome::AwayWin)
        return std::nullopt;
    MatchResultReport report;
    report.MatchId = matchId;
    report.Results.push_back({result.HomePlayerProfileData.UserID, SideOf(result, true)});
    report.Results.push_back({result.AwayPlayerProfileData.UserID, SideOf(result, false)});
    return report;
}

std::string Post(const std::string& servicesUrl, const std::string& secret, const MatchResultReport& report,
                 std::chrono::seconds timeout) {
    std::string url = servicesUrl;
    // Keeps the joined path from getting a double slash: "host//" becomes "host" before the path
    // is added.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    WebRequestMessage message(WebRequestMethod::Post, url + "/gameserver/matchResult");
    message.Headers.emplace();
    message.Headers->Set("GAMESERVER_SECRET", secret);
    message.ContentType = "application/octet-stream";
    message.ContentRaw = SerializationFacade::Create()->Serialize(report);
    message.Timeout = timeout;
    message.MaxResponseBytes = 64 * 1024;
    // Declared before the transport, so it is destroyed after it; the callback writes to it by
    // reference.
    std::optional<WebRequestResponse> answer;
    HttpTransport transport;
    try {
        transport.Start(message, [&answer](WebRequestResponse response) { answer = std::move(response); });
    } catch (const std::exception& error) {
        return fmt::format("the services' address {} cannot be used: {}", LogSafeText(url), error.what());
    }
    // One second longer than the request's own timeout, so the transport can report its time-out
    // first. With the default 20 s the loop gives up after 21 s. The steady clock is unaffected by
    // changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + timeout + std::chrono::seconds(1);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        transport.WaitForActivity(50);
        transport.Poll();
    }
    if (!answer)
        return "the services did not answer in time";
    // Code 0 means no HTTP status arrived, so it is reported as a connection failure and not as an
    // answer from the services.
    if (answer->Result() == ResultType::ConnectionError || answer->ResponseCode() == 0)
        return "the services could not be reached: " +
               LogSafeText(answer->ReasonPhrase().value_or("no answer"));
    if (!answer->IsSuccessStatusCode())
        return fmt::format("the services answered {}: {}", answer->ResponseCode(),
                           LogSafeText(answer->Text()));
    return {};
}

}  // namespace orvo::GameServerReport
