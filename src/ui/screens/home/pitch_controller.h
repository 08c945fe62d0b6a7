// The front-end stadium's pitch: two halves, each an additive content scene. Both normally show the player's
// own active pitch and follow every model change; the match search swaps in the opponent's half, and boot
// preloads the last used halves, stored under their scene names, before any session exists.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/cancellation.h"
#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "foundation/lifetime/disposable_interface.h"

namespace orvo {

class IAssetManagementFacade;
class IDataModel;
class PrefsStore;
class Scene;
struct PitchConfig;

class IPitchController {
public:
    virtual ~IPitchController() = default;
    virtual bool ReloadPitchOnDataModelUpdate() const = 0;
    virtual void SetReloadPitchOnDataModelUpdate(bool reload) = 0;
    virtual Task<> Preload() = 0;
    virtual void Initialize(IDataModel& dataModel) = 0;
    virtual void Deinitialize() = 0;
    virtual Task<> LoadHomePitch(std::string pitchId) = 0;
    virtual Task<> LoadUserHomePitch(bool setActiveScene) = 0;
    virtual Task<> GetHomeLoadTask() = 0;
    virtual Task<> LoadAwayPitch(std::string pitchId) = 0;
    virtual Task<> LoadUserAwayPitch() = 0;
    virtual Task<> GetAwayLoadTask() = 0;
    virtual Task<> LoadUserFullPitch(bool homeHalfSetActiveScene) = 0;
    virtual void SetRootObjectsActiveStatus(bool isActive) = 0;
    virtual Event<>& OnPitchLoadStarted() = 0;
    virtual Event<>& OnPitchLoadFinished() = 0;
};

/// One half of the stadium. A newer load cancels an older one; a failed or cancelled load is swallowed and
/// forgets its name, so that asking for the same scene again loads it.
class PitchLoadHelper final : public IDisposable {
public:
    using SetActiveScene = std::function<void(Scene&)>;

    PitchLoadHelper(IAssetManagementFacade& assets, SetActiveScene setActiveScene);
    ~PitchLoadHelper() override;
    PitchLoadHelper(const PitchLoadHelper&) = delete;
    PitchLoadHelper& operator=(const PitchLoadHelper&) = delete;

    /// Nothing for an empty name or the scene already shown (any letter case).
    Task<> LoadPitch(std::string assetName, bool setActiveScene);
    /// Awaits the load in progress (its failure passed on); completes at once without one.
    Task<> LoadPitchTask();
    void UnloadPitch();
    void Cancel();
    void Dispose() override;
    void SetRootObjectsActiveStatus(bool isActive);

    const std::string& CurrentPitchAssetName() const;

private:
    struct State;
    static Task<Ref<Scene>> Load(std::shared_ptr<State> state, std::string assetName, CancellationToken token);
    static Task<> Run(std::shared_ptr<State> state, std::string assetName, bool setActiveScene);
    static Task<> UnloadQuietly(IAssetManagementFacade& assets, std::string sceneName);

    std::shared_ptr<State> _state;
};

class PitchController final : public IPitchController {
public:
    static constexpr const char* SELECTED_HOME_PITCH_KEY = "SelectedHomePitch";
    static constexpr const char* SELECTED_AWAY_PITCH_KEY = "SelectedAwayPitch";

    /// `prefs`: the raw preference store (the keys carry no prefix); the process's own when null.
    PitchController(IAssetManagementFacade& assets, PitchLoadHelper::SetActiveScene setActiveScene = {},
                    PrefsStore* prefs = nullptr);
    ~PitchController() override;

    bool ReloadPitchOnDataModelUpdate() const override { return _reloadOnUpdate; }
    void SetReloadPitchOnDataModelUpdate(bool reload) override { _reloadOnUpdate = reload; }
    Task<> Preload() override;
    void Initialize(IDataModel& dataModel) override;
    void Deinitialize() override;
    Task<> LoadHomePitch(std::string pitchId) override;
    Task<> LoadUserHomePitch(bool setActiveScene) override;
    Task<> GetHomeLoadTask() override { return _homeHalf.LoadPitchTask(); }
    Task<> LoadAwayPitch(std::string pitchId) override;
    Task<> LoadUserAwayPitch() override;
    Task<> GetAwayLoadTask() override { return _awayHalf.LoadPitchTask(); }
    Task<> LoadUserFullPitch(bool homeHalfSetActiveScene) override;
    void SetRootObjectsActiveStatus(bool isActive) override;
    Event<>& OnPitchLoadStarted() override { return _loadStarted; }
    Event<>& OnPitchLoadFinished() override { return _loadFinished; }

    PitchLoadHelper& HomeHalf() { return _homeHalf; }
    PitchLoadHelper& AwayHalf() { return _awayHalf; }

private:
    std::shared_ptr<const PitchConfig> FindPitch(const std::string& id, const char* message) const;
    std::string UserPitchId() const;
    static Task<> PitchUpdate(PitchController* self, std::shared_ptr<bool> alive);
    PrefsStore& Prefs() const;

    IAssetManagementFacade& _assets;
    PrefsStore* _prefs;
    IDataModel* _dataModel = nullptr;
    Disposable _dataModelUpdatesSub;
    PitchLoadHelper _homeHalf;
    PitchLoadHelper _awayHalf;
    bool _reloadOnUpdate = true;
    Event<> _loadStarted;
    Event<> _loadFinished;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace orvo
