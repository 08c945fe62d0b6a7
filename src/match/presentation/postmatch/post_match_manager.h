// After the match: the local team's footballer models stand on the post-match spots, on the post-match
// layer, each playing a random victory, defeat or draw animation, outlined in the outcome's colour; and
// the in-match buttons hide when a goal is scored and come back when the next kick-off is ready.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/component.h"
#include "match/core/bridge/gameplay_result.h"
#include "match/presentation/celebration/local_footballer_manager.h"

namespace orvo {

class IClientGameplayEvents;

/// The rendering layers a renderer on this object belongs to (bit n: the n-th rendering layer name),
/// read by the outline passes.
class RenderingLayerMask : public Component {
public:
    std::uint32_t mask = 1;
    ORVO_TYPE(RenderingLayerMask, Component);
};

class PostMatchManager : public Behaviour {
public:
    std::vector<Ref<SceneObject>> _footballerPositions;
    Ref<SceneObject> _goalkeeperPosition;
    std::vector<std::string> _footballerVictoryAnimations, _goalkeeperVictoryAnimations;
    std::vector<std::string> _footballerDefeatAnimations, _goalkeeperDefeatAnimations;
    std::vector<std::string> _footballerDrawAnimations, _goalkeeperDrawAnimations;
    std::string _charactersLabel = "Characters";
    std::string _outlinesWinLabel = "OutlinesWin";
    std::string _outlinesLoseLabel = "OutlinesLose";
    std::string _outlinesDrawLabel = "OutlinesDraw";
    /// The project's rendering layers, by index.
    std::vector<std::string> _renderingLayerNames{"Default", "Characters", "OutlinesWin", "OutlinesLose",
                                                  "OutlinesDraw"};

    void Initialize(presentation::LocalFootballerManager* localFootballerManager) {
        _localFootballerManager = localFootballerManager;
    }
    void DisplayPostMatchCharacters(const GameplayResult& result);
    std::string GetRandomAnimationFromList(const std::vector<std::string>& list) const;
    std::uint32_t GetPostMatchMask(const std::string& outlineLabel) const;
    /// The bit of the rendering layer of that name; 0 for a name that is not a rendering layer.
    std::uint32_t LayerBit(const std::string& label) const;

private:
    presentation::LocalFootballerManager* _localFootballerManager = nullptr;

    ORVO_TYPE(PostMatchManager, Behaviour);
};

class UIGameplayManager {
public:
    void Initialize(IClientGameplayEvents& events);
    void DeInit();
    Event<bool> ShowUIButtons;

private:
    Disposable _goalScored, _readyForKickOff;
};

}  // namespace orvo
