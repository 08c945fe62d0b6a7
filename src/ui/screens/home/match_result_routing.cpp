/*
 * Turns the result of an ended match into a record for the meta game, an analytics event and the
 * next screen, and sorts the ways a search for an opponent can end. Decide first settles whether a
 * record is to be sent, getting it from TryConvertGameplayResult, and then picks the route, which
 * ScreenOf turns into a screen name. TryConvertGameplayResult turns away results without a defined
 * outcome and works out which side is local before ConvertGameplayResult fills in the record. The
 * functions keep no state between calls: the answer rests on the arguments alone.
 */
#include "ui/screens/home/match_result_routing.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/cancellation.h"
#include "engine/core/log.h"
#include "foundation/collections/key_name.h"
#include "metagame/client/online/matchmaking_online.h"

namespace orvo {
namespace {

// Tracker values are floats, and the fraction is dropped toward zero, so 2.9 counts as 2. The
// checked at() throws when the results hold no entry for the type, so a short result list fails
// here instead of giving a wrong count.
std::int32_t Stat(const PlayerMatchStats& stats, MatchResultType type) {
    return static_cast<std::int32_t>(std::trunc(stats.MatchTrackerResults.at(static_cast<std::size_t>(type))));
}

const char* OutcomeName(GameplayResult::MatchOutcome outcome) {
    switch (outcome) {
        case GameplayResult::MatchOutcome::Draw: return "Draw";
        case GameplayResult::MatchOutcome::HomeWin: return "HomeWin";
        case GameplayResult::MatchOutcome::AwayWin: return "AwayWin";
        default: return "Undefined";
    }
}

}  // namespace

// On a miss `data` is overwritten with an empty popup, so nothing the caller had in it before
// survives.
bool UIEarlyMatchExitPopupDatabase::TryGetReasonPopupData(MatchEarlyExitErrorCode reason, UIPopupData& data) const {
    for (const UIEarlyMatchExitPopupData& entry : _popupDatabase) {
        if (entry.EarlyExitErrorCode == reason) {
            data = entry.PopupData;
            return true;
        }
    }
    data = UIPopupData{};
    return false;
}

// A missing code comes back as an empty popup, which looks the same as an entry with empty texts.
// Callers that must tell the two apart need TryGetReasonPopupData.
UIPopupData UIEarlyMatchExitPopupDatabase::GetReasonPopupData(MatchEarlyExitErrorCode reason) const {
    UIPopupData data;
    TryGetReasonPopupData(reason, data);
    return data;
}

PlayerEndMatchStats GameplaySessionHelpers::ConvertGameplayResult(const PlayerMatchStats& myTeam,
                                                                  const PlayerMatchStats& opponentTeam,
                                                                  bool myTeamIsHome,
                                                                  GameplayResult::MatchOutcome outcome,
                                                                  std::int32_t otherPlayerLeagueTrophies,
                                                                  std::int32_t otherPlayerMmr) {
    PlayerEndMatchStats stats;
    // Home and away become mine and theirs here: an AwayWin with myTeamIsHome false is MyVictory,
    // and the same outcome with it true is MyDefeat. An undefined outcome throws before any
    // statistic is read.
    switch (outcome) {
        case GameplayResult::MatchOutcome::Draw: stats.Outcome = PlayerEndMatchOutcome::Draw; break;
        case GameplayResult::MatchOutcome::HomeWin:
            stats.Outcome = myTeamIsHome ? PlayerEndMatchOutcome::MyVictory : PlayerEndMatchOutcome::MyDefeat;
            break;
        case GameplayResult::MatchOutcome::AwayWin:
            stats.Outcome = myTeamIsHome ? PlayerEndMatchOutcome::MyDefeat : PlayerEndMatchOutcome::MyVictory;
            break;
        default:
            throw std::invalid_argument("A match result without a defined outcome (" +
                                        std::to_string(static_cast<int>(outcome)) + ") has no end-of-match record");
    }
    stats.MyGoalsScored = Stat(myTeam, MatchResultType::TotalGoals);
    // Goals are the one statistic taken from the opponent's tracker; passes, tackles, abilities
    // and skills below are the local team's own.
    stats.OpponentGoalsScored = Stat(opponentTeam, MatchResultType::TotalGoals);
    stats.NumberOfSuccessfulPasses = Stat(myTeam, MatchResultType::SuccessfulPasses);
    stats.NumberOfSuccessfulTackles = Stat(myTeam, MatchResultType::SuccessfulTackles);
    stats.AbilitiesTriggeredCount = Stat(myTeam, MatchResultType::AbilitiesTriggerTotalCount);
    stats.SkillsTriggeredCount = Stat(myTeam, MatchResultType::SkillsTriggerTotalCount);
    stats.OtherPlayerLeagueTrophies = otherPlayerLeagueTrophies;
    stats.OtherPlayerMMR = otherPlayerMmr;
    return stats;
}

std::optional<PlayerEndMatchStats> GameplaySessionHelpers::TryConvertGameplayResult(const GameplayResult& result) {
    // These three outcomes must match the cases of the switch in ConvertGameplayResult, which
    // throws for anything else. An outcome added there but not here would still give no record.
    if (result.Outcome != GameplayResult::MatchOutcome::Draw && result.Outcome != GameplayResult::MatchOutcome::HomeWin &&
        result.Outcome != GameplayResult::MatchOutcome::AwayWin) {
        return std::nullopt;
    }
    const bool home = result.IsLocalTeamHome;
    const GamePlayerProfileData& opponent = home ? result.AwayPlayerProfileData : result.HomePlayerProfileData;
    return ConvertGameplayResult(home ? result.HomePlayerMatchStats : result.AwayPlayerMatchStats,
                                 home ? result.AwayPlayerMatchStats : result.HomePlayerMatchStats, home, result.Outcome,
                                 opponent.LeagueTrophies, opponent.MMR);
}

MatchEndEventInfo GameplaySessionHelpers::MakeMatchEndEvent(const GameplayCompleteData& completeData,
                                                            const MatchInformation& matchInformation,
                                                            float matchLengthSeconds) {
    MatchEndEventInfo info;
    info.MatchInfo = matchInformation;
    info.GameMode = "Standard";
    info.MatchLength = matchLengthSeconds;
    info.ErrorCode = KeyName(completeData.MatchEarlyExitErrorCode);
    // The three lists grow together, so the same index means the same character in each. A
    // character's values are joined by commas without a trailing one: 1.5 and 2.5 become
    // "1.5,2.5".
    const auto team = [](const PlayerMatchStats& stats) {
        MatchEndEventTeamInfo teamInfo;
        for (const CharacterMatchStats& character : stats.CharacterResults) {
            teamInfo.CharacterIds.push_back(character.CharacterId);
            teamInfo.CharacterLevels.push_back(character.CharacterLevel);
            std::string values;
            for (float value : character.CharacterResults) {
                values += (values.empty() ? "" : ",") + fmt::format("{}", value);
            }
            teamInfo.CharacterMatchStats.push_back(values);
        }
        return teamInfo;
    };
    if (const auto& result = completeData.GameplayResult) {
        info.HomeGoals = result->goalsScoredHome;
        info.AwayGoals = result->goalsScoredAway;
        info.MatchOutcome = OutcomeName(result->Outcome);
        info.HomeTeamInfo = team(result->HomePlayerMatchStats);
        info.AwayTeamInfo = team(result->AwayPlayerMatchStats);
        info.IsLocalTeamHome = result->IsLocalTeamHome;
        info.ConnectionType = ConnectionTypeName(result->LocalNetworkStatus.ConnectionType);
    } else {
        // Without a result, the goals, the team infos and the local side keep the defaults of
        // MatchEndEventInfo; just the outcome and the connection type are filled in.
        info.MatchOutcome = OutcomeName(GameplayResult::MatchOutcome::Undefined);
        info.ConnectionType = ConnectionTypeName(ConnectionType::None);
    }
    return info;
}

MatchEndDecision MatchResultRouting::Decide(const GameplayCompleteData& completeData, bool isTutorial,
                                            const UIEarlyMatchExitPopupDatabase& popups, bool contentUpdateNeeded) {
    MatchEndDecision decision;
    const GameplayResultValidity validity = completeData.GameplayResultValidity;
    // A missing result reads as None, so it can count neither as finished nor as conceded below.
    const GameplayResultType type =
        completeData.GameplayResult ? completeData.GameplayResult->ResultType : GameplayResultType::None;
    // Tested before everything else, so a suspended tutorial restarts even if the popup table has
    // an entry for its exit code, and it leaves without a record.
    if (isTutorial && validity == GameplayResultValidity::SinglePlayerSuspendTimeout) {
        decision.route = MatchExitRoute::TutorialLoading;
        return decision;
    }
    const bool played = type == GameplayResultType::Finish || type == GameplayResultType::Concede;
    // The record is settled before the route, because the early returns below must carry it along.
    // A conceded match whose code has a popup therefore leaves with sendEndMatch true and the
    // route EarlyExitPopup.
    if (!isTutorial && validity == GameplayResultValidity::Success && played && completeData.GameplayResult) {
        decision.endMatchStats = GameplaySessionHelpers::TryConvertGameplayResult(*completeData.GameplayResult);
        decision.sendEndMatch = decision.endMatchStats.has_value();
        if (!decision.sendEndMatch) {
            Log::Warning("match", "The match ended without a defined outcome: it is not reported as played");
        }
    }
    UIPopupData popup;
    // The table is asked whatever the code is, and a hit wins over the post-match screen. An entry
    // for the code None would thus catch matches that ended with that code too.
    if (popups.TryGetReasonPopupData(completeData.MatchEarlyExitErrorCode, popup)) {
        decision.route = MatchExitRoute::EarlyExitPopup;
        return decision;
    }
    if (validity == GameplayResultValidity::Success && type == GameplayResultType::Finish) {
        if (isTutorial) {
            decision.route = contentUpdateNeeded ? MatchExitRoute::ContentUpdate : MatchExitRoute::Home;
        } else {
            // A finished match without a defined outcome has no record to show, so it goes home
            // instead of to the post-match screen.
            decision.route = decision.sendEndMatch ? MatchExitRoute::PostMatch : MatchExitRoute::Home;
        }
        return decision;
    }
    // A conceded match without a popup ends up here: it goes home, though its record is still sent
    // if the outcome was defined.
    decision.route = MatchExitRoute::Home;
    return decision;
}

const char* MatchResultRouting::ScreenOf(MatchExitRoute route) {
    switch (route) {
        case MatchExitRoute::PostMatch: return kPostMatch;
        case MatchExitRoute::ContentUpdate: return kContentUpdate;
        case MatchExitRoute::TutorialLoading: return kTutorialLoading;
        // The popup route shares the home screen. The switch has no default, which lets the
        // compiler warn about a route added without a case; the return after it covers values
        // outside the enum.
        case MatchExitRoute::Home:
        case MatchExitRoute::EarlyExitPopup: return kHome;
    }
    return kHome;
}

MatchResultRouting::SearchEnding MatchResultRouting::ClassifySearchEnding(bool cancelled, std::exception_ptr failure) {
    // Cancellation wins over a failure that arrives with it, so a cancelled search is not classed
    // as a fault.
    if (cancelled) {
        return SearchEnding::CancelledOrTimedOut;
    }
    // This test must come before the rethrow, since rethrowing a null exception pointer is
    // undefined behaviour.
    if (!failure) {
        return SearchEnding::Found;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCancelled&) {
        return SearchEnding::CancelledOrTimedOut;
    } catch (const TimeoutException&) {
        return SearchEnding::CancelledOrTimedOut;
    } catch (const AggregateException& aggregate) {
        // One time-out found in the aggregate is enough to class the whole failure as a time-out,
        // even when other errors stand beside it.
        return aggregate.Find<TimeoutException>() != nullptr ? SearchEnding::CancelledOrTimedOut : SearchEnding::Faulted;
    } catch (...) {
        return SearchEnding::Faulted;
    }
}

}  // namespace orvo
