// What a player needs of its team beyond the read-only view: the team is the match core's networked
// component; it implements this.
#pragma once
#include "match/core/shared/read_only_views.h"

namespace orvo {

/// Beside IReadOnlyTeam on the team's networked component.
class IMPTeam {
public:
    virtual ~IMPTeam() = default;
    /// A person plays this team (networked).
    virtual bool IsHumanTeam() const = 0;
};

}  // namespace orvo
