/*
 * Applies logins, matches, consent, store purchases, achievements, tickets, challenges and league
 * seasons to the player's data. The commands work on the UserData reached through the context, and
 * a refusal is thrown as ModelCommandError. Cmd_StartMatch must come before Cmd_EndMatch: the
 * first stores the open match's id and start time, and the second demands that id and clears both.
 * The match result then moves XP, coins, trophies, season points and challenge counts.
 * Cmd_UpdateLeagueSeason files the trophy total under the season that ended.
 */
#include <algorithm>

#include "metagame/model/commands/commands.h"
#include "metagame/model/commands/inventory.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/rules/match_result_rules.h"

namespace orvo {

void Cmd_StartSession::Execute(CommandContext& context) const {
    UserData& data = context.Data();
    // The old login time is copied before it is overwritten; with these two lines swapped, both
    // fields would hold the current time.
    data.PreviousLoggedIn = data.LastLoggedIn;
    data.LastLoggedIn = context.Now();
    ++data.LoginsCount;
}

// A valid id has 1 to 64 characters, and it is checked before the authority is asked about the
// match. With no authority, or an answer other than a dedicated server, the match opens here.
void Cmd_StartMatch::Execute(CommandContext& context) const {
    if (MatchId.empty() || MatchId.size() > 64) {
        throw ModelCommandError("Attempting to start a match without a valid match id!");
    }
    if (context.Authority != nullptr &&
        context.Authority->StartMatch(MatchId) == MatchAuthorityKind::DedicatedServer) {
        throw ModelCommandError("The match " + MatchId + " runs on a dedicated server, which opens it.");
    }
    // A match left open (the game was closed mid-match) ends here, counted as nothing.
    context.Data().OpenMatchId = MatchId;
    context.Data().OpenMatchStartedAt = context.Now();
}

// Checks the id, settles on one result, closes the match and pays out from that result alone. The
// Stats sent with the command count only when the authority has no report, so the two sources are
// never mixed.
void Cmd_EndMatch::Execute(CommandContext& context) const {
    const MetaGameModel& model = context.Model;
    UserData& data = context.Data();
    // Once per started match: an end for no open match, or for another, grants nothing.
    if (data.OpenMatchId.empty() || data.OpenMatchId != MatchId) {
        throw ModelCommandError("Attempting to end the match " + MatchId + " that is not the open match!");
    }
    std::optional<PlayerEndMatchStats> reported;
    if (context.Authority != nullptr) {
        reported = context.Authority->ReportedResult(MatchId);
    }
    PlayerEndMatchStats result;
    if (reported) {
        result = MatchResultRules::Sanitized(*reported);
    } else {
        auto bounds = model.Find<MatchResultBoundsConfig>("MatchResultBoundsConfig");
        // The tick difference becomes whole seconds with the fraction dropped: a match open for
        // 90.7 seconds gives 90.
        const std::int64_t elapsed =
            (context.Now().ticks - data.OpenMatchStartedAt.ticks) / DateTime::kTicksPerSecond;
        result = MatchResultRules::Bounded(this->Stats,
                                           bounds != nullptr ? *bounds : MatchResultBoundsConfig{}, elapsed);
    }
    // Clearing the id is what makes the payout happen once: a second end for the same match fails
    // the check at the top, because an empty OpenMatchId is refused.
    data.OpenMatchId.clear();
    data.OpenMatchStartedAt = DateTime{};
    data.TotalMatches = data.TotalMatches < INT32_MAX ? data.TotalMatches + 1 : data.TotalMatches;
    // An outcome other than these two is handled as a loss in the choices below.
    const bool won = result.Outcome == PlayerEndMatchOutcome::MyVictory;
    const bool draw = result.Outcome == PlayerEndMatchOutcome::Draw;
    data.TotalWins += won && data.TotalWins < INT32_MAX ? 1 : 0;
    // Summed in 64 bits, then capped at INT32_MAX for the item. A negative line counts as zero:
    // lines of 50, -20 and 30 give 80 XP, not 60.
    std::int64_t xp = 0;
    for (const MatchResultXPGainResult& line : model.CalculateXPGainFromMatchResult(result)) {
        xp += std::max(line.XPAmount, 0);
    }
    // The match's XP and coins wait among the unviewed rewards: the rewards screen shows them once the
    // player is home, and they fly to their counters from there.
    Inventory::Grant(context, Item("Xp", static_cast<std::int32_t>(std::min<std::int64_t>(xp, INT32_MAX))),
                     true);
    // Without this config the match brings no coins, trophies or season points, yet the XP above
    // and the challenge progress below still count.
    auto rewards = model.Find<MatchResultRewardsConfig>("MatchResultRewardsConfig");
    if (rewards != nullptr) {
        Inventory::Grant(context,
                         Item("Coin", won    ? rewards->VictoryCoins
                                      : draw ? rewards->DrawCoins
                                             : rewards->LoseCoins),
                         true);
        UserLeagueData& league = data.LeagueData;
        const int trophies = won    ? rewards->VictoryTrophies
                             : draw ? rewards->DrawTrophies
                                    : -rewards->LoseTrophies;
        // The sum is widened to 64 bits before clamping, so it cannot overflow on the way. The
        // count stops at zero: 10 trophies and a loss worth 15 leave 0.
        league.CurrentTrophyCount = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{league.CurrentTrophyCount} + trophies, 0, INT32_MAX));
        if (auto season = model.GetCurrentSeasonPassConfig()) {
            UserPBPData& pbp = Inventory::PBPDataFor(context, season->Id);
            const std::int64_t points = won    ? rewards->VictorySeasonPoints
                                        : draw ? rewards->DrawSeasonPoints
                                               : rewards->LoseSeasonPoints;
            pbp.CurrentPointsCount = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(pbp.CurrentPointsCount + points, 0, INT32_MAX));
        }
    }
    for (ChallengeData& challenge : data.ChallengeData.Challenges) {
        auto config = model.Find<ChallengeConfigBase>(challenge.ConfigId);
        // A challenge whose ConfigId finds no config is skipped rather than failing the command,
        // and a completed one keeps its quantity.
        if (config == nullptr || challenge.IsCompleted()) {
            continue;
        }
        int progress = 0;
        switch (config->Metric) {
            case ChallengeMetric::MatchesPlayed:
                progress = 1;
                break;
            case ChallengeMetric::Wins:
                progress = won ? 1 : 0;
                break;
            case ChallengeMetric::Goals:
                progress = result.MyGoalsScored;
                break;
            case ChallengeMetric::Passes:
                progress = result.NumberOfSuccessfulPasses;
                break;
            case ChallengeMetric::Tackles:
                progress = result.NumberOfSuccessfulTackles;
                break;
            case ChallengeMetric::Abilities:
                progress = result.AbilitiesTriggeredCount;
                break;
            case ChallengeMetric::Skills:
                progress = result.SkillsTriggeredCount;
                break;
        }
        // Progress stops at the required quantity, and a negative statistic counts as zero: a
        // Goals challenge at 8 of 10 goes to 10 after a match with 5 goals, not 13.
        challenge.CurrentQuantity = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{challenge.CurrentQuantity} + std::max(progress, 0), 0, challenge.RequiredQuantity));
    }
    Inventory::UpdateAcquirableLeagueRewards(context);
}

