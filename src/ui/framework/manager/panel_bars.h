// A screen's own bars (the empty HUD and navigation bar it opens over the bars of the screen below) closed
// when it hides.
#pragma once
#include <initializer_list>

namespace orvo {

class UIManager;

/// Closes each of these panels that is on top of its container; one the next screen's bars cover already
/// stays.
void CloseUIPanelsOnTop(UIManager& manager, std::initializer_list<const char*> uiPanelNames);

}  // namespace orvo
