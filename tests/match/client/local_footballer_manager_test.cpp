// The local footballer models: stripped, hidden under the manager, and found for a match footballer.
#include <gtest/gtest.h>

#include <map>

#include "support/null_asset_facade.h"
#include "engine/animation/animator.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "match/client/local_footballer_manager.h"
#include "match/control/team_fakes.h"

namespace orvo {
namespace {

/// Serves the models by key, already in memory; a key it does not hold fails to load (null).
class ModelAssets : public testsupport::NullAssetFacade {
public:
    std::map<std::string, std::shared_ptr<SceneObject>> models;
    std::vector<std::string> loaded;

    // Nothing here suspends, so a set-up that awaits this can run to its end inside the call to
    // Initialize; the test counts on that when it examines the task with no scheduler running. The
    // returned pointer shares ownership with the map, so the template outlives the load.
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType, CancellationToken) override {
        loaded.push_back(key.Text());
        auto it = models.find(key.Text());
        co_return it == models.end() ? nullptr : std::shared_ptr<void>(it->second);
    }
};

// The keeper goes into its own field and is not counted in SoccerPlayers: four footballers and a
// keeper make a SoccerPlayers of four, and the manager has to add the fifth model itself.
GameTeamData Team(std::vector<std::string> footballers, std::string keeper) {
    GameTeamData team;
    for (std::string& key : footballers) {
        GameSoccerPlayerData player;
        player.Character.PrefabName = std::move(key);
        team.SoccerPlayers.push_back(player);
    }
    team.Goalkeeper.Character.PrefabName = std::move(keeper);
    return team;
}

class LocalFootballerManagerTest : public ::testing::Test {
protected:
    LocalFootballerManagerTest() {
        SceneManager::SetMain(&scenes);
        // The number must not be 0: an object nobody moved is expected on layer 0, so a
        // celebration layer of 0 would make the layer checks unable to tell a moved bone from an
        // untouched one.
        LayerNames::Define(9, LocalFootballerManager::CelebrationLayer);
        manager = &scenes.CreateObject("Local Footballers").Get()->AddComponent<LocalFootballerManager>();
    }
    // The scenes are unloaded while their manager is still the main one. The main pointer and the
    // layer names are global and outlive the fixture, so both are cleared here; otherwise the next
    // test would start with a dangling manager and a layer already defined.
    ~LocalFootballerManagerTest() override {
        scenes.UnloadAll();
        SceneManager::SetMain(nullptr);
        LayerNames::Reset();
    }
    /// A model: a renderer and a stray behaviour on the root, a plain child, an animated child with a
    /// child and a grandchild of its own, and a camera.
    static std::shared_ptr<SceneObject> Model(const std::string& name) {
        auto root = SceneObject::MakeDetached(name);
        root->AddComponent<MeshRenderer>();
        root->AddComponent<Animator>();  // not kept on the root
        auto plain = SceneObject::MakeDetached("Plain");
        plain->SetParent(root.get(), false);
        auto rig = SceneObject::MakeDetached("Rig");
        rig->AddComponent<Animator>();
        rig->SetParent(root.get(), false);
        auto bone = SceneObject::MakeDetached("Bone");
        bone->SetParent(rig.get(), false);
        auto tip = SceneObject::MakeDetached("Tip");
        tip->SetParent(bone.get(), false);
        // The camera hangs two levels below the animated child, so switching it off takes a search
        // of the whole hierarchy and not just of the root's direct children.
        auto camera = SceneObject::MakeDetached("Camera");
        camera->AddComponent<Camera>();
        camera->SetParent(bone.get(), false);
        return root;
    }

