// The small profile card: the player's name, level and XP bar, and the trophies. Shown on the home screen
// (the player's own, following the model) and on the match screens (either side, from the match's record).
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class Label;
class UISliderBar;
struct GamePlayerProfileData;

class UIAbridgedPlayerProfile : public Behaviour {
public:
    /// `isFullProfile`: the card opens the full profile when tapped (not used by the small card).
    void Initialize(IDataModel* dataModel, bool isFullProfile);
    /// The player's own card from the model.
    void UpdateUI(const IReadMetaGameModel& model);
    /// A match side's card.
    void UpdateUI(const GamePlayerProfileData& profile);
    /// Where XP rewards fly to.
    SceneObject* XpBarTransform() const;

    Ref<Label> _textName;
    Ref<Label> _textLevel;
    Ref<Label> _textTrophies;
    Ref<UISliderBar> _xpBar;
    Ref<SceneObject> _xpIcon;

private:
    IDataModel* _dataModel = nullptr;
    ORVO_TYPE(UIAbridgedPlayerProfile, Behaviour);
};

}  // namespace orvo
