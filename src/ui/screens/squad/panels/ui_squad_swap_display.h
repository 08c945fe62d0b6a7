// The popup of a swap: the squad footballer going out and the bench footballer coming in, side by side
// with their names, archetypes, team-point costs and stats. It decides nothing: it reports the choice
// (swap, or a tap on the background to cancel) and closes.
#pragma once
#include <memory>

#include "engine/core/disposable.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class CharacterRarityVisualDataList;
class LocalizedLabel;
class UICharacterInfoStats;
class UiImage;
class UISquadCard;

/// The larger card of the swap popup.
class UISquadCardSwap : public Behaviour {
public:
    /// Throws "Unable to retrieve visual data for rarity {0}" for a rarity without colours.
    void DisplayCard(IDataModel& dataModel, const std::string& characterId);
    const std::string& ShownId() const { return _shownId; }

    Ref<UICharacterInfoStats> _uiCharacterInfoStats;
    Ref<UiImage> _imgRarityBacking;
    std::shared_ptr<CharacterRarityVisualDataList> _characterRarityVisualDataList;
    Ref<LocalizedLabel> _footballerNameLocalizeStringEvent;
    Ref<LocalizedLabel> _archetypeNameLocalizeStringEvent;
    Ref<LocalizedLabel> _teamPointsValueLabel;
    LocalizedStringRef _teamPointsValueLocalizedString;

private:
    std::string _shownId;
    ORVO_TYPE(UISquadCardSwap, Behaviour);
};

class UISquadSwapDisplay : public UIPanel {
public:
    static constexpr const char* SwapOutCardBlackboardKey = "SwapOutCard";
    static constexpr const char* SwapInCardBlackboardKey = "SwapInCard";

    std::string GetPanelName() const override { return "UISquadSwapDisplay"; }
    void Initialize(IDataModel* dataModel) override;
    /// Throws "Squad Swap is attempted but one or more cards are missing!" without both cards.
    void ShowUI() override;
    void OnBtnBgClicked();
    void OnBtnSwapClicked();

    Event<> SwapCancelledEvent;
    Event<UISquadCard*, UISquadCard*> SwapConfirmedEvent;

    // Authored.
    Ref<SceneObject> _btnBg;
    Ref<SceneObject> _btnSwap;
    Ref<UISquadCardSwap> _squadPlayerCard;
    Ref<UISquadCardSwap> _benchPlayerCard;

protected:
    void OnDestroy() override;
    void Update() override;

private:
    Ref<UISquadCard> _swapCardOut;
    /// The press that opened the popup is not also its answer: the shortcuts wake a frame after showing.
    bool _shortcutsWaiting = false;
    Ref<UISquadCard> _swapCardIn;
    CompositeDisposable _buttons;

    ORVO_TYPE(UISquadSwapDisplay, UIPanel);
};

}  // namespace orvo
