/*
 * Presents an unlocked character on a separately loaded stage scene and then shows the name,
 * rarity, stats and ability. ShowUI starts ShowRoutine, which reads the character from the UI
 * manager's blackboard, loads the scene and plays the controller's timeline; the controller's
 * events then lead to PlayBackingFade and CompleteCharacterReveal. Closing runs the other way: the
 * scene is unloaded, _claimed is raised and the panel is closed. Loading and unloading share the
 * scene, controller and subscription members, so a new load first waits for an unload still under
 * way.
 */
#include "ui/screens/squad/reveal/ui_character_reveal_panel.h"

#include "ui/framework/widgets/tween_animation.h"

#include <algorithm>

#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "foundation/audio/runtime_manager.h"
#include "foundation/blackboard/blackboard.h"
#include "foundation/lifetime/task_utils.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/squad/info/screen_bars.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/squad/cards/character_visual_data.h"
#include "ui/screens/squad/cards/ui_character_info_stats.h"
#include "ui/screens/squad/info/ui_ability_info_box.h"

namespace orvo {

ORVO_REGISTER(UICharacterRevealPanel) {
    type.Field("fadeBacking", &UICharacterRevealPanel::_fadeBacking)
        .Field("characterCompleteRevealObject", &UICharacterRevealPanel::_characterCompleteRevealObject)
        .Field("btnSkip", &UICharacterRevealPanel::_btnSkip)
        .Field("textName", &UICharacterRevealPanel::_textName)
        .Field("textNameLocalized", &UICharacterRevealPanel::_textNameLocalizeStringEvent)
        .Field("textRarity", &UICharacterRevealPanel::_textRarityLocalizeStringEvent)
        .Field("rarityLocalizedStringDict", &UICharacterRevealPanel::_rarityLocalizedStringDict)
        .Field("statsAnimIn", &UICharacterRevealPanel::_statsAnimIn)
        .Field("uiCharacterInfoStats", &UICharacterRevealPanel::_uiCharacterInfoStats)
        .Field("infoAbility", &UICharacterRevealPanel::_infoAbility)
        .Field("characterAbilityVisualDataList", &UICharacterRevealPanel::_characterAbilityVisualDataList)
        .Field("maxNameCharsPerLine", &UICharacterRevealPanel::_maxNameCharsPerLine);
}

namespace {

Ease ToEase(RevealEase ease) {
    switch (ease) {
        case RevealEase::InCubic: return Ease::InCubic;
        case RevealEase::OutCubic: return Ease::OutCubic;
        case RevealEase::InOutCubic: return Ease::InOutCubic;
        default: return Ease::Linear;
    }
}

// Without a settings manager the music counts as switched on.
bool BackgroundMusicOn() {
    Ref<LocalGameSettingsManager> settings = LocalGameSettingsManager::Instance();
    return !settings || settings->BgmIsOn();
}

}  // namespace

UICharacterRevealPanel::UICharacterRevealPanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

void UICharacterRevealPanel::Awake() {
    UIPanel::Awake();
    if (_btnSkip) {
        _skipWiring = UIClickWiring::Wire(*_btnSkip, [this] { OnBtnSkipClicked(); });
        // Stays hidden until ShowRoutine has loaded the stage, because before that there is no
        // timeline to jump to the end of.
        _btnSkip->SetActive(false);
    }
}

void UICharacterRevealPanel::OnDestroy() {
    UIPanel::OnDestroy();
    // The click callback captures this panel, so the wiring must not outlive it.
    _skipWiring.Dispose();
}

void UICharacterRevealPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    _isSkipped = false;
}

// The active state of the object is itself the record of completion: ShowRoutine switches it off
// before loading and CompleteCharacterReveal switches it on.
bool UICharacterRevealPanel::IsComplete() const {
    return _characterCompleteRevealObject && _characterCompleteRevealObject->IsActiveSelf();
}

Task<> UICharacterRevealPanel::ShowingTask() const {
    if (!_shown)
        co_return;
    // ShowUI may replace _shown during the wait; the local copy keeps this caller on the source it
    // began with, and keeps that source alive. The wait ends whether the show succeeded or not, as
    // the result is not passed on.
    std::shared_ptr<TaskCompletionSource<bool>> shown = _shown;
    co_await shown->GetTask();
}

