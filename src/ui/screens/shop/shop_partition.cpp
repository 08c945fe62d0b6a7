/*
 * Builds and drives the horizontal strip of cards for the partition on show. Initialize has to run
 * first, since ShowUI reads the data model it stores; ShowUI then picks the partition and
 * subscribes to model updates, and each update tears the strip down and builds it again. A rebuild
 * also schedules a measuring pass for the next frame, whose scroll maps link the scroll position
 * to the sub-partition tabs in both directions. Ids of cards that came into view gather in one
 * set, which outlives rebuilds and is sent to the model in batches.
 */
#include "ui/screens/shop/shop_partition.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/shop_configs.h"
#include "metagame/model/helpers/text_helpers.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/shop/shop_item_views.h"
#include "ui/screens/shop/shop_tabs.h"

namespace orvo {

ORVO_REGISTER(ShopItemTemplate) {
    type.Field("visualType", &ShopItemTemplate::visualType).Field("item", &ShopItemTemplate::item);
}
ORVO_REGISTER(UIShopVerticalContainer) {
    type.Field("mainContainer", &UIShopVerticalContainer::_mainContainer)
        .Field("rowContainer", &UIShopVerticalContainer::rowContainer);
}
// The registered names are separate from the member names: "subPartitionTabs", for instance, fills
// _shopSubPartitionToggleGroup. Renaming a member therefore need not touch the name it is
// registered under.
ORVO_REGISTER(UIShopPartition) {
    type.Field("scrollLayoutGroup", &UIShopPartition::_scrollLayoutGroup)
        .Field("partitionContainer", &UIShopPartition::_partitionContainer)
        .Field("verticalContainer", &UIShopPartition::_verticalContainer)
        .Field("subPartitionTabs", &UIShopPartition::_shopSubPartitionToggleGroup)
        .Field("scrollRect", &UIShopPartition::_scrollRect)
        .Field("scrollToDuration", &UIShopPartition::_scrollToDuration)
        .Field("shopItems", &UIShopPartition::_shopItems);
}

namespace {

// Resets position, rotation and scale after the change of parent, so a card sits the same way
// wherever its copy was first created.
void PlaceUnder(SceneObject& child, SceneObject& parent) {
    child.SetParent(&parent, false);
    Transform& transform = child.GetTransform();
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale(glm::vec3(1));
}

void DestroyLater(SceneObject& object) {
    // Destruction waits for the end of the frame, so the object is deactivated first to stop it
    // showing beside its replacement until then.
    object.SetActive(false);
    if (SceneManager* scenes = object.Manager()) {
        scenes->Destroy(object);  // at the end of the frame: a card may be destroyed from its own click
    }
}

}  // namespace

// Call order decides the place: the first card goes into the row, later ones into the main
// container, or into this object itself when no main container is set. The limit of two cards is
// not checked here; it holds because of how BuildSmallShopItemsLayout deals them out.
void UIShopVerticalContainer::SetShopItem(BaseUIShopItem& view) {
    SceneObject& parent = _currentIndex == 0 && rowContainer ? *rowContainer
                          : _mainContainer                   ? *_mainContainer
                                                             : GetSceneObject();
    PlaceUnder(view.GetSceneObject(), parent);
    if (_currentIndex == 0 && rowContainer) {
        auto* row = rowContainer->GetComponent<RectTransform>();
        auto* card = view.GetSceneObject().GetComponent<RectTransform>();
        if (row != nullptr && card != nullptr) {
            const UiRect rect = card->Rect();
            // The row takes the size of its card, so what is laid out beside or below it leaves
            // room for the card's real width and height.
            row->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect.Width());
            row->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect.Height());
        }
    }
    ++_currentIndex;
}

