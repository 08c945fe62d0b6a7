// The player's own profile: the large card, the ids and the month the account was made, the statistics,
// and the name change through the name entry. Coming to the top it first collects what is pending: a
// level-up the XP already allows (shown on the level-up screen), then unviewed rewards (the rewards
// screen); only a showing with nothing pending shows the profile itself.
#pragma once
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/task.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/screens/squad/panels/ui_base_customisation_select_panel.h"

namespace orvo {

class ClipAnimation;
class LocalizedLabel;
class UIAbridgedPlayerProfile;
class UIBreadcrumb;
class UIProfileStatsItem;

class UIFullProfilePanel : public UIPanel {
public:
    /// What a showing did.
    enum class ShowStep { LevelUp, Rewards, Profile };

    UIFullProfilePanel();
    std::string GetPanelName() const override { return "UIFullProfilePanel"; }
    void Initialize(IDataModel* dataModel) override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    void ShowUI() override;
    void HideUI() override;
    void OnCloseButtonClicked() override;

    void InitializeUserDataWidgets(IDataModel& dataModel);
    void InitializeStatWidgets(IDataModel& dataModel);
    void UpdateStatWidgets(const IReadMetaGameModel& model);
    void DisplayBreadcrumbs(const IReadMetaGameModel& model);
    void PlayAnimation(const std::string& clip);
    /// Opens the name entry; the name it confirms becomes the player's.
    Task<> OnEditPlayerNameButtonClicked();
    void OnEditPlayerAvatarButtonClicked();
    void OnEditPlayerTitleButtonClicked();
    void OnEditPlayerBannerButtonClicked();
    /// Hides the open select before another opens.
    void OnCustomisationOptionClicked();
    UIBaseCustomisationSelectPanel* CurrentCustomisationPanel() const { return _currentCustomisationPanel.Get(); }

    ShowStep LastShowStep() const { return _lastShowStep; }
    /// The active title's text: its entry in the "Profile" table, or the no-title text.
    static LocalizedStringRef TitleText(const IReadMetaGameModel& model, const LocalizedStringRef& noTitle);

    // Authored.
    Ref<UIAbridgedPlayerProfile> _abridgedPlayerProfile;
    Ref<LocalizedLabel> _textTitle;
    LocalizedStringRef _noTitleLocalizedString{"Profile", "NoTitle"};
    Ref<SceneObject> _btnEditPlayerName, _btnEditPlayerAvatar, _btnEditPlayerTitle, _btnEditPlayerBanner;
    Ref<SceneObject> _customisationArea;
    /// Hidden while a select shows in its place.
    Ref<SceneObject> _statsArea;
    Ref<UIBaseCustomisationSelectPanel> _avatarCustomisationPanel, _titleCustomisationPanel, _bannerCustomisationPanel;
    Ref<LocalizedLabel> _customisationHeaderLocStringEvent;
    LocalizedStringRef _avatarsHeaderLocalizedString{"Profile", "Profile_Avatars"};
    LocalizedStringRef _titlesHeaderLocalizedString{"Profile", "Profile_Titles"};
    LocalizedStringRef _bannersHeaderLocalizedString{"Profile", "Profile_Banners"};
    std::string _animationOnPlayerCustomizeOpened = "CustomizeOpened";
    std::string _animationOnPlayerCustomizeClosed = "CustomizeClosed";
    Ref<UIBreadcrumb> _uiAvatarBreadcrumb, _uiBannerBreadcrumb, _uiTitleBreadcrumb;
    std::vector<Ref<UIProfileStatsItem>> _profileStats;
    LocalizedStringRef _editNameHeaderLocalizedString{"Profile", "EditName_Title"};
    Ref<LocalizedLabel> _userIdLocStringEvent, _analyticsIdLocStringEvent, _issuedDateLocStringEvent;
    /// The patterns of the three lines above: one argument (the id), and the month then the year.
    LocalizedStringRef _userIdString{"Profile", "Profile_UserId"};
    LocalizedStringRef _analyticsIdString{"Profile", "Profile_AnalyticsId"};
    LocalizedStringRef _issuedDateString{"Profile", "Profile_Joined"};
    Ref<ClipAnimation> _animation;
    std::string _animationOnPlayerProfileOpened = "ProfileOpened";

protected:
    void OnDestroy() override;

private:
    ShowStep ShowPending();
    void OpenOverlay(const char* name);
    void OpenSelect(const Ref<UIBaseCustomisationSelectPanel>& select, const LocalizedStringRef& header);
    void CloseSelect();
    /// No select open: the area hidden, the statistics back.
    void ResetCustomisationArea();

    CompositeDisposable _buttons;
    Disposable _nameConfirmed;
    ShowStep _lastShowStep = ShowStep::Profile;
    Ref<UIBaseCustomisationSelectPanel> _currentCustomisationPanel;

    ORVO_TYPE(UIFullProfilePanel, UIPanel);
};

}  // namespace orvo