void UICharacterRevealPanel::ShowUI() {
    UIPanel::ShowUI();
    _isSkipped = false;
    _isCloseButtonClicked = false;
    if (_statsAnimIn) {
        // Back to its beginning: the stats wait off to the side until the reveal completes.
        _statsAnimIn->Restart();
        _statsAnimIn->Pause();
    }
    // HideUI later sets the music by the player's setting again, so no earlier state has to be
    // remembered here.
    if (BackgroundMusicOn())
        RuntimeManager::SetBgmIsOn(false);
    RuntimeManager::SetCutsceneMusicIsOn(true);
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
        try {
            manager->CloseUIPanel("UIHomeScreenFootballers");
        } catch (const UIManagerError&) {
            // Not up: nothing to put away.
        }
    }
    if (_fadeBacking)
        _fadeBacking->GetSceneObject().SetActive(true);
    // A show that is still pending is settled with false before its source is replaced, otherwise
    // those waiting on it could hang.
    if (_shown && !_shown->IsCompleted())
        _shown->TrySetResult(false);
    _shown = std::make_shared<TaskCompletionSource<bool>>();
    // The new source must be in place first, because ShowRoutine takes its copy at the start. The
    // raised generation tells an older routine, still waiting for its load, that it has been
    // overtaken.
    StartRoutine(ShowRoutine(++_showGeneration));
}

Task<> UICharacterRevealPanel::ShowRoutine(int generation) {
    std::shared_ptr<TaskCompletionSource<bool>> shown = _shown;
    // Settles the source on each way out, early return and exception included, so ShowingTask does
    // not wait forever. After a successful show the result is already true and this late false has
    // no effect.
    struct Settle {
        std::shared_ptr<TaskCompletionSource<bool>> shown;
        ~Settle() { shown->TrySetResult(false); }
    } settle{shown};
    Ref<UIManager> manager = UIManager::Instance();
    CharacterConfig config;
    if (!manager || !manager->GetBlackboard().TryGetValue(CharacterRevealUnlockedCharacterId, config) ||
        config.Id.empty())
        co_return;  // nothing to reveal: the backing stays up without a stage
    manager->OpenUIPanel("UIEmptyHUD");
    if (_characterCompleteRevealObject)
        _characterCompleteRevealObject->SetActive(false);
    _characterConfig = config;
    co_await LoadCharacterRevealScene();
    // The panel may have been hidden or shown again during the load. If a second show raised the
    // generation from 1 to 2, the first routine comes back with 1 and stops before it touches the
    // button or the timeline.
    if (generation != _showGeneration || !GetSceneObject().IsActiveSelf())
        co_return;
    if (_btnSkip)
        _btnSkip->SetActive(true);
    if (_characterRevealController)
        _characterRevealController->PlayTimeline();
    // Set once the timeline has been started, not when the reveal is complete; IsComplete answers
    // that.
    shown->TrySetResult(true);
}

Task<> UICharacterRevealPanel::LoadCharacterRevealScene() {
    // Both operations use the same scene name, so a quick reopening must let the previous unload
    // finish before loading again.
    if (_unloadSceneTask && !_unloadSceneTask->IsCompleted()) {
        try {
            co_await *_unloadSceneTask;
        } catch (const std::exception&) {
            // The last reveal's unload failure was reported with it.
        }
    }
    std::shared_ptr<CancellationSource> source =
        TaskUtils::RefreshCancellationTokenSource(_cancellationTokenSource, GetDestroyCancellationToken());
    SceneManager& scenes = GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    // Remembered before the stage takes over as active scene, so that the unload can hand the role
    // back.
    _previousActiveScene = scenes.ActiveScene();
    Ref<Scene> scene = co_await UIManager::Instance()->AssetFacade().LoadScene(
        _characterRevealSceneAssetName, LoadSceneMode::Additive, source->Token());
    _characterRevealScene = scene;
    if (scene && scene->IsLoaded())
        scenes.SetActiveScene(*scene);
    // The pitch's root objects are hidden while the stage is up; UnloadCharacterRevealScene shows
    // them again.
    if (IPitchController* pitch = FrontEndServices::PitchController())
        pitch->SetRootObjectsActiveStatus(false);
    // Cleared first, so a controller from an earlier reveal cannot pass for one found in this
    // scene.
    _characterRevealController = {};
    // The search covers the root objects themselves, not their children, and the first controller
    // found is used.
    if (scene)
        for (const auto& root : scene->RootObjects())
            if (auto* controller = root->GetComponent<CharacterRevealController>()) {
                _characterRevealController = Ref<CharacterRevealController>(controller);
                break;
            }
    // The exception passes through ShowRoutine, whose Settle then releases the waiters with false.
    if (!_characterRevealController)
        throw std::runtime_error("Attempting to open the CharacterRevealPanel but the CharacterRevealController is null!");
    // Both subscriptions are made before ShowRoutine plays the timeline, so events raised right at
    // its start are received.
    _completeSubscription = _characterRevealController->CompleteCharacterRevealEvent().Subscribe(
        *this, [this] { CompleteCharacterReveal(); });
    _fadeSubscription = _characterRevealController->PlayBackingFadeEvent().Subscribe(
        *this, [this](Color from, Color to, float seconds, RevealEase ease) { PlayBackingFade(from, to, seconds, ease); });
}