void Cmd_SetDataCollection::Execute(CommandContext& context) const {
    // The record is replaced whole and filled by position, so the order of these values must match
    // the order DataCollectionData expects.
    context.Data().DataCollectionData = DataCollectionData{
        Results.HasReceivedConsentPopup, Results.IsUserSubjectToGDPR, Results.ConsentForDataAdvertisingUsage,
        Results.ConsentForDataAdPersonalization, Results.ConsentForAdStorage};
}

void Cmd_ClaimIapPurchase::Execute(CommandContext& context) const {
    UserData& data = context.Data();
    if (TransactionId.empty()) {
        throw ModelCommandError("Attempting to claim a store purchase without a transaction id!");
    }
    // An id recorded earlier without a token counts as claimed too, so a later claim with the same
    // id is refused here.
    if (std::find(data.IapTransactionIds.begin(), data.IapTransactionIds.end(), TransactionId) !=
        data.IapTransactionIds.end()) {
        throw ModelCommandError("The store transaction " + TransactionId + " has already been claimed!");
    }
    if (TransactionId.size() > MaxIdLength || ProductId.size() > MaxIdLength) {
        throw ModelCommandError("Attempting to claim a store purchase with an overlong id!");
    }
    data.IapTransactionIds.push_back(TransactionId);
    if (ValidationToken.empty()) {
        return;  // recorded, so the receipt is consumed, but nothing is granted without a validation
    }
    if (context.Authority != nullptr) {
        context.Authority->ClaimPurchase(ProductId, TransactionId, ValidationToken);
    }
    // The first package carrying this product id supplies the items, and the return keeps a second
    // package with the same id from being granted as well.
    for (const auto& package : context.Model.Configs().GetAll<ShopPackageConfig>()) {
        if (package->IapProductConfigId == ProductId) {
            Inventory::GrantAll(context, package->Items, true);
            return;
        }
    }
    throw ModelCommandError("Attempting to claim the store product " + ProductId +
                            " that no shop package sells!");
}

