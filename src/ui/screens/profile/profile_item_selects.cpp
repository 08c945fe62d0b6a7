/*
 * Fills a list with the profile items of one kind and sends the applied or seen ones to the
 * matching data model operation. The kind given at construction steers all of it, so the avatar,
 * banner and title panels differ only in that value.
 */
#include "ui/screens/profile/profile_item_selects.h"

#include <stdexcept>
#include <vector>

#include "metagame/client/data_model/data_model.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

namespace orvo {

ORVO_REGISTER(UIProfileItemSelectPanel) {}
ORVO_REGISTER(UIPlayerAvatarSelectPanel) {}
ORVO_REGISTER(UIPlayerBannerSelectPanel) {}
ORVO_REGISTER(UIPlayerTitleSelectPanel) {}

namespace {
// Used only in the error text for a locked item. Avatar is the default here and in both switches
// below, so a new kind needs its own case in all three.
const char* KindWord(CustomisationKind kind) {
    switch (kind) {
        case CustomisationKind::Banner: return "banner";
        case CustomisationKind::Title: return "title";
        default: return "avatar";
    }
}
}  // namespace

void UIProfileItemSelectPanel::ProcessCustomisationItemList() {
    // The list is refreshed before the base class does its own processing, which then finds the
    // current items.
    if (_loopScrollViewer && _dataModel != nullptr)
        _loopScrollViewer->RefreshList(OrderedCustomisationIds(*_dataModel->Current(), _kind));
    UIBaseCustomisationSelectPanel::ProcessCustomisationItemList();
}

void UIProfileItemSelectPanel::OnCustomisationItemApplied(UICustomisationBenchItem* item) {
    if (item == nullptr || _dataModel == nullptr)
        return;
    // Thrown before any operation runs, so the equipped item stays as it was.
    if (!item->IsUnlocked())
        throw std::logic_error(std::string("Tried to apply a locked player ") + KindWord(_kind) +
                               ". This shouldn't happen!");
    IDataModelOperations& ops = _dataModel->Ops();
    switch (_kind) {
        case CustomisationKind::Banner: ops.SelectPlayerBanner(item->Id()); break;
        case CustomisationKind::Title: ops.SelectPlayerTitle(item->Id()); break;
        default: ops.SelectPlayerAvatar(item->Id()); break;
    }
}

void UIProfileItemSelectPanel::OnUpdateSeenCustomisationItems(const std::set<std::string>& ids) {
    if (_dataModel == nullptr)
        return;
    std::vector<std::string> list(ids.begin(), ids.end());
    IDataModelOperations& ops = _dataModel->Ops();
    switch (_kind) {
        // The list is moved in one branch only and is not used after the switch.
        case CustomisationKind::Banner: ops.UpdateSeenPlayerBanners(std::move(list)); break;
        case CustomisationKind::Title: ops.UpdateSeenPlayerTitles(std::move(list)); break;
        default: ops.UpdateSeenPlayerAvatars(std::move(list)); break;
    }
}

}  // namespace orvo
