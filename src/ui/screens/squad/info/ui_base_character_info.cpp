/*
 * Runs one showing of a footballer as a coroutine: it loads the lighting scene, fills the texts
 * and rarity, waits for the 3D model, then hangs the ball on it and fills the info boxes. ShowUI
 * starts the coroutine and HideUI undoes its work. They share a generation counter that ends an
 * outdated run, and a completion source that ShowingTask waits on. The footballer id has to be set
 * during the base ShowUI call, because an empty id ends the showing before anything is loaded.
 */
#include "ui/screens/squad/info/ui_base_character_info.h"

#include <stdexcept>

#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/loc/localization_system.h"
#include "engine/render/components/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/character/ui_character_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/squad/cards/character_visual_data.h"
#include "ui/screens/squad/cards/ui_character_info_stats.h"
#include "ui/screens/squad/info/ui_ability_info_box.h"

namespace orvo {

ORVO_REGISTER(UIBaseCharacterInfo) {
    type.Field("infoCharacterBiography", &UIBaseCharacterInfo::_infoCharacterBiography)
        .Field("infoAbility", &UIBaseCharacterInfo::_infoAbility)
        .Field("uiCharacterInfoStats", &UIBaseCharacterInfo::_uiCharacterInfoStats)
        .Field("imgRarityBacking", &UIBaseCharacterInfo::_imgRarityBacking)
        .Field("textName", &UIBaseCharacterInfo::_textName)
        .Field("maxNameCharsPerLine", &UIBaseCharacterInfo::_maxNameCharsPerLine)
        .Field("uiCharacterModel", &UIBaseCharacterInfo::_uiCharacterModel)
        .Field("objBallModel", &UIBaseCharacterInfo::_objBallModel)
        .Field("characterRarityVisualDataList", &UIBaseCharacterInfo::_characterRarityVisualDataList)
        .Field("characterAbilityVisualDataList", &UIBaseCharacterInfo::_characterAbilityVisualDataList)
        .Field("textRarity", &UIBaseCharacterInfo::_textRarityLocalizeStringEvent)
        .Field("textNameLocalized", &UIBaseCharacterInfo::_textNameLocalizeStringEvent)
        .Field("textArchetype", &UIBaseCharacterInfo::_textArchetypeLocalizeStringEvent)
        .Field("rarityLocalizedStringDict", &UIBaseCharacterInfo::_rarityLocalizedStringDict)
        .Field("stageObjectName", &UIBaseCharacterInfo::_stageObjectName);
}

// The callback hides or restores the front-end pitch as the lighting scene comes and goes. It
// reads the controller when it is called, not when it is built, since the pointer stays null until
// Initialize; until then the callback does nothing.
UIBaseCharacterInfo::UIBaseCharacterInfo()
    : _lightingScene(_lightingSceneAssetName, [this](bool shown) {
          if (_pitchController != nullptr)
              _pitchController->SetRootObjectsActiveStatus(shown);
      }) {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

std::string UIBaseCharacterInfo::GetPanelName() const {
    throw std::logic_error("UIBaseCharacterInfo::GetPanelName is not implemented: every screen names itself");
}

void UIBaseCharacterInfo::Awake() {
    UIPanel::Awake();
    _characterId.clear();
    // Both masks are looked up once by layer name. The ball carries the CharactersUI mask while it
    // hangs from the model and gets the Characters mask back when it returns under the screen.
    _charactersRenderingLayerMask = RenderingLayers::MaskOf("Characters");
    _charactersUiRenderingLayerMask = RenderingLayers::MaskOf("CharactersUI");
}

void UIBaseCharacterInfo::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    _pitchController = FrontEndServices::PitchController();
}

// The id starts empty and is returned that way when there is no manager or no entry, so callers
// test for empty rather than for an error.
std::string UIBaseCharacterInfo::ReadCharacterId() const {
    std::string id;
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->GetBlackboard().TryGetValue(CharacterIdKey(), id);
    return id;
}

bool UIBaseCharacterInfo::IsLightingSceneLoaded() const { return _lightingScene.IsLoaded(); }

Task<> UIBaseCharacterInfo::ShowingTask() const {
    if (!_shown)
        co_return;
    // The local copy keeps this completion source alive across the wait, because ShowUI may
    // replace the member with a new one meanwhile. Before the first showing there is no source and
    // the task ends at once.
    std::shared_ptr<TaskCompletionSource<bool>> shown = _shown;
    co_await shown->GetTask();
}

void UIBaseCharacterInfo::ShowUI() {
    UIPanel::ShowUI();  // the model update runs at once: the footballer id is known from here
    // A source left pending by an earlier showing is completed with false before it is replaced;
    // otherwise whoever waits on it would never resume.
    if (_shown && !_shown->IsCompleted())
        _shown->TrySetResult(false);
    _shown = std::make_shared<TaskCompletionSource<bool>>();
    const int generation = ++_showGeneration;
    // With no footballer there is nothing to load: the new source completes with false and no
    // coroutine starts, so ShowingTask still returns.
    if (_characterId.empty()) {
        _shown->TrySetResult(false);
        return;
    }
    StartRoutine(ShowRoutine(generation));
}

Task<> UIBaseCharacterInfo::ShowRoutine(int generation) {
    // Each run completes the source it started with. Using the member after a wait could complete
    // the source of a newer showing.
    std::shared_ptr<TaskCompletionSource<bool>> shown = _shown;
    // A later showing or a hiding supersedes this one.
    auto check = [this, generation] {
        // Shown as generation 1 and then hidden, the counter reads 2, so the first run throws here
        // at its next check. The check has to follow each wait, as that is where a hiding or
        // another showing can slip in.
        if (generation != _showGeneration || !GetSceneObject().IsActiveSelf())
            throw OperationCancelled();
    };
    try {
        co_await LoadLightingScene();
        check();
        // The model is read after the scene has loaded, so the config, the owned footballer and
        // his skin all come from one snapshot taken at this point.
        MetaModelSnapshot model = m_DataModel->Current();
        _characterConfig = model->Configs().Get<CharacterConfig>(_characterId);
        const CharacterConfig& config = *_characterConfig;
        LocalizationSystem& texts = LocalizationSystem::Main();
        const std::string name = texts.GetLocalizedString(_characterTableId, config.CharacterNameLocalizedTextId);
        // With the default limit of 16, a name of size 16 leaves wrapping off and one of size 17
        // turns it on.
        if (_textName)
            _textName->SetWrap(static_cast<int>(name.size()) > _maxNameCharsPerLine);
        if (_textNameLocalizeStringEvent)
            LocalizedStringRef(_characterTableId, config.CharacterNameLocalizedTextId).ApplyTo(*_textNameLocalizeStringEvent);
        // The text key is put together from the type's enum name, so a new PlayerType needs a
        // matching entry in the Characters table.
        if (_textArchetypeLocalizeStringEvent)
            LocalizedStringRef(_characterTableId, "Footballer_" + EnumName(config.Type) + "_Name")
                .ApplyTo(*_textArchetypeLocalizeStringEvent);
        SetRarity(config.Rarity);
        const UserCharacterData* character = model->FindCharacter(_characterId);
        // The config alone is not enough: the player's own record is needed for the skin. A
        // missing record fails the showing, though the name, archetype and rarity are already on
        // screen by then.
        if (character == nullptr)
            throw std::runtime_error("No character found with id: " + _characterId);
        if (_uiCharacterModel) {
            // The stage can be looked up only once the lighting scene is loaded. If no root has
            // the authored name, the model keeps the container it had.
            if (SceneObject* stage = _lightingScene.Root(_stageObjectName))
                _uiCharacterModel->SetContainer(&stage->GetTransform());
            // An empty skin id means the footballer's default look, which is built from his
            // config; otherwise the skin's config decides the model.
            if (character->SkinId.empty()) {
                co_await _uiCharacterModel->SetCharacterConfig(&config);
            } else {
                auto skin = model->Find<CharacterSkinConfig>(character->SkinId);
                co_await _uiCharacterModel->SetCharacterSkin(skin.get());
            }
            check();
            // Animation is set after the model has finished loading and the run is known to be
            // current. The type goes in as its enum's integer value, so reordering PlayerType
            // would change which pose the animator picks.
            _uiCharacterModel->InitRandomAnimation();
            _uiCharacterModel->SetAnimationTrigger(_animStateTriggerName);
            _uiCharacterModel->SetAnimationInteger(_animStateCharSelectIntergerName, static_cast<int>(config.Type));
        }
        // The ball needs the loaded model's prop bone, so this cannot move above the model's wait.
        ShowBallModel();
        UpdateInfoBoxes();
        shown->TrySetResult(true);
    } catch (const OperationCancelled&) {
        shown->TrySetResult(false);  // hidden or shown again meanwhile: ends quietly
    } catch (...) {
        // Waiters are released with false before the error goes on, so a failed showing does not
        // leave them hanging.
        shown->TrySetResult(false);
        throw;
    }
}

// A rarity without an entry in the label dictionary changes nothing, neither the text nor the
// backing colour. With an entry, a backing image also requires the visual data list, and its
// absence is an error.
void UIBaseCharacterInfo::SetRarity(ContentRarity rarity) {
    auto label = _rarityLocalizedStringDict.find(EnumName(rarity));
    if (label == _rarityLocalizedStringDict.end())
        return;
    if (_textRarityLocalizeStringEvent)
        label->second.ApplyTo(*_textRarityLocalizeStringEvent);
    if (_imgRarityBacking) {
        if (!_characterRarityVisualDataList)
            throw std::runtime_error("Unable to retrieve visual data for rarity " + EnumName(rarity));
        _imgRarityBacking->color = _characterRarityVisualDataList->Get(rarity).CharacterRarityColor;
    }
}

// Does nothing until a showing has found its config. The config is kept after hiding, so a later
// call works from the last footballer shown.
void UIBaseCharacterInfo::UpdateInfoBoxes() {
    if (!_characterConfig)
        return;
    const CharacterConfig& config = *_characterConfig;
    if (_infoCharacterBiography) {
        _infoCharacterBiography->SetTexts({}, LocalizedStringRef(_characterTableId, config.CharacterDescLocalizedTextId));
        _infoCharacterBiography->ShowContents();
    }
    if (_infoAbility) {
        // Goalkeepers have no ability to describe: their box is switched off and left unfilled.
        // The box is switched on again for other types, since the same screen may have shown a
        // goalkeeper before.
        const bool keeper = config.Type == PlayerType::GoalKeeper;
        _infoAbility->GetSceneObject().SetActive(!keeper);
        if (!keeper) {
            _infoAbility->SetTexts({}, LocalizedStringRef(_abilitiesTableId, config.AbilityNameLocalizedTextId),
                                   LocalizedStringRef(_abilitiesTableId, config.AbilityDescLocalizedTextId));
            if (_characterAbilityVisualDataList)
                if (const CharacterAbilityVisualData* visual = _characterAbilityVisualDataList->Find(config.AbilityId))
                    _infoAbility->SetIcon(visual->IconAssetName);
            _infoAbility->ShowContents();
        }
    }
}

namespace {
// Prefers the scene manager that owns the screen's object, so load and unload address the same
// one, and falls back to the main manager for an object that has none.
SceneManager& ScenesOf(const SceneObject& object) {
    return object.Manager() != nullptr ? *object.Manager() : SceneManager::Main();
}
}  // namespace

Task<> UIBaseCharacterInfo::LoadLightingScene() {
    // Waits for an unload still running; a hiding or the screen's end meanwhile stops it quietly.
    co_await _lightingScene.Load(ScenesOf(GetSceneObject()), UIManager::Instance()->AssetFacade(),
                                 GetDestroyCancellationToken());
}

// Unloading needs the manager's asset facade, so it is skipped when the manager no longer exists.
void UIBaseCharacterInfo::UnloadLightingScene() {
    if (Ref<UIManager> manager = UIManager::Instance())
        _lightingScene.Unload(ScenesOf(GetSceneObject()), manager->AssetFacade());
}

// Without a ball, a model or a prop bone the ball is left as it is.
void UIBaseCharacterInfo::ShowBallModel() {
    if (!_objBallModel || !_uiCharacterModel)
        return;
    Transform* bone = _uiCharacterModel->PropBone();
    if (bone == nullptr)
        return;
    _objBallModel->SetParent(&bone->GetSceneObject(), false);
    // Zero position and unit scale put the ball right on the bone, whatever offset it had under
    // its former parent.
    _objBallModel->GetTransform().SetLocalPosition(glm::vec3(0));
    _objBallModel->GetTransform().SetLocalScale(glm::vec3(1));
    SetRenderingLayerMaskRecursive(*_objBallModel, _charactersUiRenderingLayerMask);
    _objBallModel->SetActive(true);
}

void UIBaseCharacterInfo::HideBallModel() {
    if (!_objBallModel)
        return;
    _objBallModel->SetParent(&GetSceneObject(), false);
    SetRenderingLayerMaskRecursive(*_objBallModel, _charactersRenderingLayerMask);
    _objBallModel->SetActive(false);
}

void UIBaseCharacterInfo::SetRenderingLayerMaskRecursive(SceneObject& object, std::uint32_t mask) {
    // Each renderer carries its own mask, so the ball's whole hierarchy is walked rather than just
    // its root.
    for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true))
        renderer->SetRenderingLayerMask(mask);
}

void UIBaseCharacterInfo::HideUI() {
    // The ball comes back under the screen before the model it hangs from goes.
    HideBallModel();
    UIPanel::HideUI();
    // Raising the counter makes a ShowRoutine still waiting give up at its next check, so it does
    // not put the ball or texts back on a hidden screen.
    ++_showGeneration;
    _characterId.clear();
    if (_shown && !_shown->IsCompleted())
        _shown->TrySetResult(false);
    // Comes last, once the ball is back under the screen, the running showing is outdated and its
    // waiters are released.
    UnloadLightingScene();
}

}  // namespace orvo
