/*
 * Carries progress between the data model and its surroundings. Achievement reports go to the
 * model as commands, and an unlock is found by comparing the model before and after. The manager
 * forwards to the platform only progress that differs from its last report. The inactivity tracker
 * notes the moment of a pause and decides on resume whether to reboot.
 */
#include "metagame/client/trackers/trackers.h"

#include <chrono>

#include "foundation/platform/platform_session.h"

namespace orvo {

std::string FTUEProgressionTrackingViaDataModel::GetNextFTUEStep() {
    auto step = _dataModel.Current()->GetNextFTUEStep();
    return step ? step->ID : std::string();
}

bool AchievementProgressionTrackingViaDataModel::UpdateAchievementProgress(const std::string& id,
                                                                           std::int32_t progress) {
    auto isUnlocked = [&] {
        for (const AchievementProgressData& entry : _dataModel.Current()->GetUserData().AchievementsData) {
            if (entry.Id == id) {
                return entry.IsUnlocked;
            }
        }
        return false;
    };
    // Read before the command runs, since afterwards a fresh unlock and an old one look alike; an
    // id without an entry counts as locked.
    const bool before = isUnlocked();
    _dataModel.Ops().UpdateAchievementProgress(id, progress);
    if (!before && isUnlocked()) {
        _unlocked.Invoke(id);
        return true;
    }
    return false;
}

MetagameAchievementManager::MetagameAchievementManager(IDataModel& dataModel, IPlatformAchievements* platform)
    : _platform(platform) {
    _subscription = dataModel.Updates().Subscribe([this](const MetaModelSnapshot& model) {
        if (_platform == nullptr || model == nullptr) {
            return;
        }
        for (const AchievementProgressData& entry : model->GetUserData().AchievementsData) {
            auto reported = _reported.find(entry.Id);
            // An entry seen for the first time is sent, and so is a change from 40 to 60; an
            // update that leaves it at 40 sends nothing.
            if (reported == _reported.end() || reported->second != entry.Progress) {
                _platform->UpdateAchievementProgress(entry.Id, entry.Progress);
                _reported[entry.Id] = entry.Progress;
            }
        }
    });
}

InactivityTracker::InactivityTracker(const IAppFlowObservable& appFlow, const IConfigSource& configs,
                                     std::function<void()> reboot, std::function<double()> realSeconds)
    : _reboot(std::move(reboot)), _realSeconds(std::move(realSeconds)) {
    if (!_realSeconds) {
        _realSeconds = [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    }
    _inactivitySeconds = configs.Get<GameplayConfig>("GameplayConfig")->InactivityMS / 1000.0;
    _paused =
        appFlow.ApplicationPaused().Subscribe([this](const AppFlowEvent&) { _pausedAt = _realSeconds(); });
    _resumed = appFlow.ApplicationResumed().Subscribe([this](const AppFlowEvent&) {
        // A negative _pausedAt means no pause is pending, and an InactivityMS of 0 turns the check
        // off. With 300000 ms, 301 seconds away reboots and exactly 300 does not.
        if (_pausedAt >= 0 && _inactivitySeconds > 0 && _realSeconds() - _pausedAt > _inactivitySeconds &&
            _reboot) {
            // Reset before the call, because no member may be touched once the reboot has run.
            _pausedAt = -1;
            auto reboot = _reboot;  // the reboot may dispose this tracker
            reboot();
            return;
        }
        _pausedAt = -1;
    });
}

void InactivityTracker::Dispose() {
    _paused.Dispose();
    _resumed.Dispose();
}

}  // namespace orvo
