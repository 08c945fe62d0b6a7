/*
 * Holds the texts for matches that end early and opens a popup with them. A caller looks its error
 * code up in the table and, when an entry is found, passes the two text keys on together with the
 * content to fill. The content is shared and reused, so it is cleared before each filling; its
 * confirm action is the one part that carries over.
 */
#include "ui/screens/match/early_exit_popup.h"

#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/popup/ui_generic_popup_content.h"

namespace orvo::UIPopupHelper {

const UIEarlyMatchExitPopupDatabase& EarlyExitPopups() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Two codes may share their texts: a failed start and a failed set-up both show the
    // `EarlyExit_Start` pair.
    static const UIEarlyMatchExitPopupDatabase database({
        {MatchEarlyExitErrorCode::NetworkError,
         {"EarlyExit_Network_Header", "EarlyExit_Network_Description"}},
        {MatchEarlyExitErrorCode::OpponentDisconnect,
         {"EarlyExit_Opponent_Header", "EarlyExit_Opponent_Description"}},
        {MatchEarlyExitErrorCode::UnknownError,
         {"EarlyExit_Unknown_Header", "EarlyExit_Unknown_Description"}},
        {MatchEarlyExitErrorCode::FusionStartFail, {"EarlyExit_Start_Header", "EarlyExit_Start_Description"}},
        {MatchEarlyExitErrorCode::SetupFail, {"EarlyExit_Start_Header", "EarlyExit_Start_Description"}},
        {MatchEarlyExitErrorCode::ServerRequestedDisconnect,
         {"EarlyExit_Server_Header", "EarlyExit_Server_Description"}},
    });
    return database;
}

void ResetEarlyExitPopupContent(UIGenericPopupContent& content) {
    content.PopupHeaderText = {};
    content.PopupDescriptionText = {};
    content.PopupConfirmOverrideText = {};
    content.PopupCancelOverrideText = {};
    content.PopupDescriptionTextArguments.clear();
    content.IsCloseButtonEnabled = false;
    content.IsCancelButtonEnabled = false;
    content.IsConfirmButtonEnabled = true;
}

void OpenEarlyMatchExitPopup(const std::shared_ptr<UIGenericPopupContent>& content, const UIPopupData& texts,
                             std::function<void()> onConfirm) {
    // Header, description and one confirm button; the confirm runs the caller's step after any action the
    // content already had.
    ResetEarlyExitPopupContent(*content);
    content->PopupHeaderText = LocalizedStringRef(kTable, texts.Header);
    content->PopupDescriptionText = LocalizedStringRef(kTable, texts.Description);
    // Copied out before the member is overwritten: the new action has to hold the old one by
    // value, or it would end up calling itself. Either of the two may be empty.
    UIGenericPopupContent::Callback previous = content->OnConfirmButtonClicked;
    content->OnConfirmButtonClicked = [previous, onConfirm] {
        if (previous)
            previous();
        if (onConfirm)
            onConfirm();
    };
    // Without a panel manager nothing opens, and `onConfirm` then waits for a click that this call
    // does not bring about.
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenGenericUIPopup(content, "UIPopupGeneric");
}

}  // namespace orvo::UIPopupHelper
