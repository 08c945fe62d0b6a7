/*
 * Shows build, server, player and match facts as two lines of text on a strip. The setters store
 * one fact and call UpdateLabel, which rebuilds both lines from all the stored fields, resets the
 * font sizes and lets FitStripToText size the strip and, where needed, shrink the text. Setters
 * with an equality check skip that work when nothing changed. Awake registers the object with
 * DebugBuildInfo, and OnDestroy takes it out again.
 */
#include "debug/build_info_presenter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logging/build_info.h"

namespace orvo {
namespace {

/// Joins the non-empty parts with " | ".
std::string JoinParts(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        // The test is on the text so far, not on the position, so empty parts at the front leave
        // no stray separator: "", "a", "", "b" gives "a | b".
        if (!line.empty())
            line += " | ";
        line += part;
    }
    return line;
}

// An empty value drops its label too, so JoinParts leaves the whole part out instead of showing a
// bare "server".
std::string Labelled(const char* label, const std::string& value) {
    return value.empty() ? std::string() : fmt::format("{} {}", label, value);
}

}  // namespace

ORVO_REGISTER(DebugBuildInfoPresenter) {
    type.Field("textL1", &DebugBuildInfoPresenter::textL1)
        .Field("textL2", &DebugBuildInfoPresenter::textL2)
        .Field("presenterUI", &DebugBuildInfoPresenter::presenterUI)
        .Field("SmallTextSize", &DebugBuildInfoPresenter::SmallTextSize)
        .Field("LargeTextSize", &DebugBuildInfoPresenter::LargeTextSize);
}

void DebugBuildInfoPresenter::Awake() {
    MonoSingleton::Awake();
    DebugBuildInfo::SetPresenter(this);
    _buildInfo = BuildInfo::GetBuildInfo();
    UpdateLabel();
}

void DebugBuildInfoPresenter::OnDestroy() {
    // Cleared only while this object is still the registered one, so destroying an older presenter
    // does not unregister its successor.
    if (DebugBuildInfo::Presenter() == this)
        DebugBuildInfo::SetPresenter(nullptr);
    MonoSingleton::OnDestroy();
}

void DebugBuildInfoPresenter::Toggle(bool shown) {
    if (presenterUI)
        presenterUI->SetActive(shown);
}

void DebugBuildInfoPresenter::UpdateLabel() {
    ++_refreshes;
    // A negative rating means that none is set. The hash is cut to its first 8 characters; substr
    // accepts a shorter or empty one.
    _lineOne = JoinParts({_buildInfo, _environmentInfo, Labelled("server", _serverTag),
                          Labelled("user", _userId), Labelled("config", _configHash.substr(0, 8)),
                          _mmr >= 0 ? fmt::format("mmr {}", _mmr) : std::string()});
    // The round-trip text brings its own leading separator, so it is appended after the join and
    // not passed as a part.
    _lineTwo = JoinParts({_gameMode, Labelled("room", _roomCode), Labelled("vs", _opponentInfo),
                          _gameServerInfo, _gameTimeOverride, _status}) +
               _netStats;
    // Outside texts (a server's tag, a peer's name) are shown as text, never as the label's tags.
    if (textL1) {
        // The full size is set again on each refresh because the last fit may have shrunk it;
        // otherwise the text would be measured at the smaller size and never grow back.
        textL1->SetFontSize(static_cast<float>(SmallTextSize));
        textL1->SetText(EscapeRichText(_lineOne));
    }
    if (textL2) {
        textL2->SetFontSize(static_cast<float>(LargeTextSize));
        textL2->SetText(EscapeRichText(_lineTwo));
    }
    FitStripToText();
}

