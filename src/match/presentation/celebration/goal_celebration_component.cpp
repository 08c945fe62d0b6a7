/*
 * Initialize passes the timeline's Stopped on as OnComplete, Play dresses the celebration for one
 * scorer and activates it, Stop ends the timeline and restores its clips, and CleanupAndDisable
 * hides the model and the celebration. Stop belongs before CleanupAndDisable, which leaves clip
 * names and sound alone.
 */
#include "match/presentation/celebration/goal_celebration_component.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "match/presentation/camera/classic_camera_controller.h"

namespace orvo {

ORVO_REGISTER(GoalCelebrationComponent) {
    type.Field("_playableDirector", &GoalCelebrationComponent::_playableDirector)
        .Field("_leftCamera", &GoalCelebrationComponent::_leftCamera)
        .Field("_rightCamera", &GoalCelebrationComponent::_rightCamera)
        .Field("_goalCelebrationAudio", &GoalCelebrationComponent::_goalCelebrationAudio)
        .Field("m_Id", &GoalCelebrationComponent::m_Id);
}

void GoalCelebrationComponent::Initialize(std::string id) {
    m_Id = std::move(id);
    // Drops the earlier subscription, so a repeated Initialize does not raise OnComplete twice for
    // one stop.
    _stopped.Dispose();
    if (CelebrationTimeline* director = _playableDirector.Get()) {
        _stopped = director->Stopped.Subscribe(*this, [this] { OnComplete.Invoke(); });
    }
}

void GoalCelebrationComponent::Play(SceneObject& soccerPlayerObject, TeamSide scoredSide,
                                    const std::string& overrideClip, IClassicCameraController* cameras) {
    CelebrationTimeline* director = _playableDirector.Get();
    if (!overrideClip.empty() && director != nullptr) {
        // Saved before the loop overwrites them. Stop has to run before another Play with an
        // override, or the names saved here would be the previous override's.
        _originalClips = director->Track0Clips();
        for (std::size_t i = 0; i < _originalClips.size(); ++i) {
            director->SetTrack0Clip(i, overrideClip);
        }
    }
    _currentSoccerPlayerObject = Ref<SceneObject>(&soccerPlayerObject);
    soccerPlayerObject.SetActive(true);
    GetTransform().SetPosition(soccerPlayerObject.GetTransform().Position());
    Animator* animator = soccerPlayerObject.GetComponentInChildren<Animator>();
    if (animator != nullptr) {
        animator->SetApplyRootMotion(true);
    }
    if (director != nullptr) {
        director->Bind(animator);
    }
    // Activation starts the timeline, whose OnEnable plays the clips at 0 at once, so the override
    // and the bound animator have to be set by now.
    GetSceneObject().SetActive(true);
    VirtualCamera* left = _leftCamera.Get();
    VirtualCamera* right = _rightCamera.Get();
    // A Home goal uses the right camera and any other side the left; the unused one is switched
    // off first.
    bool home = scoredSide == TeamSide::Home;
    if (VirtualCamera* off = home ? left : right) {
        off->GetSceneObject().SetActive(false);
    }
    VirtualCamera* chosen = home ? right : left;
    if (chosen != nullptr) {
        chosen->GetSceneObject().SetActive(true);
        if (cameras != nullptr) {
            cameras->OnGoalCelebration(chosen);
        }
    }
    if (SceneObject* audio = _goalCelebrationAudio.Get()) {
        audio->SetActive(true);
    }
}

void GoalCelebrationComponent::Stop() {
    CelebrationTimeline* director = _playableDirector.Get();
    if (director != nullptr) {
        // When the timeline is still playing, this raises OnComplete before the clip names are put
        // back and the sound is switched off.
        director->Stop();
        for (std::size_t i = 0; i < _originalClips.size(); ++i) {
            director->SetTrack0Clip(i, _originalClips[i]);
        }
    }
    if (SceneObject* audio = _goalCelebrationAudio.Get()) {
        audio->SetActive(false);
    }
}

void GoalCelebrationComponent::CleanupAndDisable() {
    if (SceneObject* model = _currentSoccerPlayerObject.Get()) {
        model->SetActive(false);
    }
    _currentSoccerPlayerObject = Ref<SceneObject>();
    GetSceneObject().SetActive(false);
}

}  // namespace orvo
