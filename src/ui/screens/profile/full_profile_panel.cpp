/*
 * Drives the profile screen: Initialize fills the ids and the join date and wires the buttons,
 * UpdateUI refreshes the card, title, statistics and new-item markers from a model, and ShowUI
 * decides what a showing presents. ShowPending may send the player to the level-up or rewards
 * overlay before the profile itself appears. The statistics give way to one of three customisation
 * selects at a time; _currentCustomisationPanel holds the open one and is empty while none is. The
 * close button reads that field to tell whether to close the select or the screen.
 */
#include "ui/screens/profile/full_profile_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/localized_label.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/text/player_text.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/abridged_player_profile.h"
#include "ui/screens/profile/edit_name_panel.h"
#include "ui/screens/profile/profile_stats_item.h"
#include "ui/screens/squad/panels/ui_base_customisation_select_panel.h"

namespace orvo {

ORVO_REGISTER(UIFullProfilePanel) {
    type.Field("abridgedPlayerProfile", &UIFullProfilePanel::_abridgedPlayerProfile)
        .Field("textTitle", &UIFullProfilePanel::_textTitle)
        .Field("noTitleString", &UIFullProfilePanel::_noTitleLocalizedString)
        .Field("btnEditPlayerName", &UIFullProfilePanel::_btnEditPlayerName)
        .Field("btnEditPlayerAvatar", &UIFullProfilePanel::_btnEditPlayerAvatar)
        .Field("btnEditPlayerTitle", &UIFullProfilePanel::_btnEditPlayerTitle)
        .Field("btnEditPlayerBanner", &UIFullProfilePanel::_btnEditPlayerBanner)
        .Field("customisationArea", &UIFullProfilePanel::_customisationArea)
        .Field("statsArea", &UIFullProfilePanel::_statsArea)
        .Field("avatarCustomisationPanel", &UIFullProfilePanel::_avatarCustomisationPanel)
        .Field("titleCustomisationPanel", &UIFullProfilePanel::_titleCustomisationPanel)
        .Field("bannerCustomisationPanel", &UIFullProfilePanel::_bannerCustomisationPanel)
        .Field("customisationHeader", &UIFullProfilePanel::_customisationHeaderLocStringEvent)
        .Field("avatarsHeader", &UIFullProfilePanel::_avatarsHeaderLocalizedString)
        .Field("titlesHeader", &UIFullProfilePanel::_titlesHeaderLocalizedString)
        .Field("bannersHeader", &UIFullProfilePanel::_bannersHeaderLocalizedString)
        .Field("clipCustomizeOpened", &UIFullProfilePanel::_animationOnPlayerCustomizeOpened)
        .Field("clipCustomizeClosed", &UIFullProfilePanel::_animationOnPlayerCustomizeClosed)
        .Field("avatarBreadcrumb", &UIFullProfilePanel::_uiAvatarBreadcrumb)
        .Field("bannerBreadcrumb", &UIFullProfilePanel::_uiBannerBreadcrumb)
        .Field("titleBreadcrumb", &UIFullProfilePanel::_uiTitleBreadcrumb)
        .Field("profileStats", &UIFullProfilePanel::_profileStats)
        .Field("editNameHeader", &UIFullProfilePanel::_editNameHeaderLocalizedString)
        .Field("userIdText", &UIFullProfilePanel::_userIdLocStringEvent)
        .Field("analyticsIdText", &UIFullProfilePanel::_analyticsIdLocStringEvent)
        .Field("issuedDateText", &UIFullProfilePanel::_issuedDateLocStringEvent)
        .Field("userIdString", &UIFullProfilePanel::_userIdString)
        .Field("analyticsIdString", &UIFullProfilePanel::_analyticsIdString)
        .Field("issuedDateString", &UIFullProfilePanel::_issuedDateString)
        .Field("animation", &UIFullProfilePanel::_animation)
        .Field("clipProfileOpened", &UIFullProfilePanel::_animationOnPlayerProfileOpened);
}

namespace {

// The pattern is taken by value, so the arguments go into a copy and the authored member stays a
// bare pattern. An unset label shows nothing.
void ShowWith(const Ref<LocalizedLabel>& label, LocalizedStringRef pattern, std::vector<FormatArgument> arguments) {
    if (label) {
        pattern.Arguments = std::move(arguments);
        pattern.ApplyTo(*label);
    }
}

// A locked item does not count even if it was never seen, so a marker points only at something the
// player can use. An empty list gives false.
bool AnyUnseen(const std::vector<ProfileItemData>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const ProfileItemData& item) { return item.IsUnlocked && !item.IsSeen; });
}

