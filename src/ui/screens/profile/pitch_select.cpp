/*
 * Previews home pitches by loading them into the front-end stadium, plays the music found in the
 * loaded scene and equips the applied pitch. Choices from the list and the equipped pitch at
 * ShowUI meet in PreviewPitch, which starts RunPitchLoad or leaves the id in a single waiting slot
 * that AwaitPitchLoadingInProgress empties when the running load ends. The loading flag, the two
 * pitch ids and the current task are the state these share. ShowUI turns the menu music down, and
 * HideUI or OnDestroy gives it back.
 */
#include "ui/screens/profile/pitch_select.h"

#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/runtime_manager.h"
#include "foundation/audio/studio_event_emitter.h"
#include "foundation/audio/studio_event_emitter_extensions.h"
#include "match/presentation/stadium/pitch_fx.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "engine/ui/event_system.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/ui_dropdown.h"
#include "ui/screens/customisation/customisation_kinds.h"
#include "ui/screens/customisation/lists/customisation_lists.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

namespace orvo {

ORVO_REGISTER(UIPitchSelectPanel) {
    type.Field("loopScrollViewer", &UIPitchSelectPanel::_loopScrollViewer)
        .Field("menuMusicVolumeModifierDuringPitchMusic", &UIPitchSelectPanel::_menuMusicVolumeModifierDuringPitchMusic);
}

namespace {
// Shared by all instances of the panel and not owned; it stays in force until SetPitchController
// is called again, with null to clear it.
IPitchController* g_pitchController = nullptr;
}  // namespace

void UIPitchSelectPanel::SetPitchController(IPitchController* controller) { g_pitchController = controller; }

void MenuMusicDuck::Duck(float factor) {
    float volume = 0;
    // A bus that cannot be read is taken as at full volume, so that giving it back never silences it.
    _original = RuntimeManager::TryGetMenuMusicVolume(volume) ? volume : 1.0f;
    // With a volume of 0.8 and a factor of 0.25 this sets 0.2, and Restore sets 0.8 again. Each
    // Duck needs its Restore before the next one: a second Duck in a row would read 0.2 as the
    // original.
    RuntimeManager::SetMenuMusicVolume(_original * factor);
    _ducked = true;
}

void MenuMusicDuck::Restore() {
    RuntimeManager::SetMenuMusicVolume(_original);
    _ducked = false;
}

IPitchController* UIPitchSelectPanel::PitchController() const {
    // The shared override wins, then the controller found at Initialize. The last step asks the
    // front end again, which covers a controller that was not there yet when the panel was
    // initialized.
    if (g_pitchController != nullptr)
        return g_pitchController;
    return _pitchController != nullptr ? _pitchController : FrontEndServices::PitchController();
}

void UIPitchSelectPanel::Initialize(IDataModel* dataModel) {
    UIBaseSquadControlPanel::Initialize(dataModel);
    _dropdownOptionMap = {CustomizationDropdownOptions::Team, CustomizationDropdownOptions::GoalExplosion};
    if (UIPitchItemsLoopScrollViewer* list = _loopScrollViewer.Get()) {
        // A tap and the selection the list restores itself both preview.
        _listEvents.Add(list->OnBenchItemSelectedEvent.Subscribe([this](UIBenchItem* item) { OnPitchClicked(item); }));
        _listEvents.Add(list->OnBenchItemClickedEvent.Subscribe([this](UIBenchItem* item) { OnPitchClicked(item); }));
        _listEvents.Add(list->OnBenchItemAppliedEvent.Subscribe(
            [this](UICustomisationBenchItem* item) { OnPitchApplied(item); }));
        _listEvents.Add(list->OnUpdateSeenBenchItemEvent.Subscribe(
            [this](const std::set<std::string>& ids) { OnUpdateSeenPitches(ids); }));
        list->Initialize(dataModel);
    }
    // May be null here; PitchController then looks it up again at the time of a load.
    _pitchController = FrontEndServices::PitchController();
}

void UIPitchSelectPanel::OnDestroy() {
    StopPlayingPitchAudio();
    _listEvents.Clear();
    _deviceChanged.Dispose();
    // Only a panel destroyed while it shows still holds the music down. After HideUI the volume is
    // back already, and setting the old value again could undo a later change.
    if (_menuMusic.IsDucked())
        _menuMusic.Restore();
    UIBaseSquadControlPanel::OnDestroy();
}

void UIPitchSelectPanel::ShowUI() {
    UIBaseSquadControlPanel::ShowUI();  // delivers the model, which processes the list
    SelectCustomizationTab(static_cast<int>(CustomizationDropdownOptions::Pitch));
    // A pad or the keys taking over from a finger find the focus on the first card again.
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        _deviceChanged = input->ActiveDeviceChangedEvent.Subscribe([this] { FocusFirstCellWhenNoneHasIt(); });
    // The list fills the squad's pitch as chosen already, so it raises nothing for it: the preview starts here.
    if (m_DataModel != nullptr)
        PreviewPitch(EquippedCustomisationId(*m_DataModel->Current(), CustomisationKind::Pitch));
    _menuMusic.Duck(_menuMusicVolumeModifierDuringPitchMusic);
}

void UIPitchSelectPanel::HideUI() {
    UIBaseSquadControlPanel::HideUI();
    // The device event matters only while the panel shows; ShowUI subscribes anew.
    _deviceChanged.Dispose();
    StopPlayingPitchAudio();
    _menuMusic.Restore();
    if (_loopScrollViewer)
        _loopScrollViewer->ResetUIScrollItemSelection();
}

void UIPitchSelectPanel::UpdateUI(const IReadMetaGameModel& model) {
    UIBaseSquadControlPanel::UpdateUI(model);
    ProcessPitchList(model);
}

void UIPitchSelectPanel::ProcessPitchList(const IReadMetaGameModel& model) {
    if (!_loopScrollViewer)
        return;
    _loopScrollViewer->RefreshList(OrderedCustomisationIds(model, CustomisationKind::Pitch));
    FocusFirstCell();
}

void UIPitchSelectPanel::FocusFirstCell() {
    if (SceneObject* first = _loopScrollViewer ? _loopScrollViewer->GetVisibleScrollCell(0) : nullptr)
        if (auto* item = first->GetComponent<UIBenchItem>())
            item->SetUISelected();
}

void UIPitchSelectPanel::FocusFirstCellWhenNoneHasIt() {
    // Acts only when the input mode uses a selection and nothing is selected, so a focus the
    // player has already placed is not moved.
    Ref<UIInputManager> input = UIInputManager::Instance();
    UiEventSystem* events = UiEventSystem::Current();
    if (input && input->IsSelectionEnabled() && events != nullptr && events->CurrentSelected() == nullptr)
        FocusFirstCell();
}

void UIPitchSelectPanel::OnCloseButtonClicked() {
    UIPanel::OnCloseButtonClicked();
    if (UIManager* manager = UIManager::Instance().Get())
        manager->OpenUIPanel("UISquadSelect", false);
}

void UIPitchSelectPanel::DisplayDropdownOptions() {
    if (!_dropdown)
        return;
    std::vector<std::string> texts;
    // The texts follow the order of the option map, so row 0 is Team and row 1 is GoalExplosion.
    for (CustomizationDropdownOptions option : _dropdownOptionMap)
        texts.push_back(DropdownOptionText(option));
    _dropdown->Initialize(texts);
}

void UIPitchSelectPanel::OnDropdownValueChanged(int index) { OpenDropdownOption(index); }

void UIPitchSelectPanel::UpdateToSelectedSquadIndex(int index) {
    UIBaseSquadControlPanel::UpdateToSelectedSquadIndex(index);
    if (_loopScrollViewer)
        _loopScrollViewer->ProcessSeenBenchItems();
}

void UIPitchSelectPanel::OnPitchClicked(UIBenchItem* item) {
    // The id is taken now: by the time a waiting load starts, the recycled cell may show another pitch.
    if (item != nullptr)
        PreviewPitch(item->Id());
}

// Example: with nothing loading, choosing A loads it. Choosing B meanwhile puts B in the waiting
// slot and starts one waiter; choosing C then replaces B without another waiter. When A ends, C
// loads and B never does. Choosing A again while it still loads empties the slot, so A stays.
void UIPitchSelectPanel::PreviewPitch(const std::string& pitchId) {
    if (pitchId.empty())
        return;
    if (_loading && pitchId == _loadingPitchId) {
        _queuedPitchId.clear();  // the pitch asked for is on its way already: none needs to follow it
        return;
    }
    if (!_currentPitchLoadTask || _currentPitchLoadTask->IsCompleted()) {
        _currentPitchLoadTask = std::make_shared<Task<>>(RunPitchLoad(pitchId));
        return;
    }
    // Read before the slot is overwritten: a filled slot means a waiter is already there to pick
    // up the new id.
    const bool waiting = !_queuedPitchId.empty();
    _queuedPitchId = pitchId;  // the latest choice replaces one that waits
    if (!waiting)
        AwaitPitchLoadingInProgress().Forget();
}

Task<> UIPitchSelectPanel::AwaitPitchLoadingInProgress() {
    // The local copy keeps the awaited task alive when _currentPitchLoadTask is replaced below.
    std::shared_ptr<Task<>> current = _currentPitchLoadTask;
    try {
        co_await *current;
    } catch (const std::exception&) {
        // Reported by the load itself; the waiting pitch loads all the same.
    }
    // Taken and cleared before the next load starts, so a choice made during that load finds the
    // slot empty and gets a waiter of its own.
    const std::string queued = std::exchange(_queuedPitchId, std::string());
    // Empty when the loading pitch was chosen again, or when another waiter was quicker: choosing
    // B, A, C while A loads leaves two waiters, the first takes C and the second ends here.
    if (queued.empty())
        co_return;
    _currentPitchLoadTask = std::make_shared<Task<>>(RunPitchLoad(queued));
    std::shared_ptr<Task<>> next = _currentPitchLoadTask;
    co_await *next;
}

// The id is taken by value, so the coroutine keeps its own copy across the suspension, whatever
// becomes of the caller's string.
Task<> UIPitchSelectPanel::RunPitchLoad(std::string pitchId) {
    _loading = true;
    _loadingPitchId = pitchId;
    SetLoadingVisualsStatus(true);
    // A destructor resets the flag and the loading visuals, so they go off however the coroutine
    // ends, by success or by a caught failure.
    struct LoadingOff {
        UIPitchSelectPanel* panel;
        ~LoadingOff() {
            panel->_loading = false;
            panel->SetLoadingVisualsStatus(false);
        }
    } off{this};
    // The playing emitter comes from the previous pitch's scene, so it is stopped before the load
    // can replace that scene.
    StopPlayingPitchAudio();
    try {
        if (IPitchController* pitch = PitchController())
            co_await pitch->LoadHomePitch(pitchId);
        // Must follow the load, because the emitter is searched for in the scene the load brings
        // in. A failed load skips this, and the preview stays without pitch music.
        StartPlayingPitchAudio(pitchId);
    } catch (const std::exception& error) {
        // Reported here once: the stadium keeps what it showed, and the next choice loads as usual.
        Log::Warning(GetPanelName(), "The preview of the pitch {} failed: {}", pitchId, error.what());
    }
}

void UIPitchSelectPanel::OnPitchApplied(UICustomisationBenchItem* item) {
    if (item == nullptr || m_DataModel == nullptr)
        return;
    // Checked before the seen marks and the equip, so a locked pitch changes nothing.
    if (!item->IsUnlocked())
        throw std::logic_error("Tried to apply a locked pitch. This shouldn't happen!");
    if (_loopScrollViewer)
        _loopScrollViewer->ProcessSeenBenchItems();
    m_DataModel->Ops().UpdateActivePitch(item->Id());
}

void UIPitchSelectPanel::OnUpdateSeenPitches(const std::set<std::string>& ids) {
    if (m_DataModel != nullptr)
        m_DataModel->Ops().UpdateSeenPitchesInBench(std::vector<std::string>(ids.begin(), ids.end()));
}

std::string UIPitchSelectPanel::PredictLoadedPitchSceneName(const std::string& pitchId) const {
    // The stadium loads a pitch's home half as the scene its record names.
    if (m_DataModel != nullptr)
        if (auto pitch = m_DataModel->Current()->Find<PitchConfig>(pitchId))
            if (!pitch->HomeHalfPitchAddressableAssetName.empty())
                return pitch->HomeHalfPitchAddressableAssetName;
    // Used when there is no model, no record or no name in the record: the id "grass" gives
    // "grass_Left_XL".
    return pitchId + "_Left_XL";
}

bool UIPitchSelectPanel::TryGetPitchMusicEventEmitter(const std::string& pitchId, Ref<StudioEventEmitter>& emitter) const {
    emitter = nullptr;
    // The manager of the scenes this screen lives among, which the stadium loads its pitches into.
    const Scene* own = GetSceneObject().GetScene();
    SceneManager& scenes = own != nullptr ? own->Manager() : SceneManager::Main();
    const Scene* scene = scenes.GetScene(PredictLoadedPitchSceneName(pitchId));
    if (scene == nullptr)
        return false;
    // The search spans the scenes of this manager, so the scene comparison keeps out effects of
    // other pitches. The first effect that has music wins.
    for (PitchFX* fx : scenes.FindObjectsOfType<PitchFX>(true))
        if (fx->GetSceneObject().GetScene() == scene && fx->StorePageMusicAudio) {
            emitter = fx->StorePageMusicAudio;
            return true;
        }
    return false;
}

void UIPitchSelectPanel::StartPlayingPitchAudio(const std::string& pitchId) {
    // Stops the old emitter before the reference to it is overwritten; afterwards this panel could
    // no longer reach it.
    StopPlayingPitchAudio();
    Ref<StudioEventEmitter> emitter;
    // The result can be ignored: a miss leaves the emitter null, which also clears the previous
    // pitch's music from the member.
    TryGetPitchMusicEventEmitter(pitchId, emitter);
    _pitchMusicAudio = emitter;
    StudioEventEmitterExtensions::TryPlay(_pitchMusicAudio);  // a pitch without music plays none
}

StudioEventEmitter* UIPitchSelectPanel::PitchMusic() const { return _pitchMusicAudio.Get(); }

void UIPitchSelectPanel::StopPlayingPitchAudio() { StudioEventEmitterExtensions::TryStop(_pitchMusicAudio); }

}  // namespace orvo
