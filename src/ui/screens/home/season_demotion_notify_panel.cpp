/*
 * Shows one popup in two passes over the same icon and label, with _hasFinishPanelAnim telling
 * which pass is on screen. Each pass takes the data model's current snapshot, looks up the config
 * of its tier and swaps which of the two localized lines is active. ShowUI starts the first pass;
 * the confirm click moves to the second, then saves and closes. A missing season result or tier
 * config throws out of these methods.
 */
#include "ui/screens/home/season_demotion_notify_panel.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include "engine/content/content.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UISeasonDemotionNotifyPanel) {
    type.Field("btnConfirm", &UISeasonDemotionNotifyPanel::_btnConfirm)
        .Field("iconLeague", &UISeasonDemotionNotifyPanel::_iconLeague)
        .Field("textLeague", &UISeasonDemotionNotifyPanel::_textLeague)
        .Field("textOldSeasonRankLocalizeStringEvent", &UISeasonDemotionNotifyPanel::_textOldSeasonRankLocalizeStringEvent)
        .Field("textNewSeasonRankLocalizeStringEvent", &UISeasonDemotionNotifyPanel::_textNewSeasonRankLocalizeStringEvent);
}

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // std::equal reads as many characters of `b` as `a` has, hence the size check first. The casts
    // matter because std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string TierName(TrophyRoadLeagueTier tier) {
    // A value with no described name gives null here, and its number is used as the name, such as
    // "7".
    const char* name = boost::describe::enum_to_string(tier, nullptr);
    return name != nullptr ? name : std::to_string(static_cast<int>(tier));
}

std::shared_ptr<LeagueTierConfig> TierConfig(const IReadMetaGameModel& model, TrophyRoadLeagueTier tier) {
    for (const auto& config : model.Configs().GetAll<LeagueTierConfig>())
        if (config->LeagueTier == tier)
            return config;
    // Throws instead of returning null, so callers dereference the result at once.
    throw std::runtime_error(
        fmt::format("League tier config not found for trophies at League Tier {0}", TierName(tier)));
}

}  // namespace

const SeasonResult& FindLastSeasonResult(const UserLeagueData& league) {
    // The first match wins. The returned reference points into `league`, so it must not outlive
    // it.
    for (const SeasonResult& result : league.SeasonResults)
        if (SameIgnoringCase(result.SeasonId, league.LastEnrolledSeasonId))
            return result;
    throw std::runtime_error("No valid season result info was found for Season ID: " +
                             league.LastEnrolledSeasonId);
}

UISeasonDemotionNotifyPanel::UISeasonDemotionNotifyPanel() {
    m_PanelType = PanelType::PopupWindow;
}

void UISeasonDemotionNotifyPanel::Awake() {
    UIPanel::Awake();
    if (_btnConfirm)
        _confirmWiring = UIClickWiring::Wire(*_btnConfirm, [this] { OnBtnConfirmClicked(); });
}

void UISeasonDemotionNotifyPanel::ShowUI() {
    UIPanel::ShowUI();
    // Two steps: the tier the last season ended in, then the tier the player is in now.
    _hasFinishPanelAnim = false;
    // Clearing the flag matters when the panel is shown again: left true, the first click would
    // save and close without showing the new tier.
    ShowLastLeagueInfo();
}

void UISeasonDemotionNotifyPanel::SetLeagueInfo(const LeagueTierConfig& config) {
    // An asset without a picture on disk leaves the icon as it was, while the name below still
    // changes.
    if (_iconLeague && !config.IconLargeAssetName.empty() &&
        std::filesystem::exists(Content::Main().Root() / "ui/sprites" / (config.IconLargeAssetName + ".png")))
        _iconLeague->SetIconAndForget(config.IconLargeAssetName);
    if (_textLeague)
        _textLeague->SetText(TierName(config.LeagueTier));
}

void UISeasonDemotionNotifyPanel::ShowLastLeagueInfo() {
    if (m_DataModel == nullptr)
        return;
    MetaModelSnapshot model = m_DataModel->Current();
    const SeasonResult& result = FindLastSeasonResult(model->GetUserData().LeagueData);
    SetLeagueInfo(*TierConfig(*model, result.TierAtSeasonEnd));
    if (_textOldSeasonRankLocalizeStringEvent) {
        _textOldSeasonRankLocalizeStringEvent->GetSceneObject().SetActive(true);
        // Arguments first, then the refresh, so that the line is built with this tier's name.
        _textOldSeasonRankLocalizeStringEvent->SetArguments({TierName(result.TierAtSeasonEnd)});
        _textOldSeasonRankLocalizeStringEvent->RefreshString();
    }
    if (_textNewSeasonRankLocalizeStringEvent)
        _textNewSeasonRankLocalizeStringEvent->GetSceneObject().SetActive(false);
}

void UISeasonDemotionNotifyPanel::ShowNewLeagueInfo() {
    if (m_DataModel == nullptr)
        return;
    MetaModelSnapshot model = m_DataModel->Current();
    // Not compared with the last season's tier: a player whose tier is unchanged still goes
    // through both passes.
    const TrophyRoadLeagueTier tier = model->GetUserData().LeagueData.CurrentLeagueTier;
    SetLeagueInfo(*TierConfig(*model, tier));
    if (_textOldSeasonRankLocalizeStringEvent)
        _textOldSeasonRankLocalizeStringEvent->GetSceneObject().SetActive(false);
    if (_textNewSeasonRankLocalizeStringEvent) {
        _textNewSeasonRankLocalizeStringEvent->GetSceneObject().SetActive(true);
        _textNewSeasonRankLocalizeStringEvent->SetArguments({TierName(tier)});
        _textNewSeasonRankLocalizeStringEvent->RefreshString();
    }
    // Set last: if the config lookup throws, the flag stays false and the next click tries this
    // pass again.
    _hasFinishPanelAnim = true;
}

void UISeasonDemotionNotifyPanel::OnBtnConfirmClicked() {
    if (!_hasFinishPanelAnim) {
        ShowNewLeagueInfo();
        return;
    }
    if (m_DataModel != nullptr)
        m_DataModel->Ops().SaveUserHasViewedSeasonEndLeagueData();
    OnCloseButtonClicked();
}

}  // namespace orvo
