// Every tuning member of the computer opponent, once, in the interface's declaration order:
//   ORVO_AI_FLOAT(Name, _field, default)            a number
//   ORVO_AI_CURVE(Name, _field, default keys)       a curve lookup; NoCurve: the asset must supply it
// Defaults are those of a newly created settings set; the difficulty assets override them.
#pragma once

// Calls one of two macros passed in by the user for each member, so fields, getters, difficulty
// blending, registration and the missing-curve check all grow from a single entry. A user that
// ignores one kind passes a macro that expands to nothing. The order of entries sets the order of
// field declaration and, with one exception, of registration. The list is one logical line: each
// line but the last must end in a backslash, and a // comment would swallow everything after it.
// Key lists contain commas, which only the parentheses of Keys(...) keep within one macro
// argument.
#define ORVO_AI_USER_SETTINGS_MEMBERS(ORVO_AI_FLOAT, ORVO_AI_CURVE)                                        \
    /* Reaction and switching */                                                                       \
    ORVO_AI_FLOAT(GlobalPossessionChangedReactionCooldownMin, _globalPossessionChangedReactionCooldownMin, 1) \
    ORVO_AI_FLOAT(GlobalPossessionChangedReactionCooldownMax, _globalPossessionChangedReactionCooldownMax, 1.5) \
    ORVO_AI_FLOAT(ToleranceDistanceSqrToChangeNearestFootballer, _toleranceDistanceSqrToChangeNearestFootballer, 1) \
    ORVO_AI_FLOAT(TimeToSwitchPlayerCooldown, _timeToSwitchPlayerCooldown, 0.5)                        \
    /* Defending */                                                                                    \
    ORVO_AI_FLOAT(DefendTargetDist, _defendTargetDist, 2)                                              \
    ORVO_AI_FLOAT(TackleDistanceFactor, _tackleDistanceFactor, 0.8)                                    \
    ORVO_AI_FLOAT(TackleBuildupDistance, _tackleBuildupDistance, 6)                                    \
    ORVO_AI_CURVE(TackleChanceFromCurve, _tackleChanceCurve, NoCurve())                                \
    ORVO_AI_CURVE(TackleCooldownFromCurve, _tackleCooldownCurve, NoCurve())                            \
    ORVO_AI_FLOAT(TacklePitchLengthOffset, _tacklePitchLengthOffset, 8)                                \
    ORVO_AI_FLOAT(SwitchTackleDelay, _switchTackleDelay, 0.3)                                          \
    ORVO_AI_FLOAT(TackleBuildupMaxTime, _tackleBuildupMaxTime, 4)                                      \
    ORVO_AI_FLOAT(HangoutMinDist, _hangoutMinDist, 5)                                                  \
    ORVO_AI_FLOAT(HangoutMaxDist, _hangoutMaxDist, 7)                                                  \
    ORVO_AI_FLOAT(HangoutRefreshTime, _hangoutRefreshTime, 2)                                          \
    /* Attacking */                                                                                    \
    ORVO_AI_FLOAT(ShootTryDistance, _shootTryDistance, 12)                                             \
    ORVO_AI_FLOAT(ShootNearestDistance, _shootNearestDistance, 5)                                      \
    ORVO_AI_CURVE(ShootingDirectionInputX, _shootingDirectionInputX, NoCurve())                        \
    ORVO_AI_CURVE(ShootingDirectionInputY, _shootingDirectionInputY, NoCurve())                        \
    ORVO_AI_CURVE(ShootingChargePercentage, _shootingChargePercentage, NoCurve())                      \
    ORVO_AI_FLOAT(ShootTryCooldown, _shootTryCooldown, 0.5)                                            \
    ORVO_AI_FLOAT(ShootTryChance, _shootTryChance, 0.5)                                                \
    ORVO_AI_FLOAT(PassThreatDist, _passThreatDist, 2.5)                                                \
    ORVO_AI_FLOAT(PassTryCooldown, _passTryCooldown, 0.25)                                             \
    ORVO_AI_FLOAT(PassTryChance, _passTryChance, 0.75)                                                 \
    ORVO_AI_FLOAT(LobChance, _lobChance, 0.4)                                                          \
    /* Moving */                                                                                       \
    ORVO_AI_FLOAT(MoveTime, _moveTime, 0.2)                                                            \
    ORVO_AI_FLOAT(MoveReachDist, _moveReachDist, 0.1)                                                  \
    ORVO_AI_FLOAT(DirectedMovementAvoidance, _directedMovementAvoidance, 3)                            \
    ORVO_AI_CURVE(MoveInputMultiplier, _moveInputMultiplierCurve, NoCurve())                           \
    /* Reacting to tackles and ability pacing */                                                       \
    ORVO_AI_FLOAT(ReactRange, _reactRange, 4)                                                          \
    ORVO_AI_FLOAT(ReactSuccessChance, _reactSuccessChance, 0.5)                                        \
    ORVO_AI_FLOAT(ReactPassDistributionChance, _reactPassDistributionChance, 0.3)                      \
    ORVO_AI_FLOAT(ReactSkillDistributionChance, _reactSkillDistributionChance, 0.3)                    \
    ORVO_AI_FLOAT(AbilityAttemptInterval, _abilityAttemptInterval, 0.5)                                \
    /* Ability activation tests */                                                                     \
    ORVO_AI_FLOAT(BruteChargeActivateDist, _bruteChargeActivateDist, 10)                               \
    ORVO_AI_FLOAT(BruteChargeActivateChance, _bruteChargeActivateChance, 0.5)                          \
    ORVO_AI_FLOAT(MagnetizerActivateDist, _magnetizerActivateDist, 6)                                  \
    ORVO_AI_FLOAT(MagnetizerActivateChance, _magnetizerActivateChance, 0.3)                            \
    ORVO_AI_CURVE(MeteorShotChanceFromCurve, _meteorShotChanceCurve, NoCurve())                        \
    ORVO_AI_FLOAT(ThroughBallActivateDist, _throughBallActivateDist, 3)                                \
    ORVO_AI_FLOAT(ThroughBallActivateChance, _throughBallActivateChance, 0.7)                          \
    ORVO_AI_CURVE(TornadoChanceFromCurve, _tornadoChanceCurve, NoCurve())                              \
    /* Weighted choice */                                                                              \
    ORVO_AI_CURVE(RandomBiasFromCurve, _randomBiasCurve, Keys({{0, 0}, {0.5f, 1}, {1, 0}}))            \
    ORVO_AI_FLOAT(FirstPlaceMultiplier, _firstPlaceMultiplier, 1.5)                                    \
    ORVO_AI_FLOAT(SecondPlaceMultiplier, _secondPlaceMultiplier, 1.25)                                 \
    ORVO_AI_FLOAT(ThirdPlaceMultiplier, _thirdPlaceMultiplier, 1.1)                                    \
    /* Scoring while defending */                                                                      \
    ORVO_AI_FLOAT(DefendDecisionCooldown, _defendDecisionCooldown, 0.33)                               \
    ORVO_AI_FLOAT(DefendMoveScore, _defendMoveScore, 0.5)                                              \
    ORVO_AI_FLOAT(TackleBuildupMinDist, _tackleBuildupMinDist, 8)                                      \
    ORVO_AI_FLOAT(TackleBuildupMaxDist, _tackleBuildupMaxDist, 9)                                      \
    ORVO_AI_FLOAT(TackleBuildupRange, _tackleBuildupRange, 9)                                          \
    ORVO_AI_FLOAT(TackleReleaseMinDist, _tackleReleaseMinDist, 3)                                      \
    ORVO_AI_FLOAT(TackleReleaseMaxDist, _tackleReleaseMaxDist, 4)                                      \
    ORVO_AI_FLOAT(TackleReleaseRange, _tackleReleaseRange, 1)                                          \
    /* Scoring while attacking */                                                                      \
    ORVO_AI_FLOAT(AttackDecisionCooldown, _attackDecisionCooldown, 0.15)                               \
    ORVO_AI_FLOAT(AttackMoveScore, _attackMoveScore, 0.5)                                              \
    ORVO_AI_FLOAT(ShootBuildupMinDist, _shootBuildupMinDist, 3)                                        \
    ORVO_AI_FLOAT(ShootBuildupMaxDist, _shootBuildupMaxDist, 10)                                       \
    ORVO_AI_CURVE(ShootBuildupFromCurve, _shootBuildupFromCurve, NoCurve())                            \
    ORVO_AI_FLOAT(ShootBuildupRange, _shootBuildupRange, 6)                                            \
    ORVO_AI_FLOAT(ShootReleaseMinTime, _shootReleaseMinTime, 0.25)                                     \
    ORVO_AI_FLOAT(ShootReleaseMaxTime, _shootReleaseMaxTime, 0.6)                                      \
    ORVO_AI_FLOAT(StartAttackReaction, _startAttackReaction, 0.67)                                     \
    ORVO_AI_FLOAT(OpponentReactDistance, _opponentReactDistance, 5)                                    \
    ORVO_AI_FLOAT(PassTackleReactScore, _passTackleReactScore, 0.2)                                    \
    ORVO_AI_FLOAT(PassOpponentProximityScore, _passOpponentProximityScore, 0.2)                        \
    ORVO_AI_FLOAT(PassToAheadTeammateScore, _passToAheadTeammateScore, 0.15)                           \
    ORVO_AI_FLOAT(PassToTeammateLineOfSight, _passToTeammateLineOfSight, 0.15)                         \
    ORVO_AI_FLOAT(PassToTeammateLineOfSightGoal, _passToTeammateLineOfSightGoal, 0.15)                 \
    ORVO_AI_FLOAT(SkillTackleReactScore, _skillTackleReactScore, 0.35)                                 \
    ORVO_AI_FLOAT(SkillOpponentProximityScore, _skillOpponentProximityScore, 0.15)                     \
    ORVO_AI_FLOAT(DistToClearBall, _distToClearBall, 6.5)                                              \
    ORVO_AI_FLOAT(StartClearBallScore, _startClearBallScore, 0.45)                                     \
    ORVO_AI_FLOAT(ClearBallReleaseMinTime, _clearBallReleaseMinTime, 0.2)                              \
    ORVO_AI_FLOAT(ClearBallReleaseMaxTime, _clearBallReleaseMaxTime, 0.5)                              \
    ORVO_AI_FLOAT(ClearBallReleaseReactScore, _clearBallReleaseReactScore, 0.4)                        \
    /* Ability scoring */                                                                              \
    ORVO_AI_FLOAT(BruteChargeScoringStartDist, _bruteChargeScoringStartDist, 10)                       \
    ORVO_AI_CURVE(BruteChargeDistScoreFromCurve, _bruteChargeDistScoreFromCurve, Keys({{0, 0}, {1, 1}})) \
    ORVO_AI_FLOAT(BruteChargeScoreMultiplier, _bruteChargeScoreMultiplier, 1)                          \
    ORVO_AI_FLOAT(MagnetizerScoringMinDist, _magnetizerScoringMinDist, 6)                              \
    ORVO_AI_FLOAT(MagnetizerScoringMaxDist, _magnetizerScoringMaxDist, 10)                             \
    ORVO_AI_FLOAT(MagnetizerScoringHasPossessionMultiplier, _magnetizerScoringHasPossessionMultiplier, 0.6) \
    ORVO_AI_CURVE(MagnetizerDistScoreFromCurve, _magnetizerDistScoreFromCurve,                         \
                  Keys({{0, 0}, {0.5f, 1}, {1, 0}}))                                                   \
    ORVO_AI_FLOAT(MagnetizerScoreMultiplier, _magnetizerScoreMultiplier, 1)                            \
    ORVO_AI_CURVE(MeteorShotDistScoreFromCurve, _meteorShotDistScoreFromCurve, Keys({{0, 0}, {1, 1}})) \
    ORVO_AI_FLOAT(MeteorShotScoreMultiplier, _meteorShotScoreMultiplier, 1)                            \
    ORVO_AI_FLOAT(ThroughBallTeammateAheadScore, _throughBallTeammateAheadScore, 1)                    \
    ORVO_AI_FLOAT(ThroughballTeammateLOSScore, _throughballTeammateLOSScore, 1)                        \
    ORVO_AI_CURVE(TornadoDistScoreFromCurve, _tornadoDistScoreFromCurve, Keys({{0, 0}, {1, 1}}))       \
    ORVO_AI_FLOAT(TornadoScoreMultiplier, _tornadoScoreMultiplier, 1)
