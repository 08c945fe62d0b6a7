// The heads-up and navigation bars a full screen puts up while it shows and takes down when it hides.
#pragma once
#include <initializer_list>

namespace orvo {

class UIManager;

/// Closes each bar that is on top of its stack over another bar: the one the screen put up. A bar that is
/// not on top (another screen's covers it) or would leave its stack empty (which brings home back) stays.
void CloseCoveringBars(UIManager& manager, std::initializer_list<const char*> bars);

}  // namespace orvo
