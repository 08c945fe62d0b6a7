/*
 * Connects the status panel to a ContentUpdateFlow that does the work: the panel is the flow's
 * view, and showing or hiding the one shows or hides the other.
 */
#include "ui/screens/boot/ui_content_update.h"

#include "assets/asset_management/asset_management_facade.h"
#include "ui/screens/boot/first_screen/content_update_flow.h"
#include "ui/screens/boot/ui_screen_navigator.h"

namespace orvo {

ORVO_REGISTER(UIContentUpdate) {
    type.Field("maxAutoRetryAttempts", &UIContentUpdate::_maxAutoRetryAttempts);
}

UIContentUpdate::UIContentUpdate() = default;
// Defined here, where the flow and navigator types are complete, as the unique_ptr members need
// for deletion.
UIContentUpdate::~UIContentUpdate() = default;

void UIContentUpdate::Initialize(IDataModel* dataModel) {
    UIStatusScreenPanel::Initialize(dataModel);
    _navigator = std::make_unique<UIScreenNavigator>();
    // The flow gets the navigator by reference; _flow is declared after _navigator and is
    // therefore destroyed first.
    _flow = std::make_unique<ContentUpdateFlow>(AssetManagementFacade::Instance(), *this, *_navigator,
                                                _maxAutoRetryAttempts);
}

void UIContentUpdate::ShowUI() {
    UIStatusScreenPanel::ShowUI();
    if (_flow)
        _flow->Show();
}

void UIContentUpdate::HideUI() {
    if (_flow)
        _flow->Hide();
    UIStatusScreenPanel::HideUI();
}

}  // namespace orvo
