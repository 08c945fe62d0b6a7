// The loading screen of the boot scene: up from the first frame until the first screen opens, and again
// during every reboot. It turns the stream of boot status keys into a status line and a bar with its
// percentage, rotates a hint every few seconds, and shows a disclaimer and the player-facing version.
#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/reactive.h"
#include "engine/scene/behaviour.h"
#include "ui/screens/boot/boot_texts.h"

namespace orvo {

class CanvasGroup;
class Label;
class UISliderBar;

class UIBootLoading : public Behaviour {
public:
    /// Every status key that moves the bar, with its percentage.
    static const std::map<std::string, int>& BootLoadingSteps();
    static constexpr const char* kAllDone = "Boot/AllDone";
    static constexpr int kHintCount = 15;

    /// Must be given before the first ShowLoading.
    void SetLocalization(BootTexts texts);
    /// Shows the screen from the start (bar at 0, its area visible; a running fade is cancelled) and follows
    /// the stream until HideLoading.
    void ShowLoading(Observable<std::string> statusSource);
    /// Fades the screen out and stops following the stream.
    void HideLoading();

    void UpdateStatus(const std::string& key);
    void UpdateMessage();

    float BarFill() const { return _fill; }
    /// Raised after each status key has been shown.
    Event<const std::string&>& OnStatusShownEvent() { return _statusShown; }
    bool IsShowing() const { return _showing; }

    // Authored.
    float _hideTime = 0.5f;
    float _loadingBarHideTime = 0.4f;
    float _messageChangeIntervalSec = 4;
    Ref<SceneObject> _contentRoot;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Label> _messageText;
    Ref<Label> _statusText;
    Ref<Label> _disclaimerText;
    Ref<SceneObject> _loadingSpaceObject;
    Ref<CanvasGroup> _loadingSpaceCanvasGroup;
    Ref<UISliderBar> _loadingBar;
    Ref<Label> _loadingPercentText;
    Ref<Label> _versionText;

protected:
    void OnDestroy() override;

private:
    std::string Text(const std::string& key) const;
    Task<> FadeOutScreen();
    Task<> FadeOutBar();

    BootTexts _localization;
    Event<const std::string&> _statusShown;
    CompositeDisposable _showSession;
    std::deque<std::string> _messages;
    Routine _screenFade;
    Routine _barFade;
    float _fill = 0;
    bool _showing = false;

    ORVO_TYPE(UIBootLoading, Behaviour);
};

}  // namespace orvo
