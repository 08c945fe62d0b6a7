/*
 * Publishes one bundle of rule calculators to the match systems on construction and withdraws it
 * on destruction. Ball and kick-off state are read through global pointers at each call, so the
 * bundle can be built before either exists.
 */
#include "match/ball/rules/match_ball_play_rules.h"

#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/passing/ball_play_rules.h"

namespace orvo {

MatchBallPlayRules::MatchBallPlayRules()
    : _passing(
          FieldBoundaries::Get(),
          []() -> const IReadOnlySoccerBall* {
              const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
              return locator != nullptr ? locator->GetSoccerBall() : nullptr;
          },
          []() {
              const IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
              return field != nullptr && field->IsWaitingForKickOffPass();
          }) {
    // The slots hold raw pointers into this object, so it must stay at one address and clear them
    // before its members die.
    BallPlayRules::Passing = &_passing;
    BallPlayRules::Tackling = &_tackling;
    GameplayMatchSystems::GameplayUtils = this;
}

MatchBallPlayRules::~MatchBallPlayRules() {
    if (BallPlayRules::Passing == &_passing)
        BallPlayRules::Passing = nullptr;
    if (BallPlayRules::Tackling == &_tackling)
        BallPlayRules::Tackling = nullptr;
    GameplayMatchSystems::Leave(GameplayMatchSystems::GameplayUtils, static_cast<IGameplayUtils*>(this));
}

}  // namespace orvo
