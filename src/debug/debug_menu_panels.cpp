// The menu's panel stacks, the fades of the showing and hiding lists, the corner gesture and the rows'
// navigation.
#include <algorithm>

#include "debug/debug_controller_support.h"
#include "debug/debug_elements.h"
#include "debug/debug_menu.h"
#include "engine/core/clock.h"
#include "engine/input/input_system.h"
#include "engine/input/mouse.h"
#include "engine/input/touchscreen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/selectable.h"

namespace orvo {

namespace {

void RemoveEntries(std::vector<DebugDelayedId>& list, int panelId) {
    std::erase_if(list, [panelId](const DebugDelayedId& entry) { return entry.Id == panelId; });
}

bool Contains(const std::vector<DebugDelayedId>& list, int panelId) {
    return std::any_of(list.begin(), list.end(),
                       [panelId](const DebugDelayedId& entry) { return entry.Id == panelId; });
}

/// The selectable that stands for a row: the row's own, else the first in its parts (depth first).
// The row's first selectable control, depth first through the objects that are themselves active: pages set
// up their navigation while their panel is still hidden, so the panel's own state does not count.
Selectable* RowSelectable(SceneObject& row) {
    if (!row.IsActiveSelf())
        return nullptr;
    if (Selectable* own = row.GetComponent<Selectable>())
        return own;
    for (const auto& child : row.Children()) {
        if (Selectable* found = RowSelectable(*child))
            return found;
    }
    return nullptr;
}

}  // namespace

// The answer follows the scene object, which the fade switches, and so lags behind the lists: it
// stays true while a closed panel fades out, and a newly shown one turns true when its opacity
// first rises above 0.
bool DebugMenu::IsPanelShowing(int panelId) const {
    DebugUIPanelBehaviour* panel = PanelBehaviour(panelId);
    return panel && panel->GetSceneObject().IsActiveSelf();
}

// ShowPanel enters child panels as entries of their own, so a panel shown together with a child
// does not count as the only one.
bool DebugMenu::IsOnlyPanelShowing(int panelId) const {
    return _showing.size() == 1 && _showing.front().Id == panelId;
}

// Gives -1 where there is no panel or no canvas group, to tell that apart from 0, a fully
// transparent panel.
float DebugMenu::PanelOpacity(int panelId) const {
    DebugUIPanelBehaviour* panel = PanelBehaviour(panelId);
    return panel && panel->group ? panel->group->alpha : -1.0f;
}

// A panel that already has a stack counts as open and at most gains focus. Otherwise it joins the
// stack of the panel it was opened from, or starts a stack of its own when fromPanelId is invalid.
void DebugMenu::PushPanel(int panelId, int fromPanelId) {
    DebugUIPanelBehaviour* panel = PanelBehaviour(panelId);
    if (!panel)
        return;
    if (panel->stackPanelIds) {
        if (_controller)
            panel->TryFocusFirstChild();
        return;
    }
    if (DebugUIPanelBehaviour* from = PanelBehaviour(fromPanelId)) {
        // Only the top of a stack may push. With the stack {1, 2}, a late press on panel 1, which
        // may still be fading out, opens nothing.
        if (!from->stackPanelIds || from->stackPanelIds->empty() ||
            from->stackPanelIds->back() != fromPanelId)
            return;
        // The pointer is shared, not the list copied: panels of one stack see the same vector, so
        // the push below is visible to all of them.
        panel->stackPanelIds = from->stackPanelIds;
        panel->stackPanelIds->push_back(panelId);
        if (panel->backButton)
            panel->backButton->GetSceneObject().SetActive(true);
        // The new panel enters _showing before the old one leaves it, and its delay lets the old
        // one begin fading first.
        ShowPanel(panelId, kDelayedShowTime);
        HidePanel(fromPanelId, 0);
        return;
    }
    if (IsValidId(fromPanelId))
        return;  // from an id that is no panel: nothing happens
    panel->stackPanelIds = std::make_shared<std::vector<int>>(std::vector<int>{panelId});
    if (panel->backButton)
        panel->backButton->GetSceneObject().SetActive(false);
    ShowPanel(panelId, 0);
}

// Expects the panel to be the top of its stack, as pop_back takes the last id without comparing
// it. A stack of one is dropped with nothing shown in its place.
void DebugMenu::PopPanel(int panelId) {
    DebugUIPanelBehaviour* panel = PanelBehaviour(panelId);
    if (!panel)
        return;
    if (std::shared_ptr<std::vector<int>> stack = panel->stackPanelIds; stack && stack->size() > 1) {
        stack->pop_back();
        ShowPanel(stack->back(), kDelayedShowTime);
    }
    // Without this reset a later PushPanel would take the panel for open and never show it again.
    panel->stackPanelIds.reset();
    HidePanel(panelId, 0);
    if (_minimisedPanelId == panelId)
        _minimisedPanelId = InvalidId;
}

// Closes the panel and those beneath it, leaving stackCountOffset panels at the bottom. With the
// stack {1, 2, 3}, panel 3 and offset 1, popping 3 leaves two, more is 1, so 2 is closed and 1 is
// shown. With offset 0 the stack empties and nothing is shown.
void DebugMenu::PopPanels(int panelId, int stackCountOffset) {
    DebugUIPanelBehaviour* panel = PanelBehaviour(panelId);
    if (!panel)
        return;
    if (std::shared_ptr<std::vector<int>> stack = panel->stackPanelIds; stack && !stack->empty()) {
        stack->pop_back();
        auto more = static_cast<long>(stack->size()) - stackCountOffset;
        // The test for an empty stack also bounds the loop when a negative offset makes more
        // larger than the stack.
        for (long i = 0; i < more && !stack->empty(); ++i) {
            int popped = stack->back();
            stack->pop_back();
            if (DebugUIPanelBehaviour* other = PanelBehaviour(popped))
                other->stackPanelIds.reset();
            HidePanel(popped, 0);
        }
        if (!stack->empty())
            ShowPanel(stack->back(), kDelayedShowTime);
    }
    panel->stackPanelIds.reset();
    HidePanel(panelId, 0);
}

void DebugMenu::ButtonPressed(int id) {
    DebugUIButtonBehaviour* button = GetButton(id);
    const DebugElement* element = Find(id);
    if (!button || !element)
        return;
    // A push passes the button's own panel, which is hidden and lies beneath the new one in the
    // same stack. A show passes InvalidId, so the new panel gets its own stack and the current one
    // stays. A button may do both.
    int push = button->pushPanelId;
    int show = button->showPanelId;
    if (IsValidId(push))
        PushPanel(push, element->PanelId);
    if (IsValidId(show))
        PushPanel(show, InvalidId);
}

// Hides without popping: the panel keeps its stack, so its way back is still there when
// OpenFromGesture restores it. One id is remembered, and a second minimise replaces it.
void DebugMenu::MinimiseButtonPressed(int id) {
    HidePanel(id, 0);
    _minimisedPanelId = id;
}

// Listeners run first, while the panel and its stack are still in place. Offset 0 then closes the
// whole stack without returning to a panel beneath.
void DebugMenu::CloseButtonPressed(int id) {
    OnCloseButtonPressed.Invoke(id);
    PopPanels(id, 0);
}

void DebugMenu::ShowRootPanel() {
    if (!IsValidId(_rootPanelId))
        return;
    OnPreOpened.Invoke(_rootPanelId);
    // Where the root panel already has a stack, this shows nothing new, yet both events still
    // fire.
    PushPanel(_rootPanelId, InvalidId);
    OnOpened.Invoke(_rootPanelId);
}

void DebugMenu::HideAllPanels() {
    if (!_showing.empty())
        PopPanels(_showing.back().Id, 0);
    OnCloseButtonPressed.Invoke(_rootPanelId);
}

void DebugMenu::HideLastPanel() {
    if (!_showing.empty())
        PopPanel(_showing.back().Id);
    // HidePanel takes its entry out of _showing at once, not after the fade, and PopPanel has
    // already entered the panel beneath, so an empty list here means that nothing is left open.
    if (_showing.empty())
        OnCloseButtonPressed.Invoke(_rootPanelId);
}

void DebugMenu::ShowPanel(int panelId, float delayTime) {
    if (!IsValidId(panelId))
        return;
    // A panel must not stand in both lists, or the two fades would pull its opacity opposite ways.
    // Taken out of _hiding halfway, it fades in again from the opacity it had reached.
    RemoveEntries(_hiding, panelId);
    // A panel already listed keeps its entry and its remaining delay; the new delayTime is
    // ignored.
    if (!Contains(_showing, panelId))
        _showing.push_back({delayTime, panelId});
    DebugUIPanelBehaviour* panel = PanelBehaviour(panelId);
    if (!panel)
        return;
    if (_controller)
        panel->SetEnabled(true);
    if (panel->childPanelIds) {
        // Walks a copy, so a listener reached through the recursion can change the child list
        // without invalidating the loop. Child lists must not form a cycle, as nothing here would
        // end the recursion.
        for (int child : std::vector<int>(*panel->childPanelIds))
            ShowPanel(child, delayTime);
    }
    // Runs after the children have made the same call, so the parent has the last word on focus.
    panel->TryFocusFirstChild();
    OnPanelOpened.Invoke(panelId);
}

void DebugMenu::HidePanel(int panelId, float delayTime) {
    if (!IsValidId(panelId))
        return;
    // OnHidePanel fires before the lists change, OnPanelClosed after the children have been hidden
    // too. At both moments the panel may still be visible, since the fade runs later in Update.
    OnHidePanel.Invoke(panelId);
    RemoveEntries(_showing, panelId);
    if (!Contains(_hiding, panelId))
        _hiding.push_back({delayTime, panelId});
    DebugUIPanelBehaviour* panel = PanelBehaviour(panelId);
    if (!panel)
        return;
    if (_controller)
        panel->SetEnabled(false);
    if (panel->childPanelIds) {
        for (int child : std::vector<int>(*panel->childPanelIds))
            HidePanel(child, delayTime);
    }
    OnPanelClosed.Invoke(panelId);
}

// Moves each due entry's opacity by dValue per second towards target; the sign of dValue tells
// fading in from fading out. Opaque panels stay in _showing, which thus doubles as the record of
// what is open.
void DebugMenu::UpdateCanvasAlphaAndRemoveAtTarget(std::vector<DebugDelayedId>& list, float dValue,
                                                   float target, float dt) {
    const float available = AvailableHeight();
    for (std::size_t i = 0; i < list.size();) {
        DebugDelayedId& entry = list[i];
        // The frame that uses up the delay does not fade yet. With a timer of 0.1 and frames of
        // 0.06 s, it goes to 0.04, then to -0.02, and the fade starts on the third frame.
        if (entry.Timer > 0) {
            entry.Timer -= dt;
            ++i;
            continue;
        }
        DebugUIPanelBehaviour* panel = PanelBehaviour(entry.Id);
        float opacity = 0;
        if (panel && panel->group) {
            panel->UpdateRootHeightFromContent(available);
            float current = panel->group->alpha;
            opacity = current + dValue * dt;
            opacity = dValue > 0 ? std::min(opacity, target) : std::max(opacity, target);
            // A panel at its target is left alone, so its position and active state are not
            // rewritten every frame.
            if (opacity != current) {
                panel->group->alpha = opacity;
                // Takes clicks only when fully opaque, so a press during a fade does not land on
                // it.
                panel->group->blocksRaycasts = opacity >= 1;
                panel->GetSceneObject().SetActive(opacity > 0);
                // Slides in from 50 units to the left while it fades in.
                auto* rect = panel->GetComponent<RectTransform>();
                // At opacity 0.4 the panel stands 30 units left of its start position, and at 1
                // exactly on it.
                rect->anchoredPosition = {panel->startPosition.x - 50 * (1 - opacity),
                                          panel->startPosition.y};
            }
        }
        // A fading-out panel leaves the list once transparent; a fading-in one stays even on a frame of no
        // time (the first frame's), where its opacity has not yet risen.
        if (!panel || (dValue < 0 && opacity <= 0))
            list.erase(list.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

float DebugMenu::AvailableHeight() const {
    // The canvas's own height: on a screen wider than the canvas's shape the canvas keeps its height and
    // grows sideways, so the screen's proportions alone would cut panels short.
    if (_canvas && _canvas->ScreenSize().x > 0)
        return _canvas->Size().y;
    // Reached while the canvas has no size, when ScreenSize() gives 1280 by 720: the height is
    // 0.5625 times kCanvasWidth, and the divisor is not zero.
    glm::vec2 screen(ScreenSize());
    return screen.y / screen.x * kCanvasWidth;
}

glm::ivec2 DebugMenu::ScreenSize() const {
    if (_canvas && _canvas->ScreenSize().x > 0)
        return _canvas->ScreenSize();
    return {1280, 720};
}

void DebugMenu::UpdateMouse() {
    InputSystem* input = InputSystem::Main();
    if (!input || !input->GetMouse().WasPressedThisFrame(MouseButton::Left))
        return;
    glm::vec2 screen(ScreenSize());
    glm::vec2 position = input->GetMouse().Position();  // window pixels from the top left
    // Flips y, as the corner test measures from the bottom: on a screen 720 high, a click 30
    // pixels from the top becomes 690.
    TryPressRootButton({position.x, screen.y - position.y}, screen);
}

void DebugMenu::UpdateTouch() {
    InputSystem* input = InputSystem::Main();
    Touchscreen* touch = input ? input->GetTouchscreen() : nullptr;
    if (!touch || !touch->PrimaryPressedThisFrame())
        return;
    std::optional<Touch> primary = touch->PrimaryTouch();
    if (!primary)
        return;
    glm::vec2 screen(ScreenSize());
    glm::vec2 fromBottom{primary->normalised.x * screen.x, (1 - primary->normalised.y) * screen.y};
    TryPressRootButton(fromBottom, screen);
}

void DebugMenu::TryPressRootButton(glm::vec2 position, glm::vec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0)
        return;
    // The left fifth and top tenth of the screen: at 1280 by 720, x up to 256 and y above 648.
    if (position.x / screenSize.x <= 0.2f && position.y / screenSize.y > 0.9f)
        RootButtonPressed();
}

// Opens on the third quick press: the first sets the count to 0, the second makes it 1, the third
// 2. The time limit applies between neighbouring presses, and a slow one starts the count again.
void DebugMenu::RootButtonPressed() {
    double now = Clock::Main().RealTime() * 1000.0;
    if (now - _lastPressMs < kRootButtonDoubleClickTimeMs) {
        if (++_pressCount > 1)
            OpenFromGesture();
    } else {
        _pressCount = 0;
    }
    _lastPressMs = now;
}

void DebugMenu::OpenFromGesture() {
    if (IsValidId(_minimisedPanelId)) {
        int minimised = _minimisedPanelId;
        OnPreOpened.Invoke(minimised);
        // ShowPanel, not PushPanel: a minimised panel still has its stack, so PushPanel would
        // return without showing it.
        ShowPanel(minimised, 0);
        OnOpened.Invoke(minimised);
    } else if (IsValidId(_rootPanelId)) {
        OnPreOpened.Invoke(InvalidId);
        PushPanel(_rootPanelId, InvalidId);
        OnOpened.Invoke(_rootPanelId);
    }
    _minimisedPanelId = InvalidId;
}

void DebugMenu::Update(float dt) {
    if (!_inited)
        return;
    // Input comes before the fades, so a panel opened without delay begins to fade in the same
    // frame.
    UpdateMouse();
    UpdateTouch();
    if (_controller)
        _controller->Update();
    UpdateCanvasAlphaAndRemoveAtTarget(_showing, kPanelAlphaSpeed, 1, dt);
    UpdateCanvasAlphaAndRemoveAtTarget(_hiding, -kPanelAlphaSpeed, 0, dt);
}

// Links the selectables of neighbouring rows up and down in a ring. A row without one keeps its
// place as null, and its neighbours' links towards it stay as they were.
void DebugMenu::SetupPanelNavigation(int id) {
    DebugUIPanelBehaviour* panel = PanelBehaviour(id);
    if (!panel || !panel->content)
        return;
    std::vector<Selectable*> rows;
    for (const auto& child : panel->content->GetSceneObject().Children())
        rows.push_back(RowSelectable(*child));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i])
            continue;
        Navigation& navigation = rows[i]->navigation;
        navigation.mode = NavigationMode::Explicit;
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero:
        // with three rows, row 0 goes up to (0 + 3 - 1) % 3 = 2. A single row links to itself.
        Selectable* up = rows[(i + rows.size() - 1) % rows.size()];
        Selectable* down = rows[(i + 1) % rows.size()];
        if (up)
            navigation.selectOnUp = Ref<Selectable>(up);
        if (down)
            navigation.selectOnDown = Ref<Selectable>(down);
    }
    // The root panel's rows are linked again after any other panel's; the test ends the recursion
    // there.
    if (id != _rootPanelId)
        SetupPanelNavigation(_rootPanelId);
}

}  // namespace orvo