void UIShopPartition::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    _partitionShopItems.clear();
    _smallItemsVerticalContainers.clear();
    _seenShopPackageItems.clear();
    _maps = ShopScrollMaps{};
    if (_scrollRect) {
        _scrollListening = _scrollRect->onValueChanged.Subscribe(
            *this, [this](glm::vec2 position) { OnScrollRectValueChanged(position); });
    }
    if (_shopSubPartitionToggleGroup) {
        _toggleListening = _shopSubPartitionToggleGroup->OnToggleValueChangedEvent().Subscribe(
            [this](int index, bool isOn) { OnToggleValueChanged(index, isOn); });
    }
    _rectTransform = GetSceneObject().GetComponent<RectTransform>();
}

void UIShopPartition::OnDestroy() {
    // The handlers capture this object, so they are released before it goes away.
    _scrollListening.Dispose();
    _toggleListening.Dispose();
    _dataModelUpdatesSub.Dispose();
    _itemClicks.clear();
    _selectShopItemEvent.Clear();
    _shopPartitionRefreshEvent.Clear();
    Behaviour::OnDestroy();
}

int UIShopPartition::SubPartitionCount() const {
    return _shopPartitionData ? static_cast<int>(_shopPartitionData->ShopSubPartitions.size()) : 0;
}

std::vector<SceneObject*> UIShopPartition::Dividers() const {
    std::vector<SceneObject*> dividers;
    for (const auto& [id, divider] : _subPartitionDividers) {
        dividers.push_back(divider.Get());
    }
    return dividers;
}

// Entries without a card are passed over and the first match wins. A null result makes
// SetupSubPartition throw.
BaseUIShopItem* UIShopPartition::TemplateFor(ShopPackageVisualType type) const {
    for (const ShopItemTemplate& entry : _shopItems) {
        if (entry.visualType == type && entry.item) {
            return entry.item.Get();
        }
    }
    return nullptr;
}

void UIShopPartition::ShowUI(const std::string& partitionId) {
    if (partitionId.empty()) {
        return;
    }
    _partitionId = partitionId;
    MetaModelSnapshot model = _dataModel->Current();
    _shopPartitionConfig = model->GetShopPartitionConfig(partitionId);
    const auto& partitions = model->GetUserData().ShopData.ShopPartitionData;
    auto found = std::find_if(partitions.begin(), partitions.end(), [&](const ShopPartitionData& p) {
        return TextHelpers::EqualsIgnoringCase(p.Id, partitionId);
    });
    if (found == partitions.end()) {
        // The id was stored before the lookup, so it is cleared again; otherwise PartitionId would
        // name a partition that is not on show.
        _partitionId.clear();
        throw std::runtime_error("Partition Data for " + partitionId + " is null");
    }
    // This has to be set before the subscription below, because UpdateUI builds nothing while it
    // is empty.
    _shopPartitionData = *found;
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->GetBlackboard().SetValue(UIShopSubPartitionToggleGroup::ShopCurrentPartitionBlackboardKey,
                                          *_shopPartitionData);
    }
    // ShowUI may be called again without HideUI in between, so the earlier subscription is dropped
    // first and one update does not rebuild the strip twice.
    _dataModelUpdatesSub.Dispose();
    _dataModelUpdatesSub = _dataModel->Updates().Subscribe([this](const MetaModelSnapshot& snapshot) {
        if (snapshot) {
            UpdateUI(*snapshot);
        }
    });
    // The tabs are set up anew for each partition because their number follows its sub-partitions.
    if (_shopSubPartitionToggleGroup) {
        _shopSubPartitionToggleGroup->Deinitialize();
        _shopSubPartitionToggleGroup->Initialize(_dataModel, SubPartitionCount());
        _shopSubPartitionToggleGroup->ShowUI();
    }
    _scrollToPositionCoroutine.Stop();
    // Returns to the position HideUI remembered, which is 0, the start, before the first hide.
    ScrollToPosition(_lastScrollRectNormalizedXPos);
    UpdateSeenItems();
    CheckVisiblePackages();
}

