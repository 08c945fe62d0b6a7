// Where the player chooses the home pitch of the active squad: the owned pitches, unlocked first; a tap
// previews the pitch in the front-end stadium (one load at a time, the latest tap waiting), Apply equips it.
// While the screen shows, the menu music plays at a quarter of its volume.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/task.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class IPitchController;
class UiEventSystem;

/// The menu music's volume while a screen turns it down: read when it shows, given back when it hides.
class MenuMusicDuck {
public:
    /// Reads the volume now and sets `factor` of it.
    void Duck(float factor);
    /// Gives the volume read at Duck back; full volume when the bus could not be read then, so the music
    /// never stays silent.
    void Restore();
    bool IsDucked() const { return _ducked; }
    float RestoredVolume() const { return _original; }

private:
    float _original = 1.0f;
    bool _ducked = false;
};

class UIPitchSelectPanel : public UIPanel {
public:
    std::string GetPanelName() const override { return "UIPitchSelect"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    /// Closes and opens the squad select.
    void OnCloseButtonClicked() override;

    /// A tap (or the list's own selection of the equipped pitch): previews it.
    void OnPitchClicked(const std::string& pitchId);
    /// Throws for a locked pitch.
    void OnPitchApplied(const std::string& pitchId);
    Task<> RunPitchLoad(std::string pitchId);
    Task<> AwaitPitchLoadingInProgress();

    /// The pitch ids in list order: unlocked first, else in the model's order.
    static std::vector<std::string> OrderedPitchIds(const IReadMetaGameModel& model);
    const std::vector<std::string>& ShownPitchIds() const { return _shownIds; }
    const std::string& SelectedPitchId() const { return _selectedId; }
    const std::optional<std::string>& QueuedPitchId() const { return _queuedPitchId; }
    bool IsLoading() const { return _loadingVisuals; }

    /// The front-end stadium the previews load into; none shows no preview.
    static void SetPitchController(IPitchController* controller);

    // Authored.
    Ref<SceneObject> _listContent;
    /// A cell: a button with "Label", "Equipped", "Locked" and an "Apply" button child.
    Ref<SceneObject> _cellTemplate;
    Ref<SceneObject> _loadingVisualsObject;
    float _menuMusicVolumeModifierDuringPitchMusic = 0.25f;

protected:
    void OnDestroy() override;

private:
    void ProcessPitchList(const IReadMetaGameModel& model);
    void RefreshCells(const IReadMetaGameModel& model);
    void SetLoadingVisuals(bool on);
    std::string ActivePitchId(const IReadMetaGameModel& model) const;

    MenuMusicDuck _menuMusic;
    std::shared_ptr<Task<>> _currentPitchLoadTask;
    std::optional<std::string> _queuedPitchId;
    std::vector<std::string> _shownIds;
    std::vector<Ref<SceneObject>> _cells;
    std::string _selectedId;
    bool _loadingVisuals = false;
    CompositeDisposable _cellClicks;

    ORVO_TYPE(UIPitchSelectPanel, UIPanel);
};

}  // namespace orvo
