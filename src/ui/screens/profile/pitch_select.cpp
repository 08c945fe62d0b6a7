#include "ui/screens/profile/pitch_select.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "foundation/audio/runtime_manager.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/pitch_controller.h"

namespace orvo {

ORVO_REGISTER(UIPitchSelectPanel) {
    type.Field("listContent", &UIPitchSelectPanel::_listContent)
        .Field("cellTemplate", &UIPitchSelectPanel::_cellTemplate)
        .Field("loadingVisuals", &UIPitchSelectPanel::_loadingVisualsObject)
        .Field("menuMusicVolumeModifierDuringPitchMusic", &UIPitchSelectPanel::_menuMusicVolumeModifierDuringPitchMusic);
}

namespace {
IPitchController* g_pitchController = nullptr;
}  // namespace

void UIPitchSelectPanel::SetPitchController(IPitchController* controller) { g_pitchController = controller; }

void MenuMusicDuck::Duck(float factor) {
    float volume = 0;
    // A bus that cannot be read is taken as at full volume, so that giving it back never silences it.
    _original = RuntimeManager::TryGetMenuMusicVolume(volume) ? volume : 1.0f;
    RuntimeManager::SetMenuMusicVolume(_original * factor);
    _ducked = true;
}

void MenuMusicDuck::Restore() {
    RuntimeManager::SetMenuMusicVolume(_original);
    _ducked = false;
}

std::vector<std::string> UIPitchSelectPanel::OrderedPitchIds(const IReadMetaGameModel& model) {
    std::vector<OwnedItemData> pitches = model.GetUserData().PitchData.PitchDataList;
    std::stable_sort(pitches.begin(), pitches.end(),
                     [](const OwnedItemData& a, const OwnedItemData& b) { return a.IsUnlocked && !b.IsUnlocked; });
    std::vector<std::string> ids;
    for (const OwnedItemData& pitch : pitches)
        ids.push_back(pitch.Id);
    return ids;
}

std::string UIPitchSelectPanel::ActivePitchId(const IReadMetaGameModel& model) const {
    const UserSquadData& squads = model.GetUserData().SquadData;
    const SquadData* squad = model.GetPlayerSquadAtIndex(squads.ActiveSquadIndex);
    return squad != nullptr ? squad->ActivePitchId : std::string();
}

void UIPitchSelectPanel::Initialize(IDataModel* dataModel) { UIPanel::Initialize(dataModel); }

void UIPitchSelectPanel::OnDestroy() {
    _cellClicks.Dispose();
    if (_menuMusic.IsDucked())
        _menuMusic.Restore();
    UIPanel::OnDestroy();
}

void UIPitchSelectPanel::ShowUI() {
    SetLoadingVisuals(false);
    UIPanel::ShowUI();  // delivers the current model, which processes the list and previews the squad's pitch
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UICustomizationTopHUD", false);
    _menuMusic.Duck(_menuMusicVolumeModifierDuringPitchMusic);
}

void UIPitchSelectPanel::HideUI() {
    UIPanel::HideUI();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel("UICustomizationTopHUD");
    _menuMusic.Restore();
    _selectedId.clear();
}

void UIPitchSelectPanel::UpdateUI(const IReadMetaGameModel& model) { ProcessPitchList(model); }

void UIPitchSelectPanel::OnCloseButtonClicked() {
    UIPanel::OnCloseButtonClicked();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UISquadSelect", false);
}

void UIPitchSelectPanel::ProcessPitchList(const IReadMetaGameModel& model) {
    std::vector<std::string> ids = OrderedPitchIds(model);
    if (ids != _shownIds || _cells.size() != ids.size()) {
        _shownIds = std::move(ids);
        _cellClicks.Clear();
        for (Ref<SceneObject>& cell : _cells)
            if (cell)
                SceneManager::Main().Destroy(*cell);
        _cells.clear();
        if (_cellTemplate && _listContent)
            for (const std::string& id : _shownIds) {
                Ref<SceneObject> cell = SceneManager::Main().Instantiate(*_cellTemplate, _listContent.Get());
                cell->SetActive(true);
                _cellClicks.Add(UIClickWiring::Wire(*cell, [this, id] { OnPitchClicked(id); }));
                if (SceneObject* apply = cell->FindChild("Apply"))
                    _cellClicks.Add(UIClickWiring::Wire(*apply, [this, id] { OnPitchApplied(id); }));
                _cells.push_back(cell);
            }
    }
    RefreshCells(model);
    // The list selects the squad's pitch itself, which previews it like a tap.
    const std::string active = ActivePitchId(model);
    if (!active.empty() && active != _selectedId &&
        std::find(_shownIds.begin(), _shownIds.end(), active) != _shownIds.end())
        OnPitchClicked(active);
}

void UIPitchSelectPanel::RefreshCells(const IReadMetaGameModel& model) {
    const std::string active = ActivePitchId(model);
    const auto& owned = model.GetUserData().PitchData.PitchDataList;
    LocalizationSystem& texts = LocalizationSystem::Main();
    for (std::size_t i = 0; i < _cells.size() && i < _shownIds.size(); ++i) {
        SceneObject& cell = *_cells[i];
        const std::string& id = _shownIds[i];
        auto record = std::find_if(owned.begin(), owned.end(), [&](const OwnedItemData& p) { return p.Id == id; });
        const bool unlocked = record != owned.end() && record->IsUnlocked;
        const bool equipped = id == active;
        std::shared_ptr<PitchConfig> config = model.Configs().Get<PitchConfig>(id);
        if (SceneObject* label = cell.FindChild("Label"))
            if (auto* text = label->GetComponent<Label>())
                text->SetText(config ? texts.GetLocalizedString("Pitch", config->PitchNameLocalizedTextId) : id);
        if (SceneObject* marker = cell.FindChild("Equipped"))
            marker->SetActive(equipped);
        if (SceneObject* locked = cell.FindChild("Locked"))
            locked->SetActive(!unlocked);
        if (SceneObject* selected = cell.FindChild("Selected"))
            selected->SetActive(id == _selectedId);
        if (SceneObject* apply = cell.FindChild("Apply"))
            apply->SetActive(unlocked && !equipped && id == _selectedId);
    }
}

void UIPitchSelectPanel::SetLoadingVisuals(bool on) {
    _loadingVisuals = on;
    if (_loadingVisualsObject)
        _loadingVisualsObject->SetActive(on);
}

void UIPitchSelectPanel::OnPitchClicked(const std::string& pitchId) {
    if (pitchId == _selectedId)
        return;
    _selectedId = pitchId;
    if (m_DataModel)
        RefreshCells(*m_DataModel->Current());
    if (!_currentPitchLoadTask || _currentPitchLoadTask->IsCompleted()) {
        _currentPitchLoadTask = std::make_shared<Task<>>(RunPitchLoad(pitchId));
        return;
    }
    const bool waiting = _queuedPitchId.has_value();
    _queuedPitchId = pitchId;  // the latest choice replaces one that waits
    if (!waiting)
        AwaitPitchLoadingInProgress().Forget();
}

Task<> UIPitchSelectPanel::AwaitPitchLoadingInProgress() {
    std::shared_ptr<Task<>> current = _currentPitchLoadTask;
    try {
        co_await *current;
    } catch (const std::exception& error) {
        Log::Warning("UIPitchSelect", "The pitch preview failed: {}", error.what());
    }
    std::optional<std::string> queued = std::exchange(_queuedPitchId, std::nullopt);
    if (!queued)
        co_return;
    _currentPitchLoadTask = std::make_shared<Task<>>(RunPitchLoad(*queued));
    std::shared_ptr<Task<>> next = _currentPitchLoadTask;
    co_await *next;
}

Task<> UIPitchSelectPanel::RunPitchLoad(std::string pitchId) {
    SetLoadingVisuals(true);
    struct LoadingOff {
        UIPitchSelectPanel* panel;
        ~LoadingOff() { panel->SetLoadingVisuals(false); }
    } off{this};
    // The stadium's own controller unless one was given (a test's).
    IPitchController* pitch =
        g_pitchController != nullptr ? g_pitchController : FrontEndServices::PitchController();
    if (pitch != nullptr)
        co_await pitch->LoadHomePitch(pitchId);
}

void UIPitchSelectPanel::OnPitchApplied(const std::string& pitchId) {
    if (!m_DataModel)
        return;
    const auto& owned = m_DataModel->Current()->GetUserData().PitchData.PitchDataList;
    auto record = std::find_if(owned.begin(), owned.end(), [&](const OwnedItemData& p) { return p.Id == pitchId; });
    if (record == owned.end() || !record->IsUnlocked)
        throw std::logic_error("Tried to apply a locked pitch. This shouldn't happen!");
    m_DataModel->Ops().UpdateActivePitch(pitchId);
}

}  // namespace orvo
