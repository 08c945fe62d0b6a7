// Progress trackers over the data model, handed to the match and the menus, and the watchers that mirror or
// react to the model: achievements to the platform, long pauses to a reboot.
#pragma once
#include <memory>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "foundation/lifetime/app_flow_observable.h"
#include "foundation/lifetime/disposable_interface.h"
#include "match/core/bridge/gameplay_launcher.h"
#include "metagame/client/data_model/data_model.h"

namespace orvo {

class IPlatformAchievements;

class FTUEProgressionTrackingViaDataModel final : public IFTUEProgressionTracking {
public:
    explicit FTUEProgressionTrackingViaDataModel(IDataModel& dataModel) : _dataModel(dataModel) {}
    void NotifyFTUESubStepComplete(const std::string& id) override {
        _dataModel.Ops().NotifyFTUESubStepComplete(id);
    }
    void NotifyFTUEComplete() override { _dataModel.Ops().NotifyFTUEComplete(); }
    void UpdateFTUEProgress(const std::string& id, std::int32_t score) override {
        _dataModel.Ops().UpdateFTUEProgress(id, score);
    }
    void NotifyFTUETaskSkipped(const std::string& id) override { _dataModel.Ops().NotifyFTUETaskSkipped(id); }
    /// Empty when every step has a result.
    std::string GetNextFTUEStep() override;

private:
    IDataModel& _dataModel;
};

class MetaFTUEProgressionTrackingViaDataModel {
public:
    explicit MetaFTUEProgressionTrackingViaDataModel(IDataModel& dataModel) : _dataModel(dataModel) {}
    bool HasPassedMetaFTUEStep(const std::string& id) const {
        return _dataModel.Current()->HasPassedMetaFTUEStep(id);
    }
    int GetNumMetaFTUEStepsCompleted() const { return _dataModel.Current()->GetNumMetaFTUEStepsCompleted(); }
    void NotifyMetaFTUEStepComplete(const std::string& id) {
        _dataModel.Ops().NotifyMetaFTUEStepComplete(id);
    }
    void NotifyMetaFTUESubStepComplete(const std::string& id) {
        _dataModel.Ops().NotifyMetaFTUESubStepComplete(id);
    }

private:
    IDataModel& _dataModel;
};

class AchievementProgressionTrackingViaDataModel {
public:
    explicit AchievementProgressionTrackingViaDataModel(IDataModel& dataModel) : _dataModel(dataModel) {}
    /// True only when this report unlocks the achievement (progress 100); raises AchievementUnlockedEvent
    /// then.
    bool UpdateAchievementProgress(const std::string& id, std::int32_t progress);
    Event<const std::string&>& AchievementUnlockedEvent() { return _unlocked; }

private:
    IDataModel& _dataModel;
    Event<const std::string&> _unlocked;
};

/// Mirrors the model's achievement progress to the platform's achievements on every model update.
class MetagameAchievementManager final : public IDisposable {
public:
    MetagameAchievementManager(IDataModel& dataModel, IPlatformAchievements* platform);
    ~MetagameAchievementManager() override { Dispose(); }
    void Dispose() override { _subscription.Dispose(); }

private:
    IPlatformAchievements* _platform;
    std::map<std::string, std::int32_t> _reported;
    Disposable _subscription;
};

/// Runs the reboot action when the application resumes after a pause longer than InactivityMS of
/// "GameplayConfig".
class InactivityTracker final : public IDisposable {
public:
    InactivityTracker(const IAppFlowObservable& appFlow, const IConfigSource& configs,
                      std::function<void()> reboot, std::function<double()> realSeconds = {});
    ~InactivityTracker() override { Dispose(); }
    void Dispose() override;

private:
    std::function<void()> _reboot;
    std::function<double()> _realSeconds;
    double _inactivitySeconds = 0;
    double _pausedAt = -1;
    Disposable _paused;
    Disposable _resumed;
};

}  // namespace orvo
