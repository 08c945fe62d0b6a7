// The tab bar along the foot of the front end: one tab per screen record, each opening its screen when the
// player picks it. A screen that wants its tab shown as chosen posts "NavigateToScreen"; that selects the
// tab without opening anything. The Challenges tab shows a marker while a finished daily challenge waits.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "ui/framework/manager/ui_blackboard.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/framework/toggles/ui_base_toggle_group.h"

namespace orvo {

enum class NavigationScreen : std::int32_t { Home = 0, Challenges = 1, Team = 2, Shop = 3 };
ORVO_ENUM(NavigationScreen, Home, Challenges, Team, Shop)

/// One tab of the navigation bar: the screen it stands for, the screen name it opens and its caption.
struct NavigationScreenData {
    NavigationScreen Screen = NavigationScreen::Home;
    std::string PanelName;
    LocalizedStringRef LocalizedString;
    /// The tab's picture, a sprite name ("Icon_Home"); empty for none.
    std::string Icon;
    ORVO_STRUCT(NavigationScreenData);
};

/// The tab row of the navigation bar, one tab per record, captioned from it.
class UIHeaderToggle;

class UINavigationBarHeaderToggleGroup : public UIBaseToggleGroup {
public:
    using ScreenData = NavigationScreenData;
    void Initialize(IDataModel* dataModel, const std::vector<ScreenData>& screens);
    using UIBaseToggleGroup::Initialize;

private:
    ORVO_TYPE(UINavigationBarHeaderToggleGroup, UIBaseToggleGroup);
};

class UIBottomNavigationBar : public UIPanel {
public:
    static constexpr const char* NavigateToScreenKey = "NavigateToScreen";

    using ScreenData = NavigationScreenData;

    std::string GetPanelName() const override { return "UIBottomNavigationBar"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    /// The tab that stands for `screen`, or null.
    UIHeaderToggle* TabOf(NavigationScreen screen) const;

    Ref<UINavigationBarHeaderToggleGroup> _toggleGroup;
    std::vector<ScreenData> _screenData;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnToggleChanged(int index, bool isOn);
    void OnNavigateToScreen(const BlackboardValue& value);

    Disposable _toggleChanged;
    UiBlackboardListener _navigateListener;

    ORVO_TYPE(UIBottomNavigationBar, UIPanel);
};

}  // namespace orvo
