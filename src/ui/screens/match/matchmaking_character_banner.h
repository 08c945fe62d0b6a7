// One footballer's card in the line-ups before kick-off: his rendered figure over two gradients tinted
// with his team's colour.
#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Texture;
class UiImage;

class MatchmakingCharacterBanner : public Behaviour {
public:
    /// Shows the texture and tints both gradients with the colour, each keeping its own alpha.
    void Initialize(std::shared_ptr<Texture> texture, Color teamUiColour);  // and shows the banner
    /// Shows no texture.
    void ResetCharacterTexture();
    bool ShowsCharacter() const;

    Ref<UiImage> _baseGradient;
    Ref<UiImage> _frontGradient;
    Ref<UiImage> _characterImage;

    ORVO_TYPE(MatchmakingCharacterBanner, Behaviour);
};

}  // namespace orvo
