// The edited squad's name with a rename button, its rating and its formation type (offensive, defensive or
// balanced, from the archetypes), read from the squad as shown, before anything is saved.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class Label;
class LocalizedLabel;

enum class SquadFormationType : std::int32_t { None = 0, Offensive = 1, Defensive = 2, Balanced = 3 };
ORVO_ENUM(SquadFormationType, None, Offensive, Defensive, Balanced)

class UISquadFormationInfo : public Behaviour {
public:
    static constexpr const char* EditNameScreen = "UIEditName";

    void Initialize(IDataModel* dataModel) { _dataModel = dataModel; }
    void UpdateUI(int currentSelectedSquadIndex);
    void UpdateSquadInfo();
    void UpdateSquadRating();
    SquadFormationType GetSquadFormationType() const;
    /// Attack + Speed + Defence + Pass + Skill at the footballer's level; 0 for an empty id.
    int GetFootballerRating(const std::string& footballerId) const;
    int ShownRating() const { return _rating; }

    // Authored.
    Ref<SceneObject> _btnEditSquadName;
    Ref<Label> _textSquadType;
    Ref<Label> _textSquadName;
    Ref<SceneObject> _objSquadTypeContent;
    /// By the type's name ("Offensive").
    std::map<std::string, Color> _squadTypeColors;
    LocalizedStringRef _editNameHeaderLocalizedString;
    Ref<LocalizedLabel> _squadRatingLocalizeStringEvent;
    LocalizedStringRef _squadRatingLocalizedString;
    Ref<LocalizedLabel> _squadTypeLocalizeStringEvent;
    std::map<std::string, LocalizedStringRef> _squadTypesLocalizedStringDictionary;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBtnEditSquadNameClicked();
    std::vector<std::string> ShownOutfield() const;
    std::string ShownGoalkeeper() const;

    IDataModel* _dataModel = nullptr;
    int _currentSelectedSquadIndex = 0;
    int _rating = 0;
    Disposable _editClick;

    ORVO_TYPE(UISquadFormationInfo, Behaviour);
};

/// The formation type of outfield archetypes (empty ids skipped).
SquadFormationType FormationTypeOf(const IReadMetaGameModel& model, const std::vector<std::string>& outfieldIds);

}  // namespace orvo
