// A shot's look: the host records when a shot starts and when it ends; every rendering peer shows, once
// per record, the trail behind an excellent shot and, when the shot was stopped, an impact of its quality.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "assets/vfx/fx_key.h"
#include "engine/net/network_behaviour.h"
#include "engine/net/networked.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class VFXComponent;

enum class ShotTriggerType : std::int32_t { None = 0, ShotStart = 1, ShotComplete = 2 };
ORVO_ENUM(ShotTriggerType, None, ShotStart, ShotComplete)

struct ShotQualityToTrailWidthConfig {
    ShotTimingQuality ShotQuality = ShotTimingQuality::Awesome;
    float TrailWidth = 1;
    ORVO_STRUCT(ShotQualityToTrailWidthConfig);
};

class BallShotFX : public NetworkBehaviour {
public:
    /// The ball whose shots are shown; `isOnLocalTeam` tells whether a shooter plays for this peer's person.
    void SetBall(const IReadOnlySoccerBall* ball) { _ball = ball; }
    std::function<bool(const IReadOnlySoccerPlayer& shooter)> isOnLocalTeam;

    /// Host: watches the ball's state for a shot's start and end.
    void FixedUpdateNetwork() override;
    void Render() override;
    void OnShotStarted();
    void OnShotComplete();
    void ShotStartFX();
    void ShotCompleteFX();

    std::optional<FXKey> GetTrailVFXFromShotQuality() const {
        return TrailFor(_shotQuality, _shotIsOnLocalTeam);
    }
    float GetTrailWidthMultiplierFromShotQuality() const;
    bool ShouldPlayShotDamageVFX() const;
    FXKey GetShotDamageVFXFromShotQuality() const { return DamageFor(_shotQuality); }

    /// Only an Awesome shot draws a trail: blue for the person's own team, red for the opponent.
    static std::optional<FXKey> TrailFor(ShotTimingQuality quality, bool localTeam);
    static FXKey DamageFor(ShotTimingQuality quality);

    std::vector<ShotQualityToTrailWidthConfig> ShotQualityToTrailWidthConfigs;

    /// What this peer has shown (the effects manager may be absent on a headless peer).
    int TrailsShown() const { return _trailsShown; }
    int ImpactsShown() const { return _impactsShown; }
    std::optional<FXKey> LastImpact() const { return _lastImpact; }
    bool IsTrailShown() const { return _trailShown; }

private:
    void Trigger(ShotTriggerType type);

    Networked<float> _triggerTimestamp;
    Networked<ShotTriggerType> _triggerType;
    const IReadOnlySoccerBall* _ball = nullptr;
    glm::vec3 _shotDestination{0};
    ShotTimingQuality _shotQuality = ShotTimingQuality::Miss;
    bool _shotIsOnLocalTeam = false;
    bool _isShotActive = false;
    float _lastTriggerTimestamp = 0;
    VFXComponent* _ballTrailVFX = nullptr;
    bool _trailShown = false;
    int _trailsShown = 0, _impactsShown = 0;
    std::optional<FXKey> _lastImpact;

    ORVO_TYPE(BallShotFX, NetworkBehaviour);
};

}  // namespace orvo
