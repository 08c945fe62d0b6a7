// The pitches' own presentation in a match: each pitch scene's PitchFX holds its music and its last-seconds
// sounds and effects; PitchFXController picks whose music plays (the local person's pitch or the rival's,
// as the person chose in the settings), arms the last seconds from both pitches and fires them from the
// match clock, and puts the two teams' skies into the sky material. A sky that
// cannot be loaded leaves the sky as it was: a missing cosmetic never stops the match from being set up.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/audio/studio_event_emitter.h"
#include "engine/core/cancellation.h"
#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/presentation/stadium/time_running_out.h"

namespace orvo {

class IAssetManagementFacade;
class IClientGameplayEvents;
class IMatchStatus;
class IReadOnlyBasePlayer;
class Material;
class ParticleSystem;
class SceneObject;

/// One burst's sequence: particle systems one after another, and timeline effects copied and played once.
class TimeRunsOutSequence : public Behaviour {
public:
    void PlaySequence();
    bool IsPlaying() const { return _step >= 0; }
    /// The copies made by bursts that have not yet finished.
    std::size_t LiveCopies() const { return _copies.size(); }

    std::vector<Ref<ParticleSystem>> _particleSystems;
    float _delayBetween = 0.08f;  // seconds after each system
    std::vector<std::string> _timelineVfxPrefabs;  // templates
    float _timelineLength = 2.0f;  // seconds a copy plays before it is destroyed

protected:
    void Update() override;
    void OnDisable() override { _step = -1; }

private:
    int _step = -1;  // the next particle system; -1 when no sequence runs
    float _wait = 0;
    struct Copy {
        Ref<SceneObject> object;
        float left = 0;
    };
    std::vector<Copy> _copies;

    ORVO_TYPE(TimeRunsOutSequence, Behaviour);
};

class TimeRunsOutVFX : public Behaviour, public ITimeRunningOutVFXComponent {
public:
    bool IsActive() const override { return _isActive; }
    void Activate() override;
    void StartPlayingRepeatedBursts(int burstInterval, CancellationToken token) override;
    void PlayBurst() override;
    void Deactivate() override;

    Ref<SceneObject> _loopObjectParent;
    std::vector<Ref<TimeRunsOutSequence>> _burstSequences;
    bool _isActive = true;

protected:
    void Update() override;

private:
    int _framesSeen = 0;
    bool _bursting = false;
    float _interval = 1, _untilBurst = 0;
    CancellationToken _token;

    ORVO_TYPE(TimeRunsOutVFX, Behaviour);
};

struct TimeRunningOutSFXEntry {
    std::int32_t TimeRemaining = 0;
    Ref<StudioEventEmitter> AudioToPlay;

    ORVO_STRUCT(TimeRunningOutSFXEntry)
};

struct TimeRunningOutVFXEntry {
    std::int32_t TimeRemainingForActivation = 0;
    std::int32_t TimeRemainingForBurstStart = 0;
    std::int32_t BurstInterval = 1;
    Ref<TimeRunsOutVFX> _vfx;

    ORVO_STRUCT(TimeRunningOutVFXEntry)
};

class PitchFX : public Behaviour {
public:
    Ref<StudioEventEmitter> BackgroundGameMusicAudio;
    Ref<StudioEventEmitter> StorePageMusicAudio;
    std::vector<TimeRunningOutSFXEntry> _timeRunningOutSFXConfigurations;
    std::vector<TimeRunningOutVFXEntry> _timeRunningOutVFXConfigurations;

    ORVO_TYPE(PitchFX, Behaviour);
};

/// Whose pitch music plays in a match follows the person's stored choice: the local person's pitch or the
/// rival's. The match's events drive it: the first ready-for-kick-off chooses the music and arms the last
/// seconds, the first kick-off starts the music, a goal pauses it, each later kick-off resumes it and the
/// end of the match stops it. A change of the choice mid-match crossfades to the other pitch's music.
class PitchFXController : public Behaviour {
public:
    /// The scene name a pitch's half is loaded under: its scene name followed by "_XL".
    static std::string PredictLoadedPitchSceneName(const GamePitchData& pitch);

    /// Loads both skies into the sky material, home as "_SkyA" and away as "_SkyB"; a sky that fails to load
    /// is logged and left out. Then keeps the set-up record.
    Task<> Setup(GameplayData data, IAssetManagementFacade* assets);
    /// Keeps the set-up record alone (a match whose sky is the stadium's own).
    void SetGameplayData(const GameplayData& data) { _gameplayData = std::make_unique<GameplayData>(data); }
    /// Follows the match's events and the settings' pitch-music source; either may be missing, and without
    /// the events nothing is ever prepared or played. Called again, it drops the old subscriptions first.
    void Subscribe(IClientGameplayEvents* events, LocalGameSettingsManager* settings);

    void OnReadyForKickOff(TeamSide side);
    void OnKickOff(bool firstKickOff, TeamSide side);
    void OnBallEnteredGoalBounds(TeamSide side, glm::vec3 position, const IReadOnlyBasePlayer* scorer);
    /// Music stopped and every burst ended.
    void OnMatchComplete();
    void OnPitchBgmSourceSettingChanged(PitchBgmSource oldSource, PitchBgmSource newSource);

    /// Chooses the music by `source` and arms the last seconds from the local and the rival pitch (the
    /// rival's sounds are never armed): what the first ready-for-kick-off does with the two pitches found.
    void Prepare(PitchFX* local, PitchFX* rival, PitchBgmSource source);
    /// One network tick: nothing unless the match runs or pauses for a goal.
    void Tick(const IMatchStatus& status);

    void SetPitchBackgroundMusicAudioPaused(bool paused);
    void StopPlayingPitchBackgroundMusicAudio();
    /// The rival's music for RivalPlayer, the local person's for LocalPlayer, none for anything else.
    Ref<StudioEventEmitter> GetEmitterForPitchBgmSource(PitchBgmSource source) const;
    const Ref<StudioEventEmitter>& SelectedEmitter() const { return _selectedPitchBackgroundMusicAudio; }
    bool IsPrepared() const { return _prepared; }

    std::shared_ptr<Material> _skyboxMaterial;
    const TimeRunningOutSchedule& Schedule() const { return _schedule; }

protected:
    void OnDestroy() override;

private:
    /// The local and the rival pitch's scene names of the set-up record: the local person is the home
    /// team when the home team's user is the record's local user.
    std::pair<std::string, std::string> LocalAndRivalPitchScenes() const;

    Ref<StudioEventEmitter> _localPitchBackgroundMusicAudio;
    Ref<StudioEventEmitter> _rivalPitchBackgroundMusicAudio;
    Ref<StudioEventEmitter> _selectedPitchBackgroundMusicAudio;
    TimeRunningOutSchedule _schedule;
    std::vector<Ref<StudioEventEmitter>> _armedSounds;
    std::vector<Ref<TimeRunsOutVFX>> _armedEffects;
    std::unique_ptr<CancellationSource> _vfxBurstCancellationTokenSource = std::make_unique<CancellationSource>();
    std::unique_ptr<GameplayData> _gameplayData;
    LocalGameSettingsManager* _settings = nullptr;
    std::vector<Disposable> _subscriptions;
    Disposable _readyForKickOff;
    bool _prepared = false;

    ORVO_TYPE(PitchFXController, Behaviour);
};

}  // namespace orvo
