/*
 * Resolves localized references through the main localization system and collects the references
 * held in the tutorial steps' configuration. TextsOf takes the step titles first, then goes
 * through the movement, passing, tackling and shooting steps in that order. Everything lands in
 * one flat vector of copies, so the result does not depend on the states staying alive.
 */
#include "match/tutorial/tutorial_texts.h"

#include "engine/loc/localization_system.h"
#include "match/tutorial/tutorial_manager.h"

namespace orvo::ftue {

std::string LocalizedTextSource::Get(const LocalizedTextRef& text) const {
    return LocalizationSystem::Main().GetLocalizedString(text.Table, text.Key);
}

namespace {

void Add(std::vector<LocalizedTextRef>& texts, const InstructionSequence& sequence) {
    for (const FTUEGameplayInstructionConfig& instruction : sequence)
        texts.push_back(instruction.TextID);
}

}  // namespace

// Nothing is filtered or merged: a reference used twice appears twice, and one left unset is
// included too.
std::vector<LocalizedTextRef> TextsOf(FTUEGameplayStates& states) {
    std::vector<LocalizedTextRef> texts;
    // A title has no configured reference; TaskText derives it from the step id.
    for (FTUEGameplayState* step : states.InOrder())
        texts.push_back(TaskText(step->StepId().c_str()));
    const FTUEGameplayStateMovement& m = states.Movement;
    // Sequences are named by hand here and below, so a sequence added to a step must also be added
    // to its list or its texts will be absent from the result.
    for (const InstructionSequence* s : {&m._introSequence, &m._challengeSequence, &m._completeSequence})
        Add(texts, *s);
    // Tracker texts sit in their own configs outside the instruction sequences, so Add does not
    // reach them.
    texts.insert(texts.end(),
                 {m._taskTrackerConfigLearn.TaskString, m._taskTrackerConfigChallenge.TaskString});
    const FTUEGameplayStatePassingSkilling& p = states.PassingSkill;
    for (const FTUEPassTask* task : {&p._tapPassTask, &p._aimPassTask, &p._lobPassTask}) {
        Add(texts, task->_instructions);
        texts.push_back(task->_taskTracker.TaskString);
    }
    for (const InstructionSequence* s :
         {&p._tapIntroSuccess, &p._aimIntroSuccess, &p._lobIntroSuccess, &p._challengeInstructions,
          &p._challengeFailureInstructions, &p._endingInstructions})
        Add(texts, *s);
    texts.push_back(p._challengePassTaskTracker.TaskString);
    const FTUEGameplayStateSwitchingTackling& t = states.SwitchingTackling;
    for (const InstructionSequence* s : {&t._normalTackleSequence, &t._sprintTackleSequence, &t._introSuccess,
                                         &t._endingSequence, &t._challengeSequence, &t._failSequence})
        Add(texts, *s);
    texts.insert(texts.end(),
                 {t._taskTrackerConfigTackle.TaskString, t._taskTrackerConfigSprintTackle.TaskString,
                  t._taskTrackerConfigChallenge.TaskString});
    const FTUEGameplayStateShooting& s = states.Shooting;
    for (const InstructionSequence* q :
         {&s._tapShootIntroSequence, &s._introSuccess, &s._chargedShotIntroSequence, &s._challengeSequence,
          &s._challengeFail, &s._endingSequence})
        Add(texts, *q);
    texts.insert(texts.end(), {s._taskTrackerConfigShoot.TaskString, s._taskTrackerConfigHold.TaskString,
                               s._taskTrackerConfigChallenge.TaskString});
    return texts;
}

}  // namespace orvo::ftue
