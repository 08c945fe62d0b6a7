#include "ui/screens/home/abridged_player_profile.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/color.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "match/core/bridge/gameplay_data.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/text/player_text.h"
#include "ui/framework/widgets/bars_and_markers.h"

namespace orvo {

ORVO_REGISTER(UIAbridgedPlayerProfile) {
    type.Field("textName", &UIAbridgedPlayerProfile::_textName)
        .Field("textLevel", &UIAbridgedPlayerProfile::_textLevel)
        .Field("textTrophies", &UIAbridgedPlayerProfile::_textTrophies)
        .Field("xpBar", &UIAbridgedPlayerProfile::_xpBar)
        .Field("xpIcon", &UIAbridgedPlayerProfile::_xpIcon)
        .Field("avatarIcon", &UIAbridgedPlayerProfile::_avatarIcon)
        .Field("avatarHolder", &UIAbridgedPlayerProfile::_avatarHolder)
        .Field("textProfileTitle", &UIAbridgedPlayerProfile::_textProfileTitle)
        .Field("titleString", &UIAbridgedPlayerProfile::_titleStringEvent)
        .Field("showBanner", &UIAbridgedPlayerProfile::_showBanner)
        .Field("bannerHolder", &UIAbridgedPlayerProfile::_bannerHolder)
        .Field("noTitleString", &UIAbridgedPlayerProfile::_noTitleLocalizedString);
}

void UIAbridgedPlayerProfile::Initialize(IDataModel* dataModel, bool usedInFullProfile) {
    _dataModel = dataModel;
    _usedInFullProfile = usedInFullProfile;
}

SceneObject* UIAbridgedPlayerProfile::XpBarTransform() const {
    if (_xpIcon)
        return _xpIcon.Get();
    return _xpBar ? &_xpBar->GetSceneObject() : nullptr;
}

void UIAbridgedPlayerProfile::ShowName(const std::string& name) {
    if (_textName)
        _textName->SetText(name.empty() ? "Player" : PlayerText::ForLabel(name));
}

void UIAbridgedPlayerProfile::UpdateUI(const IReadMetaGameModel& model) {
    const UserData& user = model.GetUserData();
    const UserProfileData& profile = user.ProfileData;
    const int level = profile.Level;
    const int xp = model.GetCurrencyAmountByType("Xp");
    SetPlayerAvatar(profile.AvatarData.ActiveAvatar);
    ShowName(profile.UserName);
    SetPlayerTitleByID(profile.TitleData.ActiveTitle);
    if (_showBanner)
        SetPlayerBanner(profile.BannerData.ActiveBanner);
    if (_textLevel)
        _textLevel->SetText(std::to_string(level));
    if (_textTrophies)
        _textTrophies->SetText(std::to_string(user.LeagueData.CurrentTrophyCount));
    if (!_xpBar)
        return;
    // The share of the way from this level's start to the next level's.
    auto current = model.Find<PlayerLevelConfig>("PlayerLevelConfig_" + std::to_string(level));
    auto next = model.Find<PlayerLevelConfig>("PlayerLevelConfig_" + std::to_string(level + 1));
    if (current == nullptr || next == nullptr || next->TotalXpRequired <= current->TotalXpRequired) {
        _xpBar->SetUIBarFill(1);
        return;
    }
    const float gained = static_cast<float>(xp - current->TotalXpRequired);
    const float span = static_cast<float>(next->TotalXpRequired - current->TotalXpRequired);
    _xpBar->SetUIBarFill(std::clamp(gained / span, 0.f, 1.f));
}

void UIAbridgedPlayerProfile::UpdateUI(const GamePlayerProfileData& profile) {
    SetPlayerAvatar(profile.AvatarID);
    ShowName(profile.Name);
    SetPlayerTitleByLocalizedID(profile.LocalizedTitleID);
    if (_showBanner)
        SetPlayerBanner(profile.BannerID);
    if (_textLevel)
        _textLevel->SetText(std::to_string(profile.Level));
    if (_textTrophies)
        _textTrophies->SetText(std::to_string(profile.LeagueTrophies));
    if (_xpBar)
        _xpBar->SetUIBarFill(1);
}

std::shared_ptr<PlayerAvatarConfig> UIAbridgedPlayerProfile::GetAvatarConfig(const std::string& avatarID) const {
    std::shared_ptr<PlayerAvatarConfig> config =
        _dataModel != nullptr ? _dataModel->Current()->Find<PlayerAvatarConfig>(avatarID) : nullptr;
    if (!config)
        throw std::runtime_error("cannot find player avatar " + avatarID);
    return config;
}

std::shared_ptr<PlayerBannerConfig> UIAbridgedPlayerProfile::GetBannerConfig(const std::string& bannerID) const {
    std::shared_ptr<PlayerBannerConfig> config =
        _dataModel != nullptr ? _dataModel->Current()->Find<PlayerBannerConfig>(bannerID) : nullptr;
    if (!config)
        throw std::runtime_error("cannot find player banner " + bannerID);
    return config;
}

void UIAbridgedPlayerProfile::SetPlayerAvatar(const std::string& avatarID) {
    if (_dataModel == nullptr || (!_avatarIcon && !_avatarHolder) || avatarID.empty())
        return;  // a card without an avatar place, not initialised, or no avatar named: it keeps what it shows
    ShowAvatar(avatarID).Forget();
}

Task<> UIAbridgedPlayerProfile::ShowAvatar(std::string avatarID) {
    std::shared_ptr<PlayerAvatarConfig> config = GetAvatarConfig(avatarID);
    if (_avatarIcon)
        _avatarIcon->GetSceneObject().SetActive(!config->UsePrefab);
    if (_avatarHolder)
        _avatarHolder->SetActive(config->UsePrefab);
    if (!config->UsePrefab) {
        // A loaded avatar object stays, hidden with its holder, for when it is wanted again.
        if (_avatarIcon)
            _avatarIcon->SetIconAndForget(config->IconAssetName);
        co_return;
    }
    co_await _avatarAsset.Show(config->PrefabAddressableAssetName, _avatarHolder, "avatar");
}

void UIAbridgedPlayerProfile::SetPlayerBanner(const std::string& bannerID) {
    if (_dataModel == nullptr || !_bannerHolder || bannerID.empty())
        return;
    ShowBanner(bannerID).Forget();
}

Task<> UIAbridgedPlayerProfile::ShowBanner(std::string bannerID) {
    std::shared_ptr<PlayerBannerConfig> config = GetBannerConfig(bannerID);
    const std::string& wanted = _usedInFullProfile ? config->BigPrefabAssetName : config->SmallPrefabAssetName;
    co_await _bannerAsset.Show(wanted, _bannerHolder, "banner");
}

namespace {
/// The first title whose `field` is `value`; null for an empty value or none.
std::shared_ptr<PlayerTitleConfig> FindTitle(IDataModel* dataModel, const std::string& value,
                                             std::string PlayerTitleConfig::*field) {
    if (dataModel == nullptr || value.empty())
        return nullptr;
    for (const auto& title : dataModel->Current()->Configs().GetAll<PlayerTitleConfig>())
        if ((*title).*field == value)
            return title;
    return nullptr;
}
}  // namespace

void UIAbridgedPlayerProfile::SetPlayerTitleByID(const std::string& titleID) {
    SetPlayerTitle(FindTitle(_dataModel, titleID, &PlayerTitleConfig::Id).get());
}

void UIAbridgedPlayerProfile::SetPlayerTitleByLocalizedID(const std::string& localizedTitleID) {
    SetPlayerTitle(FindTitle(_dataModel, localizedTitleID, &PlayerTitleConfig::LocalizedTitleId).get());
}

void UIAbridgedPlayerProfile::SetPlayerTitle(const PlayerTitleConfig* title) {
    if (!_titleStringEvent)
        return;
    const LocalizedStringRef text =
        title != nullptr ? LocalizedStringRef(_titlesTableReference, title->LocalizedTitleId) : _noTitleLocalizedString;
    text.ApplyTo(*_titleStringEvent);
    if (title == nullptr || !_textProfileTitle)
        return;
    if (std::optional<Color> colour = Color::ParseHtml(title->TextHexColor))
        _textProfileTitle->color = *colour;
}

}  // namespace orvo
