// A menu button of the home screen that can stand open (icon and label) or collapsed (the icon alone), each
// form with its own breadcrumb counter; the button draws its pressed and focused tints on the image of the
// form shown. Its three operations are wired from content (a screen's events), by name.
#pragma once
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Button;
class LayoutElement;
class UiImage;
class UIBreadcrumb;

class UIHomeScreenButton : public Behaviour {
public:
    enum class HomeScreenElementState : std::int32_t { Maximised = 0, Minimised = 1 };
    ORVO_NESTED_ENUM(HomeScreenElementState, Maximised, Minimised)

    /// The current form's breadcrumb shows `value`, or hides when it is below 1; the other form's is left.
    void UpdateBreadcrumb(int value);
    void Minimise();
    void Maximise();
    HomeScreenElementState State() const { return _state; }

    Ref<LayoutElement> _openLayoutElement, _closedLayoutElement;
    Ref<UIBreadcrumb> _openBreadcrumb, _closedBreadcrumb;
    Ref<Button> _menuElementButton;
    Ref<UiImage> _openButtonImage, _closedButtonImage;
    HomeScreenElementState _state = HomeScreenElementState::Maximised;

private:
    ORVO_TYPE(UIHomeScreenButton, Behaviour);
};

}  // namespace orvo
