/*
 * Listens to the data model's rewarded-ad provider, if there is one, from the moment the panel is
 * shown. A request turns on the background and the waiting view, the start event mutes music and
 * sound, and the finish event goes to OnFinished, which sets the audio again and opens the view
 * for the result. CloseFinishUI then hides that view and the background. Hiding the panel does not
 * end the subscriptions; the next ShowUI or OnDestroy does.
 */
#include "ui/framework/notifications/ad_status_modal.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "foundation/audio/runtime_manager.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "metagame/client/data_model/data_model.h"

namespace orvo {

ORVO_REGISTER(AdStatusModal) {
    type.Field("backgroundUI", &AdStatusModal::_backgroundUI)
        .Field("showAdUI", &AdStatusModal::_showAdUI)
        .Field("finishAdRewardedUI", &AdStatusModal::_finishAdRewardedUI)
        .Field("finishAdCancelledUI", &AdStatusModal::_finishAdCancelledUI)
        .Field("finishAdFailedUI", &AdStatusModal::_finishAdFailedUI);
}

namespace {
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}
}  // namespace

void AdStatusModal::ShowUI() {
    UIPanel::ShowUI();
    SetActive(_backgroundUI, false);
    SetActive(_showAdUI, false);
    CloseFinishUI();
    // Dropped before the provider check, so a repeated show without a provider leaves no earlier
    // subscription active.
    _tryShowAdDisposable.Dispose();
    _startShowAdDisposable.Dispose();
    _finishShowAdDisposable.Dispose();
    std::shared_ptr<AdProviderMock> ads = m_DataModel != nullptr ? m_DataModel->RewardedAds() : nullptr;
    if (!ads)
        return;
    _tryShowAdDisposable = ads->TryShowAdObservable().Subscribe([this](const std::string&) {
        SetActive(_backgroundUI, true);
        SetActive(_showAdUI, true);
    });
    _startShowAdDisposable = ads->StartShowAdObservable().Subscribe([](const std::string&) {
        RuntimeManager::SetBgmIsOn(false);
        RuntimeManager::SetSfxIsOn(false);
    });
    _finishShowAdDisposable = ads->FinishShowAdObservable().Subscribe(
        [this](const std::pair<std::string, AdShowResult>& finished) { OnFinished(finished.second); });
}

void AdStatusModal::OnFinished(AdShowResult result) {
    SetActive(_showAdUI, false);
    Ref<LocalGameSettingsManager> settings = LocalGameSettingsManager::Instance();
    const bool ready = settings && settings->IsInitialized();
    // Until the settings are initialised both fall back to on, so the mute made when the advert
    // started does not outlast it.
    RuntimeManager::SetBgmIsOn(ready ? settings->BgmIsOn() : true);
    RuntimeManager::SetSfxIsOn(ready ? settings->SfxIsOn() : true);
    Ref<SceneObject> view;
    switch (result) {
        case AdShowResult::Failed:
            view = _finishAdFailedUI;
            break;
        case AdShowResult::Cancelled:
            view = _finishAdCancelledUI;
            break;
        case AdShowResult::Rewarded:
            view = _finishAdRewardedUI;
            break;
        // The views are chosen after the audio is set, so sound is already back when an unknown
        // value throws.
        default:
            throw std::invalid_argument("Unknown AdShowResult value " + std::to_string(static_cast<int>(result)));
    }
    // The background is still on from the request. It stays behind a result view until
    // CloseFinishUI; with no view authored for this result there would be nothing to close, so it
    // goes off here.
    if (view)
        view->SetActive(true);
    else
        SetActive(_backgroundUI, false);
}

void AdStatusModal::CloseFinishUI() {
    SetActive(_backgroundUI, false);
    SetActive(_finishAdRewardedUI, false);
    SetActive(_finishAdCancelledUI, false);
    SetActive(_finishAdFailedUI, false);
}

// The callbacks capture `this`, so the subscriptions must end before the object does.
void AdStatusModal::OnDestroy() {
    _tryShowAdDisposable.Dispose();
    _startShowAdDisposable.Dispose();
    _finishShowAdDisposable.Dispose();
    UIPanel::OnDestroy();
}

}  // namespace orvo
