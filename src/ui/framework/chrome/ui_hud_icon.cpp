/*
 * Passes clicks on a currency entry on as `HudIconSelectedEvent` and writes amounts and visibility
 * straight to the referenced objects; a reference that is not set is skipped, or read as an empty
 * text or null.
 */
#include "ui/framework/chrome/ui_hud_icon.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIHudIcon) {
    type.Field("button", &UIHudIcon::_BtnHudIcon)
        .Field("text", &UIHudIcon::_TextHudIcon)
        .Field("image", &UIHudIcon::_imgIcon)
        .Field("incrementVisuals", &UIHudIcon::_objCurrencyIncrementVisualsList);
}

void UIHudIcon::Awake() {
    if (_BtnHudIcon)
        _click = UIClickWiring::Wire(*_BtnHudIcon, [this] { HudIconSelectedEvent.Invoke(); });
}

void UIHudIcon::OnDestroy() {
    // The click handler captures `this`, so its wiring is dropped first, before the base class
    // tears the behaviour down.
    _click.Dispose();
    Behaviour::OnDestroy();
}

void UIHudIcon::SetUIText(std::string text) {
    if (_TextHudIcon)
        _TextHudIcon->SetText(std::move(text));
}

std::string UIHudIcon::Text() const { return _TextHudIcon ? _TextHudIcon->Text() : std::string(); }

Transform* UIHudIcon::ImgIconTransform() const { return _imgIcon ? &_imgIcon->GetTransform() : nullptr; }

void UIHudIcon::SetVisible(bool visible) { GetSceneObject().SetActive(visible); }

void UIHudIcon::SetVisibleCurrencyIncrementVisuals(bool visible) {
    for (const Ref<SceneObject>& object : _objCurrencyIncrementVisualsList) {
        if (object)
            object->SetActive(visible);
    }
}

}  // namespace orvo
