#include "ui/screens/home/abridged_player_profile.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "match/core/bridge/gameplay_data.h"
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
        .Field("xpIcon", &UIAbridgedPlayerProfile::_xpIcon);
}

void UIAbridgedPlayerProfile::Initialize(IDataModel* dataModel, bool) {
    _dataModel = dataModel;
}

SceneObject* UIAbridgedPlayerProfile::XpBarTransform() const {
    if (_xpIcon)
        return _xpIcon.Get();
    return _xpBar ? &_xpBar->GetSceneObject() : nullptr;
}

void UIAbridgedPlayerProfile::UpdateUI(const IReadMetaGameModel& model) {
    const UserData& user = model.GetUserData();
    const int level = user.ProfileData.Level;
    const int xp = model.GetCurrencyAmountByType("Xp");
    if (_textName)
        _textName->SetText(user.ProfileData.UserName.empty() ? "Player" : PlayerText::ForLabel(user.ProfileData.UserName));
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
    if (_textName)
        _textName->SetText(profile.Name.empty() ? "Player" : PlayerText::ForLabel(profile.Name));
    if (_textLevel)
        _textLevel->SetText(std::to_string(profile.Level));
    if (_textTrophies)
        _textTrophies->SetText(std::to_string(profile.LeagueTrophies));
    if (_xpBar)
        _xpBar->SetUIBarFill(1);
}

}  // namespace orvo
