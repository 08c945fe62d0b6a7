/*
 * Fills the avatar, banner and title cells of the profile lists and applies an item when its cell
 * is selected. Each ShowPicture casts _config to its own class and shows an icon, a loaded display
 * object or a coloured text. Cells are reused for other items, so a fill must also undo what the
 * last one left visible. Display objects load in the background through ShowDisplay and are
 * released in OnDestroy.
 */
#include "ui/screens/customisation/items/profile_bench_items.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "metagame/model/configs/cosmetic_configs.h"

namespace orvo {

ORVO_REGISTER(UIProfileRecordItem) {}
ORVO_REGISTER(UIPlayerAvatarLoopScrollItem) {
    type.Field("displayAssetHolder", &UIPlayerAvatarLoopScrollItem::_displayAssetHolder)
        .Field("selectableAnimation", &UIPlayerAvatarLoopScrollItem::_selectableAnimation)
        .Field("defaultAnimationState", &UIPlayerAvatarLoopScrollItem::_defaultAnimationState);
}
ORVO_REGISTER(UIPlayerBannerLoopScrollItem) { type.Field("bannerHolder", &UIPlayerBannerLoopScrollItem::_bannerHolder); }
ORVO_REGISTER(UIPlayerTitleLoopScrollItem) { type.Field("textTitle", &UIPlayerTitleLoopScrollItem::_textTitle); }

namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void HideIcon(const Ref<UIIcon>& icon) {
    if (icon)
        icon->GetSceneObject().SetActive(false);
}

/// Shows the display object; a failure is the fill's and is logged, the other cells unaffected.
void ShowDisplay(DisplayAssetSlot& slot, const std::string& name, const Ref<SceneObject>& holder, const char* what) {
    // The name, holder and label text are taken by value because the coroutine can outlive this
    // call and its arguments. The slot stays a reference, so it must still exist when Show
    // resumes. The catch is needed because nobody awaits the forgotten task.
    [](DisplayAssetSlot& slot, std::string name, Ref<SceneObject> holder, std::string what) -> Task<> {
        try {
            co_await slot.Show(name, holder, what);
        } catch (const std::exception& error) {
            Log::Error("Profile", "{}", error.what());
        }
    }(slot, name, holder, what)
        .Forget();
}

}  // namespace

void UIProfileRecordItem::SetSelected(bool isSelected) {
    SetSelectionFrame(isSelected);
    // Read before the item is applied, so it tells what was equipped until now; an unknown state
    // counts as not equipped.
    const bool equipped = ComputeEquipped().value_or(false);
    if (!isSelected) {
        SetEquipped(equipped);
        return;
    }
    if (!_isUnlocked)
        return;  // the locked-content popup opens from the tap
    // Cells with this flag show the equipped state from before the selection first, and then apply
    // the item. The avatar cell turns it on in its constructor.
    if (_markBeforeApply)
        SetEquipped(equipped);
    OnApplyButtonClicked();
}

UIPlayerAvatarLoopScrollItem::UIPlayerAvatarLoopScrollItem() : UIProfileRecordItem(CustomisationKind::Avatar) {
    _markBeforeApply = true;
}

void UIPlayerAvatarLoopScrollItem::ShowPicture(const IReadMetaGameModel&) {
    const auto* avatar = dynamic_cast<const PlayerAvatarConfig*>(_config.get());
    if (avatar == nullptr)
        return;
    // Icon and display object exclude each other, and both are set on every fill: a cell that last
    // showed a prefab avatar must hide its holder when it now gets an icon, and the other way
    // round.
    if (_uiIcon)
        _uiIcon->GetSceneObject().SetActive(!avatar->UsePrefab);
    SetShown(_displayAssetHolder, avatar->UsePrefab);
    if (!avatar->UsePrefab) {
        if (_uiIcon)
            _uiIcon->SetIconAndForget(avatar->IconAssetName);
    } else {
        // The cell shows its own id's object: another avatar's object is released, not shown again.
        ShowDisplay(_display, avatar->PrefabAddressableAssetName, _displayAssetHolder, "avatar");
    }
    // The clip is checked first because the state name is set per cell and its animation may not
    // have it.
    if (_selectableAnimation && _selectableAnimation->HasClip(_defaultAnimationState))
        _selectableAnimation->Play(_defaultAnimationState);
}

void UIPlayerAvatarLoopScrollItem::OnDestroy() {
    // The display object is released before the base class tears down the rest of the cell.
    _display.Release();
    UIProfileRecordItem::OnDestroy();
}

void UIPlayerBannerLoopScrollItem::ShowPicture(const IReadMetaGameModel&) {
    // A banner is drawn by its prefab in the holder, so the icon inherited from the base cell
    // stays hidden.
    HideIcon(_uiIcon);
    SetShown(_bannerHolder, true);
    if (const auto* banner = dynamic_cast<const PlayerBannerConfig*>(_config.get()))
        ShowDisplay(_display, banner->SmallPrefabAssetName, _bannerHolder, "banner");
}

void UIPlayerBannerLoopScrollItem::OnDestroy() {
    _display.Release();
    UIProfileRecordItem::OnDestroy();
}

void UIPlayerTitleLoopScrollItem::Awake() {
    UIProfileRecordItem::Awake();
    // The label's own colour has to be saved before the first ShowPicture overwrites it. Otherwise
    // a title without a valid colour would keep that of the title the cell showed before.
    if (_textTitle)
        if (auto* label = _textTitle->GetSceneObject().GetComponent<Label>())
            _defaultTitleColor = label->color;
}

void UIPlayerTitleLoopScrollItem::ShowPicture(const IReadMetaGameModel&) {
    HideIcon(_uiIcon);
    const auto* title = dynamic_cast<const PlayerTitleConfig*>(_config.get());
    if (title == nullptr || !_textTitle)
        return;
    _textTitle->GetSceneObject().SetActive(true);
    LocalizedStringRef("Profile", title->LocalizedTitleId).ApplyTo(*_textTitle);
    // A colour that does not parse leaves the text its own colour (a recycled cell its default one).
    if (auto* label = _textTitle->GetSceneObject().GetComponent<Label>())
        label->color = Color::ParseHtml(title->TextHexColor).value_or(_defaultTitleColor);
}

}  // namespace orvo
