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
    /// no target and `type` Lob the lob's flight and its bounces (false). Anything else, or a route the
    /// passing rules cannot find, hides the line and gives false.
    bool UpdatePreview(const PlayerInputData& input, glm::vec3 visualOrigin, const MPSoccerPlayer& passer,
                       const MPSoccerPlayer* target, PassType type, std::optional<float> xWall,
                       std::optional<float> zWall);
    void Hide();

    bool IsShown() const { return _shown; }
    /// Shown, or its line's object active: false means Hide changes nothing.
    bool IsDrawn() const;
    bool IsValidWallPass() const { return _shown && _valid; }
    /// The drawn route's corners on the pitch: origin, each bounce, destination.
    const std::vector<glm::vec3>& Route() const { return _route; }
    /// Counts the calls that may have changed what the line shows (see MPPlayerChargeUIManager).
    std::uint32_t Revision() const { return _revision; }

    /// World-space line showing the route; optional.
    Ref<LineRenderer> _line;
    float _lineHeight = 0.05f;  // metres above the pitch
    Color _wallPassColor{0.3f, 1, 0.45f};
    Color _lobColor{1, 0.9f, 0.3f};
    float _tailFadeFractionMin = 0.4f;  // faded share of the path for a passing stat of 0
    float _tailFadeFractionMax = 0.1f;  // for a passing stat of 1

private:
    bool TryWallRoute(glm::vec3 origin, const MPSoccerPlayer& passer, const MPSoccerPlayer& target,
                      PassType type, std::optional<float> xWall, std::optional<float> zWall);
    bool TryLobRoute(const PlayerInputData& input, glm::vec3 origin, const MPSoccerPlayer& passer);
    void Show(Color color, float passStat01);

    std::vector<glm::vec3> _route;
    bool _shown = false;
    bool _valid = false;
    std::uint32_t _revision = 0;

    ORVO_TYPE(WallPassPreview, Behaviour);
};

}  // namespace orvo
