// The active squad on the front-end pitch behind the home screen: one model per footballer and the
// goalkeeper, each loaded from its character's front-end template and stripped to its figure. They either
// stand posed (the static style) or play a kick-about: the ball is held, chipped, volleyed, headed and
// controlled from one to another along a ballistic path with a bounce, each turning his head towards the
// ball or towards whoever he passes to next. Members that stay in the squad keep their models across shows.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "metagame/model/data/user_data.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class IAssetManagementFacade;
class Transform;
class UIFrontEndFootballer;

class UIHomeScreenFootballers : public UIPanel {
public:
    enum class AnimationStyle : std::int32_t { Static = 0, PassingBall = 1 };
    ORVO_NESTED_ENUM(AnimationStyle, Static, PassingBall)
    enum class FEBallState : std::int32_t { Possession = 0, Passing = 1 };
    enum class FEPlayerAction : std::int32_t {
        ControlLow = 0, ControlKnee = 1, ControlChest = 2, PassRF = 3, PassLF = 4, VolleyRF = 5, VolleyLF = 6,
        Header = 7,
    };
    enum class FEPassTargetType : std::int32_t {
        ToFeet = 0, ToKnee = 1, ToChest = 2, ToHead = 3, ToHeadBack = 4, ToFeetForward = 5,
    };
    struct Range {
        float Min = 0, Max = 0;
        ORVO_STRUCT(Range)
    };

    UIHomeScreenFootballers();
    void Initialize(IDataModel* dataModel) override;
    std::string GetPanelName() const override { return "UIHomeScreenFootballers"; }
    void ShowUI() override;
    void HideUI() override;
    /// Completes once the squad's models stand on the pitch; cancelled when shown again or hidden first.
    Task<> LoadingTask();
    void SetBallParent(Transform* parent);

    /// The squad's ids as they stand, the goalkeeper last.
    const std::vector<std::string>& ShownCharacters() const { return _shown; }
    /// The loaded footballers in the order their models finished loading, the goalkeeper among them.
    const std::vector<std::pair<std::string, Ref<UIFrontEndFootballer>>>& FrontEndFootballers() const {
        return _frontEndFootballers;
    }
    SceneObject* ModelOf(const std::string& id) const;
    /// Where the figure of line-up place `index` of `count` stands when the stadium has no stand points.
    static glm::vec3 StandingPlace(int index, int count);

    // The kick-about's state, for the screen's own checks.
    FEBallState BallState() const { return _ballState; }
    UIFrontEndFootballer* BallOwner() const;
    UIFrontEndFootballer* PassTarget() const;
    FEPlayerAction NextPlayerAction() const { return _nextPlayerAction; }
    FEPassTargetType CurrentPassTargetType() const { return _currentPassTargetType; }
    float PassDuration() const { return _passDuration; }
    float BallYVelocity() const { return _ballYVelocity; }
    Transform* Ball() const { return _soccerBall.Get(); }

    /// A receiver for `passer`'s ball, by the kick-about's rules (see the source).
    UIFrontEndFootballer* GetRandomPassTarget(UIFrontEndFootballer* passer, bool canPasserBeTheNextTarget);
    static bool IsUsingRightFoot(const UIFrontEndFootballer& passer, const UIFrontEndFootballer& target);
    float GetPredictedBallHeight(float time) const;
    /// One frame of the kick-about's flight: gravity, the bounce and the path (public for the rules' tests).
    void ProcessPassingState(float seconds);
    void KickBall();
    void StartPossession(UIFrontEndFootballer& footballer);