void UIShopPartition::HideUI() {
    _partitionId.clear();
    // Emptying the data first makes OnScrollRectValueChanged ignore the movement that clearing the
    // strip causes, instead of taking it for a scroll by the player.
    _shopPartitionData.reset();
    _dataModelUpdatesSub.Dispose();
    CleanupUI();
    // The flush comes after the update subscription is gone, so a model change it brings about
    // cannot rebuild the strip being hidden. CleanupUI does not touch the gathered ids, so none
    // are lost by clearing the cards first.
    UpdateSeenItems();
    if (_scrollRect) {
        _lastScrollRectNormalizedXPos = _scrollRect->HorizontalNormalizedPosition();
    }
    _positionsRoutine.Stop();
    _scrollToPositionCoroutine.Stop();
}

void UIShopPartition::UpdateUI(const IReadMetaGameModel& model) {
    // Runs even when no partition is set, so the strip ends up empty in that case.
    CleanupUI();
    if (!_shopPartitionData) {
        return;
    }
    // The rows as the model holds them now (a refresh or a purchase may have changed them).
    const auto& partitions = model.GetUserData().ShopData.ShopPartitionData;
    auto found = std::find_if(partitions.begin(), partitions.end(), [&](const ShopPartitionData& p) {
        return TextHelpers::EqualsIgnoringCase(p.Id, _shopPartitionData->Id);
    });
    // If the model no longer lists the partition, the strip is built from the rows held from
    // before.
    if (found != partitions.end()) {
        _shopPartitionData = *found;
    }
    const auto& subs = _shopPartitionData->ShopSubPartitions;
    for (std::size_t i = 0; i < subs.size(); ++i) {
        SetupSubPartition(subs[i]);
        // A divider follows each sub-partition but the last: three sub-partitions get two
        // dividers, and a single one gets none. Scroll tracking depends on this order.
        if (subs.size() > 1 && i + 1 < subs.size()) {
            SetupSubPartitionDivider(subs[i].Id);
        }
    }
    // Listeners are told only for partitions that refresh on an interval, and only after their
    // cards have been built.
    if (_shopPartitionConfig && _shopPartitionConfig->RefreshIntervalInMinutes > 0) {
        _shopPartitionRefreshEvent.Invoke();
    }
    if (GetSceneObject().IsActiveInHierarchy()) {
        // Several updates may arrive within one frame; restarting the routine leaves a single
        // measuring pass, for the newest strip.
        _positionsRoutine.Stop();
        _positionsRoutine = StartRoutine(ComputePositionsNextFrame());
    }
}

void UIShopPartition::SetupSubPartition(const ShopSubPartitionData& sub) {
    _partitionShopItems[sub.Id];  // an existing, emptied list stays in use
    MetaModelSnapshot model = _dataModel->Current();
    // The time is read once, so all packages of the sub-partition are judged against the same
    // moment.
    const DateTime now = model->TimeContext().UtcNow();
    std::vector<std::string> ids;
    for (const std::string& id : sub.PackageIds) {
        // Filtering comes before grouping, so a package not on offer neither leaves a gap in a run
        // of small cards nor splits it in two.
        if (UIShopHelper::IsOfferedNow(*_dataModel, *model->GetShopPackageConfig(id), now)) {
            ids.push_back(id);
        }
    }
    SceneManager& scenes = *GetSceneObject().Manager();
    for (std::size_t s = 0; s < ids.size(); ++s) {
        auto config = model->GetShopPackageConfig(ids[s]);
        BaseUIShopItem* prototype = TemplateFor(config->VisualType);
        if (prototype == nullptr) {
            throw std::runtime_error(fmt::format("Unable to find VisualType for {}!",
                                                 boost::describe::enum_to_string(config->VisualType, "?")));
        }
        Ref<SceneObject> copy = scenes.Instantiate(prototype->GetSceneObject(), _partitionContainer.Get());
        auto* view = copy->GetComponent<BaseUIShopItem>();
        const bool small = dynamic_cast<UIResourcesShopItem*>(view) != nullptr ||
                           dynamic_cast<UICharacterPiecesShopItem*>(view) != nullptr;
        if (small) {
            // Small cards are laid out as a run of neighbours with the same visual type. With
            // types A, A, A, B the run from s = 0 ends at e = 2; s is then set to 2 and the loop's
            // own increment moves on to B at 3. Equal types that are not adjacent form separate
            // runs.
            std::size_t e = s;
            while (e + 1 < ids.size() && model->GetShopPackageConfig(ids[e + 1])->VisualType == config->VisualType) {
                ++e;
            }
            BuildSmallShopItemsLayout(*view, sub.Id, s, e, ids);
            s = e;
        } else if (dynamic_cast<UIOfferShopItem*>(view) != nullptr) {
            InitializeShopItem(*view, sub.Id, ids[s], *_partitionContainer);
        } else {
            // A card that is neither small nor an offer has no layout here, so its copy is removed
            // and the package is left out of the strip.
            DestroyLater(*copy);
        }
    }
}

