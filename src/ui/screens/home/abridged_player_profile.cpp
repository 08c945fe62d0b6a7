/*
 * Fills a small profile card from either the player's own model or a match record. Both UpdateUI
 * overloads feed the same setters, which look ids up in the configuration through the data model
 * and write to whichever widgets the card has. Initialize has to come first: without a data model
 * the avatar, banner and XP bar stay untouched and the title falls back to the no-title text.
 * Avatars and banners load in detached coroutines, while the XP bar keeps state between calls so
 * that a reward can animate from the earlier amount to the new one.
 */
#include "ui/screens/home/abridged_player_profile.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/color.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/loc/localization_system.h"
#include "foundation/blackboard/blackboard.h"
#include "match/core/bridge/gameplay_data.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_blackboard.h"
#include "ui/framework/text/player_text.h"
#include "ui/framework/widgets/bars_and_markers.h"

namespace orvo {

ORVO_REGISTER(UIAbridgedPlayerProfile) {
    // The string is the registered name and need not match the member: "levelString" stands for
    // _levelLocalizeStringEvent. Renaming a member therefore leaves its registered name as it was.
    type.Field("textName", &UIAbridgedPlayerProfile::_textName)
        .Field("textLevel", &UIAbridgedPlayerProfile::_textLevel)
        .Field("showTrophies", &UIAbridgedPlayerProfile::_showTrophies)
        .Field("textTrophies", &UIAbridgedPlayerProfile::_textTrophies)
        .Field("showLevel", &UIAbridgedPlayerProfile::_showLevel)
        .Field("levelString", &UIAbridgedPlayerProfile::_levelLocalizeStringEvent)
        .Field("showXpBar", &UIAbridgedPlayerProfile::_showXpBar)
        .Field("xpBar", &UIAbridgedPlayerProfile::_xpBar)
        .Field("xpIcon", &UIAbridgedPlayerProfile::_xpIcon)
        .Field("avatarIcon", &UIAbridgedPlayerProfile::_avatarIcon)
        .Field("avatarHolder", &UIAbridgedPlayerProfile::_avatarHolder)
        .Field("textProfileTitle", &UIAbridgedPlayerProfile::_textProfileTitle)
        .Field("titleString", &UIAbridgedPlayerProfile::_titleStringEvent)
        .Field("showBanner", &UIAbridgedPlayerProfile::_showBanner)
        .Field("bannerHolder", &UIAbridgedPlayerProfile::_bannerHolder)
        .Field("noTitleString", &UIAbridgedPlayerProfile::_noTitleLocalizedString)
        .Field("noNameString", &UIAbridgedPlayerProfile::_noNameLocalizedString)
        .Field("maxLevelString", &UIAbridgedPlayerProfile::_maxLevelLocalizedString)
        .Field("levelQuantityString", &UIAbridgedPlayerProfile::_levelQuantityString);
}

void UIAbridgedPlayerProfile::Initialize(IDataModel* dataModel, bool usedInFullProfile) {
    _dataModel = dataModel;
    _usedInFullProfile = usedInFullProfile;
}

SceneObject* UIAbridgedPlayerProfile::XpBarTransform() const {
    // The icon is preferred and the bar is the fallback; a card with neither gives null, which the
    // caller has to handle.
    if (_xpIcon)
        return _xpIcon.Get();
    return _xpBar ? &_xpBar->GetSceneObject() : nullptr;
}

namespace {
constexpr const char* kNoNameFont = "Lato-Italic";  // the body face's italic
}  // namespace

void UIAbridgedPlayerProfile::OnDisable() {
    // SetPlayerLevelAndXp returns early while this flag is set, so a flag left true here could
    // keep the level and bar frozen when the card is shown again.
    _isAnimatingXpBar = false;  // the bar's own tween is cancelled with it
    Behaviour::OnDisable();
}

void UIAbridgedPlayerProfile::SetPlayerName(const std::string& name) {
    if (!_textName)
        return;
    // Taken before either branch changes the font, so the first call reads the authored one. Read
    // after the no-name branch had run, it would record the italic as the normal font.
    if (_nameFont.empty())
        _nameFont = _textName->Font();
    if (!name.empty()) {
        _textName->SetFont(_nameFont);
        _textName->SetText(PlayerText::ForLabel(name));
        return;
    }
    _textName->SetFont(kNoNameFont);
    _textName->SetText(LocalizationSystem::Main().GetLocalizedString(_noNameLocalizedString.TableReference,
                                                                     _noNameLocalizedString.TableEntryReference,
                                                                     _noNameLocalizedString.Arguments));
}

void UIAbridgedPlayerProfile::UpdateUI(const IReadMetaGameModel& model) {
    const UserData& user = model.GetUserData();
    const UserProfileData& profile = user.ProfileData;
    SetPlayerAvatar(profile.AvatarData.ActiveAvatar);
    SetPlayerName(profile.UserName);
    SetPlayerTitleByID(profile.TitleData.ActiveTitle);
    if (_showXpBar)
        SetPlayerLevelAndXp(profile.Level, model.GetCurrencyAmountByType("Xp"));
    if (_showTrophies)
        SetPlayerTrophies(user.LeagueData.CurrentTrophyCount);
    if (_showBanner)
        SetPlayerBanner(profile.BannerData.ActiveBanner);
    if (_showLevel)
        SetPlayerLevelText(profile.Level);
}

void UIAbridgedPlayerProfile::UpdateUI(const GamePlayerProfileData& profile) {
    // A match side's trophies are not shown, whatever the card's switch says.
    SetPlayerAvatar(profile.AvatarID);
    SetPlayerName(profile.Name);
    // A match record names its title by text id, not by the record id the player's own data holds,
    // hence a different lookup from the other overload.
    SetPlayerTitleByLocalizedID(profile.LocalizedTitleID);
    if (_showXpBar)
        SetPlayerLevelAndXp(profile.Level, profile.Xp);
    if (_showBanner)
        SetPlayerBanner(profile.BannerID);
    if (_showLevel)
        SetPlayerLevelText(profile.Level);
}

void UIAbridgedPlayerProfile::SetPlayerTrophies(int trophies) {
    if (_textTrophies)
        _textTrophies->SetText(std::to_string(trophies));
}

void UIAbridgedPlayerProfile::SetPlayerLevelText(int level) {
    // Builds a fresh reference with the level as its argument, so _levelQuantityString itself
    // stays free of arguments.
    if (_levelLocalizeStringEvent)
        LocalizedStringRef(_levelQuantityString.TableReference, _levelQuantityString.TableEntryReference,
                           {static_cast<std::int64_t>(level)})
            .ApplyTo(*_levelLocalizeStringEvent);
}

void UIAbridgedPlayerProfile::SetPlayerLevelAndXp(int playerLevel, int playerXp) {
    // This return comes before the blackboard is read, so a reward duration left during a running
    // animation stays there for the first call after it ends.
    if (_isAnimatingXpBar || _dataModel == nullptr)
        return;
    const IReadMetaGameModel& model = *_dataModel->Current();
    int maxLevel = 0;
    // The top level is the highest one found, whatever the order of the records: levels 1, 3 and 2
    // give 3.
    for (const auto& record : model.Configs().GetAll<PlayerLevelConfig>())
        maxLevel = std::max(maxLevel, record->PlayerLevel);
    const auto levelRecord = [&](int level) {
        return model.Find<PlayerLevelConfig>(_playerLevelConfigPrefix + std::to_string(level));
    };
    std::optional<float> animationDuration;
    if (Blackboard* board = UiBlackboard()) {
        // Only an "Xp" entry is taken; one for another reward stays on the blackboard. Removing it
        // makes the animation happen once, and the next call sets the bar directly. The top level
        // uses the entry up too, though its bar does not animate.
        std::pair<std::string, float> reward;
        if (board->TryGetValue(RewardAnimationDurationKey, reward) && reward.first == "Xp") {
            board->Remove(RewardAnimationDurationKey);
            animationDuration = reward.second;
        }
    }
    if (_textLevel)
        _textLevel->SetText(std::to_string(playerLevel));
    const std::shared_ptr<PlayerLevelConfig> thisLevel = levelRecord(playerLevel);
    const int base = thisLevel ? thisLevel->TotalXpRequired : 0;
    // The top level has no next record to measure against, so it shows a full bar and returns
    // before the lookup below, which would throw.
    if (playerLevel == maxLevel) {
        if (_xpBar) {
            _xpBar->SetUIBarText(static_cast<float>(playerXp), static_cast<float>(base), _maxLevelLocalizedString);
            _xpBar->SetUIBarFill(1);
        }
        _previousPlayerXp = playerXp;
        return;
    }
    const std::shared_ptr<PlayerLevelConfig> nextLevel = levelRecord(playerLevel + 1);
    if (!nextLevel)
        throw std::runtime_error("Attempting to get invalid player level config for level " +
                                 std::to_string(playerLevel + 1));
    // With 100 XP required for this level and 250 for the next, the span is 150; a player at 175
    // reads 75 of 150 and the bar is half full. The minimum of 1 keeps the division in share from
    // dividing by zero.
    const int span = std::max(1, nextLevel->TotalXpRequired - base);  // a level that needs nothing is full
    const auto share = [&](int xp) { return std::clamp(static_cast<float>(xp - base) / span, 0.f, 1.f); };
    if (_xpBar) {
        _xpBar->SetUIBarText(static_cast<float>(playerXp - base), static_cast<float>(span));
        if (animationDuration) {
            // Set before the animation starts, so that a callback run during the call itself is
            // not overwritten by a late true.
            _isAnimatingXpBar = true;
            // Both ends are measured against the current level. If the previous amount was 90 and
            // this level begins at 100, the start clamps to 0, so after a level-up the bar fills
            // from empty.
            _xpBar->AnimateUIBarFill(share(_previousPlayerXp), share(playerXp), *animationDuration,
                                     [this] { _isAnimatingXpBar = false; });
        } else {
            _xpBar->SetUIBarFill(share(playerXp));
        }
    }
    _previousPlayerXp = playerXp;
}

std::shared_ptr<PlayerAvatarConfig> UIAbridgedPlayerProfile::GetAvatarConfig(const std::string& avatarID) const {
    std::shared_ptr<PlayerAvatarConfig> config =
        _dataModel != nullptr ? _dataModel->Current()->Find<PlayerAvatarConfig>(avatarID) : nullptr;
    // A missing data model and an unknown id end in the same exception, so the result is never
    // null and ShowAvatar uses it unchecked. GetBannerConfig keeps the same rule.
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

// The id is taken by value because the coroutine can outlive the caller's string once
// SetPlayerAvatar has let it go.
Task<> UIAbridgedPlayerProfile::ShowAvatar(std::string avatarID) {
    // Looked up before any widget is switched, so an unknown id leaves the icon and holder as they
    // were.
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
    // This reference points into the config record, which the local shared pointer keeps alive in
    // the coroutine's frame while the load is awaited.
    const std::string& wanted = _usedInFullProfile ? config->BigPrefabAssetName : config->SmallPrefabAssetName;
    co_await _bannerAsset.Show(wanted, _bannerHolder, "banner");
}

namespace {
/// The first title whose `field` is `value`; null for an empty value or none.
std::shared_ptr<PlayerTitleConfig> FindTitle(IDataModel* dataModel, const std::string& value,
                                             std::string PlayerTitleConfig::*field) {
    if (dataModel == nullptr || value.empty())
        return nullptr;
    // The member pointer lets one scan serve both kinds of id. If several titles share a value,
    // the first in configuration order wins.
    for (const auto& title : dataModel->Current()->Configs().GetAll<PlayerTitleConfig>())
        if ((*title).*field == value)
            return title;
    return nullptr;
}
}  // namespace

void UIAbridgedPlayerProfile::SetPlayerTitleByID(const std::string& titleID) {
    // The temporary shared pointer lives until the end of this statement, so the raw pointer is
    // good for the call only and SetPlayerTitle must not store it.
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
    // A colour text that does not parse leaves the label's present colour alone.
    if (std::optional<Color> colour = Color::ParseHtml(title->TextHexColor))
        _textProfileTitle->color = *colour;
}

}  // namespace orvo
