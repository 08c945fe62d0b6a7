/*
 * Runs the pitch's side of a match: its skies, its background music, and the effects and sounds
 * tied to the remaining time. Setup loads the skies and keeps the match data, Subscribe connects
 * the controller to the match, and the first ready-for-kick-off looks up both pitches and hands
 * their entries to the schedule through Prepare. Tick then passes the remaining time to the
 * schedule, while kick-offs, goals and the match's end start, pause and stop the music. An effect
 * told to burst repeats in its own Update, playing its sequences, until its cancellation token
 * ends it.
 */
#include "match/presentation/stadium/pitch_fx.h"

#include "assets/asset_management/asset_types.h"
#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/studio_event_emitter_extensions.h"
#include "foundation/audio/studio_event_emitter_utils.h"
#include "match/control/shared/client_match_systems.h"
#include "match/presentation/stadium/pitch_fx_utils.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

ORVO_REGISTER(TimeRunsOutSequence) {
    type.Field("_particleSystems", &TimeRunsOutSequence::_particleSystems)
        .Field("_delayBetween", &TimeRunsOutSequence::_delayBetween)
        .Field("_timelineVfxPrefabs", &TimeRunsOutSequence::_timelineVfxPrefabs)
        .Field("_timelineLength", &TimeRunsOutSequence::_timelineLength);
}
ORVO_REGISTER(TimeRunsOutVFX) {
    type.Field("_loopObjectParent", &TimeRunsOutVFX::_loopObjectParent)
        .Field("_burstSequences", &TimeRunsOutVFX::_burstSequences)
        .Field("_isActive", &TimeRunsOutVFX::_isActive);
}
ORVO_REGISTER(TimeRunningOutSFXEntry) {
    type.Field("TimeRemaining", &TimeRunningOutSFXEntry::TimeRemaining)
        .Field("AudioToPlay", &TimeRunningOutSFXEntry::AudioToPlay);
}
ORVO_REGISTER(TimeRunningOutVFXEntry) {
    type.Field("TimeRemainingForActivation", &TimeRunningOutVFXEntry::TimeRemainingForActivation)
        .Field("TimeRemainingForBurstStart", &TimeRunningOutVFXEntry::TimeRemainingForBurstStart)
        .Field("BurstInterval", &TimeRunningOutVFXEntry::BurstInterval)
        .Field("_vfx", &TimeRunningOutVFXEntry::_vfx);
}
ORVO_REGISTER(PitchFX) {
    type.Field("BackgroundGameMusicAudio", &PitchFX::BackgroundGameMusicAudio)
        .Field("StorePageMusicAudio", &PitchFX::StorePageMusicAudio)
        .Field("_timeRunningOutSFXConfigurations", &PitchFX::_timeRunningOutSFXConfigurations)
        .Field("_timeRunningOutVFXConfigurations", &PitchFX::_timeRunningOutVFXConfigurations);
}
ORVO_REGISTER(PitchFXController) {}

// ---- one burst's sequence

void TimeRunsOutSequence::PlaySequence() {
    for (const std::string& prefab : _timelineVfxPrefabs) {
        if (prefab.empty())
            continue;
        SceneObject* parent = GetSceneObject().GetTransform().Parent() != nullptr
                                  ? &GetSceneObject().GetTransform().Parent()->GetSceneObject()
                                  : nullptr;
        Ref<SceneObject> copy = Content::Main().Instantiate(prefab, parent);
        // Each copy goes when its timeline has played, so bursts never pile objects up over a match.
        if (copy)
            _copies.push_back({copy, _timelineLength});
    }
    // Starts the particle steps over, even if an earlier burst is still part way through them;
    // that burst's copies keep their own remaining time.
    _step = 0;
    _wait = 0;
}

