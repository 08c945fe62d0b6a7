/*
 * Carries one tutorial sub-step from start to finish: it resets the end condition, highlights the
 * tagged elements, starts the instruction and sleeps until the condition is met. The highlight and
 * the cutout are held as Disposables, and both have to be released before the next sub-step asks
 * the tools for its own. The transition passed in decides what is carried over between
 * neighbouring sub-steps.
 */
#include "ui/screens/boot/meta_tutorial/meta_ftue_steps.h"

#include <stdexcept>

#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/tutorial/instruction_presenter.h"
#include "ui/screens/boot/meta_tutorial/meta_ftue_tools.h"

namespace orvo {

ORVO_REGISTER(MetaFTUEStep) {
    type.Field("StepId", &MetaFTUEStep::StepId)
        .Field("PresenterOfType", &MetaFTUEStep::PresenterOfType)
        .Field("startCondition", &MetaFTUEStep::_startCondition);
}
ORVO_REGISTER(MetaFTUESubstep) {
    type.Field("SubStepId", &MetaFTUESubstep::SubStepId);
}
ORVO_REGISTER(MetaFTUESubstepStandard) {
    type.Field("highlightTag", &MetaFTUESubstepStandard::_highlightTag)
        .Field("scopeID", &MetaFTUESubstepStandard::_scopeID)
        .Field("instructionData", &MetaFTUESubstepStandard::_instructionData)
        .Field("waitTime", &MetaFTUESubstepStandard::_waitTime)
        .Field("showPointer", &MetaFTUESubstepStandard::_showPointer)
        .Field("endCondition", &MetaFTUESubstepStandard::_endCondition);
}

// Compares placement alone (side, pose and preset position), so sub-steps with different texts can
// still continue one another. A previous sub-step of another class gives false.
bool MetaFTUESubstepStandard::IsContinued(const MetaFTUESubstep& previous, IMetaFTUETools&) const {
    const auto* other = dynamic_cast<const MetaFTUESubstepStandard*>(&previous);
    if (other == nullptr)
        return false;
    const InstructionData& a = _instructionData;
    const InstructionData& b = other->_instructionData;
    return a.IsOnRightSide == b.IsOnRightSide && a.PresenterPoseType == b.PresenterPoseType &&
           a.FTUEHorizontalPresetPosition == b.FTUEHorizontalPresetPosition;
}

// With an empty tag nothing is lifted, cut out or pointed at. The hand also needs an element found
// for the tag.
void MetaFTUESubstepStandard::UpdateHighlighting(IMetaFTUETools& tools) {
    if (_highlightTag.empty())
        return;
    _highlight = tools.HighlightUIElements(_highlightTag);
    _highlightCutout = tools.CutoutUIElements(_scopeID, _highlightTag);
    if (_showPointer)
        if (RectTransform* element = tools.FindFirstUIElementWithTag(_highlightTag))
            if (IFTUEHandPointerPresenter* hand = tools.HandPointerPresenter())
                hand->Show(element);
}

void MetaFTUESubstepStandard::ReleaseHighlighting() {
    _highlight.Dispose();
    _highlightCutout.Dispose();
}

Task<> MetaFTUESubstepStandard::RunnerCoroutine(IMetaFTUETools& tools, FTUEInstructionPresenterType presenterType,
                                                StepTransition transitionState) {
    if (_endCondition == nullptr)
        throw std::logic_error("The meta tutorial's sub-step '" + GetSceneObject().GetName() + "' has no end condition");
    _endCondition->ResetCondition(tools);
    // After a continued neighbour the instruction is still up, so the lift does not wait: with the
    // default 0.25 seconds it happens at 0, against 0.25 for the other transitions.
    if (transitionState == StepTransition::PostContinue)
        UpdateHighlighting(tools);
    co_await Scheduler::Seconds(_waitTime);
    _instructionData.DisableAutoHideBackground = true;
    _instructionData.EnablePresenterBackDrop = true;
    if (transitionState != StepTransition::PostContinue)
        UpdateHighlighting(tools);
    IFTUEInstructionPresenter* presenter = tools.InstructionPresenter();
    // Started without being awaited, so the end condition is already being waited for while the
    // instruction appears.
    if (presenter != nullptr && !_instructionData.TextID.IsEmpty())
        StartRoutine(presenter->ShowInstruction(_instructionData, presenterType));
    co_await _endCondition->Wait(tools);
    if (IFTUEHandPointerPresenter* hand = tools.HandPointerPresenter())
        hand->Hide();
    // Must come before this coroutine ends, as HighlightUIElements throws while earlier elements
    // are still lifted.
    ReleaseHighlighting();
    if (transitionState != StepTransition::IsContinued && presenter != nullptr)
        co_await presenter->HideInstruction();
}

}  // namespace orvo
