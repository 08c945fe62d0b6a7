// The strip of one shop partition: the packages offered now, sub-partition after sub-partition with a
// divider between, offer cards alone and small cards stacked two high; the sub-partition tabs follow the
// scroll, packages scrolled into view are reported seen at the next flush (show, hide, tap), and a tap on
// a card is handed on with the partition it was in.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/data/meta_enums.h"
#include "metagame/model/data/meta_records.h"
#include "metagame/model/data/user_data.h"
#include "ui/screens/shop/shop_helper.h"

namespace orvo {

class BaseUIShopItem;
class HorizontalLayoutGroup;
class IDataModel;
class IReadMetaGameModel;
class RectTransform;
class ScrollRect;
class UIShopSubPartitionToggleGroup;
struct ShopPartitionConfig;

/// Which card template a visual type gets.
struct ShopItemTemplate {
    ShopPackageVisualType visualType = ShopPackageVisualType::Grid;
    Ref<BaseUIShopItem> item;
    ORVO_STRUCT(ShopItemTemplate)
};

/// A column of two small cards: the first in the upper row, the next below it.
class UIShopVerticalContainer : public Behaviour {
public:
    static constexpr int _maxShopItemsInContainer = 2;

    void SetShopItem(BaseUIShopItem& view);
    int Count() const { return _currentIndex; }

    Ref<SceneObject> _mainContainer;
    Ref<SceneObject> rowContainer;

private:
    int _currentIndex = 0;
    ORVO_TYPE(UIShopVerticalContainer, Behaviour);
};

class UIShopPartition : public Behaviour {
public:
    static constexpr int _maxVerticalContainerItems = 2;

    void Initialize(IDataModel* dataModel);
    /// Shows the partition with that id; an empty id does nothing. Throws "Partition Data for <id> is null"
    /// when the player's data has no such partition.
    void ShowUI(const std::string& partitionId);
    void HideUI();
    /// Builds the strip anew from the model.
    void UpdateUI(const IReadMetaGameModel& model);

    Event<const ShopPurchaseDataStruct&>& SelectShopItemEvent() { return _selectShopItemEvent; }
    Event<>& ShopPartitionRefreshEvent() { return _shopPartitionRefreshEvent; }

    /// A card's buy tap: the packages seen so far are reported first.
    void OnSelectShopItem(const std::string& packageId);
    void OnShopPanelScrollRectValueChanged();
    void OnScrollRectValueChanged(glm::vec2 position);
    void OnToggleValueChanged(int index, bool isOn);
    /// Works out the sub-partitions' scroll positions from the laid-out strip.
    void ComputeScrollPositions();

    const std::string& PartitionId() const { return _partitionId; }
    int CurrentSubPartitionIndex() const { return _currentSubPartitionIndex; }
    const ShopScrollMaps& ScrollMaps() const { return _maps; }
    /// The cards of each sub-partition, by its id.
    const std::map<std::string, std::vector<Ref<BaseUIShopItem>>>& ShopItems() const { return _partitionShopItems; }
    const std::map<std::string, std::vector<Ref<SceneObject>>>& VerticalContainers() const {
        return _smallItemsVerticalContainers;
    }
    /// The dividers in the order they were placed.
    std::vector<SceneObject*> Dividers() const;
    const std::set<std::string>& PendingSeen() const { return _seenShopPackageItems; }
    bool IsScrollAnimationRunning() const { return _scrollToPositionCoroutine.IsRunning(); }

    // Authored on the shop's template.
    Ref<HorizontalLayoutGroup> _scrollLayoutGroup;
    Ref<SceneObject> _partitionContainer;
    Ref<SceneObject> _verticalContainer;
    Ref<UIShopSubPartitionToggleGroup> _shopSubPartitionToggleGroup;
    Ref<ScrollRect> _scrollRect;
    float _scrollToDuration = 0.8f;
    std::vector<ShopItemTemplate> _shopItems;

protected:
    void OnDestroy() override;

private:
    void CleanupUI();
    void SetupSubPartition(const ShopSubPartitionData& sub);
    void SetupSubPartitionDivider(const std::string& subPartitionId);
    void BuildSmallShopItemsLayout(BaseUIShopItem& first, const std::string& subPartitionId, std::size_t s,
                                   std::size_t e, const std::vector<std::string>& ids);
    void InitializeShopItem(BaseUIShopItem& view, const std::string& subPartitionId, const std::string& packageId,
                            SceneObject& parent);
    Ref<SceneObject> CopyVerticalContainer();
    BaseUIShopItem* TemplateFor(ShopPackageVisualType type) const;
    void NavigateToShopSubPartition(int index);
    void ScrollToPosition(float target);
    Task<> ScrollRoutine(float target);
    Task<> ComputePositionsNextFrame();
    void CheckVisiblePackages();
    void UpdateSeenItems();
    int SubPartitionCount() const;

    IDataModel* _dataModel = nullptr;
    Disposable _dataModelUpdatesSub, _scrollListening, _toggleListening;
    ShopScrollMaps _maps;
    RectTransform* _rectTransform = nullptr;
    std::string _partitionId;
    int _currentSubPartitionIndex = 0;
    std::optional<ShopPartitionData> _shopPartitionData;
    std::shared_ptr<ShopPartitionConfig> _shopPartitionConfig;
    std::map<std::string, std::vector<Ref<BaseUIShopItem>>> _partitionShopItems;
    std::map<std::string, std::vector<Ref<SceneObject>>> _smallItemsVerticalContainers;
    std::vector<std::pair<std::string, Ref<SceneObject>>> _subPartitionDividers;
    std::map<BaseUIShopItem*, Disposable> _itemClicks;
    std::set<std::string> _seenShopPackageItems;
    float _previousScrollXPos = 0;
    float _lastScrollRectNormalizedXPos = 0;
    Routine _scrollToPositionCoroutine;
    Routine _positionsRoutine;
    Event<const ShopPurchaseDataStruct&> _selectShopItemEvent;
    Event<> _shopPartitionRefreshEvent;
    ORVO_TYPE(UIShopPartition, Behaviour);
};

}  // namespace orvo