void Cmd_UpdateAchievementProgress::Execute(CommandContext& context) const {
    auto& list = context.Data().AchievementsData;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.Id == AchievementId; });
    if (it == list.end()) {
        // The configuration names no achievements: ids are bounded in size and number instead.
        if (AchievementId.empty() || AchievementId.size() > 64 || list.size() >= 1024) {
            throw ModelCommandError("Attempting to track the achievement " + AchievementId.substr(0, 64) +
                                    " beyond what the player's data holds!");
        }
        list.push_back({AchievementId, 0, false});
        // The search stopped at the old end, and push_back may have moved the list's storage, so
        // the iterator is taken anew to point at the added entry.
        it = std::prev(list.end());
    }
    if (Progress < 0 || Progress > 100) {
        throw ModelCommandError("An achievement's progress is 0 to 100, not " + std::to_string(Progress) +
                                "!");
    }
    // A late or repeated report cannot lower the stored value: 60 followed by 40 stays 60.
    it->Progress = std::clamp(std::max(it->Progress, Progress), 0, 100);
    it->IsUnlocked = it->IsUnlocked || it->Progress >= 100;
}

void Cmd_RefreshShop::Execute(CommandContext& context) const {
    if (context.Now().ticks < context.Model.GetNextStoreRefreshTime().ticks) {
        throw ModelCommandError(
            "Attempting to refresh the partition when current time is lesser than next shop refresh time.");
    }
    Inventory::RebuildShop(context);
}

// Grants a ticket for each whole interval since TicketGenerationStart, up to the limit. With
// 30-minute intervals, a start at 10:00 and a call at 11:10, two tickets are due. If there is room
// for five, two are granted and the start becomes 11:00, so the spare 10 minutes count toward the
// next ticket. If there is room for only two, the start becomes 11:10.
void Cmd_GenerateTickets::Execute(CommandContext& context) const {
    const MetaGameModel& model = context.Model;
    const std::int64_t interval = std::int64_t{model.GetGameplayConfig()->TicketGenerationIntervalMinutes} *
                                  60 * DateTime::kTicksPerSecond;
    auto ticket = model.Find<CurrencyConfig>("Ticket");
    UserData& data = context.Data();
    const DateTime now = context.Now();
    // An interval of zero would divide by zero below, so a non-positive setting turns generation
    // off.
    if (interval <= 0 || ticket == nullptr) {
        return;
    }
    // A clock behind the start gives a negative difference, which counts as no tickets due.
    const std::int64_t due =
        std::max<std::int64_t>(0, (now.ticks - data.TicketGenerationStart.ticks) / interval);
    const std::int64_t room =
        std::max<std::int64_t>(0, ticket->MaxLimit - model.GetCurrencyAmountByType("Ticket"));
    if (room == 0 || due >= room) {
        // Full (or filled now): the next ticket starts once one is spent, from now.
        Inventory::Grant(context, Item("Ticket", static_cast<std::int32_t>(room)), false);
        data.TicketGenerationStart = now;
        return;
    }
    Inventory::Grant(context, Item("Ticket", static_cast<std::int32_t>(due)), false);
    data.TicketGenerationStart.ticks += due * interval;
}

void Cmd_RefreshChallenges::Execute(CommandContext& context) const {
    Inventory::RefreshChallenges(context);
}

// Repeated calls within one season change nothing. Going from S1 to S2 files S1's trophies and
// tier in SeasonResults, then enrols the player in S2. When no season runs, the current id is
// empty, so S1 is closed once and the next season starts with nothing to file.
void Cmd_UpdateLeagueSeason::Execute(CommandContext& context) const {
    auto season = context.Model.GetCurrentSeasonPassConfig();
    UserData& data = context.Data();
    UserLeagueData& league = data.LeagueData;
    const std::string current = season != nullptr ? season->Id : std::string();
    if (league.LastEnrolledSeasonId == current) {
        return;
    }
    if (!league.LastEnrolledSeasonId.empty()) {
        league.SeasonResults.push_back(
            {league.LastEnrolledSeasonId, league.CurrentTrophyCount, league.CurrentLeagueTier});
        league.UserHasViewedSeasonEnd = false;
        league.CanAcquireRewardIds.clear();
        auto& challenges = data.ChallengeData.Challenges;
        challenges.erase(std::remove_if(challenges.begin(), challenges.end(),
                                        [](const auto& c) { return c.Type == ChallengeType::Seasonal; }),
                         challenges.end());
    }
    league.LastEnrolledSeasonId = current;
    if (season != nullptr) {
        Inventory::PBPDataFor(context, season->Id);
        Inventory::UpdateAcquirableLeagueRewards(context);
    }
}

void Cmd_UpdatePlayerMapRebinding::Execute(CommandContext& context) const {
    context.Data().GameSettings.PlayerMapRebindingsJson = Json;
}

void Cmd_RegisterAccountDeletionAttempt::Execute(CommandContext& context) const {
    auto& ids = context.Data().AccountDeleteRequestIds;
    ids.push_back(RequestId);
    // Keeps the five newest requests: a sixth pushes out the oldest. The loop also brings a longer
    // stored list down to five.
    while (ids.size() > 5) {
        ids.erase(ids.begin());
    }
}

void Cmd_DebugSetGameTimeEnabled::Execute(CommandContext& context) const {
    context.Data().UsingDebugDateTime = Enabled;
}

}  // namespace orvo
