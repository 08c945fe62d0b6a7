/*
 * Runs the opening of one gacha box, from choosing it to claiming its rewards and closing the
 * screen. _stage goes from Loading through Appear, Loop and Reveal to Closed, and each handler
 * checks it, so a late tap or timeline event is ignored. ShowUI starts ShowRoutine, the box
 * model's finished events or the skip button drive the stages on, and a tap in Loop starts the
 * reveal and sends the claim. _showGeneration changes with every show and hide, which lets a
 * coroutine that has waited see that its showing is over.
 */
#include "ui/screens/squad/gacha/ui_gacha_panel.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_animation.h"
#include "foundation/audio/studio_event_emitter.h"
#include "foundation/blackboard/blackboard.h"
#include "foundation/haptics/haptic_manager.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/squad/info/screen_bars.h"
#include "ui/framework/notifications/ui_menu_music.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIGachaPanel) {
    type.Field("btnOverlay", &UIGachaPanel::_btnOverlay)
        .Field("btnSkipAll", &UIGachaPanel::_btnSkipAll)
        .Field("gachaBoxModel", &UIGachaPanel::_gachaBoxModel)
        .Field("tapTextContainer", &UIGachaPanel::_tapTextContainer)
        .Field("tapPowerUpTextObj", &UIGachaPanel::_tapPowerUpTextObj)
        .Field("gachaRarityStickers", &UIGachaPanel::_gachaRarityStickers)
        .Field("sequenceAnimation", &UIGachaPanel::_sequenceAnimation)
        .Field("sequenceStartAnimation", &UIGachaPanel::_sequenceStartAnimation)
        .Field("sequenceRevealAnimation", &UIGachaPanel::_sequenceRevealAnimation)
        .Field("tapAudio", &UIGachaPanel::_tapAudio)
        .Field("loopAudio", &UIGachaPanel::_loopAudio)
        .Field("appearAudio", &UIGachaPanel::_appearAudio)
        .Field("revealAudio", &UIGachaPanel::_revealAudio)
        .Field("boxTapHapticConfig", &UIGachaPanel::_boxTapHapticConfig)
        .Field("boxOpenHapticConfig", &UIGachaPanel::_boxOpenHapticConfig);
}

UIGachaPanel::UIGachaPanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

void UIGachaPanel::Awake() { UIPanel::Awake(); }

void UIGachaPanel::OnEnable() {
    UIPanel::OnEnable();
    if (_btnOverlay)
        _wiring.push_back(UIClickWiring::Wire(*_btnOverlay, [this] { OnBtnOverlayClicked(); }));
    if (_btnSkipAll)
        _wiring.push_back(UIClickWiring::Wire(*_btnSkipAll, [this] { OnBtnSkipAllClicked(); }));
    for (auto& [rarity, sticker] : _gachaRarityStickers)
        if (sticker)
            sticker->SetActive(false);
    if (_tapPowerUpTextObj)
        _tapPowerUpTextObj->SetActive(false);
}

// Drops the click wiring, which OnEnable makes anew; keeping it would run each handler twice after
// the next enabling.
void UIGachaPanel::OnDisable() {
    _wiring.clear();
    _canTap = false;
    if (_sequenceAnimation)
        _sequenceAnimation->Stop();
    UIPanel::OnDisable();
}

void UIGachaPanel::OnDestroy() {
    _wiring.clear();
    _modelFinished.Dispose();
    UIPanel::OnDestroy();
}

void UIGachaPanel::Play(const Ref<StudioEventEmitter>& emitter) {
    if (emitter)
        emitter->Play();
}

// Completes when the box starts to appear, or when that showing ends without getting there; the
// caller is not told which. Before the first ShowUI it completes at once.
Task<> UIGachaPanel::ShowingTask() const {
    if (!_ready)
        co_return;
    // The copy keeps this showing's source alive while waiting, even if another ShowUI replaces
    // _ready.
    std::shared_ptr<TaskCompletionSource<bool>> ready = _ready;
    co_await ready->GetTask();
}

void UIGachaPanel::ShowUI() {
    UIPanel::ShowUI();
    // The skip-all button waits until the box is ready: skipping before then would start the loop (and
    // accept the tap that claims) before the box had appeared.
    if (_btnSkipAll)
        _btnSkipAll->SetActive(false);
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UIEmptyHUD");
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    }
    _stage = Stage::Loading;
    _canTap = false;
    _claimed = false;
    _closing = false;
    _contentsTold.reset();
    // Releases anyone still waiting on an earlier showing before its source is replaced.
    if (_ready && !_ready->IsCompleted())
        _ready->TrySetResult(false);
    _ready = std::make_shared<TaskCompletionSource<bool>>();
    // The new _ready has to be in place by now, since the routine copies it as its first step.
    StartRoutine(ShowRoutine(++_showGeneration));
}

