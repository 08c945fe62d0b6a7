// A card's picture of a footballer: his figure's portrait from the studio, shown on this object's image
// once drawn, with the card's own fallback picture (his icon) standing in until then and wherever nothing
// can be drawn. A card that shows another footballer, hides or goes gives its portrait back. The image and
// the fallback are objects of their own, neither of them the one this component is on (each is shown and
// hidden in turn).
//
//   - type: UIFootballerPortrait
//     image: {ref: Figure, component: UiImage}
//     fallback: {ref: Portrait}
//     framing: Bust
//     size: [128, 128]
#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "ui/portraits/footballer_portraits.h"

namespace orvo {

class UiImage;

class UIFootballerPortrait : public Behaviour {
public:
    /// Shows the portrait of the footballer in that kit; an empty id shows nothing but the fallback.
    void Show(const std::string& characterId, bool goalkeeper, bool userTeam = true, std::int32_t playerIndex = 0);
    /// Gives the portrait back and shows the fallback.
    void Clear();
    /// Multiplies the portrait's colours (a locked footballer's dark look).
    void SetTint(Color tint);
    /// Whether the figure's portrait shows (not the fallback).
    bool ShowsPortrait() const { return _showing; }
    const PortraitRequest& Request() const { return _request; }
    /// Raised once each time a requested portrait comes to show.
    Event<> OnPortraitShownEvent;

    Ref<UiImage> _image;
    Ref<SceneObject> _fallback;
    PortraitFraming _framing = PortraitFraming::Bust;
    glm::vec2 _size{128, 128};  // pixels of the texture
    /// The studio to ask; FootballerPortraits::Main() when unset (tests set their own).
    FootballerPortraits* studio = nullptr;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    FootballerPortraits& Studio() const { return studio != nullptr ? *studio : FootballerPortraits::Main(); }
    void ShowFallback();
    /// Shows the portrait once drawn; with `draw`, gives the studio its turn first.
    void Refresh(bool draw);

    PortraitRequest _request;
    FootballerPortraits::Use _use;
    bool _showing = false;

    ORVO_TYPE(UIFootballerPortrait, Behaviour);
};

}  // namespace orvo