void UICharacterRevealPanel::PlayBackingFade(Color startColor, Color endColor, float duration, RevealEase ease) {
    // Once skipped, later fade events are ignored, or they would bring the backing up again over
    // the finished reveal.
    if (_isSkipped || !_fadeBacking)
        return;
    if (_fadeMotionHandle && _fadeMotionHandle->IsActive())
        _fadeMotionHandle->Kill();
    ResetBacking();  // what the cancelled fade's end does
    _fadeBacking->GetSceneObject().SetActive(true);
    // The tween holds its own reference and tests it at each step, since the image may be gone
    // before the fade ends.
    Ref<UiImage> backing = _fadeBacking;
    _fadeMotionHandle = Tween::Float(0, 1, duration, [backing, startColor, endColor](float t) {
                            if (!backing)
                                return;
                            // Each channel is mixed by the same share: an alpha going from 1 to 0
                            // stands at 0.75 when p is 0.25. When the fade completes, ResetBacking
                            // hides the image whatever the end colour was.
                            const float p = std::clamp(t, 0.0f, 1.0f);
                            backing->color = Color(startColor.r + (endColor.r - startColor.r) * p,
                                                   startColor.g + (endColor.g - startColor.g) * p,
                                                   startColor.b + (endColor.b - startColor.b) * p,
                                                   startColor.a + (endColor.a - startColor.a) * p);
                        })
                            ->SetEase(ToEase(ease))
                            ->SetLink(*this)
                            ->OnComplete([this] { ResetBacking(); });
}

// Leaves the backing hidden but opaque black. ShowUI merely activates it and sets no colour, so it
// relies on this to cover the screen from the first frame of the next show.
void UICharacterRevealPanel::ResetBacking() {
    if (!_fadeBacking)
        return;
    _fadeBacking->GetSceneObject().SetActive(false);
    _fadeBacking->color = Color(0, 0, 0, 1);
}

void UICharacterRevealPanel::OnBtnSkipClicked() {
    // Set before the jump, so that fade events raised by the jump itself are already ignored.
    _isSkipped = true;
    if (_characterRevealController)
        _characterRevealController->JumpToEndOfTimeline();
    if (_fadeBacking)
        _fadeBacking->GetSceneObject().SetActive(false);
    RuntimeManager::SetCutsceneMusicIsOn(false);
}

void UICharacterRevealPanel::CompleteCharacterReveal() {
    if (!_characterConfig)
        return;  // closing already: nothing more to show
    if (_characterCompleteRevealObject)
        _characterCompleteRevealObject->SetActive(true);
    if (_uiCharacterInfoStats && m_DataModel != nullptr)
        _uiCharacterInfoStats->UpdateUI(*m_DataModel, _characterConfig->Id, false);
    // Fetched here for its length alone, which decides about wrapping; the label's text is set
    // through the localized reference further down.
    const std::string name =
        LocalizationSystem::Main().GetLocalizedString(_characterTableId, _characterConfig->CharacterNameLocalizedTextId);
    if (_textName)
        _textName->SetWrap(static_cast<int>(name.size()) > _maxNameCharsPerLine);
    if (_textNameLocalizeStringEvent)
        LocalizedStringRef(_characterTableId, _characterConfig->CharacterNameLocalizedTextId)
            .ApplyTo(*_textNameLocalizeStringEvent);
    SetRarity(_characterConfig->Rarity);
    UpdateAbilityInfo();
    if (_btnSkip)
        _btnSkip->SetActive(false);
    // ShowUI left this animation rewound and paused, and this is where it finally plays.
    if (_statsAnimIn)
        _statsAnimIn->Restart();
}

