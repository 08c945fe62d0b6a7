/*
 * Adapters that let the boot code drive the scene's screens through its own interfaces.
 * BootScreens::Find looks the three screens up and wraps them, and Services then hands out plain
 * pointers to the wrappers. Each wrapper tests its screen reference before use: once the screen is
 * gone, display calls do nothing, while showing the consent popup throws.
 */
#include "boot/front_end/boot_screens.h"

#include <stdexcept>

#include "assets/asset_management/asset_management_facade.h"
#include "boot/boot_localization.h"
#include "engine/scene/scene_manager.h"
#include "ui/screens/boot/ui_boot_loading.h"
#include "ui/screens/boot/ui_error_view.h"
#include "ui/screens/boot/ui_user_data_consent_collection.h"

namespace orvo {
namespace {

/// The boot texts as the screens read them. Boot holds the localisation and stops the loading screen,
/// which outlives it, before it goes.
BootTexts TextsOf(const IBootLocalization& localization) {
    // Captures the localisation by reference, so the returned function must not be called after
    // that object is destroyed.
    return [&localization](const std::string& key) { return localization.GetString(key); };
}

}  // namespace

BootLoadingScreen::BootLoadingScreen(UIBootLoading& screen) : _screen(&screen) {}

void BootLoadingScreen::ShowLoading(Observable<std::string> statusSource) {
    if (_screen)
        _screen->ShowLoading(std::move(statusSource));
}

void BootLoadingScreen::SetLocalization(const IBootLocalization& localization) {
    if (_screen)
        _screen->SetLocalization(TextsOf(localization));
}

void BootLoadingScreen::HideLoading() {
    if (_screen)
        _screen->HideLoading();
}

BootErrorView::BootErrorView(UIErrorView& view) : _view(&view) {}

void BootErrorView::ShowView() {
    if (_view)
        _view->ShowView();
}

void BootErrorView::HideView() {
    if (_view)
        _view->HideView();
}

void BootErrorView::SetHeaderText(const std::string& text) {
    if (_view)
        _view->SetHeaderText(text);
}

void BootErrorView::SetErrorText(const std::string& text) {
    if (_view)
        _view->SetErrorText(text);
}

void BootErrorView::SetButtonText(const std::string& text) {
    if (_view)
        _view->SetButtonText(text);
}

Event<>& BootErrorView::ButtonClicked() {
    // Without a view the caller still gets a valid event to subscribe to, the wrapper's own.
    return _view ? _view->ButtonClickedEvent() : _none;
}

BootConsentPopup::BootConsentPopup(UIUserDataConsentCollection& popup) : _popup(&popup) {}

void BootConsentPopup::SetLocalization(const IBootLocalization& localization) {
    if (_popup)
        _popup->SetLocalization(TextsOf(localization));
}

Task<DataCollectionPopupResults> BootConsentPopup::Show() {
    // This is a plain function and not a coroutine, so the exception leaves the call itself and is
    // not stored in the returned task.
    if (!_popup)
        throw std::runtime_error("The data-consent popup is gone");
    return _popup->Show();
}

BootScreens BootScreens::Find(SceneManager& scenes) {
    auto* loading = scenes.FindObjectOfType<UIBootLoading>(true);
    auto* error = scenes.FindObjectOfType<UIErrorView>(true);
    auto* consent = scenes.FindObjectOfType<UIUserDataConsentCollection>(true);
    // All three screens are checked before a wrapper is made, so the result is either complete or
    // an exception naming the absent screen.
    if (loading == nullptr)
        throw std::runtime_error("The boot scene has no loading screen (UIBootLoading)");
    if (error == nullptr)
        throw std::runtime_error("The boot scene has no error view (UIErrorView)");
    if (consent == nullptr)
        throw std::runtime_error("The boot scene has no data-consent popup (UIUserDataConsentCollection)");
    BootScreens screens;
    screens.loading = std::make_unique<BootLoadingScreen>(*loading);
    screens.errorView = std::make_unique<BootErrorView>(*error);
    screens.consent = std::make_unique<BootConsentPopup>(*consent);
    return screens;
}

// The result owns none of the screens or the front end: this BootScreens and `frontEnd` must
// outlive its use.
BootServices BootScreens::Services(IBootFrontEnd& frontEnd) const {
    BootServices services;
    services.loading = loading.get();
    services.errorView = errorView.get();
    services.consent = consent.get();
    services.assets = &AssetManagementFacade::Instance();
    services.frontEnd = &frontEnd;
    // Remote content comes from the chosen environment's storage.
    services.pointContentAt = &Boot::PointDeliveryAtStorage;
    return services;
}

}  // namespace orvo
