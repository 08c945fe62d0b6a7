// A selectable that sits in the navigation order on behalf of another control (one inside a scrolled list,
// say) and hands the focus on to it: selected, it selects the target on the next frame, and the target
// navigates up and down to the proxy's own neighbours.
#pragma once
#include "engine/ui/widgets/selectable.h"

namespace orvo {

class ProxySelectable : public Selectable {
public:
    Selectable* ForwardToSelectable() const { return _forwardToSelectable.Get(); }
    void SetForwardToSelectable(Selectable* target) { _forwardToSelectable = Ref<Selectable>(target); }

    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;

    Ref<Selectable> _forwardToSelectable;

protected:
    void Start() override;

private:
    ORVO_TYPE(ProxySelectable, Selectable);
};

}  // namespace orvo
