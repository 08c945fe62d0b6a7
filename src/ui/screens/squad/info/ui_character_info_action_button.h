// The footballer information screen's one action: raise the footballer by one level. From the
// footballer's upgrade cost table and the player's data it works out whether the button shows at all, what
// the next level costs in coins and in the footballer's own shards, whether the player can pay, and whether
// the footballer is held back by the player's profile level; it colours the costs, enables itself, explains
// a hold-back in a popup, and reports clicks to the screen, which runs the upgrade.
//
//   highest level reached        hidden
//   held back by profile level   shown, off, the blocked note naming profile level + 1
//   coins or shards short        shown, off
//   can upgrade                  shown, on
//   cooling down after a click   off until the timer ends, then as last worked out
#pragma once
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"
#include "ui/framework/popup/ui_generic_popup_content.h"

namespace orvo {

class Button;
class IDataModel;
class Label;
class LocalizedLabel;
class UIIcon;

class UICharacterInfoActionButton : public Behaviour, public IPointerClickHandler {
public:
    void Initialize(IDataModel* dataModel) { _dataModel = dataModel; }
    /// Works everything out for that footballer. Throws "No character found with id: " + id for a footballer
    /// the player lacks, "Base Cost for upgrading characters is not coin! This shouldn't happen." for a next
    /// level paid otherwise, and, for a cost table without the next level's row, an error naming the
    /// footballer and the level.
    void UpdateUI(const std::string& characterId);
    Event<>& OnBtnClickedEvent() { return _onBtnClicked; }
    bool IsInteractable() const;
    /// Off now, back to the last cost check after `seconds` of game time.
    void DisableInteractionTemporarily(float seconds);
    void OnPointerClick(PointerEventData& event) override;

    bool IsInteractionPossible() const { return _isInteractionPossible; }
    bool IsShown() const;
    bool IsBlockedShown() const;

    // Authored.
    Ref<Button> _button;
    Ref<UIIcon> _iconCost;
    Ref<UIIcon> _iconShard;
    Ref<Label> _textCost;
    Ref<Label> _shardCost;
    Ref<SceneObject> _objCostGap;
    Ref<SceneObject> _blockedStateObj;
    Ref<LocalizedLabel> _blockedStateLocStringEvent;
    /// The explanation popup's texts; its one description argument is the profile level needed.
    LocalizedStringRef _blockedStatePopupHeader;
    LocalizedStringRef _blockedStatePopupDescription;
    UIGenericPopupContent _blockedStatePopupContent;
    Color _defaultCostColor = Color::White();
    Color _insufficientCostColor = Color::Hex(0xFF4D5A);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnButtonClicked();

    IDataModel* _dataModel = nullptr;
    std::string _characterId;
    bool _isInteractionPossible = false;
    bool _buttonClicked = false;
    Disposable _clickSubscription;
    Event<> _onBtnClicked;
    ORVO_TYPE(UICharacterInfoActionButton, Behaviour);
};

}  // namespace orvo
