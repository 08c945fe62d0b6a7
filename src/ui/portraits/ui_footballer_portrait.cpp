/*
 * Swaps a card between two pictures of a footballer, the studio's portrait and a fallback, by way
 * of one hold on the studio. Show takes the hold and tries a portrait that is already drawn;
 * failing that, LateUpdate keeps calling Refresh until a texture arrives. _showing records which
 * picture is up, and Refresh does nothing while it is true, so Show and Clear both go through
 * ShowFallback to reset it.
 */
#include "ui/portraits/ui_footballer_portrait.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(UIFootballerPortrait) {
    type.Field("image", &UIFootballerPortrait::_image)
        .Field("fallback", &UIFootballerPortrait::_fallback)
        .Field("framing", &UIFootballerPortrait::_framing)
        .Field("size", &UIFootballerPortrait::_size);
}

void UIFootballerPortrait::Show(const std::string& characterId, bool goalkeeper, bool userTeam,
                                std::int32_t playerIndex) {
    PortraitRequest request;
    request.characterId = characterId;
    request.goalkeeper = goalkeeper;
    request.userTeam = userTeam;
    request.playerIndex = playerIndex;
    request.framing = _framing;
    request.size = glm::ivec2(_size);
    const bool same = !_use.Empty() && request.characterId == _request.characterId &&
                      request.goalkeeper == _request.goalkeeper && request.userTeam == _request.userTeam &&
                      request.playerIndex == _request.playerIndex;
    // A repeated call for the footballer already held changes nothing and raises no second event.
    // An empty hold never counts as the same, so after Clear the same footballer is acquired
    // again.
    if (same)
        return;
    _request = request;
    // The new hold first, so that a portrait both footballers share is never let go in between.
    FootballerPortraits::Use next = Studio().Acquire(request);
    _use = std::move(next);
    // Must come before Refresh: it resets _showing, without which Refresh would return at once and
    // leave the previous footballer's picture up.
    ShowFallback();
    Refresh(false);  // a portrait already drawn shows at once
}

void UIFootballerPortrait::Clear() {
    _use.Reset();
    _request = {};
    ShowFallback();
}

void UIFootballerPortrait::SetTint(Color tint) {
    if (_image)
        _image->color = tint;
}

void UIFootballerPortrait::ShowFallback() {
    _showing = false;
    if (_image) {
        _image->SetTexture(nullptr);
        _image->GetSceneObject().SetActive(false);
    }
    if (_fallback)
        _fallback->SetActive(true);
}

void UIFootballerPortrait::OnEnable() {
    if (!_showing)
        ShowFallback();
}

void UIFootballerPortrait::LateUpdate() {
    Refresh(true);
}

void UIFootballerPortrait::Refresh(bool draw) {
    if (_use.Empty() || _showing)
        return;
    std::shared_ptr<RenderTexture> texture = _use.Texture();
    if (!texture && draw) {
        // The hold is asked again afterwards because this turn may have drawn the portrait, which
        // then shows in the same frame.
        Studio().RenderWaiting();
        texture = _use.Texture();
    }
    if (!texture || !_image)
        return;
    _image->SetTexture(texture);
    _image->GetSceneObject().SetActive(true);
    if (_fallback)
        _fallback->SetActive(false);
    _showing = true;
    OnPortraitShownEvent.Invoke();
}

void UIFootballerPortrait::OnDestroy() {
    _use.Reset();
    OnPortraitShownEvent.Clear();
    // The image is an object of its own and may already have been destroyed when this component
    // goes.
    if (_image && !_image->IsDestroyed())
        _image->SetTexture(nullptr);
}

}  // namespace orvo
