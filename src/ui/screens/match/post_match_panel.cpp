#include "ui/screens/match/post_match_panel.h"

#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/abridged_player_profile.h"
#include "ui/screens/season/post_match_pages.h"
#include "ui/screens/match/early_exit_popup.h"

namespace orvo {

ORVO_REGISTER(PostMatchPanel) {
    // The actions the automated runs press by name, as the buttons do.
    type.Method("OnBtnNextClicked", &PostMatchPanel::OnBtnNextClicked);
    type.Field("textResults", &PostMatchPanel::_textResults)
        .Field("textHomeScore", &PostMatchPanel::_textHomeScore)
        .Field("textAwayScore", &PostMatchPanel::_textAwayScore)
        .Field("imgBackgroundBorder", &PostMatchPanel::_imgBackgroundBorder)
        .Field("objVictoryPanel", &PostMatchPanel::_objVictoryPanel)
        .Field("objLosePanel", &PostMatchPanel::_objLosePanel)
        .Field("objDrawPanel", &PostMatchPanel::_objDrawPanel)
        .Field("homeTeamPlayerProfile", &PostMatchPanel::_homeTeamPlayerProfile)
        .Field("awayTeamPlayerProfile", &PostMatchPanel::_awayTeamPlayerProfile)
        .Field("uiPostMatchResults", &PostMatchPanel::_uiPostMatchResults)
        .Field("uiPostMatchXp", &PostMatchPanel::_uiPostMatchXp)
        .Field("btnNext", &PostMatchPanel::_btnNext)
        .Field("delayBetweenLetters", &PostMatchPanel::_delayBetweenLetters)
        .Field("victoryString", &PostMatchPanel::_victoryString)
        .Field("defeatString", &PostMatchPanel::_defeatString)
        .Field("drawString", &PostMatchPanel::_drawString);
}

namespace {

Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

}  // namespace

PostMatchPanel::PostMatchPanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

void PostMatchPanel::Awake() {
    UIPanel::Awake();
    if (_btnNext)
        _nextWiring = UIClickWiring::Wire(*_btnNext, [this] { OnBtnNextClicked(); });
}

void PostMatchPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_homeTeamPlayerProfile)
        _homeTeamPlayerProfile->Initialize(dataModel, false);
    if (_awayTeamPlayerProfile)
        _awayTeamPlayerProfile->Initialize(dataModel, false);
}

void PostMatchPanel::ShowUI() {
    UIPanel::ShowUI();
    for (const Ref<UIPostMatchResults>& page : {_uiPostMatchXp, _uiPostMatchResults})
        if (page)
            page->HideUI();
    for (const Ref<SceneObject>& banner : {_objVictoryPanel, _objLosePanel, _objDrawPanel})
        if (banner)
            banner->SetActive(false);
    if (_btnNext)
        _btnNext->SetActive(true);
    if (_textResults)
        _textResults->SetText("");
    _result.reset();
    Blackboard* board = UiBlackboard();
    if (board == nullptr || !board->TryGetValue(MatchBlackboard::kSessionResult, _result) ||
        _result == nullptr)
        return;
    StartRoutine(ProcessResultsVisuals(_result));
    if (_uiPostMatchXp)
        _uiPostMatchXp->Initialize(m_DataModel, *_result);
    if (_uiPostMatchResults)
        _uiPostMatchResults->Initialize(m_DataModel, *_result);
}

Task<> PostMatchPanel::ProcessResultsVisuals(std::shared_ptr<const GameplayResult> result) {
    _outcome = PostMatch::OutcomeOf(*result);
    const std::string& word = _outcome == PostMatch::Outcome::Victory  ? _victoryString
                              : _outcome == PostMatch::Outcome::Defeat ? _defeatString
                                                                       : _drawString;
    const Color colour = _outcome == PostMatch::Outcome::Victory  ? _victoryColor
                         : _outcome == PostMatch::Outcome::Defeat ? _defeatColor
                                                                  : _drawColor;
    if (_imgBackgroundBorder)
        _imgBackgroundBorder->color = colour;
    if (_textResults) {
        _textResults->color = colour;
        // Letter by letter; spaces add no wait.
        std::string shown;
        for (char letter : word) {
            shown += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            _textResults->SetText(shown);
            if (letter != ' ')
                co_await Scheduler::Seconds(_delayBetweenLetters);
        }
    }
    const Ref<SceneObject>& banner = _outcome == PostMatch::Outcome::Victory  ? _objVictoryPanel
                                     : _outcome == PostMatch::Outcome::Defeat ? _objLosePanel
                                                                              : _objDrawPanel;
    if (banner)
        banner->SetActive(true);
    if (_textHomeScore)
        _textHomeScore->SetText(std::to_string(result->goalsScoredHome));
    if (_textAwayScore)
        _textAwayScore->SetText(std::to_string(result->goalsScoredAway));
    if (_homeTeamPlayerProfile)
        _homeTeamPlayerProfile->UpdateUI(result->HomePlayerProfileData);
    if (_awayTeamPlayerProfile)
        _awayTeamPlayerProfile->UpdateUI(result->AwayPlayerProfileData);
    ShowLeaguePage();
}

void PostMatchPanel::ShowLeaguePage() {
    // The league page comes with its own Next; this screen's button only hurries it.
    if (_btnNext)
        _btnNext->SetActive(false);
    if (_uiPostMatchResults)
        _uiPostMatchResults->HideUI();
    if (_uiPostMatchXp)
        _uiPostMatchXp->ShowUI();
}

void PostMatchPanel::OnBtnNextClicked() { ShowLeaguePage(); }

}  // namespace orvo
