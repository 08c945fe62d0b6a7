/*
 * Keeps the match kind and debug room chosen in the menu in stored preferences and mirrors changes
 * on the build-info strip. Init reads the preferences back through DebugMatchConfig and adds the
 * rows. A change of mode goes through the config's setter and then UpdateDisplayedElements, which
 * removes the room row and adds it again if the mode is room-based.
 */
#include "debug/pages/debug_multiplayer.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <memory>

#include "debug/debug_menu.h"
#include "foundation/logging/debug_build_info.h"
#include "metagame/client/matchmaking/ai_matchmaking_data.h"

namespace orvo {

namespace {

// Names come in described order and the dropdown's index is cast straight to DebugGameMode, so the
// enumerators must be numbered from 0 in that order.
std::vector<std::string> ModeNames() {
    std::vector<std::string> names;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<DebugGameMode>>(
        [&](auto enumerator) { names.emplace_back(enumerator.name); });
    return names;
}

}  // namespace

std::string DebugMatchConfig::ModeName(DebugGameMode mode) {
    return boost::describe::enum_to_string(mode, "Default");
}

// Both preferences must exist before either setter runs, because the setters write through them.
DebugMatchConfig::DebugMatchConfig() {
    const std::vector<std::string>& rooms = MatchmakingRoomIDs::AllIDs();
    _modePref = Pref::CreateEnum(ModePrefName, DefaultMode);
    _roomCodePref = Pref::CreateString(RoomPrefName, rooms.empty() ? std::string() : rooms.front());
    SetCurrentMode(_modePref->GetEnum<DebugGameMode>());
    SetCurrentRoomCode(_roomCodePref->GetString());
}

void DebugMatchConfig::SetCurrentMode(DebugGameMode mode) {
    _currentMode = mode;
    _modePref->SetEnum(mode);
    UpdateDebugBuildInfoPresenter();
}

void DebugMatchConfig::SetCurrentRoomCode(const std::string& roomCode) {
    _currentRoomCode = roomCode;
    _roomCodePref->SetString(roomCode);
    UpdateDebugBuildInfoPresenter();
}

void DebugMatchConfig::UpdateDebugBuildInfoPresenter() const {
    IDebugBuildInfoPresenter* info = DebugBuildInfo::Presenter();
    if (!info)
        return;
    std::string text = ModeName(_currentMode);
    if (IsRoomBasedModeSelected())
        text += "; @" + _currentRoomCode;
    info->SetGameMode(text);
}

void DebugMultiplayer::Init(DebugMenu& menu) {
    BaseDebugPanel::Init(menu);
    _debugRoomCodes = MatchmakingRoomIDs::AllIDs();
    CreateButtonAndPanel(PanelName);
    _currentMatchConfig = std::make_unique<DebugMatchConfig>();
    _awayTeamInSinglePlayer = Pref::CreateBool("AwayTeamInSinglePlayer", false);
    _gameModeDropdownID = menu.AddDropdown(
        _panelID, static_cast<int>(_currentMatchConfig->CurrentMode()), ModeNames(),
        [this](int, int index) {
            _currentMatchConfig->SetCurrentMode(static_cast<DebugGameMode>(index));
            UpdateDisplayedElements();
        },
        this, "Game Mode on Play", DebugMenu::kDefaultLabelPerc);
    menu.AddToggle(
        _panelID, _awayTeamInSinglePlayer->GetBool(), [this](int, bool on) { _awayTeamInSinglePlayer->SetBool(on); },
        this, "Away team in singleplayer", DebugMenu::kDefaultToggleLabelPerc);
    // Labels and ids must be parallel lists: the index picked among these labels is looked up in
    // _debugRoomCodes.
    _roomCodeValues = MatchmakingRoomIDs::AllLabels();
    // An id left from an earlier Init must not make UpdateDisplayedElements remove a row that is
    // no longer this page's.
    _roomCodeDropdownID = DebugMenu::InvalidId;
    UpdateDisplayedElements();
}

void DebugMultiplayer::UpdateDisplayedElements() {
    if (!_debugMenu)
        return;
    if (DebugMenu::IsValidId(_roomCodeDropdownID)) {
        _debugMenu->RemoveElement(_roomCodeDropdownID);
        _roomCodeDropdownID = DebugMenu::InvalidId;
    }
    if (_currentMatchConfig->IsRoomBasedModeSelected()) {
        // A copy, because GetRoomCodeIndexFromName may overwrite it: a stored room missing from
        // the list becomes the first one, and writing it back keeps the preference and the shown
        // row the same.
        std::string room = _currentMatchConfig->CurrentRoomCode();
        int index = GetRoomCodeIndexFromName(room);
        _currentMatchConfig->SetCurrentRoomCode(room);
        _roomCodeDropdownID = _debugMenu->AddDropdown(
            _panelID, index, _roomCodeValues,
            [this](int, int chosen) { _currentMatchConfig->SetCurrentRoomCode(GetRoomCodeNameFromIndex(chosen)); },
            this, "Room Code", DebugMenu::kDefaultLabelPerc);
    }
    SetupNavigation();
}

std::string DebugMultiplayer::GetRoomCodeNameFromIndex(int index) const {
    if (_debugRoomCodes.empty())
        return {};
    // With three rooms, index 5 becomes 2 and -1 becomes 0. An empty list has to return earlier,
    // as the upper bound would be -1.
    return _debugRoomCodes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_debugRoomCodes.size()) - 1))];
}

int DebugMultiplayer::GetRoomCodeIndexFromName(std::string& name) const {
    auto found = std::find(_debugRoomCodes.begin(), _debugRoomCodes.end(), name);
    if (found != _debugRoomCodes.end())
        return static_cast<int>(found - _debugRoomCodes.begin());
    name = _debugRoomCodes.empty() ? std::string() : _debugRoomCodes.front();
    return 0;
}

}  // namespace orvo
