// A close button on a panel's template: a click on its object runs the panel's own close.
#pragma once
#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class UIPanel;

class UIPanelCloseButton : public Behaviour {
public:
    /// The panel closed; the nearest one up the hierarchy when none is authored.
    Ref<UIPanel> _panel;

protected:
    void Awake() override;
    void OnDestroy() override { _click.Dispose(); }

private:
    Disposable _click;

    ORVO_TYPE(UIPanelCloseButton, Behaviour);
};

}  // namespace orvo
