/*
 * Drives the result pages shown after a match: the flip between two paired pages, the exit from
 * the post-match flow, and the rows of statistics. Awake wires the buttons, and a wired press
 * counts only in a later frame than the one in which ShowUI ran. Initialize keeps the data model,
 * which the exit later asks whether the configuration has changed. The statistics page rebuilds
 * its rows on each Initialize, taking their order from a configuration record, the figures from
 * the match result and the labels from its list of localized texts.
 */
#include "ui/screens/season/post_match_pages.h"

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "match/core/bridge/gameplay_result.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/season/post_match_results.h"

namespace orvo {

ORVO_REGISTER(UIPostMatchResults) {
    // The actions the automated runs press by name, as the buttons do.
    type.Method("OnNextBtnClicked", &UIPostMatchResults::OnNextBtnClicked);
    type.Method("OnSwitchScreenBtnClicked", &UIPostMatchResults::OnSwitchScreenBtnClicked);
    type.Field("switchScreenButton", &UIPostMatchResults::_switchScreenButton)
        .Field("nextButton", &UIPostMatchResults::_nextButton)
        .Field("pairedPostMatchScreen", &UIPostMatchResults::_pairedPostMatchScreen);
}
ORVO_REGISTER(UIPostMatchResultItem) {
    type.Field("textItemDescription", &UIPostMatchResultItem::_textItemDescription)
        .Field("textHomePlayerScore", &UIPostMatchResultItem::_textHomePlayerScore)
        .Field("textAwayPlayerScore", &UIPostMatchResultItem::_textAwayPlayerScore)
        .Field("defaultTextColor", &UIPostMatchResultItem::_defaultTextColor)
        .Field("highlightedTextColor", &UIPostMatchResultItem::_highlightedTextColor);
}
ORVO_REGISTER(MatchResultDisplayText) {
    type.Field("key", &MatchResultDisplayText::key).Field("text", &MatchResultDisplayText::text);
}
ORVO_REGISTER(UIPostMatchResultsStats) {
    type.Field("contentTransform", &UIPostMatchResultsStats::_contentTransform)
        .Field("resultItemLinePrefab", &UIPostMatchResultsStats::_resultItemLinePrefab)
        .Field("matchLocalizedStrings", &UIPostMatchResultsStats::_matchLocalizedStrings);
}

// ---- the pages' base

void UIPostMatchResults::Awake() {
    // The handlers capture this page by raw pointer, so their wiring is kept in _wiring and has to
    // be disposed before the page goes away.
    if (_switchScreenButton)
        _wiring.push_back(UIClickWiring::Wire(*_switchScreenButton, [this] {
            if (TakesPress())
                OnSwitchScreenBtnClicked();
        }));
    if (_nextButton)
        _wiring.push_back(UIClickWiring::Wire(*_nextButton, [this] {
            // The check runs at the press itself, not after the wait, so the frame compared with
            // _shownFrame is the one in which the button was hit.
            if (!TakesPress())
                return;
            // Home opens on the next frame, so that the press that left does not also reach it.
            StartRoutine([](UIPostMatchResults* self) -> Task<> {
                co_await Scheduler::NextFrame();
                self->OnNextBtnClicked();
            }(this));
        }));
}

void UIPostMatchResults::OnDestroy() {
    // Disposed before the base teardown, since each handler still points at this object.
    for (Disposable& wiring : _wiring)
        wiring.Dispose();
    _wiring.clear();
    Behaviour::OnDestroy();
}

bool UIPostMatchResults::TakesPress() const {
    // If the page is shown in frame 100, a press in frame 100 is ignored and one in frame 101 is
    // taken. The starting value of -1 stands for a page that has not been shown yet.
    return IsShown() && Clock::Main().FrameCount() != _shownFrame;
}

bool UIPostMatchResults::IsShown() const { return GetSceneObject().IsActiveInHierarchy(); }

void UIPostMatchResults::ShowUI() {
    GetSceneObject().SetActive(true);
    _shownFrame = Clock::Main().FrameCount();
    // The selection moves only after the page has been activated, so the Next button is not
    // selected while its own page is still hidden.
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        input->SetSelectedGameObject(_nextButton.Get());
}

void UIPostMatchResults::HideUI() { GetSceneObject().SetActive(false); }

// The pointer is borrowed: the model has to outlive every later use by the page. The match result
// is left to the overrides, which must call this base version to have _dataModel set.
void UIPostMatchResults::Initialize(IDataModel* dataModel, const GameplayResult&) { _dataModel = dataModel; }

void UIPostMatchResults::OnSwitchScreenBtnClicked() {
    HideUI();
    // ShowUI is virtual, so the paired page runs its own way of appearing, such as the league
    // page's intro, and also stamps its own shown frame.
    if (auto* paired = dynamic_cast<UIPostMatchResults*>(_pairedPostMatchScreen.Get()))
        paired->ShowUI();
}

void UIPostMatchResults::OnNextBtnClicked() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    // The reboot replaces the normal exit altogether: the early return means that neither home is
    // opened nor the match scene unloaded here.
    if (_dataModel != nullptr && _dataModel->HasConfigChanged()) {
        manager->Reboot();
        return;
    }
    // Home clears the screen stack, which takes the playing field (and with it the match's session) and the
    // post-match screen off it.
    manager->OpenUIPanel("UIHomeScreen", true);
    SceneManager& scenes =
        GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    // The lookup can come back empty when no such scene is loaded; the exit then goes on to the
    // cameras without unloading.
    if (Scene* scene = scenes.GetScene("Multiplayer"))
        scenes.UnloadScene(*scene);
    manager->SetUICamerasVisibility(true);
}

