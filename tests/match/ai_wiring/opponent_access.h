// Reaching the computer's direct controllers in a whole computer-against-computer match.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "match/ai_wiring/computer_controllers.h"
#include "match/ai_wiring/computer_match.h"
#include "match/ai_wiring/computer_match_run.h"
#include "match/client/local_match.h"
#include "match/core/shared/network_input.h"

namespace orvo::ai::host_access {

inline constexpr double kFrame = ComputerMatchRun::kFrame;

// Builds a short label from the side's letter and the slot: the home outfield slot with index 2
// reads "H2", an away goalkeeper "AGK". A goalkeeper's index is left out.
inline std::string Describe(const PlayerInputSlot& slot) {
    return std::string(slot.Side == TeamSide::Home ? "H" : "A") + (slot.IsGoalkeeper ? "GK" : std::to_string(slot.Index));
}

// Two things must hold: the team's outfield controller is the direct AI kind, and a computer is
// already attached to it. If either is missing it throws, so the caller has a reference to use and
// no null to check for.
inline AIUserSoccerPlayerController& OutfieldComputer(TeamController& team) {
    auto* direct = dynamic_cast<AIDirectSoccerPlayerController*>(team.OutfieldController());
    if (direct == nullptr || direct->Computer() == nullptr)
        throw std::logic_error("no computer outfield controller");
    return *direct->Computer();
}

inline AIUserGoalkeepeerController& KeeperComputer(TeamController& team) {
    auto* direct = dynamic_cast<AIDirectGoalkeeperController*>(team.GoalkeeperController());
    if (direct == nullptr || direct->Computer() == nullptr)
        throw std::logic_error("no computer goalkeeper controller");
    return *direct->Computer();
}

// The client is followed without a check, so the run's match must already have one when this is
// called.
inline std::vector<TeamController*> Teams(ComputerMatchRun& run) { return run.Match().Client()->TeamControllers(); }

}  // namespace orvo::ai::host_access