    // Authored on the template.
    AnimationStyle _animationStyle = AnimationStyle::Static;
    std::vector<Ref<Transform>> _passingBallFootballerPositions;
    Ref<Transform> _passingBallGoalkeeperPosition;
    std::vector<Ref<Transform>> _staticFootballerPositions;
    Ref<Transform> _staticGoalkeeperPosition;
    std::vector<std::string> _staticFootballerAnimations;
    std::string _staticGoalkeeperAnimation;
    Ref<Transform> _soccerBall;
    /// The stadium's object that holds the stand points and the ball when the fields above are not set:
    /// "Kickabout/Footballer 1".., "Kickabout/Goalkeeper", "Static/Footballer 1".., "Static/Goalkeeper", "Ball".
    std::string _stagePointsName = "Home Footballers";
    float _ballRadius = 0.1f;
    float ballRotMax = 100;
    Range _holdDurationRange{0, 3};
    Range _passSpeedRange{4, 8};
    float _gravity = -7;
    float _firstTimeHitChance = 1;
    float _stepChance = 1;
    float _attachErrorCorrectSpeed = 5;
    float _anticMoveTime = 0.3f;
    float _targetStepLength = 0.4f;
    /// The asset facade the models load through; the user interface's by default.
    IAssetManagementFacade* _assets = nullptr;

protected:
    void OnDestroy() override;

private:
    Task<> DisplayFootballersHelper(std::shared_ptr<TaskCompletionSource<bool>> loading);
    Task<> SetupFootballers();
    Task<> SetupGoalkeeper();
    Task<> SetupCharacterHelper(std::string soccerPlayerId, Transform* parentTransform, bool goalkeeper, int number);
    void RemoveFootballerHelper(const std::string& id);
    void CleanupComponents(const std::string& id, SceneObject& model);
    void PlayStaticStyle();
    void PlayFrontEndPassingBallAnimation();
    Task<> PassingBallAnimationCoroutine();
    void ProcessPossessedBallState(float seconds);
    void RotateBall(float seconds);
    void QueueNextAction();
    void StartNextAction();
    void CancelTask();
    void CompleteTask();
    void ResolveStagePoints();
    /// A copy of the active squad of the current model (the model may change while a load is awaited).
    std::optional<SquadData> ActiveSquad() const;
    Transform* PositionFor(int index, bool goalkeeper);
    IAssetManagementFacade& Assets() const;
    int IndexOf(const UIFrontEndFootballer* footballer) const;

    std::vector<std::string> _assetNames;
    std::map<std::string, Ref<SceneObject>> _characterAssetsDictionary;
    std::map<std::string, std::string> _characterAssetNames;  // id -> the name its model was loaded by
    std::vector<std::pair<std::string, Ref<UIFrontEndFootballer>>> _frontEndFootballers;
    std::vector<std::string> _cachedFootballerIds;
    std::string _cachedGoalkeeperId;
    std::vector<std::string> _shown;
    std::vector<Ref<SceneObject>> _fallbackPoints;
    Ref<Transform> _soccerBallHome;  // where the ball rests while nobody plays with it
    Routine _displayCharactersCoroutine, _footballerAnimationCoroutine;
    std::shared_ptr<TaskCompletionSource<bool>> _loadingTask;

    FEBallState _ballState = FEBallState::Possession;
    FEPlayerAction _nextPlayerAction = FEPlayerAction::ControlLow;
    FEPassTargetType _currentPassTargetType = FEPassTargetType::ToFeet;
    int _maxNoOfPassesToCurrentFootballer = 2;
    /// What a model keeps on its root: its place, and the few physics parts.
    std::vector<std::string> _componentsToKeep = {"Transform", "MeshFilter", "MeshRenderer", "Rigidbody",
                                                  "CapsuleCollider"};
    std::string _homeFootballerLayerName = "HomeFootballer";
    int _previousFootballerIndex = 0, _noOfPassesToCurrentFootballer = 1;
    Ref<UIFrontEndFootballer> _currentBallOwner, _passTarget, _queuedPassTarget;
    bool _isDecidedNextAction = false;
    float _stateTimer = 0, _holdDuration = 0, _passDuration = 1, _ballDiameter = 0.2f, _ballYVelocity = 0;
    glm::vec3 _ballKickStart{0}, _ballKickEnd{0}, _ballPreviousPosition{0}, _ballRotationVelocity{0};

    ORVO_TYPE(UIHomeScreenFootballers, UIPanel);
};

}  // namespace orvo
