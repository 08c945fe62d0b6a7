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
#include "match/presentation/celebration/celebration_timeline.h"

namespace orvo {

class IClassicCameraController;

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
