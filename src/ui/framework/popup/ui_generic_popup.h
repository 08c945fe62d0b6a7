// The one popup of most questions and notices: it shows a UIGenericPopupContent record and, when one of its
// buttons is pressed, runs that button's callback of the record, and only that one, before closing.
#pragma once
#include <memory>

#include "engine/core/disposable.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/popup/ui_generic_popup_content.h"

namespace orvo {

class LocalizedLabel;

class UIGenericPopup : public UIPanel {
public:
    std::string GetPanelName() const override { return "UIPopupGeneric"; }
    void HideUI() override;
    /// Runs the record's close callback, then closes the panel.
    void OnCloseButtonClicked() override;
    /// Shows the record; none closes the popup at once without running any callback.
    virtual void SetPopupContent(std::shared_ptr<UIGenericPopupContent> content);

    void OnConfirmButtonClicked();
    void OnCancelButtonClicked();
    const UIGenericPopupContent* CurrentContent() const { return _currentUIPopupContent.get(); }

    // Authored.
    Ref<SceneObject> _closeButton;
    Ref<SceneObject> _confirmButton;
    Ref<SceneObject> _cancelButton;
    Ref<SceneObject> _headerLine;
    Ref<LocalizedLabel> _headerText;
    Ref<LocalizedLabel> _descriptionText;
    Ref<LocalizedLabel> _confirmText;
    Ref<LocalizedLabel> _cancelText;
    LocalizedStringRef _defaultConfirmText;
    LocalizedStringRef _defaultCancelText;

protected:
    void Awake() override;
    void OnDestroy() override;
    void UpdateTexts(UIGenericPopupContent& content);
    void UpdateButtons(const UIGenericPopupContent& content);
    /// Closes the panel by its own name, running no callback of the record.
    void CloseSelf();

    std::shared_ptr<UIGenericPopupContent> _currentUIPopupContent;

private:
    CompositeDisposable _buttonSubscriptions;

    ORVO_TYPE(UIGenericPopup, UIPanel);
};

}  // namespace orvo
