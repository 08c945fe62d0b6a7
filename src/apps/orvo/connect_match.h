// A match over the network played in the window, until matchmaking's screens open one:
//   orvo --connect HOST:PORT --user ID --room CODE [--ticket HEX] [--data FILE] [--frames N] [--screenshot
//   FILE]
//     joins the match host at HOST:PORT (orvo-host, or a game hosting with --host) as user ID; the match's
//     GameplayData (the host's JSON) says which line-ups to wait for, the demonstration match's by default;
//   orvo --host PORT --user ID --opponent ID --room CODE [--length S] [--frames N] [--screenshot FILE]
//     hosts a match for user ID at home against the opponent, who joins it.
// The person plays with the keyboard or a gamepad, the computer steers the teammates. A seat is taken with
// the ticket given (--ticket), or, standing in for the services, the one made under GAMESERVER_SECRET when it
// is set; a hosting game with that secret admits only tickets. The record is printed at the end.
#pragma once
#include <optional>

namespace orvo {

/// None when the command line asks for neither --connect nor --host; else the process's exit status
/// (2 for a malformed command line, 1 when no window opens or the match did not end).
std::optional<int> RunNetworkMatchIfAsked(int argc, char** argv);

}  // namespace orvo
