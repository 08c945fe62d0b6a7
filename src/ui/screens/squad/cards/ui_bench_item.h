// The cell of every bench list: a footballer card on the squad screen, a customisation item elsewhere. It
// shows the item's picture, name, rarity colours, a selection frame, a locked look and a "new" marker.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/color.h"
#include "ui/framework/lists/loop_scroll_viewer.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class IReadMetaGameModel;
class LocalizedLabel;
class UIBreadcrumb;
class UIGenericPopupContent;
class UIIcon;
class UiImage;

/// Optional per-item data a list hands over with the id.
class BenchItemData {
public:
    // Virtual so that a subclass can be deleted, or recognised by dynamic_cast, through this base.
    virtual ~BenchItemData() = default;
};

// Abstract base of the concrete cells. A subclass supplies the marker and the locked popup text,
// and keeps _isUnlocked and _isSeenInBench up to date, since nothing in this class assigns them.
class UIBenchItem : public LoopScrollItem {
public:
    UIBenchItem();
    ~UIBenchItem() override;

    // The base version stores the model, the id and isShowLockedContents; isSeenInUI and itemData
    // are left to overrides.
    virtual void SetData(const IReadMetaGameModel& metaGameModel, const std::string& id, bool isShowLockedContents,
                         bool isSeenInUI, const BenchItemData* itemData);
    virtual void SetSelected(bool isSelected);
    virtual void SetOnClicked(bool isClicked);
    virtual void SetInteractable(bool isInteractable);
    virtual void SetLockedStatusVisuals(bool isLocked);
    virtual void DisplayBreadcrumb(bool alreadySeen) = 0;
    virtual void SetupLockedPopupContent() = 0;
    virtual void EnableNavigation(bool enable);
    virtual void OnItemClicked();
    // Called after OnItemClickedEvent when the item is locked; does nothing unless overridden.
    virtual void OnLockedItemClicked() {}

    /// Gives the input focus to the item's button.
    void SetUISelected();
    // Picks the ordinary or the locked label from _isUnlocked and _isShowLockedContents, so both
    // must be set first.
    void UpdateItemNameLocalizedString(const LocalizedStringRef& text);
    void SetRarityColorItems(Color color);
    void SetRaritySubColorItems(Color color);
    void SetRarityLabelColorItems(Color color);
    void SetRarityColorItemsIsDesaturated(bool isDesaturated);

    const std::string& Id() const { return _id; }
    bool IsSelected() const { return _isSelected; }
    bool IsInteractable() const { return _isInteractable; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsSeenInBench() const { return _isSeenInBench; }
    int CellIndex() const { return _cellIndex; }
    void SetCellIndex(int index) { _cellIndex = index; }

    // Passes the clicked cell itself. Subscribers are dropped when the cell is destroyed.
    Event<UIBenchItem*> OnItemClickedEvent;

    // Authored.
    Ref<SceneObject> _btnItem;
    Ref<UIIcon> _uiIcon;
    Ref<LocalizedLabel> _textNameLocalizeStringEvent;
    Ref<LocalizedLabel> _textLockedNameLocalizeStringEvent;
    Ref<UIBreadcrumb> _uiBreadcrumb;
    std::vector<Ref<UiImage>> _imgRarityColorItems;
    std::vector<Ref<UiImage>> _imgRaritySubColorItems;
    std::vector<Ref<UiImage>> _imgRarityLabelColorItems;
    Ref<SceneObject> _objSelection;
    Ref<SceneObject> _objLockedContent;
    LocalizedStringRef _textNewLocalizedString;
    std::shared_ptr<UIGenericPopupContent> _lockedItemPopupContent;

protected:
    void Awake() override;
    void OnDestroy() override;

    // Not owned, and null until SetData runs.
    const IReadMetaGameModel* _metaGameModel = nullptr;
    bool _isSelected = false;
    // While true, OnItemClicked ignores presses.
    bool _isClicked = false;
    // Starts false, so a cell counts as locked until a subclass says otherwise.
    bool _isUnlocked = false;
    bool _isSeenInBench = false;
    bool _isShowLockedContents = false;
    std::string _id;
    bool _isInteractable = true;
    // -1 until SetCellIndex is called.
    int _cellIndex = -1;

private:
    // Holds the button's click connection from Awake until OnDestroy.
    Disposable _click;
    ORVO_TYPE(UIBenchItem, LoopScrollItem);
};

}  // namespace orvo