Task<> UIGachaPanel::ShowRoutine(int generation) {
    std::shared_ptr<TaskCompletionSource<bool>> ready = _ready;
    // Settles the source on every way out, including the early return and the exceptions below, so
    // that waiters never hang. After a normal run the result is already true and this second
    // attempt changes nothing.
    struct Settle {
        std::shared_ptr<TaskCompletionSource<bool>> ready;
        ~Settle() { ready->TrySetResult(false); }
    } settle{ready};
    Ref<UIManager> manager = UIManager::Instance();
    ContentRarity custom = ContentRarity::None;
    // A rarity on the blackboard other than None makes this a custom box: it needs no pending
    // reward and is never claimed.
    _isCustomGachaBox = manager && manager->GetBlackboard().TryGetValue(CustomGachaBoxRarity, custom) &&
                        custom != ContentRarity::None;
    if (!_isCustomGachaBox) {
        // Cleared so that the box of an earlier showing cannot be claimed again.
        _gachaInstanceID.clear();
        _gachaConfig.reset();
        MetaModelSnapshot model = m_DataModel->Current();
        // The pending boxes, in the order they were granted: the first is the one opened.
        const std::vector<PendingGacha> pending = model->GetUserData().RewardsData.PendingGachas;
        for (const PendingGacha& box : pending) {
            auto config = model->Find<GachaBoxConfig>(box.Item.Id);
            // Rewards without a box configuration are passed over: if the first pending entry has
            // none and the second does, the second is opened.
            if (config == nullptr)
                continue;
            // The claim names the box by its instance id, so a box without one could be shown but
            // not claimed.
            if (box.InstanceId.empty())
                throw std::runtime_error("[UIGachaPanel]: Attempting to open reward " + box.Item.Id +
                                         " as a Pending Gacha but it is not allowed!");
            _gachaInstanceID = box.InstanceId;
            _gachaConfig = config;
            break;
        }
        if (!_gachaConfig)
            throw std::runtime_error("[UIGachaPanel]: Attempting to open an invalid Gacha Box!");
    }
    _boxRarity = _isCustomGachaBox ? custom : _gachaConfig->Rarity;
    if (_gachaBoxModel)
        co_await _gachaBoxModel->Initialize(_boxRarity);
    // The load can take a while. If the panel was hidden or shown again meanwhile, the generation
    // has moved on, and this run must not touch the newer showing.
    if (generation != _showGeneration || !GetSceneObject().IsActiveSelf())
        co_return;
    if (_gachaBoxModel) {
        // Subscribed before the Appear state starts, so its end cannot be missed. HideUI drops the
        // subscription.
        _modelFinished = _gachaBoxModel->StateAnimationFinishedEvent().Subscribe(
            *this, [this](GachaBoxState state) { OnModelStateAnimationFinished(state); });
        _gachaBoxModel->SetGachaBoxState(GachaBoxState::Appear);
    }
    _stage = Stage::Appear;
    // From here a skip is accepted, because the stage is Appear and the box has its helpers.
    if (_btnSkipAll)
        _btnSkipAll->SetActive(true);
    if (_tapTextContainer)
        _tapTextContainer->alpha = 0;
    if (manager)
        if (UIMenuMusic* music = manager->MenuMusic())
            music->PauseMusic();
    Play(_appearAudio);
    ready->TrySetResult(true);
}

void UIGachaPanel::OnBtnSkipAllClicked() {
    if (_stage != Stage::Appear)
        return;  // live only while the box appears
    StartAppearSequence();
}

// Checks the stage as well as the reported state: the end of Appear counts only while the screen
// is still in Appear, and the end of Reveal starts the closing once, guarded by _closing.
void UIGachaPanel::OnModelStateAnimationFinished(GachaBoxState state) {
    if (state == GachaBoxState::Appear && _stage == Stage::Appear) {
        StartAppearSequence();
    } else if (state == GachaBoxState::Reveal && _stage == Stage::Reveal && !_closing) {
        _closing = true;
        // Not a routine: the transition overlay may cover this screen while its reveal ends.
        CloseOnceTold(_showGeneration).Forget();
    }
}

// Waits for the server's contents if a claim was accepted, so the screen does not close before
// they have been asked for and answered. For a custom box or a refused claim there is nothing to
// wait for, and it closes straight away.
Task<> UIGachaPanel::CloseOnceTold(int generation) {
    if (std::shared_ptr<TaskCompletionSource<bool>> told = _contentsTold)
        co_await told->GetTask();
    // The panel may have been hidden or reopened during the wait; closing now would hit the wrong
    // showing.
    if (generation != _showGeneration || _stage != Stage::Reveal)
        co_return;
    _stage = Stage::Closed;
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel(GetPanelName());
}

namespace {

/// Takes the server's copy of the player's data after a claim (a sync flushes the claim first). A sync
/// that fails leaves the client's own copy, which the next sync corrects; the screen moves on either way.
Task<> TakeServerContents(IDataModel* model, std::shared_ptr<TaskCompletionSource<bool>> told) {
    try {
        co_await model->SyncUserData();
    } catch (const std::exception& error) {
        Log::Warning("ui", "[UIGachaPanel]: the server's copy of the box's contents was not received: {}",
                     error.what());
    }
    // Reached after success and after a caught failure alike, so a failed sync cannot keep the
    // screen open. The coroutine shares ownership of the source, which therefore outlives the
    // panel if need be.
    told->TrySetResult(true);
}

}  // namespace

