/*
 * Places marker objects in the scene after each frame's updates, reading the tracked footballer or
 * the camera and writing straight to the object's own transform. Camera references are looked up
 * once and then kept, so a reference set beforehand wins. The highlighter is the exception: it
 * acts only when it is told of a new marker.
 */
#include "match/presentation/markers/on_pitch_helpers.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "match/presentation/camera/camera_manager.h"

namespace orvo {

ORVO_REGISTER(MPPlayerFollowerComponent) {
    type.Field("_xOffsetFromCharacter", &MPPlayerFollowerComponent::_xOffsetFromCharacter)
        .Field("_yOffsetFromCharacter", &MPPlayerFollowerComponent::_yOffsetFromCharacter)
        .Field("_isLookAtCamera", &MPPlayerFollowerComponent::_isLookAtCamera)
        .Field("_lerpSpeed", &MPPlayerFollowerComponent::_lerpSpeed);
}
ORVO_REGISTER(UIBillboard) {}
ORVO_REGISTER(UIHighlighter) {}
ORVO_REGISTER(UIScaleToHorizontalScreenSpace) {
    type.Field("tabletScale", &UIScaleToHorizontalScreenSpace::tabletScale);
}

// The pointer is kept but not owned, so pass null before the footballer goes away; that also
// disables the follower.
void MPPlayerFollowerComponent::SetTrackedPlayer(const IReadOnlyBasePlayer* player) {
    _trackedPlayer = player;
    if (_cameraManager == nullptr) {
        _cameraManager = CameraManager::Instance();
    }
    SetEnabled(player != nullptr);
}

void MPPlayerFollowerComponent::Follow() {
    if (_trackedPlayer == nullptr) {
        return;
    }
    float facing = _trackedPlayer->Forward().x >= 0 ? 1.0f : -1.0f;
    // The offset is mirrored against the facing: with an x offset of 0.5, a footballer facing +x
    // gets the object at x - 0.5, one facing -x at x + 0.5.
    glm::vec3 target = _trackedPlayer->Position() + glm::vec3(_xOffsetFromCharacter * -facing, _yOffsetFromCharacter, 0);
    Transform& transform = GetTransform();
    if (_isSnapToPosition) {
        transform.SetPosition(target);
    } else {
        // The clamp stops a share above 1 from overshooting the target. At 0.2, a gap of 10 units
        // shrinks to 8, then 6.4.
        float t = std::clamp(_lerpSpeed, 0.0f, 1.0f);
        transform.SetPosition(transform.Position() + (target - transform.Position()) * t);
    }
    if (_isLookAtCamera && _cameraManager != nullptr) {
        transform.LookAt(_cameraManager->GetTransform().Position());
    }
    glm::vec3 scale = transform.LocalScale();
    // Taking the absolute value first makes the mirroring repeatable; a plain negation would flip
    // the object every frame.
    scale.x = _trackedPlayer->Forward().x < 0 ? -std::fabs(scale.x) : std::fabs(scale.x);
    transform.SetLocalScale(scale);
}

void UIBillboard::Start() {
    if (_cameraManager == nullptr) {
        _cameraManager = CameraManager::Instance();
    }
}

void UIBillboard::Face() {
    if (_cameraManager != nullptr) {
        // Uses the camera's direction rather than its position, so all billboards stay parallel to
        // the view wherever they stand.
        GetTransform().LookAt(GetTransform().Position() - _cameraManager->GetTransform().Forward());
    }
}

void UIHighlighter::SetActiveMarker(UIHighlightMarker* marker) {
    if (SceneObject* current = _currentActive.Get()) {
        Destroy(*current);
    }
    _currentActive = Ref<SceneObject>();
    if (marker == nullptr) {
        return;
    }
    Transform& source = marker->GetTransform();
    Ref<SceneObject> copy = SceneManager::Main().Instantiate(marker->GetSceneObject(), &GetSceneObject());
    if (SceneObject* object = copy.Get()) {
        object->GetTransform().SetPosition(source.Position());
        object->GetTransform().SetRotation(source.Rotation());
        object->SetActive(true);
        _currentActive = copy;
    }
}

void UIScaleToHorizontalScreenSpace::Scale() {
    const CameraConfiguration& config =
        cameraConfiguration != nullptr ? *cameraConfiguration : CameraConfiguration::Get();
    if (config.IsDisplayTablet()) {
        GetTransform().SetLocalScale(glm::vec3(tabletScale));
    }
}

}  // namespace orvo
