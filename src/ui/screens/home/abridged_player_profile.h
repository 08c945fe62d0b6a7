// The small profile card: the player's avatar, name and title, level and XP bar, the trophies and the
// banner. Shown on the home screen (the player's own, following the model), on the match screens (either
// side, from the match's record, resolved through this game's own configuration) and atop the full profile
// at a larger size. The avatar and banner objects of a name are kept while that name is wanted again.
#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/icons/display_asset_slot.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class Label;
class LocalizedLabel;
class UIIcon;
class UISliderBar;
struct GamePlayerProfileData;
struct PlayerAvatarConfig;
struct PlayerBannerConfig;
struct PlayerTitleConfig;

class UIAbridgedPlayerProfile : public Behaviour {
public:
    static constexpr const char* _titlesTableReference = "Profile";
    static constexpr const char* _playerLevelConfigPrefix = "PlayerLevelConfig_";
    static constexpr const char* RewardAnimationDurationKey = "RewardAnimationDuration";

    /// `usedInFullProfile`: the full profile's card, which shows the big banner.
    void Initialize(IDataModel* dataModel, bool usedInFullProfile);
    /// The player's own card from the model.
    void UpdateUI(const IReadMetaGameModel& model);
    /// A match side's card; its avatar, banner and title ids are resolved through this game's configuration.
    void UpdateUI(const GamePlayerProfileData& profile);
    /// Where XP rewards fly to.
    SceneObject* XpBarTransform() const;

    /// Start loading and return at once; an unknown id or a failed load is reported as the load's failure
    /// and the card keeps what it showed.
    void SetPlayerAvatar(const std::string& avatarID);
    void SetPlayerBanner(const std::string& bannerID);
    void SetPlayerTitleByID(const std::string& titleID);
    void SetPlayerTitleByLocalizedID(const std::string& localizedTitleID);
    /// With none, the no-title text; a record's colour applies when it parses.
    void SetPlayerTitle(const PlayerTitleConfig* title);
    /// Throws "cannot find player avatar <id>" / "cannot find player banner <id>".
    std::shared_ptr<PlayerAvatarConfig> GetAvatarConfig(const std::string& avatarID) const;
    std::shared_ptr<PlayerBannerConfig> GetBannerConfig(const std::string& bannerID) const;
    /// An empty name shows the no-name text, in italic.
    void SetPlayerName(const std::string& name);
    /// The level on the bar's icon and the bar's share of the way to the next level. When a flying XP reward
    /// left its duration on the blackboard the bar fills over that time, and calls meanwhile change nothing.
    /// Throws "Attempting to get invalid player level config for level <n>" when the next level has no record.
    void SetPlayerLevelAndXp(int playerLevel, int playerXp);
    void SetPlayerTrophies(int trophies);
    void SetPlayerLevelText(int level);
    bool IsAnimatingXpBar() const { return _isAnimatingXpBar; }

    const DisplayAssetSlot& AvatarAsset() const { return _avatarAsset; }
    const DisplayAssetSlot& BannerAsset() const { return _bannerAsset; }

    Ref<Label> _textName;
    Ref<Label> _textLevel;
    bool _showTrophies = false;
    Ref<Label> _textTrophies;
    bool _showLevel = false;
    Ref<LocalizedLabel> _levelLocalizeStringEvent;
    bool _showXpBar = true;
    Ref<UISliderBar> _xpBar;
    Ref<SceneObject> _xpIcon;
    Ref<UIIcon> _avatarIcon;
    Ref<SceneObject> _avatarHolder;
    Ref<Label> _textProfileTitle;
    Ref<LocalizedLabel> _titleStringEvent;
    bool _showBanner = true;
    Ref<SceneObject> _bannerHolder;
    LocalizedStringRef _noTitleLocalizedString;
    LocalizedStringRef _noNameLocalizedString{"Profile", "NoName"};
    LocalizedStringRef _maxLevelLocalizedString{"Profile", "MaxLevel"};
    LocalizedStringRef _levelQuantityString{"Profile", "LevelQuantity"};

protected:
    void OnDisable() override;

private:
    Task<> ShowAvatar(std::string avatarID);
    Task<> ShowBanner(std::string bannerID);

    IDataModel* _dataModel = nullptr;
    bool _usedInFullProfile = false;
    DisplayAssetSlot _avatarAsset;
    DisplayAssetSlot _bannerAsset;
    int _previousPlayerXp = 0;
    bool _isAnimatingXpBar = false;
    std::string _nameFont;  // the name's authored font, for names shown in the normal style
    ORVO_TYPE(UIAbridgedPlayerProfile, Behaviour);
};

}  // namespace orvo
