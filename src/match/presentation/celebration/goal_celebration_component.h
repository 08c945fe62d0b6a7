// One goal celebration: its timeline (the celebrating footballer's clips on track 0, played when the
// celebration object is activated), two side cameras and a sound. An override clip replaces the
// timeline's clips for one play; stopping puts the originals back.
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/rig/virtual_camera.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class Animator;
class IClassicCameraController;

/// The celebration's timeline: track 0's clips (animator state names) played in turn on the bound
/// animator from the moment the object is activated; `Stop` ends it and raises `Stopped`.
class CelebrationTimeline : public Behaviour {
public:
    std::vector<std::string> track0Clips;
    std::vector<float> clipLengths;  // seconds; missing entries count as 1 s

    void Bind(Animator* animator) { _bound = animator; }
    Animator* Bound() const { return _bound; }
    void Stop();
    bool IsPlaying() const { return _playing; }
    Event<> Stopped;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Animator* _bound = nullptr;
    bool _playing = false;
    std::size_t _clip = 0;
    float _clipTime = 0;

    ORVO_TYPE(CelebrationTimeline, Behaviour);
};

class GoalCelebrationComponent : public Behaviour {
public:
    Ref<CelebrationTimeline> _playableDirector;
    Ref<VirtualCamera> _leftCamera, _rightCamera;
    Ref<SceneObject> _goalCelebrationAudio;  // the sound's emitter object: active while it plays
    std::string m_Id;
    Event<> OnComplete;

    const std::string& Id() const { return m_Id; }
    void Initialize(std::string id);
    /// `cameras` hears of the side camera made live; none: nobody is told.
    void Play(SceneObject& soccerPlayerObject, TeamSide scoredSide, const std::string& overrideClip,
              IClassicCameraController* cameras);
    void Stop();
    void CleanupAndDisable();
    SceneObject* CurrentSoccerPlayerObject() const { return _currentSoccerPlayerObject.Get(); }

protected:
    void OnDestroy() override { _stopped.Dispose(); }

private:
    Ref<SceneObject> _currentSoccerPlayerObject;
    std::vector<std::string> _originalClips;
    Disposable _stopped;

    ORVO_TYPE(GoalCelebrationComponent, Behaviour);
};

}  // namespace orvo
