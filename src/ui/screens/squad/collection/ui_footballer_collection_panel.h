// The footballers of the game in collections, one collection a page, each page a grid of tiles: unlocked
// footballers in their rarity colour with a level-up arrow when they can be upgraded, locked ones tinted.
// Tabs name the collections, fill with the share unlocked and carry a marker when the collection's reward
// can be claimed. The player pages by tab, by a horizontal swipe or by the gamepad's tab buttons.
#pragma once
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/render/color.h"
#include "engine/ui/pointer_events.h"
#include "metagame/model/data/user_data.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class CharacterRarityVisualDataList;
class LocalizedLabel;
class Toggle;
class UIBreadcrumb;
class UIFootballerPortrait;
class UIIcon;
class UiImage;
struct FootballerCollectionConfig;

class UIFootballerCollectionItem : public Behaviour {
public:
    void Initialize(IDataModel* dataModel) { _dataModel = dataModel; }
    /// Throws "No character data found for " and the id for a footballer the player lacks.
    void UpdateUI(const std::string& characterId);
    void SetVisible(bool visible);
    void SetUISelected(bool isSelected);
    void OnBtnCollectionItemClicked();
    bool ShowsLevelUpArrow() const;
    const std::string& ShownId() const { return _characterData.Id; }

    Ref<UiImage> _imgBackground;
    Ref<SceneObject> _btnCollectionItem;
    Ref<UIIcon> _uiIconCharacter;
    /// The figure's portrait over the icon, once drawn.
    Ref<UIFootballerPortrait> _portrait;
    Ref<SceneObject> _objLevelUpArrow;
    std::vector<Ref<SceneObject>> _objUnlockedList;
    std::vector<Ref<SceneObject>> _objLockedList;
    Color _lockedCharacterColor{0.25f, 0.28f, 0.38f, 1};
    Ref<LocalizedLabel> _textNameLocalizeStringEvent;
    std::shared_ptr<CharacterRarityVisualDataList> _characterRarityVisualDataList;
    /// The footballer information screen a tap opens; none while the game has no such screen.
    std::string _characterInfoScreen;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    IDataModel* _dataModel = nullptr;
    UserCharacterData _characterData;
    Disposable _click;
    ORVO_TYPE(UIFootballerCollectionItem, Behaviour);
};

class UIFootballerCollectionPanel : public UIPanel, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static constexpr const char* CollectionSelectedBlackBoardKey = "CollectionSelectedBlackBoardKey";

    std::string GetPanelName() const override { return "UIFootballerCollection"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    void HideUI() override;
    void OnCloseButtonClicked() override;

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& event) override;
    /// The gamepad's tab action: negative the previous page, positive the next.
    void OnInputTabNavigate(float value);
    void OnCollectionToggleValueChanged(int index, bool isOn);
    void ProcessPrevCollectionPage();
    void ProcessNextCollectionPage();
    void ProcessCollectionUI();

    int CurrentPageIndex() const { return _currentPageIndex; }
    int NumberOfCollectionPages() const { return _numberOfCollectionPages; }
    /// Each tab's fill: the share of its footballers unlocked.
    float TabFill(int index) const;
    bool TabMarked(int index) const;

    // Authored.
    std::vector<Ref<Toggle>> _collectionTabs;
    std::vector<Ref<LocalizedLabel>> _collectionTabLabels;
    std::vector<Ref<UiImage>> _collectionTabFills;
    std::vector<Ref<UIBreadcrumb>> _collectionTabBreadcrumbs;
    std::vector<Ref<UIFootballerCollectionItem>> _footballerCollectionItems;
    Ref<SceneObject> _btnClose;

protected:
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<FootballerCollectionConfig>> Collections() const;
    void ListenToTabButtons(bool listen);
    void SwitchToPage(int index);

    int _numberOfCollectionPages = 0;
    int _currentPageIndex = 0;
    int _currentCollectionFootballersCount = 0;
    std::shared_ptr<FootballerCollectionConfig> _currentCollectionConfig;
    glm::vec2 _startTouchPosition{0}, _endTouchPosition{0};
    std::vector<float> _tabFills;
    std::vector<bool> _tabMarks;
    CompositeDisposable _tabWiring;
    std::vector<std::pair<class InputAction*, int>> _tabListeners;

    ORVO_TYPE(UIFootballerCollectionPanel, UIPanel);
};

}  // namespace orvo
