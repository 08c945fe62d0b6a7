// The environment picker as a choice of boot options: the loaded list's environments, or the built-in
// offline one alone (with the offline hint) when no list could be loaded.
#pragma once
#include "boot/boot.h"
#include "engine/core/ref.h"

namespace orvo {

class UIBootModeSelection;

class BootModeSelection {
public:
    explicit BootModeSelection(UIBootModeSelection& picker);
    /// Completes with the first environment of the chosen name and the new-save toggle's state.
    Task<BootOptions> Show(const EnvironmentConfig* environmentConfig);

private:
    Ref<UIBootModeSelection> _picker;
};

}  // namespace orvo
