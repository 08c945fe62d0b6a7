#include "ui/screens/home/home_screen_footballers.h"

#include <cmath>

#include "engine/content/content.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "match/footballers/visuals/figure_wardrobe.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/home/front_end_services.h"

namespace orvo {

ORVO_REGISTER(UIHomeScreenFootballers) {
    type.Field("figureTemplate", &UIHomeScreenFootballers::_figureTemplate);
}

namespace {

void Dress(SceneObject& figure, const std::string& characterId, bool keeper, int index) {
    if (auto* renderer = figure.GetComponent<SkinnedMeshRenderer>())
        ApplyFigureOutfit(renderer->PropertyBlock(),
                          FigureWardrobe::Shipped().OutfitFor(characterId, keeper, true, index));
}

}  // namespace

UIHomeScreenFootballers::UIHomeScreenFootballers() {
    m_PanelType = PanelType::PopupWindow;
    m_HasSelection = false;
    m_EnableInputShortcuts = false;
}

glm::vec3 UIHomeScreenFootballers::StandingPlace(int index, int count) {
    // A shallow arc across the pitch with the goalkeeper at its back, facing the camera at -z.
    const float spread = 1.15f;
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * spread;
    const float z = 0.12f * x * x;
    return {x, 0, z};
}

void UIHomeScreenFootballers::ShowUI() {
    UIPanel::ShowUI();
    if (_loading && !_loading->IsCompleted())
        _loading->TrySetCanceled();
    _loading = std::make_shared<TaskCompletionSource<bool>>();
    RemoveFootballers();
    SpawnSquad();
    _loading->TrySetResult(true);
}

void UIHomeScreenFootballers::HideUI() {
    if (_loading && !_loading->IsCompleted())
        _loading->TrySetCanceled();
    RemoveFootballers();
    UIPanel::HideUI();
}

Task<> UIHomeScreenFootballers::LoadingTask() {
    if (!_loading)
        co_return;
    co_await _loading->GetTask();
}

void UIHomeScreenFootballers::RemoveFootballers() {
    // Each figure is released once, here; the panel's own destruction finds none left.
    for (Ref<SceneObject>& model : _models)
        if (model)
            Destroy(*model);
    _models.clear();
    _shown.clear();
}

void UIHomeScreenFootballers::SpawnSquad() {
    if (m_DataModel == nullptr)
        return;
    MetaModelSnapshot model = m_DataModel->Current();
    if (!model)
        return;
    const UserSquadData& squads = model->GetUserData().SquadData;
    const SquadData* squad = model->GetPlayerSquadAtIndex(squads.ActiveSquadIndex);
    if (squad == nullptr)
        return;
    std::vector<std::string> ids = squad->SoccerPlayerIds;
    if (!squad->GoalkeeperId.empty())
        ids.push_back(squad->GoalkeeperId);
    SceneManager& scenes =
        GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    const int count = static_cast<int>(ids.size());
    for (int i = 0; i < count; ++i) {
        Ref<SceneObject> figure =
            Content::Main().Instantiate(_figureTemplate, FrontEndServices::FrontEndStage(), &scenes);
        if (!figure)
            continue;
        const bool keeper = !squad->GoalkeeperId.empty() && i == count - 1;
        figure->SetName("FrontEndFootballer_" + ids[static_cast<std::size_t>(i)]);
        // The keeper stands behind the middle of the line.
        const int outfield = static_cast<int>(squad->SoccerPlayerIds.size());
        const glm::vec3 place = keeper ? glm::vec3(0, 0, 1.6f) : StandingPlace(i, outfield);
        figure->GetTransform().SetPosition(place);
        figure->GetTransform().SetEulerAngles({0, 180.f + place.x * 6.f, 0});
        Dress(*figure, ids[static_cast<std::size_t>(i)], keeper, i);
        _models.push_back(figure);
        _shown.push_back(ids[static_cast<std::size_t>(i)]);
    }
}

}  // namespace orvo