    SceneManager scenes;
    LocalFootballerManager* manager = nullptr;
};

TEST_F(LocalFootballerManagerTest, ModelsAreStrippedAndHiddenUnderTheManagerInTemplateOrder) {
    std::vector<std::shared_ptr<SceneObject>> templates;
    for (const char* name : {"A", "B", "C", "D", "Keeper"})
        templates.push_back(Model(name));
    std::vector<Ref<SceneObject>> models = manager->InstantiateFootballers(templates);
    // Removed components and objects go at the flush, so the checks for the Animator missing from
    // the root and for the missing "temp" child have to come after it.
    scenes.FlushDestroyed();
    ASSERT_EQ(models.size(), 5u);
    int layer = LayerNames::NameToLayer(LocalFootballerManager::CelebrationLayer);
    for (std::size_t i = 0; i < models.size(); ++i) {
        SceneObject& model = *models[i];
        EXPECT_EQ(model.GetName(), templates[i]->GetName() + "(Clone)");
        EXPECT_EQ(model.Parent(), &manager->GetSceneObject());
        EXPECT_FALSE(model.IsActiveSelf());
        EXPECT_NE(model.GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(model.GetComponent<Animator>(), nullptr) << "only the kept kinds stay on the root";
        EXPECT_FALSE(model.FindChild("Plain")->IsActiveSelf());
        SceneObject* rig = model.FindChild("Rig");
        EXPECT_TRUE(rig->IsActiveSelf());
        EXPECT_EQ(rig->Layer(), layer);
        EXPECT_EQ(model.FindChild("Rig/Bone")->Layer(), layer);
        EXPECT_EQ(model.FindChild("Rig/Bone/Tip")->Layer(), 0) << "one level below the animated child only";
        EXPECT_FALSE(model.FindChild("Rig/Bone/Camera")->IsActiveSelf());
    }
    EXPECT_EQ(manager->GetSceneObject().FindChild("temp"), nullptr);
}

TEST_F(LocalFootballerManagerTest, AGoalkeeperGetsItsSidesLastModelAndAFootballerItsIndex) {
    // Without an asset facade the set-up fails with a clear error.
    Task<> unset = manager->Initialize(GameplayData{});
    EXPECT_TRUE(unset.IsFaulted());

    ModelAssets assets;
    for (const char* key : {"H0", "H1", "H2", "H3", "HK", "A0", "A1", "AK"})
        assets.models[key] = Model(key);
    manager->SetAssets(&assets);
    GameplayData data;
    data.homeTeam = Team({"H0", "H1", "H2", "H3"}, "HK");
    data.awayTeam = Team({"A0", "A1"}, "AK");  // fewer footballers: the keeper is still last
    Task<> initializing = manager->Initialize(data);
    ASSERT_TRUE(initializing.IsCompletedSuccessfully());
    // Each list is the footballers plus the keeper: 4 + 1 at home, 2 + 1 away.
    ASSERT_EQ(manager->GetFootballersInTeam(TeamSide::Home).size(), 5u);
    ASSERT_EQ(manager->GetFootballersInTeam(TeamSide::Away).size(), 3u);

    controltest::FakeFootballer footballer;
    controltest::FakeKeeper keeper;
    footballer.index = 2;
    // Neither fake has been given a side yet, so this lookup and the next also rely on both
    // starting out as home players.
    EXPECT_EQ(manager->GetLocalFootballerFromBasePlayer(footballer)->GetName(), "H2(Clone)");
    EXPECT_EQ(manager->GetLocalFootballerFromBasePlayer(keeper)->GetName(), "HK(Clone)");
    keeper.side = footballer.side = TeamSide::Away;
    footballer.index = 1;
    EXPECT_EQ(manager->GetLocalFootballerFromBasePlayer(footballer)->GetName(), "A1(Clone)");
    EXPECT_EQ(manager->GetLocalFootballerFromBasePlayer(keeper)->GetName(), "AK(Clone)");
    // The away list is A0, A1, AK, so index 2 does hold a model, the keeper's. A footballer with
    // that index must still get null, which a plain bounds check against the list's size would not
    // give.
    footballer.index = 2;
    EXPECT_EQ(manager->GetLocalFootballerFromBasePlayer(footballer), nullptr) << "outside the line-up";

    // A model that cannot be loaded fails the set-up, naming it.
    data.awayTeam = Team({"A0", "missing"}, "AK");
    // The same manager is set up a second time. The home models all load again, and the away key
    // absent from the map comes back as null.
    Task<> failing = manager->Initialize(data);
    ASSERT_TRUE(failing.IsFaulted());
    try {
        // Result rethrows the exception the task holds. The assertion on IsFaulted above is what
        // makes the test fail if there is none, since a call that threw nothing would pass through
        // this block unnoticed.
        failing.Result();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace orvo