// Switches the marker both ways, so it also goes out once the last new item has been seen.
void ShowMarker(const Ref<UIBreadcrumb>& crumb, bool on) {
    if (!crumb)
        return;
    if (on)
        crumb->ShowUI(false);
    else
        crumb->HideUI();
}

}  // namespace

UIFullProfilePanel::UIFullProfilePanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

// The data model must not be null here: it is dereferenced for the ids and the statistics.
// Authored widgets, by contrast, may be left unset and are then skipped.
void UIFullProfilePanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_abridgedPlayerProfile)
        _abridgedPlayerProfile->Initialize(dataModel, true);
    InitializeUserDataWidgets(*dataModel);
    InitializeStatWidgets(*dataModel);
    // The loop goes over the addresses of the three members, which lets one body initialize each
    // select that is set.
    for (const Ref<UIBaseCustomisationSelectPanel>* select :
         {&_avatarCustomisationPanel, &_titleCustomisationPanel, &_bannerCustomisationPanel}) {
        if (*select)
            (*select)->Initialize(dataModel);
    }
    auto wire = [this](const Ref<SceneObject>& button, std::function<void()> onClick) {
        if (button)
            _buttons.Add(UIClickWiring::Wire(*button, std::move(onClick)));
    };
    wire(_btnEditPlayerName, [this] { OnEditPlayerNameButtonClicked().Forget(); });
    wire(_btnEditPlayerAvatar, [this] { OnEditPlayerAvatarButtonClicked(); });
    wire(_btnEditPlayerTitle, [this] { OnEditPlayerTitleButtonClicked(); });
    wire(_btnEditPlayerBanner, [this] { OnEditPlayerBannerButtonClicked(); });
}

void UIFullProfilePanel::OnDestroy() {
    _buttons.Dispose();
    _nameConfirmed.Dispose();
    UIPanel::OnDestroy();
}

void UIFullProfilePanel::InitializeUserDataWidgets(IDataModel& dataModel) {
    // The snapshot is held in a local for as long as the user reference into it is used.
    MetaModelSnapshot model = dataModel.Current();
    const UserData& user = model->GetUserData();
    ShowWith(_userIdLocStringEvent, _userIdString, {PlayerText::AsArgument(user.UserId)});
    ShowWith(_analyticsIdLocStringEvent, _analyticsIdString,
             {PlayerText::AsArgument(dataModel.Analytics().GetAnalyticsId())});
    // The order matters to the pattern: month first, then year. An account made in March 2024
    // passes 3 and 2024.
    ShowWith(_issuedDateLocStringEvent, _issuedDateString,
             {std::int64_t{user.CreationDate.Month()}, std::int64_t{user.CreationDate.Year()}});
}

void UIFullProfilePanel::InitializeStatWidgets(IDataModel& dataModel) {
    for (const Ref<UIProfileStatsItem>& item : _profileStats) {
        // Each item brings its own authored statistic type, so the list can be reordered or
        // shortened without a change here.
        if (item)
            item->Initialize(&dataModel, item->_statType);
    }
}

void UIFullProfilePanel::UpdateStatWidgets(const IReadMetaGameModel& model) {
    for (const Ref<UIProfileStatsItem>& item : _profileStats) {
        if (item)
            item->UpdateUI(model);
    }
}