void UICharacterRevealPanel::SetRarity(ContentRarity rarity) {
    // The dictionary is keyed by the enum value's name. A rarity without an entry leaves the label
    // as it was.
    auto found = _rarityLocalizedStringDict.find(EnumName(rarity));
    if (found != _rarityLocalizedStringDict.end() && _textRarityLocalizeStringEvent)
        found->second.ApplyTo(*_textRarityLocalizeStringEvent);
}

void UICharacterRevealPanel::UpdateAbilityInfo() {
    if (!_infoAbility || !_characterConfig)
        return;
    const bool keeper = _characterConfig->Type == PlayerType::GoalKeeper;
    // Written for both cases, so the box hidden for a goalkeeper comes back when the next
    // character is an outfield player.
    _infoAbility->GetSceneObject().SetActive(!keeper);
    if (keeper)
        return;
    _infoAbility->SetTexts({}, LocalizedStringRef(_abilitiesTableId, _characterConfig->AbilityNameLocalizedTextId),
                           LocalizedStringRef(_abilitiesTableId, _characterConfig->AbilityDescLocalizedTextId));
    // An ability without visual data still gets its texts; its icon is then left unchanged.
    if (_characterAbilityVisualDataList)
        if (const CharacterAbilityVisualData* visual = _characterAbilityVisualDataList->Find(_characterConfig->AbilityId))
            _infoAbility->SetIcon(visual->IconAssetName);
    _infoAbility->ShowContents();
}

void UICharacterRevealPanel::OnCloseButtonClicked() {
    // Further presses while the unload is running are ignored, so one show starts one
    // CloseRoutine. ShowUI clears the flag.
    if (_isCloseButtonClicked)
        return;
    _isCloseButtonClicked = true;
    // Removes the entry ShowRoutine reads, so a later show does not reveal the same character
    // again.
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->GetBlackboard().Remove(CharacterRevealUnlockedCharacterId);
    // Also makes CompleteCharacterReveal return early if the timeline's completion event arrives
    // during closing.
    _characterConfig.reset();
    // The unload runs on while the panel hides, so it is not one of the panel's routines.
    CloseRoutine().Forget();
}

Task<> UICharacterRevealPanel::CloseRoutine() {
    // The stage is gone and the pitch restored before the listeners of _claimed run, and the panel
    // closes after them.
    co_await UnloadCharacterRevealScene();
    _claimed.Invoke();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel(GetPanelName());
}

Task<> UICharacterRevealPanel::UnloadCharacterRevealScene() {
    TaskUtils::RefreshCancellationTokenSource(_cancellationTokenSource, GetDestroyCancellationToken());
    SceneManager& scenes = GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    // The active role goes back first, so the stage is no longer the active scene when it is
    // unloaded.
    if (_previousActiveScene != nullptr && _previousActiveScene->IsLoaded())
        scenes.SetActiveScene(*_previousActiveScene);
    _previousActiveScene = nullptr;
    // Dropped ahead of the unload, so the controller cannot call into the panel while its scene is
    // being taken down.
    _completeSubscription.Dispose();
    _fadeSubscription.Dispose();
    _characterRevealController = {};
    if (_characterRevealScene && _characterRevealScene->IsLoaded()) {
        // Emptied before the wait, so a second call in the meantime finds no scene and does not
        // unload it twice.
        _characterRevealScene = {};
        // Kept in a member rather than a local, because LoadCharacterRevealScene has to be able to
        // wait for it.
        _unloadSceneTask.emplace(UIManager::Instance()->AssetFacade().UnloadScene(_characterRevealSceneAssetName));
        co_await *_unloadSceneTask;
    }
    _characterRevealScene = {};
    if (IPitchController* pitch = FrontEndServices::PitchController())
        pitch->SetRootObjectsActiveStatus(true);
}

void UICharacterRevealPanel::HideUI() {
    UIPanel::HideUI();
    if (Ref<UIManager> manager = UIManager::Instance())
        CloseCoveringBars(*manager, {"UIEmptyBottomNavigationBar"});
    // Applies the setting as it is now, so a change made while the panel was open is respected.
    RuntimeManager::SetBgmIsOn(BackgroundMusicOn());
}

void UICharacterRevealPanel::OnDisable() {
    // A fade cut off halfway would leave a half-transparent colour, so it is stopped before the
    // reset prepares the backing for the next show.
    if (_fadeMotionHandle && _fadeMotionHandle->IsActive())
        _fadeMotionHandle->Kill();
    ResetBacking();
    UIPanel::OnDisable();
}

}  // namespace orvo
