// One currency amount of a heads-up bar: its number, its image (where rewards fly to) and the visuals shown
// only while the amount counts up.
#pragma once
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Label;
class Transform;

class UIHudIcon : public Behaviour {
public:
    void SetUIText(std::string text);
    /// The shown text ("" without a label).
    std::string Text() const;
    Transform* ImgIconTransform() const;
    void SetVisible(bool visible);
    void SetVisibleCurrencyIncrementVisuals(bool visible);

    Event<> HudIconSelectedEvent;

    Ref<SceneObject> _BtnHudIcon;
    Ref<Label> _TextHudIcon;
    Ref<SceneObject> _imgIcon;
    std::vector<Ref<SceneObject>> _objCurrencyIncrementVisualsList;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Disposable _click;
    ORVO_TYPE(UIHudIcon, Behaviour);
};

}  // namespace orvo
