// The end of a match as the front end handles it: the meta game's end-of-match record made from the match's
// result, and where the player goes next (post-match, home, the content update, the tutorial loading screen,
// or an early-exit popup first). Also the search's own endings: cancelled or timed out, failed, found.
#pragma once
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "match/core/bridge/gameplay_result.h"
#include "metagame/client/services/offline_services.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

/// The localised texts of one early-exit popup.
struct UIPopupData {
    std::string Header;       // localisation key
    std::string Description;  // localisation key
    bool operator==(const UIPopupData&) const = default;
};

struct UIEarlyMatchExitPopupData {
    MatchEarlyExitErrorCode EarlyExitErrorCode = MatchEarlyExitErrorCode::None;
    UIPopupData PopupData;
};

/// The designer's table of early-exit popups; when a code stands twice, its first entry wins.
class UIEarlyMatchExitPopupDatabase {
public:
    UIEarlyMatchExitPopupDatabase() = default;
    explicit UIEarlyMatchExitPopupDatabase(std::vector<UIEarlyMatchExitPopupData> entries)
        : _popupDatabase(std::move(entries)) {}
    bool TryGetReasonPopupData(MatchEarlyExitErrorCode reason, UIPopupData& data) const;
    UIPopupData GetReasonPopupData(MatchEarlyExitErrorCode reason) const;

private:
    std::vector<UIEarlyMatchExitPopupData> _popupDatabase;
};

namespace GameplaySessionHelpers {

/// The record of the local team against the opponent. Throws std::invalid_argument for an Undefined outcome.
PlayerEndMatchStats ConvertGameplayResult(const PlayerMatchStats& myTeam, const PlayerMatchStats& opponentTeam,
                                          bool myTeamIsHome, GameplayResult::MatchOutcome outcome,
                                          std::int32_t otherPlayerLeagueTrophies, std::int32_t otherPlayerMmr);
/// The same from a whole result; none for an Undefined outcome, which has no end-of-match record.
std::optional<PlayerEndMatchStats> TryConvertGameplayResult(const GameplayResult& result);
/// The analytics record of a match's end. `matchLengthSeconds` is the match's own configured length; the
/// performance data is the caller's to add.
MatchEndEventInfo MakeMatchEndEvent(const GameplayCompleteData& completeData, const MatchInformation& matchInformation,
                                    float matchLengthSeconds);

}  // namespace GameplaySessionHelpers

/// Where the player goes once a match has ended.
enum class MatchExitRoute {
    PostMatch,      // the post-match characters and "UIPostMatch"
    Home,           // "UIHomeScreen"
    ContentUpdate,  // the tutorial ended and content must still be fetched: "UIContentUpdate"
    TutorialLoading,  // a suspended tutorial starts again: "UIFTUELoading"
    EarlyExitPopup,   // the popup of the code, then home on its confirm
};

struct MatchEndDecision {
    /// Whether the data model's end of match runs with the converted record.
    bool sendEndMatch = false;
    MatchExitRoute route = MatchExitRoute::Home;
    std::optional<PlayerEndMatchStats> endMatchStats;
    bool operator==(const MatchEndDecision&) const = default;
};

namespace MatchResultRouting {

inline constexpr const char* kPostMatch = "UIPostMatch";
inline constexpr const char* kHome = "UIHomeScreen";
inline constexpr const char* kContentUpdate = "UIContentUpdate";
inline constexpr const char* kTutorialLoading = "UIFTUELoading";

/// What the playing-field host does with a match's end. Only a valid result that finished or was conceded
/// is reported to the meta game as a match: a server-side network error (valid, but with no result type) is
/// not, and neither is a result without a defined outcome. `contentUpdateNeeded` is asked only for a
/// finished tutorial (a download still running or content out of date).
MatchEndDecision Decide(const GameplayCompleteData& completeData, bool isTutorial,
                        const UIEarlyMatchExitPopupDatabase& popups, bool contentUpdateNeeded);
/// The screen a route opens (the popup's own confirm leads home).
const char* ScreenOf(MatchExitRoute route);

/// How a search for an opponent ended.
enum class SearchEnding { Found, CancelledOrTimedOut, Faulted };
/// Cancelled, or failed with a time-out among its inner failures: the panel closes and nothing is reported.
/// Any other failure is a fault.
SearchEnding ClassifySearchEnding(bool cancelled, std::exception_ptr failure);

}  // namespace MatchResultRouting

}  // namespace orvo
