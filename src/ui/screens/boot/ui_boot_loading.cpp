/*
 * Runs the boot screen as a session that opens in ShowLoading and closes in HideLoading. The
 * session holds two subscriptions: the status stream drives UpdateStatus, and a timer drives
 * UpdateMessage. Two fades run as routines beside it, one for the bar's area once the last status
 * arrives and one for the whole screen on hiding. ShowLoading stops both and restores what they
 * changed, so the screen can be shown again after a hide. Labels, bar and canvas groups are
 * optional, and a missing one is skipped.
 */
#include "ui/screens/boot/ui_boot_loading.h"

#include <algorithm>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/loc/text_format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "foundation/collections/collection_extensions.h"
#include "foundation/logging/build_info.h"
#include "ui/framework/widgets/bars_and_markers.h"

namespace orvo {

ORVO_REGISTER(UIBootLoading) {
    type.Field("hideTime", &UIBootLoading::_hideTime)
        .Field("loadingBarHideTime", &UIBootLoading::_loadingBarHideTime)
        .Field("messageChangeIntervalSec", &UIBootLoading::_messageChangeIntervalSec)
        .Field("contentRoot", &UIBootLoading::_contentRoot)
        .Field("canvasGroup", &UIBootLoading::_canvasGroup)
        .Field("messageText", &UIBootLoading::_messageText)
        .Field("statusText", &UIBootLoading::_statusText)
        .Field("disclaimerText", &UIBootLoading::_disclaimerText)
        .Field("loadingSpaceObject", &UIBootLoading::_loadingSpaceObject)
        .Field("loadingSpaceCanvasGroup", &UIBootLoading::_loadingSpaceCanvasGroup)
        .Field("loadingBar", &UIBootLoading::_loadingBar)
        .Field("loadingPercentText", &UIBootLoading::_loadingPercentText)
        .Field("versionText", &UIBootLoading::_versionText);
}

namespace {

void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

std::string Formatted(const std::string& pattern, FormatArgument argument) {
    try {
        return TextFormat::Format(pattern, {std::move(argument)}, {}, NumberFormat{});
    } catch (const std::exception&) {
        return pattern;  // a table's pattern this formatter cannot read shows as it stands
    }
}

}  // namespace

// The key alone decides the percentage, with no memory of earlier steps: "Boot/BootOffline" (50)
// arriving after "Boot/LoggingIn" (60) moves the bar back from 0.6 to 0.5.
const std::map<std::string, int>& UIBootLoading::BootLoadingSteps() {
    static const std::map<std::string, int> steps = {
        {"Boot/FindingEnvs", 15},      {"Boot/FindingUser", 30},   {"Boot/PlayfabLogin", 45},
        {"Boot/LoggingIn", 60},        {"Boot/UpdateConfigs", 70}, {"Boot/StartingSession", 80},
        {"Boot/PreparingShaders", 90}, {"Boot/AllDone", 100},      {"Boot/BootOffline", 50},
    };
    return steps;
}

void UIBootLoading::SetLocalization(BootTexts texts) {
    _localization = std::move(texts);
}

// Without a localization function the key itself is shown.
std::string UIBootLoading::Text(const std::string& key) const {
    return _localization ? _localization(key) : key;
}

void UIBootLoading::ShowLoading(Observable<std::string> statusSource) {
    if (_contentRoot)  // 1
        _contentRoot->SetActive(true);
    if (_canvasGroup)
        _canvasGroup->alpha = 1;
    _fill = 0;
    if (_loadingBar)
        _loadingBar->SetUIBarFill(0);
    // An earlier FadeOutBar leaves this alpha at 0 and the object inactive, so both are restored
    // here.
    if (_loadingSpaceCanvasGroup)
        _loadingSpaceCanvasGroup->alpha = 1;
    if (_loadingSpaceObject)
        _loadingSpaceObject->SetActive(true);
    GetSceneObject().SetActive(true);
    // A fade left running would go on lowering the alpha just restored and then switch the object
    // off.
    StopAllRoutines();  // 2
    // Drops the subscriptions of an earlier show, so calling ShowLoading twice without a hide does
    // not follow two streams.
    _showSession.Clear();
    _showing = true;
    // Subscribed after the reset above: a status delivered during the subscription itself would
    // otherwise have its fill overwritten with 0.
    _showSession.Add(statusSource.Subscribe([this](const std::string& key) { UpdateStatus(key); }));  // 3
    // The floor keeps an authored interval of 0 or less from ticking without pause: 0 becomes 0.1,
    // while the default 4 stays 4.
    _showSession.Add(Interval(std::max(0.1f, _messageChangeIntervalSec))                              // 4
                         .Subscribe([this](std::int64_t) { UpdateMessage(); }));
    SetLabel(_disclaimerText, Text("BootScreen/LoadingText"));  // 5
    SetLabel(_versionText, Formatted(Text("Boot/Version"), BuildInfo::GetPlayerFacingBuildInfo()));
}

// A key found in the steps moves the bar and the percentage: "Boot/FindingUser" gives step 30,
// fill 0.3 and the number 30 in the label. An unknown key still changes the status line and raises
// the event, but leaves the bar where it was.
void UIBootLoading::UpdateStatus(const std::string& key) {
    SetLabel(_statusText, Text(key));
    const auto& steps = BootLoadingSteps();
    if (auto step = steps.find(key); step != steps.end()) {
        _fill = static_cast<float>(step->second) / 100.0f;
        if (_loadingBar)
            _loadingBar->SetUIBarFill(_fill);
        SetLabel(_loadingPercentText,
                 Formatted(Text("BootScreen/PercentageText"), static_cast<std::int64_t>(step->second)));
    }
    // The fade is a routine of this behaviour, so it is started only while the behaviour is
    // active; a repeated final key restarts it instead of running two at once.
    if (key == kAllDone && IsActiveAndEnabled()) {
        _barFade.Stop();
        _barFade = StartRoutine(FadeOutBar());
    }
    // Raised last, so a listener that reads BarFill gets the value for this key.
    _statusShown.Invoke(key);
}

// Deals hints from a shuffled queue, "Boot/Message1" to "Boot/Message15", and refills it only when
// empty, so a hint does not return until the other fourteen have been shown. The last hint of one
// round can still be the first of the next. ShowLoading leaves the queue alone, so a later show
// carries on where the last one stopped.
void UIBootLoading::UpdateMessage() {
    if (_messages.empty()) {
        std::vector<std::string> keys;
        for (int i = 1; i <= kHintCount; ++i)
            keys.push_back("Boot/Message" + std::to_string(i));
        CollectionExtensions::Shuffle(keys);
        _messages.assign(keys.begin(), keys.end());
    }
    const std::string key = _messages.front();
    _messages.pop_front();
    SetLabel(_messageText, Text(key));
}

void UIBootLoading::HideLoading() {
    // IsShowing turns false at once, while the fade may still be on screen.
    _showing = false;
    if (IsActiveAndEnabled()) {
        _screenFade.Stop();
        _screenFade = StartRoutine(FadeOutScreen());
    } else {
        // With no active behaviour to run the fade, the object is switched off directly.
        GetSceneObject().SetActive(false);
    }
    _showSession.Clear();
}

// Hides the content at once and fades only what remains under the canvas group. Progress comes
// from elapsed real time, not from a frame count, so a slow frame makes a bigger step but not a
// longer fade. With _hideTime 0.5, 0.2 elapsed gives alpha 0.6.
Task<> UIBootLoading::FadeOutScreen() {
    if (_contentRoot)
        _contentRoot->SetActive(false);
    const double start = Clock::Main().RealTime();
    for (;;) {
        const double elapsed = Clock::Main().RealTime() - start;
        // A time of 0 or less skips the division and gives alpha 0, and the loop then ends on its
        // first pass without waiting a frame.
        const float alpha =
            _hideTime > 0 ? std::clamp(1.0f - static_cast<float>(elapsed / _hideTime), 0.0f, 1.0f) : 0;
        if (_canvasGroup)
            _canvasGroup->alpha = alpha;
        // Tested after the alpha is written, so the last pass has already set it to 0.
        if (elapsed >= _hideTime)
            break;
        co_await Scheduler::NextFrame();
    }
    GetSceneObject().SetActive(false);
}

// Works as FadeOutScreen does, but on the bar's area alone, leaving the rest of the screen up:
// with _loadingBarHideTime 0.4, 0.1 elapsed gives alpha 0.75.
Task<> UIBootLoading::FadeOutBar() {
    const double start = Clock::Main().RealTime();
    for (;;) {
        const double elapsed = Clock::Main().RealTime() - start;
        const float alpha =
            _loadingBarHideTime > 0
                ? std::clamp(1.0f - static_cast<float>(elapsed / _loadingBarHideTime), 0.0f, 1.0f)
                : 0;
        if (_loadingSpaceCanvasGroup)
            _loadingSpaceCanvasGroup->alpha = alpha;
        if (elapsed >= _loadingBarHideTime)
            break;
        co_await Scheduler::NextFrame();
    }
    if (_loadingSpaceObject)
        _loadingSpaceObject->SetActive(false);
}

void UIBootLoading::OnDestroy() {
    // Both subscriptions capture this object, so they must end with it.
    _showSession.Clear();
}

}  // namespace orvo
