// The post-match quick-chat strip: three emote buttons made from a template; pressing one hides them and
// shows the speech bubble with the one message the game has, and raises an event for whoever listens.
#pragma once
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class IDataModel;
class Label;

class UIPostMatchEmote : public Behaviour {
public:
    static constexpr int kEmoteCount = 3;
    static constexpr const char* kEmoteText = "GOOD GAME!!!!";

    /// Makes the three buttons under the container, each pressing OnSelectEmote with its index.
    void Initialize(IDataModel* dataModel);
    /// Destroys the buttons made by Initialize.
    void DeInitialize();
    void ShowUI();
    void HideUI();
    void SetEmoteContainerVisible(bool visible);
    void SetEmoteBubbleVisible(bool visible);
    void OnSelectEmote(int index);
    const std::vector<Ref<SceneObject>>& EmoteButtons() const { return _emoteLineButtons; }

    Event<>& OnEmoteSelectedEvent() { return _onEmoteSelected; }

    Ref<SceneObject> _emoteContainer;
    Ref<SceneObject> _objEmoteSpeechBubble;
    Ref<Label> _textEmote;
    Ref<SceneObject> _emoteLinePrefab;

protected:
    void OnDestroy() override;

private:
    std::vector<Ref<SceneObject>> _emoteLineButtons;
    std::vector<Disposable> _wiring;
    Event<> _onEmoteSelected;
    ORVO_TYPE(UIPostMatchEmote, Behaviour);
};

}  // namespace orvo
