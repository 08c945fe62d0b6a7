// The list of what a match earned in XP, line by line (the outcome, the goals, the margin) with their total,
// for a post-match page to host: one cell per line the model counts for the match, in its order.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "metagame/model/data/meta_records.h"
#include "ui/framework/lists/loop_scroll_viewer.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class IDataModel;
class LocalizedLabel;
class GameplayResult;

struct UIPostMatchXPItemData {
    MatchResultRewardGainItemType XPGainType = MatchResultRewardGainItemType::Victory;
    std::int32_t XPGained = 0;
    bool operator==(const UIPostMatchXPItemData&) const = default;
};

/// The text a line of one kind is named by.
struct XPGainItemToLocalizeStringConfig {
    MatchResultRewardGainItemType XpGainItemType = MatchResultRewardGainItemType::Victory;
    LocalizedStringRef LocalizedString;
    ORVO_STRUCT(XPGainItemToLocalizeStringConfig)
};

/// One line of the list: its name and its amount.
class UIPostMatchXPScrollItem : public LoopScrollItem {
public:
    /// The name from the first entry of the line's kind (none: the name is left as it was), the amount as
    /// the amount text's argument.
    void SetData(const UIPostMatchXPItemData& data);

    std::vector<XPGainItemToLocalizeStringConfig> _xpGainItemToLocalizeStringConfig;
    Ref<LocalizedLabel> _xpGainItemText, _xpGainAmountText;
    /// The amount text's string, its one argument the XP.
    LocalizedStringRef _xpGainAmountString;

private:
    ORVO_TYPE(UIPostMatchXPScrollItem, LoopScrollItem);
};

class UIPostMatchXPItemLoopScrollViewer : public LoopScrollViewer {
public:
    void Initialize(IDataModel* dataModel);
    /// Fills the list with the match's lines from the first, scrolled to its start, and shows their total.
    void ShowUI(const GameplayResult& result);
    void ProvideData(Transform& cell, int index) override;
    const std::vector<UIPostMatchXPItemData>& Lines() const { return _uiData; }

    Ref<LocalizedLabel> _totalXPText;
    /// The total text's string, its one argument the sum.
    LocalizedStringRef _totalXPString;

private:
    std::vector<UIPostMatchXPItemData> _uiData;
    IDataModel* _dataModel = nullptr;
    ORVO_TYPE(UIPostMatchXPItemLoopScrollViewer, LoopScrollViewer);
};

}  // namespace orvo
