/*
 * Fills and empties one footballer's card. The matchmaking panel fills it when a portrait is drawn
 * and empties it when the portraits are released; each image may be unset and is then passed over.
 */
#include "ui/screens/match/matchmaking_character_banner.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(MatchmakingCharacterBanner) {
    type.Field("baseGradient", &MatchmakingCharacterBanner::_baseGradient)
        .Field("frontGradient", &MatchmakingCharacterBanner::_frontGradient)
        .Field("characterImage", &MatchmakingCharacterBanner::_characterImage);
}

void MatchmakingCharacterBanner::Initialize(std::shared_ptr<Texture> texture, Color teamUiColour) {
    GetSceneObject().SetActive(true);
    if (_characterImage) {
        _characterImage->SetTexture(std::move(texture));
        _characterImage->GetSceneObject().SetActive(true);
    }
    // Only red, green and blue come from the team: a gradient with alpha 0.4 and a team colour of
    // (1, 0, 0, 1) ends as (1, 0, 0, 0.4).
    for (const Ref<UiImage>& gradient : {_baseGradient, _frontGradient})
        if (gradient)
            gradient->color = Color(teamUiColour.r, teamUiColour.g, teamUiColour.b, gradient->color.a);
}

// The gradients and the card itself stay as they are; hiding the card is left to the caller.
void MatchmakingCharacterBanner::ResetCharacterTexture() {
    if (_characterImage) {
        _characterImage->SetTexture(nullptr);
        _characterImage->GetSceneObject().SetActive(false);
    }
}

bool MatchmakingCharacterBanner::ShowsCharacter() const {
    return _characterImage && _characterImage->ShownTexture() != nullptr;
}

}  // namespace orvo
