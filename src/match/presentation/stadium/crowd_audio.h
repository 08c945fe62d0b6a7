// The supporters' voices: ambient noise from the match's set-up to its end, and one of four reactions
// (applause, wince, excitement, disappointment) for what the local person's side does or suffers. Whether a
// reaction may sound at all is the stadium crowd's decision; here only the ambient noise reads the flag.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class StudioEventEmitter;

class CrowdAudioController : public Behaviour {
public:
    /// Runs the trigger's sound action; None and unknown triggers do nothing.
    void ProcessReactionTrigger(CrowdReactionTrigger trigger, bool crowdAudioEnabled);

    Ref<StudioEventEmitter> _ambientAudio;
    Ref<StudioEventEmitter> _applauseAudio;
    Ref<StudioEventEmitter> _disappointmentAudio;
    Ref<StudioEventEmitter> _exciteAudio;
    Ref<StudioEventEmitter> _winceAudio;
    float _successfulTackleCrowdAudioDelay = 0.25f;  // seconds before the applause

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayApplause();
    Task<> PlayApplauseAfterDelay(float seconds);

    std::map<CrowdReactionTrigger, std::function<void(bool)>> _audioActionsKeyedByReactionTrigger;
    std::vector<Ref<StudioEventEmitter>> _emitters;  // ambient, applause, disappointment, excite, wince

    ORVO_TYPE(CrowdAudioController, Behaviour);
};

}  // namespace orvo
