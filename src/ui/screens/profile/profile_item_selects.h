// The full profile's avatar, banner and title selects: the profile's items of that kind, unlocked first;
// choosing an unlocked one equips it at once (the item applies itself), a locked one opens the
// locked-content popup.
#pragma once
#include "ui/screens/customisation/customisation_kinds.h"
#include "ui/screens/squad/panels/ui_base_customisation_select_panel.h"

namespace orvo {

class UIProfileItemSelectPanel : public UIBaseCustomisationSelectPanel {
public:
    explicit UIProfileItemSelectPanel(CustomisationKind kind = CustomisationKind::Avatar) : _kind(kind) {}
    void ProcessCustomisationItemList() override;
    void OnCustomisationItemSelected(UIBenchItem*) override {}
    /// Throws for a locked item.
    void OnCustomisationItemApplied(UICustomisationBenchItem* item) override;
    void OnUpdateSeenCustomisationItems(const std::set<std::string>& ids) override;
    CustomisationKind Kind() const { return _kind; }

private:
    CustomisationKind _kind;
    ORVO_TYPE(UIProfileItemSelectPanel, UIBaseCustomisationSelectPanel);
};

class UIPlayerAvatarSelectPanel : public UIProfileItemSelectPanel {
public:
    UIPlayerAvatarSelectPanel() : UIProfileItemSelectPanel(CustomisationKind::Avatar) {}
    ORVO_TYPE(UIPlayerAvatarSelectPanel, UIProfileItemSelectPanel);
};

class UIPlayerBannerSelectPanel : public UIProfileItemSelectPanel {
public:
    UIPlayerBannerSelectPanel() : UIProfileItemSelectPanel(CustomisationKind::Banner) {}
    ORVO_TYPE(UIPlayerBannerSelectPanel, UIProfileItemSelectPanel);
};

class UIPlayerTitleSelectPanel : public UIProfileItemSelectPanel {
public:
    UIPlayerTitleSelectPanel() : UIProfileItemSelectPanel(CustomisationKind::Title) {}
    ORVO_TYPE(UIPlayerTitleSelectPanel, UIProfileItemSelectPanel);
};

}  // namespace orvo