void TimeRunsOutSequence::Update() {
    const float dt = Clock::Main().DeltaTime();
    // Runs from the back because erasing moves later entries down, and those have been visited
    // already. An entry also goes when its object was destroyed elsewhere.
    for (std::size_t i = _copies.size(); i-- > 0;) {
        Copy& copy = _copies[i];
        copy.left -= dt;
        if (copy.object == nullptr || copy.left <= 0) {
            if (SceneObject* object = copy.object.Get())
                Destroy(*object);
            _copies.erase(_copies.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (_step < 0)
        return;
    _wait -= dt;
    // Adding the delay to the wait, not resetting it, keeps the spacing on slow frames: with a
    // delay of 0.1 and a first frame of 0.25 seconds, the wait runs -0.25, -0.15, -0.05, 0.05 and
    // three systems start in that frame. A missing system still uses up its delay. Past the end of
    // the list _step becomes -1, which rests the sequence until PlaySequence and also ends this
    // loop when the delay is zero.
    while (_step >= 0 && _wait <= 0) {
        if (_step >= static_cast<int>(_particleSystems.size())) {
            _step = -1;
            break;
        }
        if (ParticleSystem* system = _particleSystems[static_cast<std::size_t>(_step)].Get())
            system->Play();
        ++_step;
        _wait += _delayBetween;
    }
}

// ---- the effect that bursts

void TimeRunsOutVFX::Update() {
    // One frame after its first, an effect hides whatever its state in the scene.
    if (++_framesSeen == 2)
        Deactivate();
    // Deactivate leaves _bursting set, so a hidden effect goes on counting its intervals;
    // PlayBurst does nothing until it is active again.
    if (!_bursting)
        return;
    if (_token.IsCancellationRequested()) {
        _bursting = false;
        return;
    }
    _untilBurst -= Clock::Main().DeltaTime();
    if (_untilBurst <= 0) {
        PlayBurst();
        // The overshoot carries into the next interval, so bursts keep their pace: 0.03 seconds
        // late with an interval of 2 leaves 1.97 until the next. The floor of 0.01 keeps the
        // countdown moving for an interval of zero, and there is at most one burst a frame.
        _untilBurst += std::max(_interval, 0.01f);
    }
}

void TimeRunsOutVFX::Activate() {
    // The guard goes by the flag alone, here and in Deactivate, so the flag, a registered field,
    // has to agree with the objects' state from the start.
    if (_isActive)
        return;
    if (SceneObject* loop = _loopObjectParent.Get())
        loop->SetActive(true);
    for (const Ref<TimeRunsOutSequence>& sequence : _burstSequences)
        if (sequence)
            sequence->GetSceneObject().SetActive(true);
    _isActive = true;
}

void TimeRunsOutVFX::Deactivate() {
    if (!_isActive)
        return;
    if (SceneObject* loop = _loopObjectParent.Get())
        loop->SetActive(false);
    for (const Ref<TimeRunsOutSequence>& sequence : _burstSequences)
        if (sequence)
            sequence->GetSceneObject().SetActive(false);
    _isActive = false;
}

void TimeRunsOutVFX::StartPlayingRepeatedBursts(int burstInterval, CancellationToken token) {
    _token = std::move(token);
    _interval = static_cast<float>(burstInterval);
    // A token that is already cancelled starts nothing and also ends bursts from an earlier call.
    // Activate has to come first, or PlayBurst drops the first burst and the effect shows none
    // until the next interval.
    _bursting = !_token.IsCancellationRequested();
    if (_bursting) {  // the first burst comes at once
        PlayBurst();
        _untilBurst = std::max(_interval, 0.01f);
    }
}

void TimeRunsOutVFX::PlayBurst() {
    if (!_isActive)
        return;
    for (const Ref<TimeRunsOutSequence>& sequence : _burstSequences)
        if (TimeRunsOutSequence* alive = sequence.Get())
            alive->PlaySequence();
}

// ---- the controller

std::string PitchFXController::PredictLoadedPitchSceneName(const GamePitchData& pitch) {
    // An empty scene name comes out as "_XL" alone, which OnReadyForKickOff tests for.
    return pitch.PitchSceneName + "_XL";
}

Task<> PitchFXController::Setup(GameplayData data, IAssetManagementFacade* assets) {
    const std::string home = data.homeTeam.PitchData.PitchSkyboxName, away = data.awayTeam.PitchData.PitchSkyboxName;
    // The references this lambda captures and the key it is given stay valid across the awaits
    // because home, away and the lambda itself live in Setup's coroutine frame until it finishes.
    // The facade is only pointed to, so it has to outlive the loading.
    auto load = [&](const std::string& key) -> Task<std::shared_ptr<Texture2D>> {
        if (assets == nullptr || key.empty())
            co_return nullptr;
        try {
            co_return co_await assets->LoadAsset<Texture2D>(AssetKey(key));
        } catch (const std::exception& error) {
            // The pitch's own sky stays: a sky the catalogue lacks is a missing cosmetic, not a failed match.
            Log::Warning("PitchFXController", "the sky \"{}\" could not be loaded ({}); the default sky stays", key,
                         error.what());
            co_return nullptr;
        }
    };
    std::shared_ptr<Texture2D> skyA = co_await load(home);
    std::shared_ptr<Texture2D> skyB = co_await load(away);
    if (_skyboxMaterial != nullptr) {
        if (skyA)
            _skyboxMaterial->SetTexture("_SkyA", skyA);
        if (skyB)
            _skyboxMaterial->SetTexture("_SkyB", skyB);
    }
    // Set only after both skies have been tried. Until then LocalAndRivalPitchScenes answers two
    // empty names, so Setup has to finish before the first ready-for-kick-off, the one that looks
    // for the pitches.
    _gameplayData = std::make_unique<GameplayData>(data);
}

void PitchFXController::Subscribe(IClientGameplayEvents* events, LocalGameSettingsManager* settings) {
    // Dropping the old subscriptions first lets Subscribe be called again without handlers running
    // twice. The settings are kept as a plain pointer and read again at ready-for-kick-off, so
    // they have to live that long.
    _subscriptions.clear();
    _readyForKickOff = Disposable();
    _settings = settings;
    if (events != nullptr) {
        // Only the first ready-for-kick-off prepares: the handler drops itself before anything else.
        _readyForKickOff = events->ReadyForKickOffEvent.Subscribe(*this, [this](TeamSide side) { OnReadyForKickOff(side); });
        _subscriptions.push_back(events->KickOffEvent.Subscribe(
            *this, [this](bool first, TeamSide side) { OnKickOff(first, side); }));
        _subscriptions.push_back(events->BallEnteredGoalBoundsEvent.Subscribe(
            *this, [this](TeamSide side, glm::vec3 at, const IReadOnlyBasePlayer* scorer) {
                OnBallEnteredGoalBounds(side, at, scorer);
            }));
        _subscriptions.push_back(events->MatchCompleteEvent.Subscribe(*this, [this] { OnMatchComplete(); }));
    }
    if (settings != nullptr)
        _subscriptions.push_back(settings->OnPitchBgmSourceSettingChanged.Subscribe(
            *this, [this](PitchBgmSource old, PitchBgmSource now) { OnPitchBgmSourceSettingChanged(old, now); }));
}

std::pair<std::string, std::string> PitchFXController::LocalAndRivalPitchScenes() const {
    if (_gameplayData == nullptr)
        return {};
    const GameplayData& data = *_gameplayData;
    // A local user who is not the home team's player counts as the away side; the away profile is
    // not compared.
    const bool localIsHome = data.homeTeam.PlayerProfile.UserID == data.LocalUserId;
    const GameTeamData& local = localIsHome ? data.homeTeam : data.awayTeam;
    const GameTeamData& rival = localIsHome ? data.awayTeam : data.homeTeam;
    return {PredictLoadedPitchSceneName(local.PitchData), PredictLoadedPitchSceneName(rival.PitchData)};
}

void PitchFXController::OnReadyForKickOff(TeamSide) {
    _readyForKickOff = Disposable();  // later kick-offs never prepare again
    if (_prepared)
        return;
    auto [localScene, rivalScene] = LocalAndRivalPitchScenes();
    // Keyed by scene name, so two teams with the same pitch share one entry and get the same
    // component. A name left out, or an entry that stays null, gives Prepare a null pitch, which
    // it accepts.
    std::map<std::string, PitchFX*> found;
    // A pitch without a scene name (a match set up without pitches) has nothing to find.
    if (!localScene.empty() && localScene != "_XL")
        found.emplace(localScene, nullptr);
    if (!rivalScene.empty() && rivalScene != "_XL")
        found.emplace(rivalScene, nullptr);
    PitchFXUtils::FindPitchSingletonComponents(found);
    auto of = [&](const std::string& name) {
        auto entry = found.find(name);
        return entry != found.end() ? entry->second : nullptr;
    };
    const PitchBgmSource source = _settings != nullptr && _settings->IsInitialized() ? _settings->PitchBgmSource()
                                                                                    : PitchBgmSource::RivalPlayer;
    Prepare(of(localScene), of(rivalScene), source);
    Log::Info("PitchFXController", "pitch music: the {} pitch's ({}), {}",
              source == PitchBgmSource::LocalPlayer ? "local" : "rival",
              source == PitchBgmSource::LocalPlayer ? localScene : rivalScene,
              _selectedPitchBackgroundMusicAudio ? "found" : "none to play");
}

void PitchFXController::Prepare(PitchFX* local, PitchFX* rival, PitchBgmSource source) {
    _prepared = true;
    _localPitchBackgroundMusicAudio = local != nullptr ? local->BackgroundGameMusicAudio : Ref<StudioEventEmitter>();
    _rivalPitchBackgroundMusicAudio = rival != nullptr ? rival->BackgroundGameMusicAudio : Ref<StudioEventEmitter>();
    // Has to follow the two assignments above, as it picks one of them. A missing pitch leaves an
    // empty reference, so there may be no music to select.
    _selectedPitchBackgroundMusicAudio = GetEmitterForPitchBgmSource(source);
    std::vector<TimeRunningOutVFXConfiguration> effects;
    _armedEffects.clear();
    // Effects come from both pitches. The schedule gets plain pointers, while _armedEffects keeps
    // references through which OnDestroy can tell whether an effect still exists.
    for (PitchFX* pitch : {local, rival}) {
        if (pitch == nullptr)
            continue;
        for (const TimeRunningOutVFXEntry& entry : pitch->_timeRunningOutVFXConfigurations) {
            effects.push_back({entry.TimeRemainingForActivation, entry.TimeRemainingForBurstStart, entry.BurstInterval,
                               entry._vfx.Get()});
            _armedEffects.push_back(entry._vfx);
        }
    }
    std::vector<TimeRunningOutSFXConfiguration> sounds;
    _armedSounds.clear();
    if (local != nullptr) {  // the rival pitch's sounds are never armed
        for (const TimeRunningOutSFXEntry& entry : local->_timeRunningOutSFXConfigurations) {
            Ref<StudioEventEmitter> emitter = entry.AudioToPlay;
            // The closure holds its own copy of the reference, as the loop's variable is gone when
            // the sound falls due. An entry with no emitter is still armed, with an empty
            // function.
            sounds.push_back({entry.TimeRemaining, emitter ? std::function<void()>([emitter] {
                StudioEventEmitterExtensions::TryPlay(emitter);
            })
                                                           : std::function<void()>()});
            _armedSounds.push_back(emitter);
        }
    }
    _schedule.Arm(std::move(sounds), std::move(effects));
}

void PitchFXController::Tick(const IMatchStatus& status) {
    const MatchStateName state = status.MatchState();
    if (state != MatchStateName::GoalScored && state != MatchStateName::Running)
        return;
    // The token is fetched anew at each call because OnMatchComplete replaces its source.
    _schedule.Tick(status.RemainingMatchTime(), _vfxBurstCancellationTokenSource->Token());
}

void PitchFXController::OnKickOff(bool firstKickOff, TeamSide) {
    // The first kick-off starts the music; later ones resume what OnBallEnteredGoalBounds paused.
    if (firstKickOff)
        StudioEventEmitterExtensions::TryPlay(_selectedPitchBackgroundMusicAudio);
    else
        SetPitchBackgroundMusicAudioPaused(false);
}

void PitchFXController::OnBallEnteredGoalBounds(TeamSide, glm::vec3, const IReadOnlyBasePlayer*) {
    SetPitchBackgroundMusicAudioPaused(true);
}

void PitchFXController::OnMatchComplete() {
    StopPlayingPitchBackgroundMusicAudio();
    // Effects already bursting hold the cancelled token and stop at their next Update. The new
    // source matters because a token from the cancelled one would stop any later burst before it
    // began.
    _vfxBurstCancellationTokenSource->Cancel();
    _vfxBurstCancellationTokenSource = std::make_unique<CancellationSource>();
}

void PitchFXController::OnPitchBgmSourceSettingChanged(PitchBgmSource oldSource, PitchBgmSource newSource) {
    if (oldSource == newSource)
        return;
    // Taken before the selection changes, as the crossfade needs both ends. Before Prepare both
    // emitters are empty, and Prepare makes the selection again from the source it is given.
    const Ref<StudioEventEmitter> previous = _selectedPitchBackgroundMusicAudio;
    _selectedPitchBackgroundMusicAudio = GetEmitterForPitchBgmSource(newSource);
    if (!_prepared || previous == _selectedPitchBackgroundMusicAudio)
        return;  // nothing plays yet, or both pitches play the same music
    // The other pitch's music takes over where this one was, paused if it was paused.
    StudioEventEmitterUtils::TryCrossfade(previous, _selectedPitchBackgroundMusicAudio,
                                          StudioEventEmitterUtils::DataToCopyDuringCrossfade::All);
}

void PitchFXController::SetPitchBackgroundMusicAudioPaused(bool paused) {
    StudioEventEmitterExtensions::TrySetPaused(_selectedPitchBackgroundMusicAudio, paused);
}

void PitchFXController::StopPlayingPitchBackgroundMusicAudio() {
    StudioEventEmitterExtensions::TryStop(_selectedPitchBackgroundMusicAudio);
}

Ref<StudioEventEmitter> PitchFXController::GetEmitterForPitchBgmSource(PitchBgmSource source) const {
    switch (source) {
        case PitchBgmSource::RivalPlayer:
            return _rivalPitchBackgroundMusicAudio;
        case PitchBgmSource::LocalPlayer:
            return _localPitchBackgroundMusicAudio;
    }
    // The empty reference stands for no music, as it does for a pitch that was not found.
    return {};
}

void PitchFXController::OnDestroy() {
    // Subscriptions go first, so no match event can start or resume the music during the teardown.
    // Cancelling ends the bursts, which Deactivate alone would leave counting. An effect may
    // already have been destroyed, hence the check before each Deactivate.
    _subscriptions.clear();
    _readyForKickOff = Disposable();
    StopPlayingPitchBackgroundMusicAudio();
    for (const Ref<StudioEventEmitter>& sound : _armedSounds)
        StudioEventEmitterExtensions::TryStop(sound);
    _armedSounds.clear();
    _vfxBurstCancellationTokenSource->Cancel();
    for (const Ref<TimeRunsOutVFX>& effect : _armedEffects)
        if (TimeRunsOutVFX* alive = effect.Get())
            alive->Deactivate();
    _armedEffects.clear();
}

}  // namespace orvo
