// What a popup shows and does: texts, which of its three buttons show, and what each runs. Screens keep one
// per kind of question and hand it over by reference; the popup reads it when it is given.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/loc/text_format.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class UIGenericPopupContent {
public:
    using Callback = std::function<void()>;

    /// The form an authored field gets: only the close button shows.
    UIGenericPopupContent() = default;
    explicit UIGenericPopupContent(LocalizedStringRef popupDescriptionText, LocalizedStringRef popupHeaderText = {},
                                   LocalizedStringRef popupConfirmText = {}, LocalizedStringRef popupCancelText = {},
                                   std::vector<FormatArgument> popupDescriptionTextArguments = {},
                                   bool isCloseButtonEnabled = true, bool isConfirmButtonEnabled = true,
                                   bool isCancelButtonEnabled = true, Callback onCloseButtonClicked = {},
                                   Callback onConfirmButtonClicked = {}, Callback onCancelButtonClicked = {})
        : PopupHeaderText(std::move(popupHeaderText)),
          PopupDescriptionText(std::move(popupDescriptionText)),
          PopupConfirmOverrideText(std::move(popupConfirmText)),
          PopupCancelOverrideText(std::move(popupCancelText)),
          PopupDescriptionTextArguments(std::move(popupDescriptionTextArguments)),
          IsCloseButtonEnabled(isCloseButtonEnabled),
          IsConfirmButtonEnabled(isConfirmButtonEnabled),
          IsCancelButtonEnabled(isCancelButtonEnabled),
          OnCloseButtonClicked(std::move(onCloseButtonClicked)),
          OnConfirmButtonClicked(std::move(onConfirmButtonClicked)),
          OnCancelButtonClicked(std::move(onCancelButtonClicked)) {}

    bool IsHeaderTextSet() const { return !PopupHeaderText.IsEmpty(); }
    bool IsDescriptionTextSet() const { return !PopupDescriptionText.IsEmpty(); }
    bool IsConfirmOverrideTextSet() const { return !PopupConfirmOverrideText.IsEmpty(); }
    bool IsCancelOverrideTextSet() const { return !PopupCancelOverrideText.IsEmpty(); }

    LocalizedStringRef PopupHeaderText;
    LocalizedStringRef PopupDescriptionText;
    LocalizedStringRef PopupConfirmOverrideText;
    LocalizedStringRef PopupCancelOverrideText;
    std::vector<FormatArgument> PopupDescriptionTextArguments;
    bool IsCloseButtonEnabled = true;
    bool IsConfirmButtonEnabled = false;
    bool IsCancelButtonEnabled = false;
    Callback OnCloseButtonClicked;
    Callback OnConfirmButtonClicked;
    Callback OnCancelButtonClicked;
};

}  // namespace orvo
