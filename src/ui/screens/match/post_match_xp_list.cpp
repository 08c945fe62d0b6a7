/*
 * Turns a match result into list cells and a total. ShowUI stores the model's lines in _uiData and
 * refills the list, which gets each cell's content through ProvideData; the cell's item then picks
 * its texts. Initialize has to come before ShowUI, since without a data model the list is empty
 * and the total 0.
 */
#include "ui/screens/match/post_match_xp_list.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/match/post_match_outcome.h"

namespace orvo {

namespace {

/// A text with one argument, shown now.
void ShowWithArgument(const Ref<LocalizedLabel>& label, const LocalizedStringRef& text, std::int64_t value) {
    if (!label)
        return;
    // Works on a copy, so the configured string keeps its own arguments and can be used again for
    // the next value.
    LocalizedStringRef shown = text;
    shown.Arguments = {std::to_string(value)};
    shown.ApplyTo(*label);
}

}  // namespace

ORVO_REGISTER(XPGainItemToLocalizeStringConfig) {
    type.Field("XpGainItemType", &XPGainItemToLocalizeStringConfig::XpGainItemType)
        .Field("LocalizedString", &XPGainItemToLocalizeStringConfig::LocalizedString);
}

ORVO_REGISTER(UIPostMatchXPScrollItem) {
    type.Field("xpGainItemToLocalizeStringConfig", &UIPostMatchXPScrollItem::_xpGainItemToLocalizeStringConfig)
        .Field("xpGainItemText", &UIPostMatchXPScrollItem::_xpGainItemText)
        .Field("xpGainAmountText", &UIPostMatchXPScrollItem::_xpGainAmountText)
        .Field("xpGainAmountString", &UIPostMatchXPScrollItem::_xpGainAmountString);
}

ORVO_REGISTER(UIPostMatchXPItemLoopScrollViewer) {
    type.Field("totalXPText", &UIPostMatchXPItemLoopScrollViewer::_totalXPText)
        .Field("totalXPString", &UIPostMatchXPItemLoopScrollViewer::_totalXPString);
}

void UIPostMatchXPScrollItem::SetData(const UIPostMatchXPItemData& data) {
    if (_xpGainItemText) {
        for (const XPGainItemToLocalizeStringConfig& entry : _xpGainItemToLocalizeStringConfig)
            if (entry.XpGainItemType == data.XPGainType) {
                entry.LocalizedString.ApplyTo(*_xpGainItemText);
                // The first match wins; later entries of the same kind are ignored.
                break;
            }
    }
    ShowWithArgument(_xpGainAmountText, _xpGainAmountString, data.XPGained);
}

void UIPostMatchXPItemLoopScrollViewer::Initialize(IDataModel* dataModel) {
    Init();
    // Kept as a plain pointer and not owned, so the data model must outlive its use here.
    _dataModel = dataModel;
}

void UIPostMatchXPItemLoopScrollViewer::ShowUI(const GameplayResult& result) {
    _uiData.clear();
    // Summed in 64 bits, wider than the 32-bit amounts kept per line. Lines of 100 and 50 give two
    // cells and a total of 150.
    std::int64_t total = 0;
    const auto model = _dataModel != nullptr ? _dataModel->Current() : nullptr;
    if (model != nullptr)
        for (const MatchResultXPGainResult& line : PostMatch::XpLines(result, *model)) {
            _uiData.push_back({line.matchResultXpGainItemType, line.XPAmount});
            total += line.XPAmount;
        }
    if (list != nullptr) {
        // The count is set and the cells refilled only once _uiData is complete, because
        // ProvideData reads from it.
        list->SetTotalCount(static_cast<int>(_uiData.size()));
        list->RefillCells();
        list->ScrollToCellWithinTime(0, 0);
    }
    ShowWithArgument(_totalXPText, _totalXPString, total);
}

void UIPostMatchXPItemLoopScrollViewer::ProvideData(Transform& cell, int index) {
    auto* item = cell.GetSceneObject().GetComponent<UIPostMatchXPScrollItem>();
    // An index outside the current lines, or a cell without the item component, leaves the cell as
    // it is.
    if (item == nullptr || index < 0 || static_cast<std::size_t>(index) >= _uiData.size())
        return;
    item->SetData(_uiData[static_cast<std::size_t>(index)]);
}

}  // namespace orvo
