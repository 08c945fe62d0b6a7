/*
 * Stages the local team's models once a match result is known, and tells the in-match buttons when
 * to hide or return. DisplayPostMatchCharacters works out the outcome from the local side's view,
 * then uses it twice: to choose the animation list and to choose the outline label that becomes a
 * rendering layer mask. Initialize must have supplied the footballer manager, or nothing is
 * displayed. The button part is separate and only turns match events into ShowUIButtons calls.
 */
#include "match/presentation/postmatch/post_match_manager.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/render/components/renderer.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_object.h"
#include "match/control/shared/client_match_systems.h"

namespace orvo {

ORVO_REGISTER(RenderingLayerMask) { type.Field("mask", &RenderingLayerMask::mask); }

ORVO_REGISTER(PostMatchManager) {
    type.Field("_footballerPositions", &PostMatchManager::_footballerPositions)
        .Field("_goalkeeperPosition", &PostMatchManager::_goalkeeperPosition)
        .Field("_footballerVictoryAnimations", &PostMatchManager::_footballerVictoryAnimations)
        .Field("_goalkeeperVictoryAnimations", &PostMatchManager::_goalkeeperVictoryAnimations)
        .Field("_footballerDefeatAnimations", &PostMatchManager::_footballerDefeatAnimations)
        .Field("_goalkeeperDefeatAnimations", &PostMatchManager::_goalkeeperDefeatAnimations)
        .Field("_footballerDrawAnimations", &PostMatchManager::_footballerDrawAnimations)
        .Field("_goalkeeperDrawAnimations", &PostMatchManager::_goalkeeperDrawAnimations)
        .Field("_charactersLabel", &PostMatchManager::_charactersLabel)
        .Field("_outlinesWinLabel", &PostMatchManager::_outlinesWinLabel)
        .Field("_outlinesLoseLabel", &PostMatchManager::_outlinesLoseLabel)
        .Field("_outlinesDrawLabel", &PostMatchManager::_outlinesDrawLabel)
        .Field("_renderingLayerNames", &PostMatchManager::_renderingLayerNames);
}

// An empty list gives an empty name, so that a size of zero never reaches the random draw or the
// indexing.
std::string PostMatchManager::GetRandomAnimationFromList(const std::vector<std::string>& list) const {
    if (list.empty()) {
        return std::string();
    }
    return list[static_cast<std::size_t>(Random::Main().Range(static_cast<int>(list.size())))];
}

std::uint32_t PostMatchManager::LayerBit(const std::string& label) const {
    // The mask has 32 bits and shifting by 32 or more is undefined, so names from index 32 on are
    // not considered. If a name appears twice, the lower index wins.
    for (std::size_t i = 0; i < _renderingLayerNames.size() && i < 32; ++i) {
        if (_renderingLayerNames[i] == label) {
            return 1u << i;
        }
    }
    return 0;  // not a rendering layer: no bit at all
}

std::uint32_t PostMatchManager::GetPostMatchMask(const std::string& outlineLabel) const {
    // With the default names, "Characters" is index 1 and "OutlinesWin" index 2, so a win gives 2
    // | 4 = 6. A label that is not found adds nothing.
    return LayerBit(_charactersLabel) | LayerBit(outlineLabel);
}

void PostMatchManager::DisplayPostMatchCharacters(const GameplayResult& result) {
    if (_localFootballerManager == nullptr) {
        return;
    }
    int home = result.goalsScoredHome, away = result.goalsScoredAway;
    // This is true for a draw as well, so draw has to be tested first wherever the two are used.
    // For a local away team at 2-1 to the home side, 2 >= 1 makes it true and draw is false: a
    // defeat.
    bool notWon = result.IsLocalTeamHome ? away >= home : home >= away;
    bool draw = home == away;
    const auto& models = _localFootballerManager->GetFootballersInTeam(result.IsLocalTeamHome ? TeamSide::Home : TeamSide::Away);
    int layer = LayerNames::NameToLayer("PostMatch");
    const std::string& outline = draw ? _outlinesDrawLabel : notWon ? _outlinesLoseLabel : _outlinesWinLabel;
    for (std::size_t i = 0; i < models.size(); ++i) {
        SceneObject* model = models[i].Get();
        if (model == nullptr) {
            continue;
        }
        model->SetActive(true);
        std::vector<Renderer*> renderers = model->GetComponentsInChildren<Renderer>();
        Animator* animator = model->GetComponentInChildren<Animator>();
        // A negative layer is taken as no such layer, and the children then keep the layers they
        // have. The layer is set on the direct children of the animator's object.
        if (animator != nullptr && layer >= 0) {
            for (const auto& child : animator->GetSceneObject().Children()) {
                child->SetLayer(layer);
            }
        }
        // Order in the team list decides the role: with four footballer positions, models 0 to 3
        // take them and model 4 gets the goalkeeper's spot and animations. The outfield
        // footballers must therefore come first. A null model is skipped but still uses up its
        // index.
        bool outfieldSpot = i < _footballerPositions.size();
        SceneObject* spot = outfieldSpot ? _footballerPositions[i].Get() : _goalkeeperPosition.Get();
        if (spot != nullptr) {
            model->GetTransform().SetPosition(spot->GetTransform().Position());
            model->GetTransform().SetRotation(spot->GetTransform().Rotation());
        }
        model->GetTransform().SetLocalScale(glm::vec3(1));
        const auto& list = draw ? (outfieldSpot ? _footballerDrawAnimations : _goalkeeperDrawAnimations)
                         : notWon ? (outfieldSpot ? _footballerDefeatAnimations : _goalkeeperDefeatAnimations)
                                  : (outfieldSpot ? _footballerVictoryAnimations : _goalkeeperVictoryAnimations);
        if (animator != nullptr) {
            animator->Play(GetRandomAnimationFromList(list));
        }
        std::uint32_t mask = GetPostMatchMask(outline);
        for (Renderer* renderer : renderers) {
            SceneObject& owner = renderer->GetSceneObject();
            RenderingLayerMask* layers = owner.GetComponent<RenderingLayerMask>();
            if (layers == nullptr) {
                layers = &owner.AddComponent<RenderingLayerMask>();
            }
            // The mask is replaced, not added to, so the default bit 0 is dropped and an outline
            // bit from an earlier display does not linger.
            layers->mask = mask;
        }
    }
}

// Both handlers capture this manager, so it must outlive the subscriptions; DeInit ends them.
void UIGameplayManager::Initialize(IClientGameplayEvents& events) {
    _goalScored = events.GoalScoredMatchStateEvent.Subscribe(
        [this](TeamSide, const IReadOnlyBasePlayer*) { ShowUIButtons.Invoke(false); });
    _readyForKickOff = events.ReadyForKickOffEvent.Subscribe([this](TeamSide) { ShowUIButtons.Invoke(true); });
}

void UIGameplayManager::DeInit() {
    ShowUIButtons.Clear();
    _goalScored.Dispose();
    _readyForKickOff.Dispose();
}

}  // namespace orvo
