// The debug menu's page "Multiplayer": the kind of match the play button starts, a debug room for the
// room-based kind, and whether the player is the away team in a single-player match. The choice is stored
// (DebugMatchConfig) and shown on the build-info strip.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/base_debug_panel.h"
#include "engine/core/type_info.h"
#include "foundation/logging/debug_switches.h"
#include "foundation/prefs/pref.h"

namespace orvo {

/// The stored match kind and debug room, kept in step with the build-info strip.
class DebugMatchConfig {
public:
    static constexpr const char* ModePrefName = "GameModeConfig";
    static constexpr const char* RoomPrefName = "RoomConfig";
    static constexpr DebugGameMode DefaultMode = DebugGameMode::Default;

    DebugMatchConfig();

    DebugGameMode CurrentMode() const { return _currentMode; }
    void SetCurrentMode(DebugGameMode mode);
    const std::string& CurrentRoomCode() const { return _currentRoomCode; }
    void SetCurrentRoomCode(const std::string& roomCode);
    bool IsRoomBasedModeSelected() const { return _currentMode == DebugGameMode::OnlineRoomBased; }
    /// The strip's game mode: the mode's name, and "; @" with the room for the room-based mode.
    void UpdateDebugBuildInfoPresenter() const;
    static std::string ModeName(DebugGameMode mode);

private:
    DebugGameMode _currentMode = DefaultMode;
    std::string _currentRoomCode;
    std::optional<Pref> _modePref, _roomCodePref;
};

class DebugMultiplayer : public BaseDebugPanel {
public:
    static constexpr const char* PanelName = "Multiplayer";

    void Init(DebugMenu& menu) override;

    DebugMatchConfig* MatchConfigOverride() const { return _currentMatchConfig.get(); }
    bool AwayTeamInSinglePlayer() const { return _awayTeamInSinglePlayer && _awayTeamInSinglePlayer->GetBool(); }
    /// The room dropdown, present only for the room-based mode, at the end of the panel.
    void UpdateDisplayedElements();
    /// The room id at `index`, clamped to the list.
    std::string GetRoomCodeNameFromIndex(int index) const;
    /// The id's index; 0 for an id not in the list, which then becomes the first id.
    int GetRoomCodeIndexFromName(std::string& name) const;
    int RoomCodeDropdownId() const { return _roomCodeDropdownID; }
    int GameModeDropdownId() const { return _gameModeDropdownID; }

private:
    std::unique_ptr<DebugMatchConfig> _currentMatchConfig;
    std::optional<Pref> _awayTeamInSinglePlayer;
    int _gameModeDropdownID = -1;
    int _roomCodeDropdownID = -1;
    std::vector<std::string> _debugRoomCodes;
    std::vector<std::string> _roomCodeValues;
};

}  // namespace orvo
