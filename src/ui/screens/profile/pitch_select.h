// Where the player chooses the home pitch of the active squad, one of the team customisation screens: the
// owned pitches, unlocked first; a tap previews the pitch in the front-end stadium (one load at a time, the
// latest tap waiting) and then plays its store-page music, Apply equips it. While the screen shows, the menu
// music plays at a quarter of its volume.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/task.h"
#include "ui/screens/squad/panels/ui_base_squad_control_panel.h"

namespace orvo {

class IPitchController;
class StudioEventEmitter;
class UIBenchItem;
class UICustomisationBenchItem;
class UIPitchItemsLoopScrollViewer;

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

class UIPitchSelectPanel : public UIBaseSquadControlPanel {
public:
    std::string GetPanelName() const override { return "UIPitchSelect"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    /// Closes and opens the squad select.
    void OnCloseButtonClicked() override;
    void OnBtnFilterClicked() override {}
    void DisplayDropdownOptions() override;
    /// Throws an out-of-range error for an index beyond the two options.
    void OnDropdownValueChanged(int index) override;
    void UpdateToSelectedSquadIndex(int index) override;

    /// A tap, or the list's own selection of the equipped pitch: previews it.
    void OnPitchClicked(UIBenchItem* item);
    /// Throws for a locked pitch.
    void OnPitchApplied(UICustomisationBenchItem* item);
    void OnUpdateSeenPitches(const std::set<std::string>& ids);
    Task<> RunPitchLoad(std::string pitchId);
    Task<> AwaitPitchLoadingInProgress();

    /// The scene the front-end stadium shows the pitch's home half in.
    std::string PredictLoadedPitchSceneName(const std::string& pitchId) const;
    /// The store-page music of the pitch's effects in that scene; false when there is none.
    bool TryGetPitchMusicEventEmitter(const std::string& pitchId, Ref<StudioEventEmitter>& emitter) const;
    void StartPlayingPitchAudio(const std::string& pitchId);
    void StopPlayingPitchAudio();

    const std::string& LoadingPitchId() const { return _loadingPitchId; }
    const std::string& QueuedPitchId() const { return _queuedPitchId; }
    bool IsLoading() const { return _loading; }
    /// The pitch music playing, or null.
    StudioEventEmitter* PitchMusic() const;

    /// The front-end stadium the previews load into; the scene's when none is given (a test's).
    static void SetPitchController(IPitchController* controller);

    // Authored.
    Ref<UIPitchItemsLoopScrollViewer> _loopScrollViewer;
    float _menuMusicVolumeModifierDuringPitchMusic = 0.25f;

protected:
    void OnDestroy() override;

private:
    void ProcessPitchList(const IReadMetaGameModel& model);
    /// One load at a time; the latest pitch chosen meanwhile waits.
    void PreviewPitch(const std::string& pitchId);
    void FocusFirstCell();
    void FocusFirstCellWhenNoneHasIt();
    IPitchController* PitchController() const;

    IPitchController* _pitchController = nullptr;
    MenuMusicDuck _menuMusic;
    Ref<StudioEventEmitter> _pitchMusicAudio;
    std::shared_ptr<Task<>> _currentPitchLoadTask;
    std::string _queuedPitchId;  // empty when none waits
    std::string _loadingPitchId;
    bool _loading = false;
    CompositeDisposable _listEvents;
    Disposable _deviceChanged;

    ORVO_TYPE(UIPitchSelectPanel, UIBaseSquadControlPanel);
};

}  // namespace orvo
