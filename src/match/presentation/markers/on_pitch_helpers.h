// Small helpers that place user-interface objects over the pitch: a follower that keeps an object beside
// a footballer (on the side behind its facing), a billboard that faces the output camera, the highlighter
// that shows one marker copy over an on-screen control, and a scale for tablet-shaped displays.
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/control/touch/ui_highlight_marker.h"
#include "match/core/shared/read_only_views.h"
#include "match/presentation/camera/camera_configuration.h"

namespace orvo {

class CameraManager;

class MPPlayerFollowerComponent : public Behaviour {
public:
    float _xOffsetFromCharacter = 0, _yOffsetFromCharacter = 0;
    bool _isLookAtCamera = false;
    float _lerpSpeed = 0.2f;  // share of the remaining way per frame
    Ref<CameraManager> _cameraManager;

    /// Enables the follower exactly when a footballer is given.
    void SetTrackedPlayer(const IReadOnlyBasePlayer* player);
    void SetIsSnapToPosition(bool isSnapToPosition) { _isSnapToPosition = isSnapToPosition; }
    /// The after-updates step: position, then rotation, then scale.
    void Follow();

protected:
    void LateUpdate() override { Follow(); }

private:
    const IReadOnlyBasePlayer* _trackedPlayer = nullptr;
    bool _isSnapToPosition = false;

    ORVO_TYPE(MPPlayerFollowerComponent, Behaviour);
};

class UIBillboard : public Behaviour {
public:
    Ref<CameraManager> _cameraManager;
    void Face();

protected:
    void Start() override;
    void LateUpdate() override { Face(); }

    ORVO_TYPE(UIBillboard, Behaviour);
};

class IUIHighlighter {
public:
    virtual ~IUIHighlighter() = default;
    virtual void SetActiveMarker(UIHighlightMarker* marker) = 0;
};

class UIHighlighter : public Behaviour, public IUIHighlighter {
public:
    /// Destroys the current copy; then, with a marker, shows a copy of it under this object.
    void SetActiveMarker(UIHighlightMarker* marker) override;
    SceneObject* CurrentActive() const { return _currentActive.Get(); }

private:
    Ref<SceneObject> _currentActive;

    ORVO_TYPE(UIHighlighter, Behaviour);
};

class UIScaleToHorizontalScreenSpace : public Behaviour {
public:
    const CameraConfiguration* cameraConfiguration = nullptr;  // the settings asset's when none is set
    float tabletScale = 0.8f;
    void Scale();

protected:
    void LateUpdate() override { Scale(); }

    ORVO_TYPE(UIScaleToHorizontalScreenSpace, Behaviour);
};

}  // namespace orvo
