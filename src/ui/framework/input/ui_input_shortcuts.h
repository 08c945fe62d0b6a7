// A panel's keyboard and gamepad shortcuts: actions of the "UI" map that click one of its buttons or raise an
// event. Sets are exclusive by default: only one exclusive set listens at a time, so a covered screen's
// shortcuts stay silent under a popup, and switching the covering set off brings the covered one back, one
// level per switch-off. Heads-up sets are made non-exclusive and listen beside whatever is on top.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class InputAction;
class InputActionAsset;
class UIInputPrompt;
struct InputCallbackContext;

class UIInputShortcuts : public Behaviour {
public:
    struct InputShortcut {
        /// Names of actions of the "UI" map.
        std::vector<std::string> _inputActionReferences;
        /// Clicked when the shortcut fires (its object must be active); any object with a clickable widget.
        Ref<SceneObject> _inputResponse;
        /// Shows the pad button of the first action while the shortcut listens (optional).
        Ref<UIInputPrompt> _inputPrompt;
        ORVO_STRUCT(InputShortcut);
    };

    ~UIInputShortcuts() override;

    void EnableInputShortcuts();
    void DisableInputShortcuts();
    void ForceNonExclusivity() { _isExclusive = false; }

    bool IsExclusive() const { return _isExclusive; }
    /// Whether any of its shortcuts is subscribed now.
    bool IsListening() const;
    /// The exclusive set listening now, or null.
    static UIInputShortcuts* CurrentActiveExclusive() { return s_CurrentActiveExclusiveInputShortcuts; }
    UIInputShortcuts* PreviousActive() const { return _previousActiveInputShortcuts.Get(); }

    /// Raised with the shortcut's index when it fires.
    Event<int, const InputCallbackContext&>& OnInputActionsPerformed() { return _onInputActionsPerformed; }

    /// Refreshes the prompt of a shortcut for the active device; set by the prompt widgets.
    static inline std::function<void(SceneObject& prompt, InputAction& action)> ShowPrompt;

    std::vector<InputShortcut> _inputShortcuts;
    bool _isExclusive = true;

protected:
    void OnDestroy() override;

private:
    struct Active {
        std::vector<std::pair<InputAction*, int>> actions;  // each with its listener id
        std::weak_ptr<InputActionAsset> asset;               // the actions' owner: gone, nothing to remove
        Disposable deviceChanged;
    };
    void EnableAll();
    void DisableAll();
    void EnableShortcut(std::size_t index);
    void DisableShortcut(std::size_t index);
    void Fire(std::size_t index, const InputCallbackContext& context);
    void RefreshPrompt(std::size_t index);

    std::vector<Active> _activeInputActions;
    Ref<UIInputShortcuts> _previousActiveInputShortcuts;
    Event<int, const InputCallbackContext&> _onInputActionsPerformed;

    static inline UIInputShortcuts* s_CurrentActiveExclusiveInputShortcuts = nullptr;

    ORVO_TYPE(UIInputShortcuts, Behaviour);
};

}  // namespace orvo