// Entered from the skip button or from the end of the Appear timeline, whichever comes first;
// setting the stage at once shuts out the other.
void UIGachaPanel::StartAppearSequence() {
    _stage = Stage::Loop;
    if (_tapPowerUpTextObj)
        _tapPowerUpTextObj->SetActive(true);
    if (_btnSkipAll)
        _btnSkipAll->SetActive(false);
    for (auto& [rarity, sticker] : _gachaRarityStickers)
        if (sticker)
            sticker->SetActive(rarity == EnumName(_boxRarity));
    if (_tapTextContainer)
        _tapTextContainer->alpha = 1;
    if (_sequenceAnimation && _sequenceAnimation->HasClip(_sequenceStartAnimation))
        _sequenceAnimation->Play(_sequenceStartAnimation);
    Play(_loopAudio);
    // Also switches the Appear helper off, which ends a skipped timeline without a report.
    if (_gachaBoxModel)
        _gachaBoxModel->SetGachaBoxState(GachaBoxState::Loop);
    // Comes last, so a tap is accepted only once the loop is fully set up.
    _canTap = true;
}

void UIGachaPanel::OnBtnOverlayClicked() {
    if (!_canTap || _stage != Stage::Loop)
        return;
    // Closed before anything else happens, so a second tap cannot start another reveal.
    _canTap = false;
    glm::vec2 position(0);
    // The tap effect goes to the middle of the screen, wherever the finger was: on a 1920 by 1080
    // screen that is (960, 540).
    if (GraphicsDevice* device = GraphicsDevice::Current())
        position = glm::vec2(device->ScreenSize()) * 0.5f;
    // Has to precede StartRevealSequence, which switches off the Loop helper that plays the tap
    // effect.
    if (_gachaBoxModel)
        _gachaBoxModel->PerformTap(_boxRarity, position);
    if (Ref<HapticManager> haptics = HapticManager::Instance())
        haptics->UseHapticsInputIndex(0, _boxTapHapticConfig);
    Play(_tapAudio);
    StartRevealSequence();
}

void UIGachaPanel::StartRevealSequence() {
    _stage = Stage::Reveal;
    _canTap = false;
    if (_tapTextContainer)
        _tapTextContainer->alpha = 0;
    if (_tapPowerUpTextObj)
        _tapPowerUpTextObj->SetActive(false);
    if (_sequenceAnimation && _sequenceAnimation->HasClip(_sequenceRevealAnimation))
        _sequenceAnimation->Play(_sequenceRevealAnimation);
    Play(_revealAudio);
    if (Ref<HapticManager> haptics = HapticManager::Instance())
        haptics->UseHapticsInputIndex(0, _boxOpenHapticConfig);
    if (_gachaBoxModel)
        _gachaBoxModel->SetGachaBoxState(GachaBoxState::Reveal);
    // One tap opens the box, and a box is claimed once whatever the taps.
    if (!_isCustomGachaBox && !_claimed && m_DataModel != nullptr && !_gachaInstanceID.empty()) {
        // Stays set until the next ShowUI, even if the claim is refused, so one showing sends at
        // most one claim. _claimsSent counts the attempt either way.
        _claimed = true;
        ++_claimsSent;
        // Only an accepted claim creates _contentsTold, and with it the wait in CloseOnceTold.
        if (m_DataModel->Ops().ClaimGachaBoxRewards(_gachaInstanceID)) {
            // Not a routine: the sync must run to its end even when this screen goes meanwhile.
            _contentsTold = std::make_shared<TaskCompletionSource<bool>>();
            TakeServerContents(m_DataModel, _contentsTold).Forget();
        }
    }
}

void UIGachaPanel::HideUI() {
    // Done before the unload below: cancelling a running load lets ShowRoutine go on, and it must
    // then find that its generation is out of date.
    ++_showGeneration;
    _modelFinished.Dispose();
    // Called whether the scene is loaded or still loading; the model deals with both.
    if (_gachaBoxModel)
        _gachaBoxModel->UnloadLightingScene();
    if (_isCustomGachaBox) {
        // The request is used up with this showing. Left on the blackboard, it would make the next
        // one a custom box too, instead of opening a pending one.
        if (Ref<UIManager> manager = UIManager::Instance())
            manager->GetBlackboard().Remove(CustomGachaBoxRarity);
        _isCustomGachaBox = false;
    }
    if (Ref<UIManager> manager = UIManager::Instance())
        if (UIMenuMusic* music = manager->MenuMusic())
            music->StartMusic();
    if (_loopAudio)
        _loopAudio->Stop();
    _stage = Stage::Closed;
    _canTap = false;
    UIPanel::HideUI();
    // Closes the two empty bars that ShowUI opened, after the panel itself has been hidden.
    if (Ref<UIManager> manager = UIManager::Instance())
        CloseCoveringBars(*manager, {"UIEmptyHUD", "UIEmptyBottomNavigationBar"});
}

}  // namespace orvo
