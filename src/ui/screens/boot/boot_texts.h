// The boot-time text lookup of the screens shown before the game's own localisation has loaded: a key in,
// the text in the player's language out (the key itself when the table lacks it).
#pragma once
#include <functional>
#include <string>

namespace orvo {

using BootTexts = std::function<std::string(const std::string& key)>;

}  // namespace orvo
