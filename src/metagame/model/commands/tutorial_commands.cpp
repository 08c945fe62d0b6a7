/*
 * Records tutorial progress and reports it through context.Send. Match tutorial steps keep a score
 * per id in FTUEProgress, while meta steps are appended to FTUEStepProgress; the TutorialStep
 * events tell the two apart by Type, "Match" or "Meta". Sub-steps and the final completion only
 * send an event and store nothing.
 */
#include <algorithm>

#include "metagame/model/commands/commands.h"

namespace orvo {
namespace {

// Keeps one score per id, and the latest replaces the earlier one even when it is lower: 80
// followed by 40 leaves 40.
void SetStepResult(UserData& data, const std::string& id, std::int32_t score) {
    auto& progress = data.UserFTUEData.FTUEProgress;
    auto it = std::find_if(progress.begin(), progress.end(), [&](const auto& r) { return r.ID == id; });
    if (it != progress.end()) {
        it->Score = score;
    } else {
        progress.push_back({id, score});
    }
}

std::shared_ptr<MetaFTUEConfig> MetaSteps(const MetaGameModel& model) {
    return model.Configs().Get<MetaFTUEConfig>("MetaFTUE_Config");
}

}  // namespace

void Cmd_SkipToFinishFTUE::Execute(CommandContext& context) const {
    // Every configured step ends at 100, whether it was already scored or not, and no event is
    // sent.
    for (const FTUEStepConfig& step : context.Model.Configs().Get<FTUEConfig>("FTUEConfig")->Steps) {
        SetStepResult(context.Data(), step.ID, 100);
    }
}

void Cmd_SkipToFinishMetaFTUE::Execute(CommandContext& context) const {
    // Appends every step as it stands, even one already passed: the count of completed steps is the list's
    // length by design.
    auto& progress = context.Data().UserMetaFTUEData.FTUEStepProgress;
    for (const std::string& id : MetaSteps(context.Model)->FTUEOrderConfig.FTUESteps) {
        progress.push_back(id);
    }
}

void Cmd_UpdateMetaFTUEStepComplete::Execute(CommandContext& context) const {
    const auto& steps = MetaSteps(context.Model)->FTUEOrderConfig.FTUESteps;
    // An id missing from the configured steps is refused before anything is stored or sent.
    if (std::find(steps.begin(), steps.end(), StepId) == steps.end()) {
        throw ModelCommandError("Meta FTUE step not valid - Step ID = " + StepId);
    }
    context.Data().UserMetaFTUEData.FTUEStepProgress.push_back(StepId);
    context.Send("TutorialStep", {{"StepId", StepId}, {"Type", "Meta"}});
}

void Cmd_UpdateMetaFTUESubStepComplete::Execute(CommandContext& context) const {
    context.Send("TutorialStep", {{"StepId", StepId}, {"Type", "Meta"}});
}

void Cmd_UpdateFTUEProgress::Execute(CommandContext& context) const {
    if (Score < 0 || Score > 100) {
        throw ModelCommandError("A tutorial step's score is 0 to 100, not " + std::to_string(Score) + "!");
    }
    SetStepResult(context.Data(), StepId, Score);
    context.Send("TutorialStep", {{"StepId", StepId}, {"Type", "Match"}, {"Score", std::to_string(Score)}});
}

void Cmd_UpdateFTUESubStepComplete::Execute(CommandContext& context) const {
    context.Send("TutorialStep", {{"StepId", StepId}, {"Type", "Match"}});
}

void Cmd_FTUEComplete::Execute(CommandContext& context) const {
    context.Send("TutorialComplete");
}

void Cmd_FTUETaskSkipped::Execute(CommandContext& context) const {
    // A skipped step is kept with score 0 rather than left out, so it has an entry like a played
    // one.
    SetStepResult(context.Data(), StepId, 0);
    context.Send("TutorialStepSkipped", {{"StepId", StepId}});
}

}  // namespace orvo