// ---- one statistic

void UIPostMatchResultItem::Initialize(const std::string& desc, float homePlayerScore, float awayPlayerScore,
                                       bool isShowPercent) {
    if (_textItemDescription)
        _textItemDescription->SetText(desc);
    if (_textHomePlayerScore) {
        // The raw values are compared, not the rounded text: 50.4 against 49.6 shows 50 on both
        // sides, yet the first is highlighted. Equal values, or NaN on both sides, leave both in
        // the default colour.
        _textHomePlayerScore->color = homePlayerScore > awayPlayerScore ? _highlightedTextColor : _defaultTextColor;
        _textHomePlayerScore->SetText(FormatResultValue(homePlayerScore, isShowPercent));
    }
    if (_textAwayPlayerScore) {
        _textAwayPlayerScore->color = awayPlayerScore > homePlayerScore ? _highlightedTextColor : _defaultTextColor;
        _textAwayPlayerScore->SetText(FormatResultValue(awayPlayerScore, isShowPercent));
    }
}

// ---- the statistics page

void UIPostMatchResultsStats::Initialize(IDataModel* dataModel, const GameplayResult& result) {
    UIPostMatchResults::Initialize(dataModel, result);
    // Cleared before the early return below, so a second call never doubles the rows, and a call
    // without a data model leaves the list empty.
    CleanupResultItems();
    if (dataModel == nullptr || !_resultItemLinePrefab || !_contentTransform)
        return;
    auto config = std::dynamic_pointer_cast<MatchResultsDisplayConfig>(
        dataModel->Configs().GetEntity(_matchResultsDisplayConfigName));
    if (config == nullptr)
        throw std::runtime_error(fmt::format("The configuration record {} is not a MatchResultsDisplayConfig",
                                             _matchResultsDisplayConfigName));
    SceneManager& scenes =
        GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    const LocalizationSystem& texts = LocalizationSystem::Main();
    for (MatchResultDisplayType key : config->MatchResultsDisplay) {
        // The key's numeric value is its position in both sides' figure lists, so the enum and
        // those lists have to keep the same order.
        const auto index = static_cast<std::size_t>(key);
        const auto& homeFigures = result.HomePlayerMatchStats.MatchTrackerResults;
        const auto& awayFigures = result.AwayPlayerMatchStats.MatchTrackerResults;
        if (index >= homeFigures.size())
            throw std::out_of_range(fmt::format("{} names no figure of a match", static_cast<int>(key)));
        float home = homeFigures[index];
        float away = awayFigures[index];
        const bool share = key == MatchResultDisplayType::BallHeldDuration;
        // Only possession is turned into shares: 30 and 90 become 25 and 75. If both are zero the
        // shares are NaN, which the row writes as 0%.
        if (share)
            std::tie(home, away) = ResultShares(home, away);
        // Looked up before the row is instantiated, so a key without a label throws without
        // leaving a half-filled row in the layout.
        const LocalizedStringRef& label = TextOfKey(_matchLocalizedStrings, key, "matchLocalizedStrings");
        Ref<SceneObject> row = scenes.Instantiate(_resultItemLinePrefab->GetSceneObject(), _contentTransform.Get());
        row->SetActive(true);
        Ref<UIPostMatchResultItem> item(row->GetComponent<UIPostMatchResultItem>());
        item->Initialize(texts.GetLocalizedString(label.TableReference, label.TableEntryReference), home, away,
                         share);
        _resultItemLine.push_back(item);
    }
}

void UIPostMatchResultsStats::CleanupResultItems() {
    SceneManager* scenes = GetSceneObject().Manager();
    for (const Ref<UIPostMatchResultItem>& item : _resultItemLine) {
        if (!item)
            continue;
        // Out of the layout at once; gone at the end of the frame.
        item->GetSceneObject().SetActive(false);
        if (scenes != nullptr)
            scenes->Destroy(item->GetSceneObject());
    }
    // Destruction is deferred, so the references are dropped here to keep Rows() from returning
    // rows that are on their way out.
    _resultItemLine.clear();
}

void UIPostMatchResultsStats::OnDestroy() {
    UIPostMatchResults::OnDestroy();
    CleanupResultItems();
}

}  // namespace orvo
