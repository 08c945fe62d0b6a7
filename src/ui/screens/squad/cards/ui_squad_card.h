// The footballer card of the squad screens: in the squad's formation slots and in the bench list. It shows
// the footballer's picture, name, archetype, level, rating, team-point cost and rarity colours, a level-up
// marker, a "new" marker and a locked look, and it can be dragged.
#pragma once

#include "metagame/model/data/user_data.h"
#include "ui/screens/squad/cards/ui_bench_item.h"

namespace orvo {

class CharacterRarityVisualDataList;
class DragDropObject;
class Label;
class UIFootballerPortrait;
struct CharacterConfig;

/// Overrides the level a card shows.
class SquadCardData final : public BenchItemData {
public:
    explicit SquadCardData(int level) : Level(level) {}
    int Level;
};

class UISquadCard : public UIBenchItem {
public:
    static constexpr const char* CharactersTableId = "Characters";

    /// Throws "No character found with id: " for a footballer the player lacks, and the stats, rarity and
    /// upgrade-table errors of what it shows.
    void SetData(const IReadMetaGameModel& metaGameModel, const std::string& id, bool isShowLockedContents,
                 bool isSeenInUI, const BenchItemData* itemData) override;
    void SetSelected(bool isSelected) override;
    void SetLockedStatusVisuals(bool isLocked) override;
    void DisplayBreadcrumb(bool alreadySeen) override;
    void SetupLockedPopupContent() override;
    void OnItemClicked() override;
    void OnLockedItemClicked() override;

    void SetDragSelectedObjectVisible(bool visible);
    void SetSwapContentsActiveStatus(bool active);
    void PlayCardRefreshedAnimation();
    void StopCardAnimation();

    bool IsGoalkeeper() const { return _isGoalkeeper; }
    bool IsSquadMember() const { return _isSquadMember; }
    bool IsDragging() const { return _isDragging; }
    int ShownLevel() const { return _level; }
    int Rating() const { return _rating; }
    int TeamPointCost() const { return _teamPointCost; }
    bool ShowsLevelUp() const;
    DragDropObject* DragComponent() const;

    Event<UISquadCard*> BeginDragEvent;
    Event<UISquadCard*> EndDragEvent;

    // Authored.
    Ref<DragDropObject> _dragDropComponent;
    /// The figure's portrait over the icon, once drawn.
    Ref<UIFootballerPortrait> _portrait;
    Ref<SceneObject> _teamPointsValueContainer;
    Ref<SceneObject> _powerValueContainer;
    Ref<SceneObject> _objLockedBackground;
    Ref<SceneObject> _levelUpContainer;
    Ref<SceneObject> _swapContents;
    Ref<Label> _textFootballerRating;
    Ref<Label> _textFootballerLevel;
    Ref<SceneObject> _footballerLevelContainer;
    Ref<SceneObject> _objSelectedWhenDrag;
    std::shared_ptr<CharacterRarityVisualDataList> _characterRarityVisualDataList;
    LocalizedStringRef _teamPointsValueLocalizedString;
    Ref<LocalizedLabel> _teamPointsValueLabel;
    Ref<LocalizedLabel> _archetypeNameLocalizeStringEvent;
    /// The footballer information screen a tap opens; none while the game has no such screen.
    std::string _characterInfoScreen;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetPlayerInfo();
    void SetShardsInfo();
    void SetCardRarityColors();
    void OnBeginDragDraggable();
    void OnEndDragDraggable();

    std::shared_ptr<CharacterConfig> _characterConfig;
    UserCharacterData _characterData;
    bool _canLevelUp = false;
    int _level = 1;
    int _rating = 0;
    int _teamPointCost = 0;
    bool _isGoalkeeper = false;
    bool _isSquadMember = false;
    bool _isDragging = false;
    float _refreshTime = 0;  // seconds left of the refresh bounce
    CompositeDisposable _dragSubscriptions;

    ORVO_TYPE(UISquadCard, UIBenchItem);
};

}  // namespace orvo
