// The controls a player has bound to the match's actions, in the words a text uses for them. A keyboard or
// gamepad wording names an action in braces and gets the player's own binding:
//
//   "Press {Tackle} near the opponent."  ->  "Press SPACE near the opponent."  (or "Press K ..." once rebound)
//
// Each action of the map "Player" is a variable: the first binding of the device's control scheme that has
// a control, a move composite as its four directions ("W, A, S and D"). Mouse buttons, sticks and a few keys
// take their words from the "Input" table ("Input_Control_leftButton": "the left mouse button"); a letter key
// is its capital, any other key its name in capitals.
#pragma once
#include <string>

#include "engine/loc/localization_system.h"
#include "ui/framework/input/device_texts.h"

namespace orvo {

class InputActionAsset;

/// "<Keyboard>/leftShift" as "Left Shift", "<Mouse>/rightButton" as "Right Button"; the empty path as the
/// empty text.
std::string ReadableControlName(const std::string& path);
/// One control as a sentence names it, in the selected locale.
std::string ControlWords(const std::string& path);
/// The words of every action of `actions`' map "Player" for `device`'s scheme; an action with nothing bound
/// there (and every action on touch, which has no scheme) reads as "Input_Control_Unbound". None without an
/// asset.
FormatVariables BoundControlWords(const InputActionAsset* actions, TextDevice device);

}  // namespace orvo
