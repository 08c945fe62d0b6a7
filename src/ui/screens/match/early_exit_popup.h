// The popup a match that ended early shows before the player goes home, with the texts of the designer's
// table for its code; and the names under which the match screens hand the match on.
#pragma once
#include <functional>
#include <memory>

#include "ui/screens/home/match_result_routing.h"

namespace orvo {

class UIGenericPopupContent;

namespace MatchBlackboard {
inline constexpr const char* kMatchInformation = "MatchInformation";
inline constexpr const char* kSessionHandle = "GameplaySessionHandle";
inline constexpr const char* kSessionResult = "GameplaySessionResult";
inline constexpr const char* kTrophiesBeforeMatch = "PlayerBeforeMatchTrophyCountBlackboardKey";
inline constexpr const char* kFTUEProgression = "FTUEProgression";
}  // namespace MatchBlackboard

namespace UIPopupHelper {
/// The text table of the match screens' own texts.
inline constexpr const char* kTable = "Match";
/// The popups the front end knows; a code without an entry shows none.
const UIEarlyMatchExitPopupDatabase& EarlyExitPopups();
/// No texts of its own, no argument, only the confirm button; the button actions stay.
void ResetEarlyExitPopupContent(UIGenericPopupContent& content);
/// Header, description and confirm only; `onConfirm` is added to the content's confirm action.
void OpenEarlyMatchExitPopup(const std::shared_ptr<UIGenericPopupContent>& content, const UIPopupData& texts,
                             std::function<void()> onConfirm);
}  // namespace UIPopupHelper

}  // namespace orvo
