// The first screens' way to the user-interface manager: opening panels by screen name, the load of the
// panel templates, the front-end cameras and the menu music.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "ui/screens/boot/first_screen/screen_navigator.h"

namespace orvo {

class UIScreenNavigator final : public IScreenNavigator {
public:
    /// `hasTemplate` tells whether a screen name has a panel template; the built content's when empty.
    explicit UIScreenNavigator(std::function<bool(const std::string&)> hasTemplate = {});

    Task<> OpenPanel(const std::string& panelName, bool clearStack) override;
    Task<> LoadUILabelsTask() override;
    void SetUICamerasVisibility(bool visible) override;
    void StopMenuMusic() override;
    bool CanOpenPanel(const std::string& panelName) const override;

    /// Whether the content folder holds a panel template of that screen name (`ui/<area>/<name>.yaml`).
    static bool ContentHasPanelTemplate(const std::string& panelName);

private:
    std::function<bool(const std::string&)> _hasTemplate;
};

}  // namespace orvo
