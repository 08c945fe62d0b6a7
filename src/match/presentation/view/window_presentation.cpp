#include "match/presentation/view/window_presentation.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material_description.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "match/client/view/window_match.h"
#include "match/presentation/celebration/celebration_catalogue.h"
#include "match/presentation/view/match_presentation_hub.h"

namespace orvo {

namespace {

constexpr int kModelsPerSide = 5;  // four outfield footballers and the goalkeeper, last

Ref<SceneObject> MakeModel(Scene& scene, SceneObject& parent, TeamSide side, int index) {
    SceneObject& model = *scene.CreateObject(fmt::format("{}Model{}", side == TeamSide::Home ? "Home" : "Away", index), &parent).Get();
    SceneObject& body = *scene.CreateObject("Body", &model).Get();
    body.AddComponent<Animator>();
    SceneObject& mesh = *scene.CreateObject("Mesh", &body).Get();
    mesh.GetTransform().SetLocalPosition({0, 0.9f, 0});
    auto& renderer = mesh.AddComponent<MeshRenderer>();
    renderer.SetMesh(MeshRenderer::MakeShape("Cylinder", {0.7f, 1.8f, 0.7f}));
    MaterialDescription material;
    bool keeper = index == kModelsPerSide - 1;
    material.color = side == TeamSide::Home ? (keeper ? Color(0.2f, 0.7f, 0.9f) : Color(0.16f, 0.38f, 0.86f))
                                            : (keeper ? Color(0.95f, 0.6f, 0.1f) : Color(0.86f, 0.2f, 0.16f));
    renderer.SetSharedMaterial(material.Build());
    model.SetActive(false);
    return Ref<SceneObject>(&model);
}

}  // namespace

MatchPresentationHub* ShowMatchThroughPresentation(WindowMatch& match) {
    LocalClientManager* client = match.Match().Client();
    if (client == nullptr) {
        return nullptr;
    }
    // The match camera drives the output camera from here on: the scene's own camera steps aside.
    if (Camera* plain = Camera::Main()) {
        plain->GetSceneObject().SetActive(false);
    }
    Scene& scene = match.GetScene();
    Ref<SceneObject> rig = Content::Main().Instantiate("templates/presentation/MatchPresentation", nullptr);
    MatchPresentationHub* hub = rig != nullptr ? rig->GetComponent<MatchPresentationHub>() : nullptr;
    if (hub == nullptr) {
        return nullptr;
    }
    static ContentCelebrationSource celebrations;
    if (hub->_goalCelebrationManager != nullptr) {
        hub->_goalCelebrationManager->source = &celebrations;
    }
    SceneObject& models = *scene.CreateObject("FootballerModels", rig.Get()).Get();
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        std::vector<Ref<SceneObject>> sideModels;
        for (int i = 0; i < kModelsPerSide; ++i) {
            sideModels.push_back(MakeModel(scene, models, side, i));
        }
        hub->Footballers().SetFootballersInTeam(side, std::move(sideModels));
    }
    hub->Attach(*client);
    return hub;
}

}  // namespace orvo