Ref<SceneObject> UIShopPartition::CopyVerticalContainer() {
    Ref<SceneObject> copy = GetSceneObject().Manager()->Instantiate(*_verticalContainer, _partitionContainer.Get());
    copy->SetActive(true);
    return copy;
}

void UIShopPartition::SetupSubPartitionDivider(const std::string& subPartitionId) {
    _subPartitionDividers.emplace_back(subPartitionId, CopyVerticalContainer());
}

// Lays out the run ids[s] to ids[e], both included, reusing the copy the caller already made as
// the first card. A lone card goes straight into the strip without a column.
void UIShopPartition::BuildSmallShopItemsLayout(BaseUIShopItem& first, const std::string& subPartitionId,
                                                std::size_t s, std::size_t e, const std::vector<std::string>& ids) {
    const std::size_t n = e - s + 1;
    if (n == 1) {
        InitializeShopItem(first, subPartitionId, ids[s], *_partitionContainer);
        return;
    }
    // Cards fill the upper row from left to right, then the lower one. Five cards give k = 3
    // columns: cards 0, 1 and 2 open columns 0, 1 and 2, and cards 3 and 4 go below in columns 0
    // and 1. As n is at most 2k, no column gets more than two.
    const std::size_t k = (n + 1) / 2;  // ceil(n * 0.5)
    std::vector<Ref<SceneObject>>& containers = _smallItemsVerticalContainers[subPartitionId];
    // A sub-partition can hold several runs, whose columns share one list. If an earlier run made
    // two, this one starts at index 2 and leaves those alone.
    const std::size_t firstContainer = containers.size();
    for (std::size_t i = 0; i < k; ++i) {
        containers.push_back(CopyVerticalContainer());
    }
    InitializeShopItem(first, subPartitionId, ids[s], *containers[firstContainer]);
    SceneManager& scenes = *GetSceneObject().Manager();
    for (std::size_t j = 1; j < n; ++j) {
        Ref<SceneObject> copy = scenes.Instantiate(first.GetSceneObject(), _partitionContainer.Get());
        InitializeShopItem(*copy->GetComponent<BaseUIShopItem>(), subPartitionId, ids[s + j],
                           *containers[firstContainer + j % k]);
    }
}

void UIShopPartition::InitializeShopItem(BaseUIShopItem& view, const std::string& subPartitionId,
                                         const std::string& packageId, SceneObject& parent) {
    if (auto* container = parent.GetComponent<UIShopVerticalContainer>()) {
        container->SetShopItem(view);
    } else {
        PlaceUnder(view.GetSceneObject(), parent);
    }
    view.Initialize(_dataModel, packageId);
    view.SetVisible(true);
    // The subscription is kept by card, so CleanupUI can end it together with that card.
    _itemClicks[&view] = view.BuyButtonClickEvent().Subscribe(
        view, [this](const std::string& id) { OnSelectShopItem(id); });
    _partitionShopItems[subPartitionId].push_back(Ref<BaseUIShopItem>(&view));
}

