/*
 * Fills one player's board from a profile and loads the avatar asynchronously, as either a sprite
 * or an instantiated object. Initialize sets the texts and colour at once, then starts the one
 * avatar path that AvatarUsesPrefab selects. Both paths try the profile's avatar first and the
 * default second. Object avatars are recorded in _avatarAssets with the key they were loaded
 * under, and OnDestroy uses that list to release them.
 */
#include "match/presentation/hud/ui_gameplay_player_details.h"

#include "assets/asset_management/asset_management_facade.h"
#include "engine/core/log.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"

namespace orvo {

namespace {

/// The icon shows `name`, or `fallback` with a warning when `name` cannot be shown.
Task<> ShowAvatarIcon(Ref<UIIcon> icon, std::string name, std::string fallback) {
    // Success leaves through co_return, so the code after the try block runs only when the first
    // sprite failed. The fallback cannot be awaited inside the handler, because C++ does not allow
    // co_await in a catch block.
    try {
        co_await icon->SetIconTask(name);
        co_return;
    } catch (const std::exception& error) {
        Log::Warning("UIGameplayPlayerDetails", "avatar \"{}\" could not be shown ({}); showing the default", name,
                     error.what());
    }
    // The icon may have gone away during the await, so it is looked up again. A name equal to the
    // fallback has just failed and is not tried twice.
    UIIcon* live = icon.Get();
    if (live != nullptr && !fallback.empty() && fallback != name) {
        co_await live->SetIconTask(fallback);
    }
}

}  // namespace

ORVO_REGISTER(UIGameplayPlayerDetails) {
    type.Field("_nameLocStringEvent", &UIGameplayPlayerDetails::_nameLocStringEvent)
        .Field("_titleLocStringEvent", &UIGameplayPlayerDetails::_titleLocStringEvent)
        .Field("_avatarIcon", &UIGameplayPlayerDetails::_avatarIcon)
        .Field("_avatarPrefabHolder", &UIGameplayPlayerDetails::_avatarPrefabHolder)
        .Field("_scoreBackgroundImage", &UIGameplayPlayerDetails::_scoreBackgroundImage)
        .Field("_defaultAvatarIcon", &UIGameplayPlayerDetails::_defaultAvatarIcon)
        .Field("_defaultAvatarObject", &UIGameplayPlayerDetails::_defaultAvatarObject);
}

void UIGameplayPlayerDetails::Initialize(const GamePlayerProfileData& playerProfile,
                                         const std::pair<std::string, std::string>& noTitle,
                                         Color scoreBackgroundColor) {
    _avatarAssets.clear();
    if (LocalizedLabel* name = _nameLocStringEvent.Get()) {
        // Escaping keeps markup in a name literal: a player called "<b>Ace</b>" appears with the
        // tags visible, not in bold.
        name->SetArguments({EscapeRichText(playerProfile.Name)});
        name->RefreshString();
    }
    if (LocalizedLabel* title = _titleLocStringEvent.Get()) {
        // A title the titles' table has no text for counts as none: its key never shows on the board.
        const StringTable* titles = LocalizationSystem::Main().GetTable(_titlesTableReference);
        // When the table itself is unavailable the title ID cannot be checked, so it is used as
        // given; the no-title entry covers an empty ID or one the loaded table lacks.
        if (!playerProfile.LocalizedTitleID.empty() &&
            (titles == nullptr || titles->Contains(playerProfile.LocalizedTitleID))) {
            title->SetEntry(_titlesTableReference, playerProfile.LocalizedTitleID);
        } else {
            title->SetEntry(noTitle.first, noTitle.second);
        }
        title->RefreshString();
    }
    if (SceneObject* holder = _avatarPrefabHolder.Get()) {
        holder->SetActive(playerProfile.AvatarUsesPrefab);
    }
    if (UIIcon* icon = _avatarIcon.Get()) {
        icon->GetSceneObject().SetActive(!playerProfile.AvatarUsesPrefab);
        const std::string& sprite = playerProfile.AvatarAssetName.empty() ? _defaultAvatarIcon : playerProfile.AvatarAssetName;
        if (!playerProfile.AvatarUsesPrefab && !sprite.empty()) {
            // ShowAvatarIcon takes its strings by value, so the detached task does not depend on
            // the profile outliving this call.
            ShowAvatarIcon(Ref<UIIcon>(icon), sprite, _defaultAvatarIcon).Forget();
        }
    }
    // An object avatar needs an active component to run the routine; on an inactive one no load is
    // started.
    if (playerProfile.AvatarUsesPrefab && IsActiveAndEnabled()) {
        StartRoutine(LoadAvatarObject(playerProfile.AvatarAssetName));
    }
    if (UiImage* background = _scoreBackgroundImage.Get()) {
        background->color = scoreBackgroundColor;
    }
}

Task<> UIGameplayPlayerDetails::LoadAvatarObject(std::string key) {
    IAssetManagementFacade& assets = AssetManagementFacade::Instance();
    std::shared_ptr<SceneObject> asset;
    // Tries the profile's key, then the default, skipping empty ones. If "A" fails and "B" loads,
    // key becomes "B", so the later unload names the asset that was really loaded.
    for (const std::string& candidate : {key, _defaultAvatarObject}) {
        if (candidate.empty()) {
            continue;
        }
        asset = co_await assets.LoadAsset<SceneObject>(AssetKey(candidate));
        if (asset != nullptr) {
            key = candidate;
            break;
        }
        Log::Warning("UIGameplayPlayerDetails", "avatar \"{}\" could not be loaded; showing the default", candidate);
    }
    SceneObject* holder = _avatarPrefabHolder.Get();
    // The holder is read after the awaits because it may have disappeared meanwhile. A loaded
    // asset with nowhere to go is unloaded here, since it would not reach the list that OnDestroy
    // releases.
    if (asset == nullptr || holder == nullptr) {
        if (asset != nullptr) {
            assets.UnloadAsset(AssetKey(key));
        }
        co_return;
    }
    Ref<SceneObject> instance = SceneManager::Main().Instantiate(*asset, holder);
    if (instance != nullptr) {
        instance->SetActive(true);
    }
    _avatarAssets.emplace_back(key, instance);
}

void UIGameplayPlayerDetails::OnDestroy() {
    // Releases the newest entry first. The instance is checked separately because it may already
    // be gone while its asset still has to be unloaded.
    for (auto it = _avatarAssets.rbegin(); it != _avatarAssets.rend(); ++it) {
        AssetManagementFacade::Instance().UnloadAsset(AssetKey(it->first));
        if (SceneObject* instance = it->second.Get()) {
            Destroy(*instance);
        }
    }
    _avatarAssets.clear();
}

}  // namespace orvo
