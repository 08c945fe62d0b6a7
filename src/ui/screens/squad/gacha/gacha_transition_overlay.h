// The full-screen transition of a gacha opening, coloured by the highest rarity on show: the box's own, or
// that of the unviewed rewards the claim has granted. The reveal's timeline opens it through a signal, and
// the end of its own animation closes it.
#pragma once
#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

/// Names the rarity of the box model it sits on.
class UIGachaRarityTag : public Behaviour {
public:
    ContentRarity Rarity() const { return _rarity; }
    ContentRarity _rarity = ContentRarity::Common;

private:
    ORVO_TYPE(UIGachaRarityTag, Behaviour);
};

class UIGachaPanelAnimationOverlay : public UIPanel {
public:
    UIGachaPanelAnimationOverlay();
    std::string GetPanelName() const override { return "UIGachaPanelAnimationOverlay"; }
    void ShowUI() override;
    void HideUI() override;
    void OnTransitionFinished();
    /// The rarity whose transition shows.
    ContentRarity ShownRarity() const { return _shown; }

    /// By the rarity's name.
    std::map<std::string, Ref<SceneObject>> _rarityTransitionObjects;
    static constexpr ContentRarity FallbackRarity = ContentRarity::Common;

private:
    ContentRarity _shown = FallbackRarity;
    ORVO_TYPE(UIGachaPanelAnimationOverlay, UIPanel);
};

/// Bound to a timeline signal: opens the transition overlay.
class UIGachaTransitionSignalBridge : public Behaviour {
public:
    void OpenGachaTransition();

private:
    ORVO_TYPE(UIGachaTransitionSignalBridge, Behaviour);
};

/// Bound to the end of the transition's animation: tells the overlay above it.
class UIGachaTransitionAnimForwarder : public Behaviour {
public:
    void NotifyFinished();

private:
    ORVO_TYPE(UIGachaTransitionAnimForwarder, Behaviour);
};

}  // namespace orvo
