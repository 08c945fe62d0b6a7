/*
 * Chooses the rarity of the transition when the overlay opens, shows the matching object and
 * closes the panel once the animation is over. Control runs in a circle: the signal bridge asks
 * the UIManager to open the panel, ShowUI picks the object, and the forwarder, called at the end
 * of the animation, finds the overlay above it and has it close itself.
 */
#include "ui/screens/squad/gacha/gacha_transition_overlay.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/squad/gacha/gacha_box_model.h"

namespace orvo {

ORVO_REGISTER(UIGachaRarityTag) { type.Field("rarity", &UIGachaRarityTag::_rarity); }
ORVO_REGISTER(UIGachaPanelAnimationOverlay) {
    type.Field("rarityTransitionObjects", &UIGachaPanelAnimationOverlay::_rarityTransitionObjects)
        .Method("OnTransitionFinished", &UIGachaPanelAnimationOverlay::OnTransitionFinished);
}
ORVO_REGISTER(UIGachaTransitionSignalBridge) {
    type.Method("OpenGachaTransition", &UIGachaTransitionSignalBridge::OpenGachaTransition);
}
ORVO_REGISTER(UIGachaTransitionAnimForwarder) {
    type.Method("NotifyFinished", &UIGachaTransitionAnimForwarder::NotifyFinished);
}

UIGachaPanelAnimationOverlay::UIGachaPanelAnimationOverlay() {
    m_PanelType = PanelType::PopupWindow;
    m_HasSelection = false;
}

namespace {
/// The first active box model in the loaded scenes, or null.
UIGachaBoxModel* FindBoxModel(SceneManager& scenes) {
    std::vector<Scene*> all = scenes.Scenes();
    // Added last, so a model in one of the ordinary scenes is preferred.
    all.push_back(&scenes.PersistentScene());
    for (Scene* scene : all)
        for (const auto& root : scene->RootObjects())
            for (UIGachaBoxModel* model : root->GetComponentsInChildren<UIGachaBoxModel>())
                if (model->GetSceneObject().IsActiveInHierarchy())
                    return model;
    return nullptr;
}
}  // namespace

// Starts from Common, takes the rarity of the active tag if there is one, then lets unviewed
// rewards raise it but never lower it. With a Common box and an unviewed Mythic reward, Mythic is
// shown.
void UIGachaPanelAnimationOverlay::ShowUI() {
    UIPanel::ShowUI();
    ContentRarity rarity = FallbackRarity;
    SceneManager& scenes = GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    if (UIGachaBoxModel* model = FindBoxModel(scenes)) {
        // The box models may stand on the lighting scene's stage: search from the model's stage too.
        std::vector<UIGachaRarityTag*> tags = model->GetSceneObject().GetComponentsInChildren<UIGachaRarityTag>(true);
        if (model->_stage)
            for (UIGachaRarityTag* tag : model->_stage->GetComponentsInChildren<UIGachaRarityTag>(true))
                tags.push_back(tag);
        // The search also returns tags on inactive objects, such as the models of other rarities,
        // so the first one active in the hierarchy decides. Tags under the model itself come
        // before those under its stage.
        for (UIGachaRarityTag* tag : tags)
            if (tag->GetSceneObject().IsActiveInHierarchy()) {
                rarity = tag->Rarity();
                break;
            }
    }
    if (m_DataModel != nullptr) {
        // Holding the snapshot keeps the rewards and the configuration from the same state of the
        // data during the loop.
        MetaModelSnapshot current = m_DataModel->Current();
        for (const Item& item : current->GetUserData().RewardsData.UnviewedRewards) {
            const ContentRarity itemRarity = ItemRarityHelper::GetRarityFromItem(*current, item);
            if (itemRarity > rarity)
                rarity = itemRarity;
            // Mythic is treated as the top rarity, so the remaining rewards cannot change the
            // result.
            if (rarity == ContentRarity::Mythic)
                break;
        }
    }
    _shown = rarity;
    // Everything goes off first, so an object from an earlier opening cannot stay beside the new
    // one. A rarity without an object shows none.
    for (auto& [key, object] : _rarityTransitionObjects)
        if (object)
            object->SetActive(false);
    if (auto found = _rarityTransitionObjects.find(EnumName(rarity)); found != _rarityTransitionObjects.end() && found->second)
        found->second->SetActive(true);
}

void UIGachaPanelAnimationOverlay::HideUI() {
    for (auto& [key, object] : _rarityTransitionObjects)
        if (object)
            object->SetActive(false);
    UIPanel::HideUI();
}

void UIGachaPanelAnimationOverlay::OnTransitionFinished() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel(GetPanelName());
}

void UIGachaTransitionSignalBridge::OpenGachaTransition() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIGachaPanelAnimationOverlay");
}

void UIGachaTransitionAnimForwarder::NotifyFinished() {
    // Starts at its own object and climbs through the parents, so it can sit at any depth below
    // the overlay. Only the nearest overlay is told; without one the call does nothing.
    for (SceneObject* object = &GetSceneObject(); object != nullptr; object = object->Parent())
        if (auto* overlay = object->GetComponent<UIGachaPanelAnimationOverlay>()) {
            overlay->OnTransitionFinished();
            return;
        }
}

}  // namespace orvo
