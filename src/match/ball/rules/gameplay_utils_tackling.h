// What a tackle does: which kind of meeting it is, whether it succeeds and whether it wins the ball.
#pragma once
#include "match/core/shared/read_only_views.h"
#include "match/footballers/shared/tackle_stun_data.h"

namespace orvo {

enum class TackleInteraction : std::int32_t {
    FriendlyOffBall = 0,
    FriendlyOnBall = 1,
    OppositionOffBall = 2,
    OppositionOnBall = 3,
    StunnedOpposition = 4,
    StunnedFriendly = 5,
};
ORVO_ENUM(TackleInteraction, FriendlyOffBall, FriendlyOnBall, OppositionOffBall, OppositionOnBall,
          StunnedOpposition, StunnedFriendly)

struct TacklePerformedData {
    const IReadOnlyBasePlayer* Tackler = nullptr;
    const IReadOnlySoccerPlayer* Target = nullptr;
    orvo::TackleType TackleType = TackleType::Slide;
    TackleInteraction InteractionType = TackleInteraction::FriendlyOffBall;
    bool IsSuccess = false;
    bool WinBall = false;
};

class IGameplayUtilsTackling {
public:
    virtual ~IGameplayUtilsTackling() = default;
    virtual TacklePerformedData CalculateTacklePerformedData(const IReadOnlyBasePlayer& tackler,
                                                             const IReadOnlySoccerPlayer& target,
                                                             const TackleStunData& tackleStunData) const = 0;
};

class GameplayUtilsTackling : public IGameplayUtilsTackling {
public:
    TacklePerformedData CalculateTacklePerformedData(const IReadOnlyBasePlayer& tackler,
                                                     const IReadOnlySoccerPlayer& target,
                                                     const TackleStunData& tackleStunData) const override;
    static TackleInteraction DetermineTackleInteraction(const IReadOnlySoccerPlayer& receiver,
                                                        const IReadOnlyBasePlayer& tackler);
    static bool DetermineTackleSuccess(TackleType tackleType, TackleInteraction interaction);
    static bool DetermineTackleWinBall(TackleType tackleType, TackleInteraction interaction);
};

/// The target's own say: a punch always lands; anything else misses a footballer in a skill move or a
/// brute charge.
bool TargetAcceptsTackle(const IReadOnlySoccerPlayer& target, TackleType tackleType);

}  // namespace orvo
