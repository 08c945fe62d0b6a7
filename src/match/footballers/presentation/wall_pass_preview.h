// The line the owning client sees while it holds a pass: along a wall pass's route from the footballer's
// feet to the wall and on to the receiver, or along a lob's flight on the ground with each wall bounce.
// Pure presentation; it draws through the line renderer its template gives and records the route.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/render/components/line_renderer.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/network_input.h"

namespace orvo {

class MPSoccerPlayer;

/// The share of the preview's path that fades out at its far end: `tailAtWorst` for a passing stat of 0,
/// `tailAtBest` for 1 (the better the passer, the shorter the faded tail), between them linearly.
float PreviewTailFraction(float passStat01, float tailAtWorst = 0.4f, float tailAtBest = 0.1f);
/// The preview's opacity at share `s` (0..1) of its path with that tail: 1 until the fade starts, 0 at the end.
float PreviewAlpha(float s, float tail);

class WallPassPreview : public Behaviour {
public:
    /// Shows the route of the pass `input` holds from `visualOrigin`: with a `target` and exactly one wall
    /// the wall pass to that team-mate (true when the route exists, the line in the valid colour), with
    /// no target and `type` Lob the lob's flight and its wall bounces (false). Anything else, or a route
    /// the passing rules cannot find, lets the line shrink away and gives false. A new route grows out of
    /// the footballer over `_revealInDuration`; one no longer asked for shrinks back over
    /// `_revealOutDuration`, also when the calls simply stop.
    bool UpdatePreview(const PlayerInputData& input, glm::vec3 visualOrigin, const MPSoccerPlayer& passer,
                       const MPSoccerPlayer* target, PassType type, std::optional<float> xWall,
                       std::optional<float> zWall);
    /// The line shrinks away.
    void Hide();
    /// Moves the drawn share toward the one asked for by `deltaSeconds` and draws it; every frame after
    /// the updates. From the second frame without UpdatePreview or Hide the line shrinks by itself.
    void Advance(float deltaSeconds);

    /// A route is asked for and held (it may still be growing).
    bool IsShown() const { return _hasCachedPath && _revealTarget01 > 0; }
    /// Anything held or drawn: false means Hide changes nothing.
    bool IsDrawn() const;
    bool IsValidWallPass() const { return IsShown() && _valid; }
    /// The held route's corners on the pitch: origin, each bounce, destination; empty once it is gone.
    const std::vector<glm::vec3>& Route() const { return _route; }
    /// The share of the route drawn now, 0..1.
    float Reveal() const { return _reveal01; }
    /// Counts the calls that may have changed what the line shows (see MPPlayerChargeUIManager).
    std::uint32_t Revision() const { return _revision; }

    /// World-space line showing the route; optional.
    Ref<LineRenderer> _line;
    float _groundOffset = 0.03f;  // metres above the passer's feet
    Color _wallPassColor{0.3f, 1, 0.45f};
    Color _lobColor{1, 0.9f, 0.3f};
    float _revealInDuration = 0.2f;   // seconds to grow to the whole route
    float _revealOutDuration = 0.2f;  // seconds to shrink to nothing
    float _tailFadeFractionMin = 0.4f;  // faded share of the path for a passing stat of 0
    float _tailFadeFractionMax = 0.1f;  // for a passing stat of 1
    glm::vec3 _visualOriginLocalOffset{0, 0, 0.45f};  // the line's start, in the passer's axes
    Color _gradientStartColor = Color::White();  // tint at the passer, over the line's colour
    Color _gradientEndColor = Color::White();    // tint at the end of the route

protected:
    void LateUpdate() override;

private:
    bool TryWallRoute(glm::vec3 passOrigin, const MPSoccerPlayer& passer, const MPSoccerPlayer& target,
                      PassType type, std::optional<float> xWall, std::optional<float> zWall);
    bool TryLobRoute(const PlayerInputData& input, const MPSoccerPlayer& passer);
    float PlaneHeight(const MPSoccerPlayer& passer) const;
    glm::vec3 LineStart(glm::vec3 visualOrigin, const MPSoccerPlayer& passer) const;
    void Hold(Color color, const MPSoccerPlayer& passer, glm::vec3 visualOrigin);
    void BuildPath();
    void RefreshOrigin();
    void DrawRevealed();
    void Drop();

    std::vector<glm::vec3> _route;  // corners
    std::vector<glm::vec3> _path;   // the corners cut into short steps, for the tail's fade
    std::vector<glm::vec3> _drawn;  // the revealed part of _path
    float _pathLength = 0;
    float _reveal01 = 0;
    float _revealTarget01 = 0;
    std::int64_t _lastUpdateFrame = -999999;
    bool _hasCachedPath = false;
    bool _drawLine = true;  // the debug menu may leave a wall pass undrawn
    bool _valid = false;
    float _cachedPassStat01 = 0;
    Ref<MPSoccerPlayer> _cachedPasser;
    std::uint32_t _revision = 0;

    ORVO_TYPE(WallPassPreview, Behaviour);
};

}  // namespace orvo
