// The tutorial panel over the match and its widgets: title, instruction presenter, task tracker, skip
// button, step timer, star score and the full-screen loading overlay that hides the pitch between steps.
// They keep the state the window draws; their routines advance once per frame.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "match/tutorial/tutorial_types.h"

namespace orvo::ftue {

/// Text lookup for localized references; without a table a reference reads as its key.
class ITextSource {
public:
    virtual ~ITextSource() = default;
    virtual std::string Get(const LocalizedTextRef& text) const = 0;
};

/// A marker on the pitch at the spot the movement step sends the player to; told when the footballer
/// reaches that spot.
class IFTUEGroundMarker {
public:
    virtual ~IFTUEGroundMarker() = default;
    virtual void MarkerEntered() = 0;
};

class UIFTUELoadingOverlay {
public:
    void Show() { _visible = true; }
    void Hide() { _visible = false; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    Task<> LerpIn();
    Task<> LerpOut();
    /// Advances a running fade; a fade of no length ends at once, fully in or out.
    void LerpUpdate();

    bool Visible() const { return _visible; }
    float Alpha() const { return _alpha; }
    bool IsTweening() const { return _isTweening; }
    float _transitionDurationSecs = 0.5f;

private:
    bool _visible = false;
    float _alpha = 0;
    bool _isTweening = false;
    bool _isLerpDirectionIn = false;
    double _timeStampStarted = 0;
};

class FTUEScoreWidget {
public:
    static constexpr int kStars = 3;
    Task<> ShowScore(int score, int percentage);
    void OnBtnBgClicked();

    std::array<bool, kStars> StarsShown{};
    bool MainPanelShown = false;
    bool BackgroundShown = false;
    bool PercentageShown = false;
    bool TapToContinueShown = false;
    std::string PercentageText;
    bool WaitingForClose() const { return _waitingForClose; }

private:
    bool _waitingForClose = false;
};

class UIFTUETaskTrackerObjective {
public:
    void Show() { Shown = true; }
    void Hide() { Shown = false; }
    void UpdateText(std::string text) { Text = std::move(text); }
    void UpdateProgressCount(int val1, int val2);
    void ShowHideProgressCount(bool show);

    bool Shown = false;
    std::string Text;
    std::string ProgressText;  // "{0}/{1}" filled with the count
    bool CompleteMarkShown = false;
    bool ProgressShown = false;
    bool Complete() const { return _currentObjectiveComplete; }

private:
    bool _currentObjectiveComplete = false;
};

class UIFTUETaskTrackerDisplay {
public:
    static constexpr int TextDisplaysMaxCount = 1;
    explicit UIFTUETaskTrackerDisplay(const ITextSource* texts = nullptr) : _texts(texts) {}
    void Show() { _shown = true; }
    void Hide();
    void UpdateText(int displayIndex, const std::string& taskText);
    void UpdateText(int displayIndex, const FTUETaskTrackerConfig& config, int val1, int val2);
    void HideObjectiveTextByIndex(int displayIndex);
    void ShowObjectiveTextByIndex(int displayIndex);
    bool Shown() const { return _shown; }
    const UIFTUETaskTrackerObjective& Objective(int index) const { return _objectives.at(index); }
    void SetTextSource(const ITextSource* texts) { _texts = texts; }
    std::string Lookup(const LocalizedTextRef& text) const;

private:
    UIFTUETaskTrackerObjective* At(int displayIndex);
    std::array<UIFTUETaskTrackerObjective, TextDisplaysMaxCount> _objectives;
    const ITextSource* _texts;
    bool _shown = false;
};

/// Speaks instruction bubbles; each stays until the player taps it.
class FTUEInstructionPresenter {
public:
    Task<> ShowInstruction(const FTUEGameplayInstructionConfig& instruction,
                           FTUEInstructionPresenterType presenter);
    Task<> HideInstruction();
    /// The player's tap on the bubble.
    void Dismiss() { _dismissed = true; }
    bool BubbleShown() const { return _bubbleShown; }
    const LocalizedTextRef& CurrentText() const { return _current.TextID; }
    FTUEInstructionPresenterType Presenter() const { return _presenter; }
    int ShownCount() const { return _shownCount; }

private:
    FTUEGameplayInstructionConfig _current;
    FTUEInstructionPresenterType _presenter = FTUEInstructionPresenterType::NoPresenter;
    bool _bubbleShown = false;
    bool _dismissed = false;
    int _shownCount = 0;
};

class UIGameplayFTUEPanel {
public:
    bool Visible = false;
    void SetTitle(const std::string& title) {
        Visible = true;
        Title = title;
    }
    /// Whole seconds, truncated.
    void UpdateTimer(double time);

    std::string Title;
    std::string TimerText;
    /// An error the tutorial could not get past, shown over the panel.
    std::string ErrorText;
    FTUEInstructionPresenter InstructionPresenter;
    FTUEScoreWidget ScoreWidget;
    UIFTUETaskTrackerDisplay FTUETaskTrackerDisplay;
    UIFTUELoadingOverlay FTUELoadingOverlay;
    /// The on-screen control the highlighter rings; None for none.
    UIInputHighlightElement Highlighted = UIInputHighlightElement::None;
    struct SkipButton {
        bool Shown = false;
        Event<> Clicked;
        void Click() const {
            if (Shown)
                Clicked.Invoke();
        }
    } Skip;
};

}  // namespace orvo::ftue
