// What a meta tutorial step waits for before it starts, and a sub-step before it ends: a screen open or
// closed, a tap on the instruction, all of several conditions, or the player's trophies reaching the
// threshold for more than one team. Conditions are authored on the steps as polymorphic records.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/task.h"
#include "engine/core/type_info.h"

namespace orvo {

class IDataModel;
class IMetaFTUETools;

struct IMetaFTUEStepCondition {
    virtual ~IMetaFTUEStepCondition() = default;
    /// Waits, testing once a frame, until the condition is met.
    virtual Task<> Wait(IMetaFTUETools& tools) = 0;
    virtual bool IsConditionMet() = 0;
    virtual void ResetCondition(IMetaFTUETools& tools) = 0;
    ORVO_STRUCT(IMetaFTUEStepCondition)
};

struct FTUEBaseConditionWait : IMetaFTUEStepCondition {
    Task<> Wait(IMetaFTUETools& tools) override;
    void ResetCondition(IMetaFTUETools& tools) override;
    bool keepWaiting() { return !IsConditionMet(); }
    IDataModel* DataModel = nullptr;
    ORVO_STRUCT_DERIVED(FTUEBaseConditionWait, IMetaFTUEStepCondition)
};

/// An active panel among the user-interface manager's has that screen name.
bool IsUIPanelOpen(const std::string& screenName);

struct FTUEConditionWaitForUIPanelOpen : FTUEBaseConditionWait {
    bool IsConditionMet() override { return IsUIPanelOpen(_screenName); }
    std::string _screenName;
    ORVO_STRUCT_DERIVED(FTUEConditionWaitForUIPanelOpen, FTUEBaseConditionWait)
};

struct FTUEConditionWaitForUIPanelClose : FTUEBaseConditionWait {
    bool IsConditionMet() override { return !IsUIPanelOpen(_screenName); }
    std::string _screenName;
    ORVO_STRUCT_DERIVED(FTUEConditionWaitForUIPanelClose, FTUEBaseConditionWait)
};

struct FTUEConditionWaitForTapAnywhere : FTUEBaseConditionWait {
    /// Listens, once, for the instruction presenter's tap.
    Task<> Wait(IMetaFTUETools& tools) override;
    void ResetCondition(IMetaFTUETools& tools) override;
    bool IsConditionMet() override { return _tapAnywhereDetected; }
    bool _tapAnywhereDetected = false;
    ORVO_STRUCT_DERIVED(FTUEConditionWaitForTapAnywhere, FTUEBaseConditionWait)

private:
    Disposable _tap;
};

struct FTUEConditionWaitForCompound : FTUEBaseConditionWait {
    bool IsConditionMet() override;
    /// Resets every member, not itself.
    void ResetCondition(IMetaFTUETools& tools) override;
    std::vector<std::shared_ptr<IMetaFTUEStepCondition>> _conditions;
    ORVO_STRUCT_DERIVED(FTUEConditionWaitForCompound, FTUEBaseConditionWait)
};

struct FTUEConditionWaitTeamTrophyThreshold : FTUEBaseConditionWait {
    bool IsConditionMet() override;
    ORVO_STRUCT_DERIVED(FTUEConditionWaitTeamTrophyThreshold, FTUEBaseConditionWait)
};

}  // namespace orvo