void DebugBuildInfoPresenter::FitStripToText() {
    RectTransform* strip = presenterUI ? presenterUI->GetComponent<RectTransform>() : nullptr;
    if (strip == nullptr)
        return;
    // The strip's own width is read once, before the first fit overwrites it; a negative value
    // means not read yet. Reading it later would take a fitted width for the minimum, and the
    // strip could not narrow again.
    if (_authoredWidth < 0)
        _authoredWidth = strip->sizeDelta.x;
    const Canvas* canvas = nullptr;
    // The walk goes on to the root and keeps the last canvas found, so the outermost one sets the
    // limit.
    for (SceneObject* at = presenterUI.Get(); at != nullptr; at = at->Parent())
        if (const Canvas* found = at->GetComponent<Canvas>())
            canvas = found;
    // The strip's offset from its anchor is kept free on both sides: a canvas 1000 wide with an
    // offset of 20 allows 960. Without a canvas there is no limit.
    const float margin = strip->anchoredPosition.x;
    const float widest = canvas != nullptr ? canvas->Size().x - 2 * margin : std::numeric_limits<float>::max();
    // Each line has its share of the strip (its anchors) less its padding: the strip is as wide as the line
    // that needs the most asks for, and a line still too long for its share is set smaller.
    auto share = [](const RectTransform& rect) { return std::max(rect.anchorMax.x - rect.anchorMin.x, 0.01f); };
    // Solves for the strip width at which each line just fits. A text 300 wide, with a sizeDelta.x
    // of -20 and half the strip as its share, needs (300 + 20) / 0.5 = 640.
    float needed = 0;
    for (Label* label : {textL1.Get(), textL2.Get()})
        if (label != nullptr)
            if (const RectTransform* rect = label->GetSceneObject().GetComponent<RectTransform>())
                needed = std::max(needed, (label->PreferredSize().x - rect->sizeDelta.x) / share(*rect));
    // The lower bound is itself capped at the widest allowed, because std::clamp requires its low
    // bound not to exceed the high one.
    strip->sizeDelta.x = std::clamp(needed, std::min(_authoredWidth, widest), widest);
    for (Label* label : {textL1.Get(), textL2.Get()}) {
        const RectTransform* rect = label != nullptr ? label->GetSceneObject().GetComponent<RectTransform>() : nullptr;
        if (rect == nullptr)
            continue;
        // The same relation the other way round: a strip of 640 with a share of 0.5 and a
        // sizeDelta.x of -20 leaves room for 300.
        const float room = strip->sizeDelta.x * share(*rect) + rect->sizeDelta.x;
        const float width = label->PreferredSize().x;
        // Text width is taken to grow in step with font size: size 20 at width 300 in a room of
        // 150 becomes 10. Rounding down keeps the result from exceeding the room.
        if (width > room && width > 0)
            label->SetFontSize(std::floor(label == textL1.Get() ? SmallTextSize * room / width
                                                                 : LargeTextSize * room / width));
    }
}

void DebugBuildInfoPresenter::SetEnvinronmentInfo(const std::string& info) {
    _environmentInfo = info;
    UpdateLabel();
}

void DebugBuildInfoPresenter::SetMetaServerTag(const std::string& serverTag) {
    _serverTag = serverTag;
    UpdateLabel();
}

void DebugBuildInfoPresenter::SetUserId(const std::string& userId) {
    _userId = userId;
    UpdateLabel();
}

void DebugBuildInfoPresenter::SetMMR(int mmr) {
    if (mmr == _mmr)
        return;
    _mmr = mmr;
    UpdateLabel();
}

void DebugBuildInfoPresenter::SetConfigHash(const std::string& configHash) {
    _configHash = configHash;
    UpdateLabel();
}

void DebugBuildInfoPresenter::SetStatus(const std::string& status) {
    if (status == _status)
        return;
    _status = status;
    UpdateLabel();
}

void DebugBuildInfoPresenter::SetGameMode(const std::string& gameMode) {
    _gameMode = gameMode;
    UpdateLabel();
}

void DebugBuildInfoPresenter::SetGameTimeOverride(const std::string& gameTimeOverride) {
    if (gameTimeOverride == _gameTimeOverride)
        return;
    _gameTimeOverride = gameTimeOverride;
    UpdateLabel();
}

void DebugBuildInfoPresenter::GameSessionShow(const std::string& roomCode, const std::string& opponentInfo) {
    _roomCode = roomCode;
    _opponentInfo = opponentInfo;
    UpdateLabel();
}

// Empties what belongs to one session; the game mode, status and player facts stay on the strip.
void DebugBuildInfoPresenter::GameSessionHide() {
    _netStats.clear();
    _roomCode.clear();
    _opponentInfo.clear();
    _gameServerInfo.clear();
    UpdateLabel();
}

void DebugBuildInfoPresenter::GameSessionSetServerInfo(const std::string& info) {
    if (info == _gameServerInfo)
        return;
    _gameServerInfo = info;
    UpdateLabel();
}

// An empty optional leaves the fragment empty, which takes the round-trip time off the strip.
void DebugBuildInfoPresenter::SetNetworkRoundTrip(std::optional<double> seconds) {
    std::string fragment;
    if (seconds) {
        fragment = fmt::format("{:.3f}", *seconds);
        if (fragment.starts_with("0."))
            fragment.erase(0, 1);  // ".042": no leading zero
        fragment = " | rtt: " + fragment;
    }
    // The comparison is on the formatted text, so changes too small to show cause no refresh:
    // 0.0421 and 0.0424 both read ".042".
    if (fragment == _netStats)
        return;
    _netStats = fragment;
    UpdateLabel();
}

void DebugBuildInfoPresenter::Clear() {
    _environmentInfo.clear();
    _serverTag.clear();
    _userId.clear();
    _status.clear();
}

}  // namespace orvo