void UIShopPartition::CleanupUI() {
    for (auto& [id, views] : _partitionShopItems) {
        for (Ref<BaseUIShopItem>& view : views) {
            if (!view) {
                continue;
            }
            // Each card is shut down and its click subscription dropped while it still exists,
            // since its destruction is put off to the end of the frame.
            view->DeInitialize();
            _itemClicks.erase(view.Get());
            DestroyLater(view->GetSceneObject());
        }
        // Only the list is emptied; its key stays, and SetupSubPartition fills the same list
        // again.
        views.clear();
    }
    _itemClicks.clear();
    for (auto& [id, divider] : _subPartitionDividers) {
        if (divider) {
            DestroyLater(*divider);
        }
    }
    _subPartitionDividers.clear();
    for (auto& [id, containers] : _smallItemsVerticalContainers) {
        for (Ref<SceneObject>& container : containers) {
            if (container) {
                DestroyLater(*container);
            }
        }
    }
    _smallItemsVerticalContainers.clear();
}

Task<> UIShopPartition::ComputePositionsNextFrame() {
    // Cards replaced in this frame are destroyed at its end, so measuring one frame later sees
    // only the new strip.
    co_await Scheduler::NextFrame(GetDestroyCancellationToken());
    ComputeScrollPositions();
}

void UIShopPartition::ComputeScrollPositions() {
    if (!_scrollRect || !_partitionContainer) {
        return;
    }
    // Forces the layout now, because the widths and divider positions read below would otherwise
    // be those from before the rebuild.
    LayoutRebuilder::Rebuild(*_partitionContainer);
    RectTransform* content = _scrollRect->content.Get();
    const float contentWidth = content != nullptr ? content->Rect().Width() : 0;
    const float viewportWidth = _scrollRect->ViewSize().x;
    const float padding = _scrollLayoutGroup ? _scrollLayoutGroup->padding.left : 0;
    const float pageWidth = _rectTransform != nullptr ? _rectTransform->Rect().Width() : viewportWidth;
    std::vector<float> dividers;
    for (const auto& [id, divider] : _subPartitionDividers) {
        auto* rect = divider ? divider->GetComponent<RectTransform>() : nullptr;
        // A divider that is gone or has no rectangle counts as position 0 rather than being
        // skipped, so the positions stay matched by index to the sub-partitions they separate.
        dividers.push_back(rect != nullptr ? rect->Rect().position.x : 0);
    }
    _maps = UIShopHelper::ComputeScrollMaps(contentWidth, viewportWidth, padding, pageWidth, dividers);
}

void UIShopPartition::OnScrollRectValueChanged(glm::vec2 position) {
    if (!_shopPartitionData) {
        return;  // hidden: the strip is empty and moving back to its start
    }
    if (_currentSubPartitionIndex < 0 || _currentSubPartitionIndex >= SubPartitionCount()) {
        throw std::out_of_range(
            fmt::format("Attempt to change partition index of {} that is not in range", _currentSubPartitionIndex));
    }
    // A running animation already has its target sub-partition; tracking the positions it passes
    // through would switch the tabs on the way.
    if (_scrollToPositionCoroutine.IsRunning()) {
        return;
    }
    const float x = position.x;
    if (x != _previousScrollXPos) {
        // The index is updated before the tab is switched on. Should the tab report the change
        // back, OnToggleValueChanged finds the index unchanged and starts no scroll against the
        // player's own.
        _currentSubPartitionIndex = UIShopHelper::TrackSubPartition(_currentSubPartitionIndex, x, _previousScrollXPos, _maps);
        if (_shopSubPartitionToggleGroup) {
            _shopSubPartitionToggleGroup->SetToggleIsOn(_currentSubPartitionIndex, true, false);
        }
    }
    _previousScrollXPos = x;
    CheckVisiblePackages();
}

void UIShopPartition::OnShopPanelScrollRectValueChanged() {
    CheckVisiblePackages();
}

void UIShopPartition::OnToggleValueChanged(int index, bool isOn) {
    if (isOn && index != _currentSubPartitionIndex) {
        NavigateToShopSubPartition(index);
    }
}

void UIShopPartition::NavigateToShopSubPartition(int index) {
    _currentSubPartitionIndex = index;
    _scrollToPositionCoroutine.Stop();
    // Without a measured position for the index, as before the first measuring pass, the strip
    // scrolls to its start.
    auto found = _maps.toggled.find(index);
    ScrollToPosition(found != _maps.toggled.end() ? found->second : 0.0f);
}

