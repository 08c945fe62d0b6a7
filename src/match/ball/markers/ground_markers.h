// Markers on the pitch, pure presentation on every peer: the disc under a footballer (with a ring that
// points along the stick for the person's own footballer), the flat arrow above a footballer, and the
// ball's circle on the ground joined to the ball by a vertical line.
#pragma once
#include <memory>

#include "engine/render/components/line_renderer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class UIBaseGroundMarker : public Behaviour {
public:
    virtual void Init(bool isUserTeamSide);
    virtual void SetVisible(bool isVisible);
    void SetHighlight(MarkerHighlightType highlightType);
    /// Smooths the ring towards the stick; does nothing while the ring is hidden.
    void UpdateMovementHighlight(glm::vec3 direction, float currentInputMag, float previousInputMag);
    /// Moves the ring's state by one frame of `frameTime` seconds (the engine's frame time in play).
    void StepMovementHighlight(glm::vec3 direction, float currentInputMag, float previousInputMag,
                               float frameTime);
    /// The ring's shader values, after the frame's updates.
    void LateUpdate() override;
    /// "_RingDot" for an input strength: 0.4 at full strength, 1 at none.
    static float RingDot(float magnitude);

    MeshRenderer* _baseMeshRenderer = nullptr;
    MeshRenderer* _movementHighlightMeshRenderer = nullptr;
    std::shared_ptr<Material> _matUserTeamDefaultHighlight, _matOpponentTeamDefaultHighlight;
    std::shared_ptr<Material> _matUserTeamControlHighlight, _matOpponentTeamControlHighlight;
    std::shared_ptr<Material> _matUserTeamPassHighlight, _matOpponentTeamPassHighlight;
    std::shared_ptr<Material> _matUserTeamWallPassHighlight, _matOpponentTeamWallPassHighlight;

    glm::vec3 Direction() const { return _direction; }
    float Magnitude() const { return _magnitude; }

private:
    bool RingActive() const;

    bool _isUserTeamSide = false;
    std::unique_ptr<MaterialPropertyBlock> _highlightMPB;
    glm::vec3 _direction{0};
    float _magnitude = 0;

    ORVO_TYPE(UIBaseGroundMarker, Behaviour);
};

class UIArrowMarker : public Behaviour {
public:
    void Awake() override;
    void Init(TeamSide side);
    void SetVisible(bool on);
    void SetTint(Color color);
    void SetScaleMultiplier(float multiplier);
    /// A fixed orientation however the footballer turns.
    void LateUpdate() override;
    orvo::TeamSide TeamSide() const { return _teamSide; }

    MeshRenderer* _meshRenderer = nullptr;

private:
    orvo::TeamSide _teamSide = TeamSide::Home;
    glm::vec3 _baseLocalScale{0};

    ORVO_TYPE(UIArrowMarker, Behaviour);
};

class UIBallGroundMarker : public Behaviour {
public:
    void SetVisible(bool isVisible);
    void UpdateUI(glm::vec3 currBallPos);
    void LateUpdate() override;

    SceneObject* m_ObjCircle = nullptr;
    LineRenderer* m_LineRenderer = nullptr;
    float m_LineWidth = 0.1f;    // the line renderer draws one-pixel lines; kept for a renderer with widths
    float m_CircleYPos = 0.01f;  // the circle's height above the ground

    ORVO_TYPE(UIBallGroundMarker, Behaviour);
};

}  // namespace orvo
