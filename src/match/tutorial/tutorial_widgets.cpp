/*
 * Runs the tutorial panel's fades, star score and instruction bubbles as coroutines that change
 * plain state and wait on the scheduler between changes. A fade works from a stored start time,
 * while the score and the bubble loop until a tap clears or sets a flag. The task tracker turns
 * counts into text and shows either the count or the completion mark, never both.
 */
#include "match/tutorial/tutorial_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"

namespace orvo::ftue {

Task<> UIFTUELoadingOverlay::LerpIn() {
    SetAlpha(0);
    _isTweening = true;
    _isLerpDirectionIn = true;
    _timeStampStarted = Clock::Main().Time();
    Show();
    LerpUpdate();  // a fade of no length is over before the first wait
    while (_isTweening) {
        co_await Scheduler::NextFrame();
        LerpUpdate();
    }
}

Task<> UIFTUELoadingOverlay::LerpOut() {
    // Only an overlay that was faded in can fade out. The direction flag is cleared below, so a
    // second call returns here instead of flashing the overlay back to full alpha.
    if (!_isLerpDirectionIn)
        co_return;
    SetAlpha(1);
    _isTweening = true;
    _isLerpDirectionIn = false;
    _timeStampStarted = Clock::Main().Time();
    Show();
    LerpUpdate();
    while (_isTweening) {
        co_await Scheduler::NextFrame();
        LerpUpdate();
    }
    // Hidden only once alpha has reached 0; LerpIn has no such step, so the overlay stays up and
    // opaque after it.
    Hide();
}

void UIFTUELoadingOverlay::LerpUpdate() {
    if (!_isTweening)
        return;
    const double elapsed = Clock::Main().Time() - _timeStampStarted;
    // No length (or a negative one): the fade is complete at once rather than dividing by zero.
    const double t = _transitionDurationSecs > 0 ? elapsed / _transitionDurationSecs : 1.0;
    // Squaring makes a quadratic ease: 0.25 s into a 0.5 s fade t is 0.5 and eased 0.25, so alpha
    // is 0.25 going in and 0.75 going out.
    const double eased = std::clamp(t, 0.0, 1.0) * std::clamp(t, 0.0, 1.0);
    SetAlpha(static_cast<float>(_isLerpDirectionIn ? eased : 1.0 - eased));
    // Tested after alpha is set, so the last update, with t clamped to 1, leaves exactly 1 or 0.
    if (elapsed >= _transitionDurationSecs)
        _isTweening = false;
}

Task<> FTUEScoreWidget::ShowScore(int score, int percentage) {
    StarsShown.fill(false);
    BackgroundShown = PercentageShown = TapToContinueShown = false;
    MainPanelShown = true;
    co_await Scheduler::Seconds(0.5);
    // A score above kStars lights three stars, and zero or less lights none. With three stars the
    // tap is accepted after about 0.5 + 3 * 0.6 + 0.2 = 2.5 seconds.
    for (int i = 0; i < std::min(score, kStars); ++i) {
        StarsShown[static_cast<std::size_t>(i)] = true;
        co_await Scheduler::Seconds(0.6);
    }
    PercentageText = std::to_string(percentage) + "%";
    PercentageShown = true;
    co_await Scheduler::Seconds(0.2);
    TapToContinueShown = BackgroundShown = true;
    // Set only when everything is on screen; OnBtnBgClicked ignores earlier taps, so the reveal
    // can't be skipped.
    _waitingForClose = true;
    while (_waitingForClose)
        co_await Scheduler::NextFrame();
    MainPanelShown = false;
}

void FTUEScoreWidget::OnBtnBgClicked() {
    if (!_waitingForClose)
        return;
    _waitingForClose = false;
    BackgroundShown = false;
}

void UIFTUETaskTrackerObjective::UpdateProgressCount(int val1, int val2) {
    ProgressText = std::to_string(val1) + "/" + std::to_string(val2);
    // A count past its target is still complete, as is 0/0. The flag must be set before
    // ShowHideProgressCount, which reads it.
    _currentObjectiveComplete = val1 >= val2;
    ShowHideProgressCount(true);
}

void UIFTUETaskTrackerObjective::ShowHideProgressCount(bool show) {
    CompleteMarkShown = show && _currentObjectiveComplete;
    ProgressShown = show && !_currentObjectiveComplete;
}

std::string UIFTUETaskTrackerDisplay::Lookup(const LocalizedTextRef& text) const {
    return _texts != nullptr ? _texts->Get(text) : text.Key;
}

UIFTUETaskTrackerObjective* UIFTUETaskTrackerDisplay::At(int displayIndex) {
    // With one display slot only index 0 is valid; for others the callers get null and do nothing.
    if (displayIndex < 0 || displayIndex >= TextDisplaysMaxCount)
        return nullptr;
    return &_objectives[static_cast<std::size_t>(displayIndex)];
}

void UIFTUETaskTrackerDisplay::Hide() {
    _shown = false;
    // The rows are hidden as well, and Show does not bring them back: each needs UpdateText or
    // ShowObjectiveTextByIndex.
    for (UIFTUETaskTrackerObjective& objective : _objectives)
        objective.Hide();
}

void UIFTUETaskTrackerDisplay::UpdateText(int displayIndex, const std::string& taskText) {
    if (UIFTUETaskTrackerObjective* objective = At(displayIndex)) {
        objective->UpdateText(taskText);
        objective->Show();
        objective->ShowHideProgressCount(false);
    }
}

void UIFTUETaskTrackerDisplay::UpdateText(int displayIndex, const FTUETaskTrackerConfig& config, int val1,
                                          int val2) {
    if (UIFTUETaskTrackerObjective* objective = At(displayIndex)) {
        objective->UpdateText(Lookup(config.TaskString));
        objective->UpdateProgressCount(val1, val2);
        objective->Show();
    }
}

void UIFTUETaskTrackerDisplay::HideObjectiveTextByIndex(int displayIndex) {
    if (UIFTUETaskTrackerObjective* objective = At(displayIndex))
        objective->Hide();
}

void UIFTUETaskTrackerDisplay::ShowObjectiveTextByIndex(int displayIndex) {
    if (UIFTUETaskTrackerObjective* objective = At(displayIndex))
        objective->Show();
}

Task<> FTUEInstructionPresenter::ShowInstruction(const FTUEGameplayInstructionConfig& instruction,
                                                 FTUEInstructionPresenterType presenter) {
    _current = instruction;
    _presenter = presenter;
    _bubbleShown = true;
    // Cleared for each bubble, otherwise the tap that closed the previous one would close this one
    // at once.
    _dismissed = false;
    ++_shownCount;
    while (!_dismissed)
        co_await Scheduler::NextFrame();
    _bubbleShown = false;
}

Task<> FTUEInstructionPresenter::HideInstruction() {
    // Leaves the dismissed flag alone, so a ShowInstruction still waiting goes on until Dismiss.
    _bubbleShown = false;
    _presenter = FTUEInstructionPresenterType::NoPresenter;
    co_return;
}

void UIGameplayFTUEPanel::UpdateTimer(double time) {
    TimerText = std::to_string(static_cast<long long>(std::trunc(time)));
}

}  // namespace orvo::ftue
