// The meta tutorial's authored steps: a step (its id in the configuration's list, its presenter and an
// optional start condition) holds sub-steps, each an instruction with the tag of the elements to lift, cut
// out and point at, and the condition that ends it.
#pragma once
#include <memory>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/tutorial/instruction_data.h"
#include "ui/screens/boot/meta_tutorial/meta_ftue_conditions.h"

namespace orvo {

class MetaFTUEStep : public Behaviour {
public:
    bool IsStartConditionMet() const { return _startCondition == nullptr || _startCondition->IsConditionMet(); }
    void ResetCondition(IMetaFTUETools& tools) {
        if (_startCondition != nullptr)
            _startCondition->ResetCondition(tools);
    }

    std::string StepId;
    FTUEInstructionPresenterType PresenterOfType = FTUEInstructionPresenterType::Wevra;
    std::shared_ptr<IMetaFTUEStepCondition> _startCondition;
    ORVO_TYPE(MetaFTUEStep, Behaviour);
};

class MetaFTUESubstep : public Behaviour {
public:
    enum class StepTransition : std::int32_t { None = 0, IsContinued = 1, PostContinue = 2 };

    virtual Task<> RunnerCoroutine(IMetaFTUETools& tools, FTUEInstructionPresenterType presenterType,
                                   StepTransition transitionState) = 0;
    /// Whether this sub-step goes on with `previous`'s instruction on screen.
    virtual bool IsContinued(const MetaFTUESubstep& previous, IMetaFTUETools& tools) const { return false; }

    std::string SubStepId;
    ORVO_TYPE(MetaFTUESubstep, Behaviour);
};
ORVO_ENUM(MetaFTUESubstep::StepTransition, None, IsContinued, PostContinue)

class MetaFTUESubstepStandard : public MetaFTUESubstep {
public:
    Task<> RunnerCoroutine(IMetaFTUETools& tools, FTUEInstructionPresenterType presenterType,
                           StepTransition transitionState) override;
    bool IsContinued(const MetaFTUESubstep& previous, IMetaFTUETools& tools) const override;
    /// Drops the highlight and the cutout in place, if any.
    void ReleaseHighlighting();

    std::string _highlightTag;
    std::string _scopeID;
    InstructionData _instructionData;
    float _waitTime = 0.25f;
    bool _showPointer = true;
    std::shared_ptr<IMetaFTUEStepCondition> _endCondition;

private:
    void UpdateHighlighting(IMetaFTUETools& tools);

    Disposable _highlight, _highlightCutout;
    ORVO_TYPE(MetaFTUESubstepStandard, MetaFTUESubstep);
};

}  // namespace orvo