// Searches the title configs for the active id and returns the first match as a key in the
// "Profile" table. An id that no config carries falls back to the no-title text, so the label is
// never left with a raw id.
LocalizedStringRef UIFullProfilePanel::TitleText(const IReadMetaGameModel& model, const LocalizedStringRef& noTitle) {
    const std::string& active = model.GetUserData().ProfileData.TitleData.ActiveTitle;
    for (const auto& title : model.Configs().GetAll<PlayerTitleConfig>()) {
        if (title->Id == active)
            return {"Profile", title->LocalizedTitleId};
    }
    return noTitle;
}

void UIFullProfilePanel::UpdateUI(const IReadMetaGameModel& model) {
    UIPanel::UpdateUI(model);
    if (_abridgedPlayerProfile)
        _abridgedPlayerProfile->UpdateUI(model);
    if (_textTitle)
        TitleText(model, _noTitleLocalizedString).ApplyTo(*_textTitle);
    UpdateStatWidgets(model);
    // The markers are refreshed on a model update as well as on a showing, so an item seen while
    // the screen is open can clear its marker.
    DisplayBreadcrumbs(model);
}

void UIFullProfilePanel::DisplayBreadcrumbs(const IReadMetaGameModel& model) {
    const UserProfileData& profile = model.GetUserData().ProfileData;
    ShowMarker(_uiAvatarBreadcrumb, AnyUnseen(profile.AvatarData.AvatarDataList));
    ShowMarker(_uiBannerBreadcrumb, AnyUnseen(profile.BannerData.BannerDataList));
    ShowMarker(_uiTitleBreadcrumb, AnyUnseen(profile.TitleData.TitleDataList));
}

void UIFullProfilePanel::OpenOverlay(const char* name) {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel(name, false);
}

void UIFullProfilePanel::ShowUI() {
    UIPanel::ShowUI();
    // Both overlays open on every showing, whatever ShowPending then decides; HideUI closes them
    // by the same names, so the two lists must match.
    OpenOverlay("UIEmptyHUD");
    OpenOverlay("UIEmptyBottomNavigationBar");
    _lastShowStep = ShowPending();
}

// Handles at most one pending thing per showing and returns at once. With a level-up due and a
// reward unviewed, the first showing opens the level-up, the next one the rewards, and a third,
// with nothing left, the profile. The early returns skip the opening clip and leave the
// customisation area as it was.
UIFullProfilePanel::ShowStep UIFullProfilePanel::ShowPending() {
    MetaModelSnapshot model = m_DataModel->Current();
    bool canLevelUp = false;
    try {
        // If this throws a MetaGameModelError, canLevelUp stays false and the showing goes on to
        // the rewards check.
        canLevelUp = model->CanUpgradePlayerLevel();
    } catch (const MetaGameModelError& error) {
        // A level table with a gap: the profile still shows, the fault is reported.
        Log::Error("Profile", "cannot check the player's level-up: {}", error.what());
    }
    // The command raises the level as far as the XP allows, in one step.
    if (canLevelUp && m_DataModel->Ops().UpgradePlayerLevel()) {
        // Reached only when the upgrade command reports success; if it refuses, the showing falls
        // through to the rewards instead of announcing a level that was not gained.
        OpenOverlay("UIPlayerLevelUp");
        return ShowStep::LevelUp;
    }
    if (!m_DataModel->Current()->GetUserData().RewardsData.UnviewedRewards.empty()) {
        OpenOverlay("UIRewards");
        return ShowStep::Rewards;
    }
    DisplayBreadcrumbs(*model);
    // The area comes back empty: a select left open last time is hidden too, so it shows afresh later.
    ResetCustomisationArea();
    PlayAnimation(_animationOnPlayerProfileOpened);
    return ShowStep::Profile;
}

void UIFullProfilePanel::HideUI() {
    UIPanel::HideUI();
    // An open select is not closed here; the next showing that reaches the profile resets it.
    if (_animation)
        _animation->Stop();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->CloseUIPanel("UIEmptyHUD");
        manager->CloseUIPanel("UIEmptyBottomNavigationBar");
    }
}

