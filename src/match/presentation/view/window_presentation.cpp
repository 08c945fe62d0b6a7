/*
 * Builds the presentation rig for a window match and connects it to that match's client. The rig
 * comes from a content template, the celebrations get their source, and ten posed figures in team
 * kit are made as its children. The hub receives the figures side by side and is attached last,
 * which is what sets its Update going.
 */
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

#include "engine/render/components/skinned_mesh_renderer.h"
#include "foundation/utils/small_utilities.h"
#include "match/footballers/visuals/footballer_kit.h"

namespace orvo {

namespace {

constexpr int kModelsPerSide = 5;  // four outfield footballers and the goalkeeper, last

/// A posed figure in the side's kit (the goalkeeper, last, in his own).
Ref<SceneObject> MakeModel(Scene& scene, SceneObject& parent, TeamSide side, int index) {
    // Names follow side and index, such as HomeModel0 or AwayModel4. The named object is only a
    // holder; the visible figure hangs below it as Body. If the template gives no figure, the
    // empty holder is still returned, so the side keeps its count.
    SceneObject& model = *scene.CreateObject(fmt::format("{}Model{}", side == TeamSide::Home ? "Home" : "Away", index), &parent).Get();
    Ref<SceneObject> body = Content::Main().Instantiate("templates/match/FigureModel", &model);
    if (SceneObject* figure = body.Get()) {
        figure->SetName("Body");
        if (auto* renderer = figure->GetComponent<SkinnedMeshRenderer>()) {
            const bool home = side == TeamSide::Home, keeper = index == kModelsPerSide - 1;
            const TeamColourUtils& colours = TeamColourUtils::Current();
            auto colour = [](glm::vec4 v) { return Color(v.x, v.y, v.z); };
            MaterialPropertyBlock& block = renderer->PropertyBlock();
            // Only index 4 is the goalkeeper. His shirt colour is fixed per side, and the socks
            // below copy it, while his shorts and trim stay in the team's colours.
            const Color shirt = keeper ? (home ? Color(0.13f, 0.13f, 0.16f) : Color(0.5f, 0.28f, 0.9f))
                                       : colour(colours.GetTeamPrimaryColor(home));
            block.SetColor("_ShirtColor", shirt);
            block.SetColor("_SocksColor", shirt);
            block.SetColor("_ShortsColor", colour(colours.GetTeamSecondaryColor(home)));
            block.SetColor("_TrimColor", colour(colours.GetTeamTertiaryColor(home)));
            block.SetColor("_SkinColor", Color(0.86f, 0.66f, 0.5f));
            block.SetColor("_HairColor", Color(0.12f, 0.08f, 0.06f));
            block.SetColor("_BootsColor", Color(0.1f, 0.1f, 0.12f));
            block.SetFloat("_HairStyle", 1);
            block.SetFloat("_Number", static_cast<float>(ShirtNumber(keeper, index)));
        }
    }
    // Made hidden, so the figures do not stand on the pitch during play.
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
    // Static because the manager keeps only a pointer to it: the source has to outlive this call,
    // and later matches share it.
    static ContentCelebrationSource celebrations;
    // Must be set before Attach, since the hub's first Update with a client starts the
    // celebrations' Initialize.
    if (hub->_goalCelebrationManager != nullptr) {
        hub->_goalCelebrationManager->source = &celebrations;
    }
    SceneObject& models = *scene.CreateObject("FootballerModels", rig.Get()).Get();
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        std::vector<Ref<SceneObject>> sideModels;
        // Index order matters: 0 to 3 are outfield footballers and 4 is the goalkeeper, so the
        // list handed over ends with him.
        for (int i = 0; i < kModelsPerSide; ++i) {
            sideModels.push_back(MakeModel(scene, models, side, i));
        }
        hub->Footballers().SetFootballersInTeam(side, std::move(sideModels));
    }
    // Last on purpose: by now the source and both sides' models are in place for whatever the hub
    // starts.
    hub->Attach(*client);
    return hub;
}

}  // namespace orvo
