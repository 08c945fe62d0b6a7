/*
 * Extends the generic popup with rows that lead to the screens where a locked item can be had.
 * SetPopupContent fills the ordinary popup, then reads the item from the manager's blackboard,
 * filters its sources and hands them to the rows in order. A press on a row reads the same item
 * again, removes it from the blackboard, closes the popup and opens the destination. The item must
 * therefore be on the blackboard before the content is set and stay there until a row is pressed.
 */
#include "ui/framework/popup/ui_locked_content_popup.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/season_configs.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIDeeplinkEntry) {
    type.Field("btnGo", &UIDeeplinkEntry::_btnGo)
        .Field("text", &UIDeeplinkEntry::_text)
        .Field("contentSourceLocStrings", &UIDeeplinkEntry::_contentSourceLocStrings);
}

ORVO_REGISTER(UILockedContentPopup) { type.Field("deeplinkEntries", &UILockedContentPopup::_deeplinkEntries); }

namespace {

struct DeeplinkTarget {
    const char* screen;
    bool writesTarget;  // "TargetScrollItem": the list scrolls to the item
};

std::optional<DeeplinkTarget> DestinationOf(ContentSourceType source) {
    switch (source) {
        case ContentSourceType::LeagueTrophyRoad:
            return DeeplinkTarget{"UITrophyRoad", true};
        case ContentSourceType::DailyChallenges:
            return DeeplinkTarget{"UIDailyChallenges", false};
        case ContentSourceType::SeasonPass:
            return DeeplinkTarget{"UISeasonPass", true};
        case ContentSourceType::Shop:
            return DeeplinkTarget{"UIShop", false};
        case ContentSourceType::PlayerProfile:
            return DeeplinkTarget{"UIFullProfilePanel", false};
    }
    // The switch has no default, so a value without a case ends here, and OnGoPressed then opens
    // nothing.
    return std::nullopt;
}

// The result is the key into a row's _contentSourceLocStrings, so these spellings must match the
// authored keys. A value without a case becomes its number, for instance "42" for 42.
std::string EnumeratorName(ContentSourceType source) {
    switch (source) {
        case ContentSourceType::LeagueTrophyRoad:
            return "LeagueTrophyRoad";
        case ContentSourceType::DailyChallenges:
            return "DailyChallenges";
        case ContentSourceType::SeasonPass:
            return "SeasonPass";
        case ContentSourceType::Shop:
            return "Shop";
        case ContentSourceType::PlayerProfile:
            return "PlayerProfile";
    }
    return std::to_string(static_cast<int>(source));
}

std::shared_ptr<UnlockableContentConfig> LockedItem(Blackboard& board) {
    // Starts null, so an absent key gives a null item.
    std::shared_ptr<UnlockableContentConfig> item;
    if (const BlackboardValue* value = board.Find(UILockedContentPopup::LockedItemConfig))
        value->Read(item);
    return item;
}

}  // namespace

void UIDeeplinkEntry::Awake() {
    if (_btnGo)
        _go = UIClickWiring::Wire(*_btnGo, [this] { OnGoPressed(); });
}

void UIDeeplinkEntry::OnDestroy() {
    _go.Dispose();
    Behaviour::OnDestroy();
}

void UIDeeplinkEntry::SetDeeplinkDestination(ContentSourceType destination) {
    _destination = destination;
    auto text = _contentSourceLocStrings.find(EnumeratorName(destination));
    // The lookup comes before the label check, so a missing text throws even on a row that has no
    // label.
    if (text == _contentSourceLocStrings.end())
        throw std::out_of_range("The deep link has no text for the destination " + EnumeratorName(destination) + ".");
    if (_text)
        text->second.ApplyTo(*_text);
}

void UIDeeplinkEntry::OnGoPressed() {
    Ref<UIManager> manager = UIManager::Instance();
    // Until SetDeeplinkDestination has run there is no destination, and a press leaves the
    // blackboard untouched.
    if (!manager || !_destination)
        return;
    Blackboard& board = manager->GetBlackboard();
    // Must be read before the Remove below, which takes the item off the blackboard.
    std::shared_ptr<UnlockableContentConfig> item = LockedItem(board);
    std::optional<DeeplinkTarget> destination = DestinationOf(*_destination);
    // Only screens flagged in the table get the item: SeasonPass writes the key, Shop leaves it as
    // it is.
    if (destination && destination->writesTarget)
        board.SetValue("TargetScrollItem", item);
    // Happens before the destination check, so a source with no screen also uses up the item,
    // though the popup then stays open.
    board.Remove(UILockedContentPopup::LockedItemConfig);
    if (!destination)
        return;
    // From here on only locals are used, so the row itself need not outlive the close.
    manager->CloseUIPanel("UILockedContentPopup");
    manager->OpenUIPanel(destination->screen);
}

std::optional<std::vector<ContentSourceType>> UILockedContentPopup::FilterSources(const UnlockableContentConfig& item,
                                                                                 const IReadMetaGameModel& model) {
    // No value and an empty list mean different things to SetPopupContent: no value closes the
    // popup, while a list emptied by the filter keeps it open with its rows hidden.
    if (item.Sources.empty())
        return std::nullopt;
    std::shared_ptr<SeasonPassConfig> season = model.GetCurrentSeasonPassConfig();
    // Without a current season this is false, and every SeasonPass source is dropped. An item of
    // another season with the sources Shop and SeasonPass keeps only Shop.
    const bool itemsSeasonIsCurrent = season != nullptr && season->Id == item.SourceSeasonPassID;
    std::vector<ContentSourceType> kept;
    for (ContentSourceType source : item.Sources) {
        if (source != ContentSourceType::SeasonPass || itemsSeasonIsCurrent)
            kept.push_back(source);
    }
    return kept;
}

void UILockedContentPopup::SetPopupContent(std::shared_ptr<UIGenericPopupContent> content) {
    // The base runs first because it stores the record whose close callback the branch without
    // sources may run.
    UIGenericPopup::SetPopupContent(std::move(content));
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    std::shared_ptr<UnlockableContentConfig> item = LockedItem(manager->GetBlackboard());
    if (!item || m_DataModel == nullptr || !m_DataModel->Current())
        return;
    std::optional<std::vector<ContentSourceType>> sources = FilterSources(*item, *m_DataModel->Current());
    if (!sources) {
        // Unlike the base's handling of null content, this goes through the handler, so the
        // record's close callback runs before the panel closes.
        OnCloseButtonClicked();
        for (const Ref<UIDeeplinkEntry>& row : _deeplinkEntries) {
            if (row)
                row->GetSceneObject().SetActive(false);
        }
        return;
    }
    for (std::size_t i = 0; i < _deeplinkEntries.size(); ++i) {
        UIDeeplinkEntry* row = _deeplinkEntries[i].Get();
        if (row == nullptr)
            continue;
        // With three rows and two sources, rows 0 and 1 are filled and row 2 is hidden. Sources
        // beyond the last row are not shown.
        const bool used = i < sources->size();
        row->GetSceneObject().SetActive(used);
        if (used)
            row->SetDeeplinkDestination((*sources)[i]);
    }
}

}  // namespace orvo