// A clip name the component does not have is ignored, so authored data may leave a clip out.
void UIFullProfilePanel::PlayAnimation(const std::string& clip) {
    if (_animation && _animation->HasClip(clip))
        _animation->Play(clip);
}

void UIFullProfilePanel::OnCloseButtonClicked() {
    // Closing works in two steps: with a select open the first click returns to the statistics,
    // and only the next one closes the screen.
    if (_currentCustomisationPanel) {
        CloseSelect();  // the screen stays
        return;
    }
    UIPanel::OnCloseButtonClicked();
}

Task<> UIFullProfilePanel::OnEditPlayerNameButtonClicked() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        co_return;
    Ref<UIPanel> panel = co_await manager->OpenUIPanelTask("UIEditName", false);
    // The cast gives null for an empty panel as well as for one of another type, so both end here.
    auto* editName = dynamic_cast<UIEditNamePanel*>(panel.Get());
    if (editName == nullptr)
        co_return;
    // Header and subscription come after the awaited opening, when the panel exists. They are
    // needed every time, because the name panel drops its subscribers when it hides.
    editName->SetTextHeaderName(_editNameHeaderLocalizedString);
    // One subscription at a time: a second opening replaces the first instead of adding to it.
    _nameConfirmed = editName->OnConfirmEditNameEvent.Subscribe(GetSceneObject(), [this](const std::string& name) {
        // Runs inside the name panel's confirm, so a standard exception thrown here appears there
        // as a refused name.
        if (m_DataModel != nullptr)
            m_DataModel->Ops().SetPlayerName(name);
    });
}

void UIFullProfilePanel::OnEditPlayerAvatarButtonClicked() {
    OpenSelect(_avatarCustomisationPanel, _avatarsHeaderLocalizedString);
}
void UIFullProfilePanel::OnEditPlayerTitleButtonClicked() {
    OpenSelect(_titleCustomisationPanel, _titlesHeaderLocalizedString);
}
void UIFullProfilePanel::OnEditPlayerBannerButtonClicked() {
    OpenSelect(_bannerCustomisationPanel, _bannersHeaderLocalizedString);
}

// Hides the open select but does not clear _currentCustomisationPanel; OpenSelect overwrites it
// afterwards. The opening clip also plays when switching from one select to another.
void UIFullProfilePanel::OnCustomisationOptionClicked() {
    if (_currentCustomisationPanel)
        _currentCustomisationPanel->HideUI();
    PlayAnimation(_animationOnPlayerCustomizeOpened);
}

void UIFullProfilePanel::OpenSelect(const Ref<UIBaseCustomisationSelectPanel>& select, const LocalizedStringRef& header) {
    // A click on the select already open does nothing, so it is neither hidden and shown again nor
    // animated twice.
    if (!select || select == _currentCustomisationPanel)
        return;
    // Must run while _currentCustomisationPanel still names the old select. Going from avatars to
    // titles, this hides the avatars, the titles are shown below, and only then does the field
    // change to the titles.
    OnCustomisationOptionClicked();
    if (_customisationHeaderLocStringEvent)
        header.ApplyTo(*_customisationHeaderLocStringEvent);
    if (_customisationArea)
        _customisationArea->SetActive(true);
    if (_statsArea)
        _statsArea->SetActive(false);
    select->ShowUI();
    _currentCustomisationPanel = select;
}

// Adds the closing clip to the reset. ShowPending calls the reset alone, since it plays the
// profile's opening clip instead.
void UIFullProfilePanel::CloseSelect() {
    PlayAnimation(_animationOnPlayerCustomizeClosed);
    ResetCustomisationArea();
}

// Also works with no select open: the field is cleared again and the two areas are set to the same
// result, so ShowPending can call it without asking first.
void UIFullProfilePanel::ResetCustomisationArea() {
    if (_currentCustomisationPanel)
        _currentCustomisationPanel->HideUI();
    _currentCustomisationPanel = {};
    if (_customisationArea)
        _customisationArea->SetActive(false);
    if (_statsArea)
        _statsArea->SetActive(true);
}

}  // namespace orvo
