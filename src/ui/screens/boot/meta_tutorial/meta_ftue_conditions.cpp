/*
 * Supplies the conditions a tutorial step waits on. ResetCondition prepares a condition, taking
 * the data model from the tools or clearing what an earlier run left; Wait then suspends until
 * keepWaiting() turns false. IsConditionMet gives the answer at the moment of asking, which lets
 * the compound condition combine others without knowing their types.
 */
#include "ui/screens/boot/meta_tutorial/meta_ftue_conditions.h"

#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/general_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/tutorial/instruction_presenter.h"
#include "ui/screens/boot/meta_tutorial/meta_ftue_tools.h"

namespace orvo {

ORVO_REGISTER(IMetaFTUEStepCondition) {}
ORVO_REGISTER(FTUEBaseConditionWait) {}
ORVO_REGISTER(FTUEConditionWaitForUIPanelOpen) {
    type.Field("screenName", &FTUEConditionWaitForUIPanelOpen::_screenName);
}
ORVO_REGISTER(FTUEConditionWaitForUIPanelClose) {
    type.Field("screenName", &FTUEConditionWaitForUIPanelClose::_screenName);
}
ORVO_REGISTER(FTUEConditionWaitForTapAnywhere) {}
ORVO_REGISTER(FTUEConditionWaitForCompound) {
    type.Field("conditions", &FTUEConditionWaitForCompound::_conditions);
}
ORVO_REGISTER(FTUEConditionWaitTeamTrophyThreshold) {}

// A panel counts as open when a UIPanel of that name is found under the manager's object. With no
// manager the answer is false, the same as for a closed panel.
bool IsUIPanelOpen(const std::string& screenName) {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return false;
    for (UIPanel* panel : manager->GetSceneObject().GetComponentsInChildren<UIPanel>())
        if (panel->GetPanelName() == screenName)
            return true;
    return false;
}

Task<> FTUEBaseConditionWait::Wait(IMetaFTUETools&) {
    // The test runs on this object each time, so the condition must stay alive until the wait
    // ends.
    co_await Scheduler::Until([this] { return !keepWaiting(); });
}

void FTUEBaseConditionWait::ResetCondition(IMetaFTUETools& tools) {
    DataModel = tools.DataModel();
}

Task<> FTUEConditionWaitForTapAnywhere::Wait(IMetaFTUETools& tools) {
    // The subscription starts with the wait, so earlier taps do not count. The first tap sets the
    // flag and drops the subscription.
    if (IFTUEInstructionPresenter* presenter = tools.InstructionPresenter())
        _tap = presenter->TapAnywhere.Subscribe([this] {
            _tapAnywhereDetected = true;
            _tap.Dispose();
        });
    co_await FTUEBaseConditionWait::Wait(tools);
}

void FTUEConditionWaitForTapAnywhere::ResetCondition(IMetaFTUETools& tools) {
    FTUEBaseConditionWait::ResetCondition(tools);
    // Dropped before the flag is cleared, so a subscription from an earlier wait cannot set it
    // again.
    _tap.Dispose();
    _tapAnywhereDetected = false;
}

// Met when no entry is unmet: null entries are skipped, so an empty list, or one of nulls only, is
// met at once.
bool FTUEConditionWaitForCompound::IsConditionMet() {
    for (const std::shared_ptr<IMetaFTUEStepCondition>& condition : _conditions)
        if (condition != nullptr && !condition->IsConditionMet())
            return false;
    return true;
}

// Passes the tools on, so that each entry prepares itself. The compound's own check reads only its
// entries and needs no data model.
void FTUEConditionWaitForCompound::ResetCondition(IMetaFTUETools& tools) {
    for (const std::shared_ptr<IMetaFTUEStepCondition>& condition : _conditions)
        if (condition != nullptr)
            condition->ResetCondition(tools);
}

bool FTUEConditionWaitTeamTrophyThreshold::IsConditionMet() {
    // Without a data model, a snapshot or a config the condition counts as not met, so the step
    // does not advance on missing data.
    if (DataModel == nullptr)
        return false;
    MetaModelSnapshot model = DataModel->Current();
    if (model == nullptr)
        return false;
    std::shared_ptr<GameplayConfig> config = model->GetGameplayConfig();
    // Reaching the threshold is enough: with a threshold of 100, 100 trophies meet it and 99 do
    // not.
    return config != nullptr &&
           model->GetUserData().LeagueData.CurrentTrophyCount >= config->MultiTeamTrophyThreshold;
}

}  // namespace orvo
