/*
 * Places a name label over a footballer each rendered frame and lights one of several popup
 * elements for a recorded shot. OnShotTaken turns a qualifying shot into two networked values;
 * Render later compares the timestamp with the last one it handled and passes the quality to
 * UIDamagePopup::Show. The name takes a similar path: Render derives the key from the character
 * once an id exists, SetPlayerNameLocalizedString looks it up, and PlaceName decides whether the
 * frame is active. PlaceName does not look the player up, so it relies on Init, or on ColourName
 * or OnShotTaken having run first.
 */
#include "match/footballers/presentation/player_canvas.h"

#include <cmath>
#include <stdexcept>

#include <algorithm>

#include "engine/core/scheduler.h"
#include "engine/net/network_runner.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/loc/localization_system.h"
#include "engine/loc/string_table.h"
#include "engine/ui/rect_transform.h"
#include "foundation/utils/small_utilities.h"
#include "match/core/shared/match_records.h"
#include "match/footballers/player/base_player.h"
#include "match/footballers/shooting/shot_damage_config.h"

namespace orvo {

ORVO_REGISTER(FxToDamageMapping) {
    type.Field("ShotQualityThreshold", &FxToDamageMapping::ShotQualityThreshold)
        .Field("UIElement", &FxToDamageMapping::UIElement);
}
ORVO_REGISTER(UIDamagePopup) {
    type.Field("m_DisplayForSec", &UIDamagePopup::m_DisplayForSec)
        .Field("m_FxToShotQuality", &UIDamagePopup::m_FxToShotQuality);
}
ORVO_REGISTER(UIPlayerCanvas) {
    type.Field("_damagePopup", &UIPlayerCanvas::_damagePopup)
        .Field("_playerNameText", &UIPlayerCanvas::_playerNameText)
        .Field("_playerNameLocalizedStringEvent", &UIPlayerCanvas::_playerNameLocalizedStringEvent)
        .Field("_nameFrame", &UIPlayerCanvas::_nameFrame)
        .Field("_nameHeight", &UIPlayerCanvas::_nameHeight)
        .Field("_nameOffset", &UIPlayerCanvas::_nameOffset)
        .Field("_shotTakenTimestamp", &UIPlayerCanvas::_shotTakenTimestamp)
        .Field("_shotTakenQuality", &UIPlayerCanvas::_shotTakenQuality);
}

// ---- the popup

void UIDamagePopup::Awake() {
    HideAll();
}

void UIDamagePopup::HideAll() {
    for (const FxToDamageMapping& mapping : m_FxToShotQuality)
        if (SceneObject* element = mapping.UIElement.Get())
            element->SetActive(false);
}

// The loop does not stop at a match, so the last entry below the quality wins and thresholds are
// expected in ascending order. With thresholds 0, 0.5 and 0.8, a quality of 0.8 gives index 1
// because the comparison is strict, and a quality of 0 gives -1.
int UIDamagePopup::ChosenMapping(float shotQuality) const {
    int chosen = -1;
    for (std::size_t i = 0; i < m_FxToShotQuality.size(); ++i)
        if (m_FxToShotQuality[i].ShotQualityThreshold < shotQuality)
            chosen = static_cast<int>(i);
    return chosen;
}

void UIDamagePopup::Show(float shotQuality) {
    // An earlier call may still be waiting with its element on; without this, two elements could
    // show together.
    HideAll();
    const int chosen = ChosenMapping(shotQuality);
    if (chosen >= 0)
        if (SceneObject* element = m_FxToShotQuality[static_cast<std::size_t>(chosen)].UIElement.Get())
            element->SetActive(true);
    if (IsActiveAndEnabled())
        StartRoutine(ShowFor(chosen));
}

Task<> UIDamagePopup::ShowFor(int chosen) {
    // Drops any fraction of a millisecond: a setting of 1.2345 seconds waits 1.234.
    const double milliseconds = std::trunc(static_cast<double>(m_DisplayForSec) * 1000.0);
    co_await Scheduler::Seconds(milliseconds / 1000.0);
    // The mapping list is public and may have changed size during the wait, so the index is
    // checked again; -1 means nothing was shown.
    if (chosen >= 0 && chosen < static_cast<int>(m_FxToShotQuality.size()))
        if (SceneObject* element = m_FxToShotQuality[static_cast<std::size_t>(chosen)].UIElement.Get())
            element->SetActive(false);
}

// ---- the canvas

void UIPlayerCanvas::SetNameVisibility(bool isVisible, bool showStats) {
    _nameVisible = isVisible;
    _showStats = showStats;
    // Hiding has to happen here because Render skips PlaceName while the name is off. Showing is
    // left to PlaceName, which activates the frame only if the name is known and the point is on
    // screen.
    if (RectTransform* frame = _nameFrame.Get(); frame != nullptr && !isVisible)
        frame->GetSceneObject().SetActive(false);
    if (isVisible)
        PlaceName();
}

// An id of "7" gives "Footballer_7_Name".
std::string UIPlayerCanvas::CharacterNameKey(const std::string& characterId) {
    return "Footballer_" + characterId + "_Name";
}

void UIPlayerCanvas::SetPlayerNameLocalizedString(std::string table, std::string key) {
    // Render passes _nameTable itself as the argument; taking it by value makes a copy, so the
    // move never reads the string it overwrites.
    _nameTable = table.empty() ? std::string(_characterTableId) : std::move(table);
    _nameKey = std::move(key);
    // A character without a name in the texts (a stand-in of a demonstration match) shows no label
    // rather than the name's key.
    const LocalizationSystem& texts = LocalizationSystem::Main();
    const StringTable* names = texts.GetTable(_nameTable);
    // The selected language is tried first, then the first available one, so a name missing from
    // the current language still counts as known. The emptiness test must stay ahead of front().
    _nameKnown = names != nullptr && (names->Find(_nameKey, texts.SelectedLocale().code) ||
                                      (!texts.AvailableLocales().empty() &&
                                       names->Find(_nameKey, texts.AvailableLocales().front().code)));
    // For an unknown name the binding keeps its old entry; PlaceName then hides the frame through
    // _nameKnown, so the stale text is not seen.
    if (LocalizedLabel* binding = _playerNameLocalizedStringEvent.Get(); binding != nullptr && _nameKnown)
        binding->SetEntry(_nameTable, _nameKey);  // renders at once
    if (_nameVisible)
        PlaceName();
}

std::string UIPlayerCanvas::NameText() const {
    const Label* label = _playerNameText.Get();
    return label != nullptr ? label->Text() : std::string();
}

Color UIPlayerCanvas::NameColor() const {
    const Label* label = _playerNameText.Get();
    return label != nullptr ? label->color : Color::White();
}

void UIPlayerCanvas::Spawned() {
    ColourName();
}

void UIPlayerCanvas::ColourName() {
    if (_player == nullptr)
        _player = GetSceneObject().GetComponent<MPBasePlayer>();
    Label* label = _playerNameText.Get();
    if (_player == nullptr || label == nullptr)
        return;
    // The user's own colour for a team the local person owns and plays; the opponent's for every other.
    const bool user = _player->IsLocalHumanPlayer();
    // Render calls this every frame, so the label is written only when the side changes. The memo
    // is set after the null checks above, which lets a player or label that turns up later still
    // get its colour.
    if (_colouredFor == static_cast<int>(user))
        return;
    _colouredFor = static_cast<int>(user);
    const glm::vec4 primary = TeamColourUtils::Current().GetTeamPrimaryColor(user);
    label->color = Color(primary.x, primary.y, primary.z, 1);
}

void UIPlayerCanvas::PlaceName() {
    RectTransform* frame = _nameFrame.Get();
    const Camera* camera = Camera::Main();
    if (frame == nullptr || camera == nullptr || _player == nullptr)
        return;
    const glm::vec3 screen = camera->WorldToScreenPoint(_player->Position() + glm::vec3(0, _nameHeight, 0));
    const glm::vec2 pixels = glm::vec2(camera->PixelSize());
    // The canvas lays 1280 x 720 units out inside the window; a canvas unit is this many pixels.
    const float scale = std::max(std::min(pixels.x / 1280.0f, pixels.y / 720.0f), 1e-6f);
    // A depth of zero or less means the point is not in front of the camera, where its x and y
    // would still look like a usable position.
    const bool onScreen = _nameKnown && screen.z > 0 && std::isfinite(screen.x) && std::isfinite(screen.y);
    // With both anchors at zero the position counts from the parent's corner, which matches screen
    // coordinates; the pivot centres the frame horizontally on the point.
    frame->anchorMin = frame->anchorMax = glm::vec2(0);
    frame->pivot = {0.5f, 0};
    // In a 1920 x 1080 window the scale is 1.5, so a screen point of (960, 540) becomes (640,
    // 360), and the default offset moves it to (640, 366). The lower bound on the scale prevents a
    // division by zero for an empty window.
    frame->anchoredPosition = glm::vec2(screen) / scale + _nameOffset;
    if (frame->GetSceneObject().IsActiveSelf() != onScreen)
        frame->GetSceneObject().SetActive(onScreen);
}

void UIPlayerCanvas::OnShotTaken(const ShotData& shot) {
    if (_player == nullptr)
        _player = GetSceneObject().GetComponent<MPBasePlayer>();
    const MPBasePlayer* player = _player;
    // Only an outfield footballer's own perfectly timed shots.
    if (player == nullptr || player->AsSoccerPlayer() == nullptr || shot.ShotQuality != ShotTimingQuality::Awesome ||
        dynamic_cast<const IReadOnlyBasePlayer*>(shot.Player) != player)
        return;
    NetworkRunner* runner = Runner();
    if (runner == nullptr)
        throw std::logic_error("UIPlayerCanvas: _shotTakenTimestamp written before the canvas is spawned");
    Ref<ShotDamageConfig> config = ShotDamageConfig::Instance();
    // Render triggers on the timestamp and reads the quality only then, so the two are written
    // together. Without a config the share is 0, which lights no element whose threshold is 0 or
    // more.
    _shotTakenTimestamp = runner->SimulationTime();
    _shotTakenQuality = config ? config->DamageShare(shot.Damage) : 0.0f;
}

void UIPlayerCanvas::Render() {
    NetworkRunner* runner = Runner();
    if (runner == nullptr || runner->IsResimulation())
        return;
    if (_nameVisible) {
        // The side's ownership and the character may reach this peer after the spawn.
        ColourName();
        // Only an empty key is filled in, so a name set explicitly is not replaced by the
        // character's own.
        if (_nameKey.empty() && _player != nullptr) {
            if (std::string id = _player->CharacterId(); !id.empty())
                SetPlayerNameLocalizedString(_nameTable, CharacterNameKey(id));
        }
        PlaceName();
    }
    const float taken = _shotTakenTimestamp.Get();
    // A record at 12.5 shows once: the memo becomes 12.5 and the strict comparison fails on later
    // frames. The memo advances even without a popup, and of several records between two frames
    // only the newest shows.
    if (_lastShotTakenTimestamp < taken) {
        _lastShotTakenTimestamp = taken;
        if (UIDamagePopup* popup = _damagePopup.Get())
            popup->Show(_shotTakenQuality.Get());
    }
}

}  // namespace orvo
