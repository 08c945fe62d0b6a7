// The boot scene's own screens as boot drives them: the loading screen, the error view and the data-consent
// popup, found in the boot scene and given the boot texts.
#pragma once
#include <memory>

#include "boot/boot.h"
#include "boot/boot_front_end.h"
#include "boot/error_presenter.h"
#include "engine/core/ref.h"

namespace orvo {

class SceneManager;
class UIBootLoading;
class UIErrorView;
class UIUserDataConsentCollection;

class BootLoadingScreen final : public IUIBootLoading {
public:
    explicit BootLoadingScreen(UIBootLoading& screen);
    void ShowLoading(Observable<std::string> statusSource) override;
    void SetLocalization(const IBootLocalization& localization) override;
    void HideLoading() override;

private:
    Ref<UIBootLoading> _screen;
};

class BootErrorView final : public IErrorView {
public:
    explicit BootErrorView(UIErrorView& view);
    void ShowView() override;
    void HideView() override;
    void SetHeaderText(const std::string& text) override;
    void SetErrorText(const std::string& text) override;
    void SetButtonText(const std::string& text) override;
    Event<>& ButtonClicked() override;

private:
    Ref<UIErrorView> _view;
    Event<> _none;  // what a view already destroyed raises: nothing
};

class BootConsentPopup final : public IUIUserDataConsentCollection {
public:
    explicit BootConsentPopup(UIUserDataConsentCollection& popup);
    void SetLocalization(const IBootLocalization& localization) override;
    Task<DataCollectionPopupResults> Show() override;

private:
    Ref<UIUserDataConsentCollection> _popup;
};

/// The three screens of a loaded boot scene.
struct BootScreens {
    std::unique_ptr<BootLoadingScreen> loading;
    std::unique_ptr<BootErrorView> errorView;
    std::unique_ptr<BootConsentPopup> consent;

    /// Finds each screen (inactive ones too) among the loaded scenes; throws std::runtime_error naming the
    /// first one missing.
    static BootScreens Find(SceneManager& scenes);
    /// Boot's services over these screens, `frontEnd` and the process's asset manager; the rest default.
    BootServices Services(IBootFrontEnd& frontEnd) const;
};

}  // namespace orvo
