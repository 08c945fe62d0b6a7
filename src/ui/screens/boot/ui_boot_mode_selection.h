// An environment picker for the boot scene: a dropdown of environment names, a new-save toggle and a start
// button. Boot chooses its environment by build tag or command line; the picker is an optional front end of
// the same choice.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Dropdown;
class Label;
class Toggle;

class UIBootModeSelection : public Behaviour {
public:
    static constexpr const char* kOfflineHint =
        "<color=#FF4D5A>Your device is probably offline, check your connection and restart the game or use "
        "Offline mode</color>";

    struct Choice {
        /// The index of the chosen name in the list given to Show.
        std::size_t index = 0;
        bool withNewSave = false;
    };

    /// Shows the names (the offline hint under them when `offlineOnly`); completes with the first press of
    /// the start button. Throws std::invalid_argument for an empty list.
    Task<Choice> Show(const std::vector<std::string>& names, bool offlineOnly);
    /// Presses the start button as a tap would. (Not `Start`: that is the engine's first-frame hook, which
    /// would answer for the player before any tap.)
    void PressStart();

    // Authored.
    Ref<Dropdown> _dropdown;
    Ref<SceneObject> _button;
    Ref<Toggle> _toggleNewGame;
    Ref<Label> _subtitle;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Started();

    std::shared_ptr<TaskCompletionSource<Choice>> _choice;
    Disposable _click;

    ORVO_TYPE(UIBootModeSelection, Behaviour);
};

}  // namespace orvo
