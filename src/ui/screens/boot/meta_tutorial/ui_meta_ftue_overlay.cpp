/*
 * Drives the tutorial from one coroutine that lives as long as the overlay is shown. ShowUI
 * fetches the progress tracker, gives the tools their data model and starts Monitor, which runs
 * ready steps sub-step by sub-step and reports each completion to the tracker. HideUI is the
 * single way out, whether called from outside or by Monitor when all is done. It stops the
 * coroutine before undoing what a running sub-step left on screen.
 */
#include "ui/screens/boot/meta_tutorial/ui_meta_ftue_overlay.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/trackers/trackers.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/tutorial/instruction_presenter.h"
#include "ui/screens/boot/meta_tutorial/meta_ftue_steps.h"
#include "ui/screens/boot/meta_tutorial/meta_ftue_tools.h"

namespace orvo {

ORVO_REGISTER(UIMetaFTUEOverlay) {
    type.Field("tools", &UIMetaFTUEOverlay::_toolsMB).Field("background", &UIMetaFTUEOverlay::_background);
}
ORVO_REGISTER(UIPopupMetaFTUE) {}

namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* found = object.Get())
        found->SetActive(active);
}

}  // namespace

UIMetaFTUEOverlay::UIMetaFTUEOverlay() {
    m_PanelType = PanelType::PopupWindow;
    m_IsStackable = false;
}

std::vector<MetaFTUEStep*> UIMetaFTUEOverlay::Steps() const {
    return GetSceneObject().GetComponentsInChildren<MetaFTUEStep>();
}

// Compares counts, not step ids. With no steps authored, 0 >= 0 holds and the overlay hides at
// once; without a tracker the answer is false.
bool UIMetaFTUEOverlay::AllStepsDone(std::size_t steps) const {
    return _ftueProgressionTrackingViaDataModel != nullptr &&
           static_cast<std::size_t>(_ftueProgressionTrackingViaDataModel->GetNumMetaFTUEStepsCompleted()) >= steps;
}

void UIMetaFTUEOverlay::HideSelf() {
    HideUI();
}

void UIMetaFTUEOverlay::ShowUI() {
    UIPanel::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->GetBlackboard().TryGetValue(MetaFTUEProgressionBlackboardKey, _ftueProgressionTrackingViaDataModel);
    // Monitor uses the tracker without checking it, so a missing one has to stop the show here.
    if (_ftueProgressionTrackingViaDataModel == nullptr)
        throw std::logic_error("UIMetaFTUEOverlay: no meta tutorial progress on the blackboard (\"" +
                               std::string(MetaFTUEProgressionBlackboardKey) + "\")");
    SetActive(_background, false);
    if (AllStepsDone(Steps().size())) {
        HideSelf();
        return;
    }
    if (MetaFTUETools* tools = _toolsMB.Get())
        tools->Initialise(m_DataModel);
    // Stopping the earlier routine keeps a repeated show from leaving two monitors running the
    // same steps.
    _currentCoroutine.Stop();
    _currentCoroutine = StartRoutine(Monitor());
}

void UIMetaFTUEOverlay::HideUI() {
    // Comes first so that the sub-step cannot resume and highlight again while its elements are
    // being put back.
    _currentCoroutine.Stop();
    _currentStep = nullptr;
    // A sub-step stopped part-way leaves its lifted elements with the overlay: they go back to their screens.
    for (MetaFTUESubstepStandard* substep : GetSceneObject().GetComponentsInChildren<MetaFTUESubstepStandard>(true))
        substep->ReleaseHighlighting();
    // Sub-steps have dropped their own handles by now; this also hides the hand, which those
    // handles do not cover. The instruction's hiding is not awaited, as this method is not a
    // coroutine.
    if (MetaFTUETools* tools = _toolsMB.Get()) {
        tools->ReleaseAll();
        if (FTUEInstructionPresenter* presenter = tools->_instructionPresenter.Get())
            presenter->HideInstruction().Forget();
    }
    SetActive(_background, false);
    UIPanel::HideUI();
}

Task<> UIMetaFTUEOverlay::Monitor() {
    for (MetaFTUESubstepStandard* substep : GetSceneObject().GetComponentsInChildren<MetaFTUESubstepStandard>())
        substep->GetSceneObject().SetActive(false);
    // Taken once per show, so a step activated later is not seen until the overlay is shown again.
    const std::vector<MetaFTUEStep*> steps = Steps();
    MetaFTUETools& tools = *_toolsMB;
    while (true) {
        if (AllStepsDone(steps.size())) {
            // HideUI stops the very routine running here, so nothing but the return may follow.
            HideSelf();
            co_return;
        }
        for (MetaFTUEStep* step : steps) {
            step->ResetCondition(tools);
            if (_ftueProgressionTrackingViaDataModel->HasPassedMetaFTUEStep(step->StepId) ||
                !step->IsStartConditionMet())
                continue;
            _currentStep = step;
            SetActive(_background, true);
            MetaFTUESubstep::StepTransition transition = MetaFTUESubstep::StepTransition::None;
            // Inactive objects are included because the sub-steps were switched off above and are
            // switched on one at a time.
            const std::vector<MetaFTUESubstep*> substeps =
                step->GetSceneObject().GetComponentsInChildren<MetaFTUESubstep>(true);
            for (std::size_t i = 0; i < substeps.size(); ++i) {
                MetaFTUESubstep* substep = substeps[i];
                substep->GetSceneObject().SetActive(true);
                tools.SetDebugTitle(step->StepId + ":" + substep->GetSceneObject().GetName());
                // Looks ahead so the current sub-step knows to leave its instruction up. With A, B
                // and C, where only B continues its predecessor, A runs as IsContinued, B as
                // PostContinue and C as None.
                if (i + 1 < substeps.size() && substeps[i + 1]->IsContinued(*substep, tools))
                    transition = MetaFTUESubstep::StepTransition::IsContinued;
                co_await substep->RunnerCoroutine(tools, step->PresenterOfType, transition);
                transition = transition == MetaFTUESubstep::StepTransition::IsContinued
                                 ? MetaFTUESubstep::StepTransition::PostContinue
                                 : MetaFTUESubstep::StepTransition::None;
                substep->GetSceneObject().SetActive(false);
                _ftueProgressionTrackingViaDataModel->NotifyMetaFTUESubStepComplete(substep->SubStepId);
            }
            // Reported only after the last sub-step. The loop begins at index 0 whatever sub-steps
            // were reported, so a step cut short starts over when it is next run.
            _ftueProgressionTrackingViaDataModel->NotifyMetaFTUEStepComplete(step->StepId);
            _currentStep = nullptr;
            SetActive(_background, false);
        }
        if (IFTUEInstructionPresenter* presenter = tools.InstructionPresenter())
            co_await presenter->HideInstruction();
        // Gives up the frame on each pass; without it, a pass with no ready step and no presenter
        // would loop without ever yielding.
        co_await Scheduler::NextFrame();
    }
}

}  // namespace orvo