void UIShopPartition::ScrollToPosition(float target) {
    if (!_scrollRect || !GetSceneObject().IsActiveInHierarchy()) {
        return;
    }
    _scrollToPositionCoroutine = StartRoutine(ScrollRoutine(target));
}

Task<> UIShopPartition::ScrollRoutine(float target) {
    // The finite check is needed because std::clamp would let a NaN through; such a target becomes
    // 0.
    target = std::clamp(std::isfinite(target) ? target : 0.0f, 0.0f, 1.0f);
    const float duration = _scrollToDuration > 0 ? _scrollToDuration : 0.8f;
    float progress = 0;
    while (progress < duration) {
        const float position = _scrollRect->HorizontalNormalizedPosition();
        // Each frame covers a share of the distance still left, and that share grows with
        // progress, so the movement starts gently. From 0 towards 1, a share of 0.5 leads to 0.5,
        // and a following share of 0.6 to 0.5 + 0.5 * 0.6 = 0.8.
        _scrollRect->SetHorizontalNormalizedPosition(position + (target - position) * std::clamp(progress, 0.0f, 1.0f));
        progress += static_cast<float>(Clock::Main().DeltaTime()) / duration;
        co_await Scheduler::NextFrame(GetDestroyCancellationToken());
    }
    // The steps above may stop short of the target, so the last one sets it exactly. The position
    // is then read back, so the next scroll by the player is compared with where the strip really
    // stands.
    _scrollRect->SetHorizontalNormalizedPosition(target);
    _previousScrollXPos = _scrollRect->HorizontalNormalizedPosition();
}

void UIShopPartition::CheckVisiblePackages() {
    if (!_scrollRect) {
        return;
    }
    // Without a viewport of its own the scroll rect's own rectangle serves as the visible area.
    RectTransform* viewport = _scrollRect->viewport ? _scrollRect->viewport.Get()
                                                    : _scrollRect->GetSceneObject().GetComponent<RectTransform>();
    if (viewport == nullptr) {
        return;
    }
    const UiRect view = UiGeometry::CanvasRect(*viewport);
    for (const auto& [id, views] : _partitionShopItems) {
        for (const Ref<BaseUIShopItem>& item : views) {
            if (!item || item->IsSeen() || item->GetRectTransform() == nullptr) {
                continue;
            }
            const UiRect rect = UiGeometry::CanvasRect(*item->GetRectTransform());
            // Any overlap counts, however small, but touching edges do not: in a view from x = 0
            // to 1000, a card starting at 999 is seen and one starting at 1000 is not. Both axes
            // must overlap.
            const bool overlaps = rect.position.x + rect.size.x > view.position.x &&
                                  rect.position.x < view.position.x + view.size.x &&
                                  rect.position.y + rect.size.y > view.position.y &&
                                  rect.position.y < view.position.y + view.size.y;
            if (overlaps) {
                // Only the id is kept, as the card may be rebuilt before the flush; the set keeps
                // an id once however often the card is checked.
                _seenShopPackageItems.insert(item->ShopPackageId());
            }
        }
    }
}

void UIShopPartition::UpdateSeenItems() {
    if (_seenShopPackageItems.empty() || _dataModel == nullptr) {
        return;
    }
    std::vector<std::string> ids(_seenShopPackageItems.begin(), _seenShopPackageItems.end());
    // The set is emptied before the model is told, so anything that call sets off finds no ids
    // left to send a second time.
    _seenShopPackageItems.clear();
    _dataModel->Ops().UpdateSeenShopPackages(std::move(ids));
}

void UIShopPartition::OnSelectShopItem(const std::string& packageId) {
    const std::string id = packageId;  // the card that told it may be rebuilt away by the flush
    UpdateSeenItems();
    _selectShopItemEvent.Invoke(ShopPurchaseDataStruct{id, _partitionId});
}

}  // namespace orvo
