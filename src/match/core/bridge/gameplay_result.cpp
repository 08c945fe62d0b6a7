/*
 * Turns the reason a match ended into a verdict in two steps. The first maps the reason to an
 * error code, a result type and a validity. The second takes that type and validity, with the
 * score and the conceding side, and names the winner, so the grouping has to be known before the
 * outcome. The result object then stores what it is handed and works nothing out itself.
 */
#include "match/core/bridge/gameplay_result.h"

namespace orvo {

// The outcome is stored as given and not compared with the score, so the two must agree
// beforehand; after a concession the leading side may rightly be the loser.
GameplayResult::GameplayResult(MatchScore score, PlayerMatchStats homeStats, PlayerMatchStats awayStats,
                               GamePlayerProfileData homeProfile, GamePlayerProfileData awayProfile,
                               bool isFtueSession, bool isLocalTeamHome, GameplayResultType resultType,
                               MatchOutcome outcome, LocalPlayerNetworkStatus localNetworkStatus)
    : goalsScoredHome(score.HomeScore),
      goalsScoredAway(score.AwayScore),
      HomePlayerMatchStats(std::move(homeStats)),
      AwayPlayerMatchStats(std::move(awayStats)),
      HomePlayerProfileData(std::move(homeProfile)),
      AwayPlayerProfileData(std::move(awayProfile)),
      IsLocalTeamHome(isLocalTeamHome),
      IsFTUESession(isFtueSession),
      ResultType(resultType),
      Outcome(outcome),
      LocalNetworkStatus(localNetworkStatus) {}

ResultTypeGrouping MatchEndUtils::GetResultTypeGrouping(GameplayCompleteReason reason) {
    using E = MatchEarlyExitErrorCode;
    using T = GameplayResultType;
    using V = GameplayResultValidity;
    // A validity other than Success makes GetOutcome answer Undefined, so the third value decides
    // whether a reason can produce a winner at all.
    switch (reason) {
        case GameplayCompleteReason::MatchFinish:
            return {E::None, T::Finish, V::Success};
        case GameplayCompleteReason::ClientRequestedDisconnect:
            return {E::None, T::Concede, V::Success};
        case GameplayCompleteReason::ReceivedClientDisconnectRequest:
            return {E::OpponentDisconnect, T::Concede, V::Success};
        case GameplayCompleteReason::ForceQuit:
            return {E::ForceQuit, T::None, V::ForceQuit};
        case GameplayCompleteReason::DisconnectedFromServer:
            return {E::NetworkError, T::None, V::UnknownNetworkError};
        // The host's own network failure still counts, as a draw.
        case GameplayCompleteReason::ServerSideNetworkError:
            return {E::NetworkError, T::None, V::Success};
        case GameplayCompleteReason::SetupFail:
            return {E::SetupFail, T::None, V::SetupFail};
        case GameplayCompleteReason::OpponentDisconnect:
            return {E::OpponentDisconnect, T::Concede, V::Success};
        case GameplayCompleteReason::SinglePlayerQuit:
            return {E::None, T::Concede, V::Success};
        case GameplayCompleteReason::HostQuit:
            return {E::None, T::Concede, V::Success};
        case GameplayCompleteReason::ServerRequestedDisconnect:
            return {E::ServerRequestedDisconnect, T::Concede, V::Success};
        case GameplayCompleteReason::SingleplayerSuspendTimeout:
            return {E::SinglePlayerSuspendTimeout, T::None, V::SinglePlayerSuspendTimeout};
        // GameplayCompleteReason::None has no case of its own and lands here, as would a newly
        // added reason.
        default:
            return {E::UnknownError, T::None, V::UnknownError};
    }
}

// The order of the checks matters: validity outranks a concession, and a concession outranks the
// score.
GameplayResult::MatchOutcome MatchEndUtils::GetOutcome(MatchScore score, TeamSide concedingTeam,
                                                       GameplayResultValidity resultValidity,
                                                       GameplayResultType resultType) {
    using O = GameplayResult::MatchOutcome;
    if (resultValidity != GameplayResultValidity::Success)
        return O::Undefined;
    // The score is ignored: home leading 3-0 and conceding still gives AwayWin. A conceding side
    // other than Home gives HomeWin.
    if (resultType == GameplayResultType::Concede)
        return concedingTeam == TeamSide::Home ? O::AwayWin : O::HomeWin;
    // A valid result of type None, as a server-side network error gives, is a draw even at 2-0.
    if (resultType != GameplayResultType::Finish)
        return O::Draw;
    if (score.HomeScore > score.AwayScore)
        return O::HomeWin;
    return score.HomeScore == score.AwayScore ? O::Draw : O::AwayWin;
}

}  // namespace orvo
