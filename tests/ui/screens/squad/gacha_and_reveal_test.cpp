// A gacha box opened on its screen over the shipped configuration and the real commands, and the reveal of
// a new footballer on its stage scene: one tap opens and claims once, skip-all waits for the box, the
// reveal runs to its completion signal, says when the player closes it, and gives back the model it used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/animation/animator.h"
#include "engine/animation/playable_director.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/animation/spline_dolly.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/localized_label.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "ui/framework/widgets/tween_animation.h"
#include "ui/screens/squad/cards/character_visual_data.h"
#include "ui/screens/squad/reveal/character_reveal_crowd_spawner.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/squad/info/ui_ability_info_box.h"
#include "metagame/model/commands/commands.h"
#include "engine/loc/localization_system.h"
#include "squad_world.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/match/rewards_panel.h"
#include "ui/screens/squad/gacha/gacha_transition_overlay.h"
#include "ui/screens/squad/gacha/ui_gacha_panel.h"
#include "ui/screens/squad/reveal/character_reveal_controller.h"
#include "ui/screens/squad/reveal/ui_character_reveal_panel.h"

namespace orvo::squadtest {
namespace {

/// The shipped panels, the footballers' menu figures and the content scenes, loaded into the world's own
/// scene manager; a scene load may be held at a gate; every use is counted.
class StageAssets final : public testsupport::NullAssetFacade {
public:
    // Only a reference is kept, so the scene manager must outlive this object. In the fixture
    // below it belongs to a base class, which is built before the members and destroyed after
    // them.
    explicit StageAssets(SceneManager& scenes) : _scenes(scenes) {}
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType type, CancellationToken token) override {
        const std::string name = key.ToString();
        // The use is counted before anything is awaited, so a load still on its way already shows
        // in the map.
        ++uses[name];
        // A match at position 0 means the name starts with the prefix, so "Footballer_pm_nova" is
        // built from templates/figures/Footballer_pm_nova and every other key goes to the panels.
        if (name.rfind("Footballer_", 0) == 0)
            co_return std::static_pointer_cast<void>(Content::Main().BuildTemplate("templates/figures/" + name));
        std::shared_ptr<void> panel = co_await _panels.LoadAsset(key, type, token);
        // A load that brought nothing leaves the caller no panel to give back, so the use counted
        // above is undone.
        if (!panel)
            --uses[name];
        co_return panel;
    }
    // Nothing is freed here, only counted. A model given back twice would leave -1, so a check for
    // exactly 0 catches a surplus release as well as a forgotten one.
    void UnloadAsset(const AssetKey& key) override { --uses[key.ToString()]; }
    // The name is taken by value because the coroutine still needs it after it has been suspended
    // at the gate.
    Task<Ref<Scene>> LoadScene(std::string name, LoadSceneMode mode, CancellationToken token) override {
        if (gate) {
            // The waiting load holds its own share of the gate, since a test clears the member
            // before it signals; without the copy the source could be gone while the load still
            // waits on it.
            std::shared_ptr<TaskCompletionSource<bool>> waiting = gate;
            co_await waiting->GetTask();
        }
        // Checked after the gate, so a load cancelled while it was held neither loads the scene
        // nor counts in sceneLoads.
        token.ThrowIfCancelled();
        ++sceneLoads[name];
        co_return co_await _scenes.LoadSceneAsync(name, mode);
    }
    Task<> UnloadScene(std::string name) override {
        // A scene that is not loaded is no error: the task simply completes without doing
        // anything.
        if (Scene* scene = _scenes.GetScene(name))
            co_await _scenes.UnloadSceneAsync(*scene);
    }

    // The first map holds loads minus unloads for each key, the second only ever grows, by one for
    // each scene load that got past the gate and the token.
    std::map<std::string, int> uses, sceneLoads;
    // Null lets scene loads run straight through. Set it before opening the screen whose load is
    // to be held.
    std::shared_ptr<TaskCompletionSource<bool>> gate;

private:
    SceneManager& _scenes;
    ContentPanelAssets _panels;
};

// Joins the squad world to the assets above and to real texts, so a screen opened in a test runs
// its own loads and timelines while the test steps the frames.
class GachaAndRevealTest : public ::testing::Test, public SquadWorld {
protected:
    GachaAndRevealTest() {
        LocalizationSystem::SetMain(&texts);
        Task<> loading = texts.InitializeAsync();
        // The texts load asynchronously, so two frames are run while the task is still held,
        // before any screen asks for a string.
        Frames(2);
        Content::Main().InstallSceneSource(scenes);
        manager->SetAssets(&stage);
    }
    // Adds one pending box under its own instance id, such as "box_rare" as "gacha_7". The tests
    // call it before they open the screen that is to find the box.
    void GiveBox(const std::string& box, const std::string& instance) {
        model.Edit([&](UserData& data) { data.RewardsData.PendingGachas.push_back({Item(box, 1), instance}); });
    }
    template <typename F>
    bool RunUntil(F done, int frames) {
        // The condition is asked before each frame and once more at the end, so one that already
        // holds costs no frame and one met by the last frame still counts. It can be asked twice
        // without a frame in between, so a predicate must bear being repeated.
        for (int i = 0; i < frames && !done(); ++i)
            Frames(1);
        return done();
    }

    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // texts it names still exist and no later test finds it dangling.
    ~GachaAndRevealTest() override { LocalizationSystem::SetMain(nullptr); }

    LocalizationSystem texts;
    StageAssets stage{scenes};
};

// Takes the box through Loading, Appear, Loop and Reveal with at least one tap in each, and counts
// the claim commands to show that only the tap in Loop opens it.
TEST_F(GachaAndRevealTest, OneTapOpensTheBoxAndClaimsItOnce) {
    GiveBox("box_rare", "gacha_7");
    // The data may hold no coin entry before the claim, and at() would throw on it, so a missing
    // entry counts as 0.
    const int coins = model.Data().Currencies.count("Coin") ? model.Data().Currencies.at("Coin") : 0;
    // The gate has to stand before the screen opens, because opening starts the load of the
    // lighting scene; only then can the Loading stage be seen.
    stage.gate = std::make_shared<TaskCompletionSource<bool>>();
    auto* panel = Open<UIGachaPanel>("UIGachaPanel");
    ASSERT_NE(panel, nullptr);
    // Until the box is ready, neither skip-all nor a tap does anything.
    EXPECT_EQ(panel->CurrentStage(), UIGachaPanel::Stage::Loading);
    EXPECT_FALSE(panel->_btnSkipAll->IsActiveSelf());
    // The handlers are called directly, because the skip button is still hidden: what is tested is
    // that they themselves refuse to act in this stage.
    panel->OnBtnSkipAllClicked();
    panel->OnBtnOverlayClicked();
    // The member is emptied before the signal, so any scene load that starts later is not held;
    // the local keeps the source alive until it has been signalled.
    std::shared_ptr<TaskCompletionSource<bool>> gate = std::exchange(stage.gate, nullptr);
    gate->TrySetResult(true);
    Frames(2);
    ASSERT_EQ(panel->CurrentStage(), UIGachaPanel::Stage::Appear);
    EXPECT_EQ(panel->BoxRarity(), ContentRarity::Rare);
    EXPECT_TRUE(panel->_btnSkipAll->IsActiveSelf());
    EXPECT_TRUE(panel->_gachaBoxModel->HasLightingScene());
    panel->OnBtnOverlayClicked();  // a tap while the box appears is ignored
    EXPECT_EQ(model.Sent<Cmd_ClaimGachaBoxRewards>(), 0);

    // The appear timeline runs out by itself, then the box waits for its tap.
    ASSERT_TRUE(RunUntil([&] { return panel->CurrentStage() == UIGachaPanel::Stage::Loop; }, 120));
    EXPECT_TRUE(panel->_gachaRarityStickers.at("Rare")->IsActiveSelf());
    EXPECT_FALSE(panel->_gachaRarityStickers.at("Common")->IsActiveSelf());
    // Two taps within one frame and a third a frame later stand for an impatient player. The first
    // moves the box to Reveal, and the others must find nothing left to open.
    UIClickWiring::Click(*panel->_btnOverlay);
    UIClickWiring::Click(*panel->_btnOverlay);
    Frames(1);
    UIClickWiring::Click(*panel->_btnOverlay);
    EXPECT_EQ(panel->CurrentStage(), UIGachaPanel::Stage::Reveal);
    EXPECT_EQ(model.Sent<Cmd_ClaimGachaBoxRewards>(), 1);
    EXPECT_TRUE(model.Data().RewardsData.PendingGachas.empty());
    // One claim of this box pays 120 coins, so a player who had none ends with 120; paid twice, he
    // would have 240.
    EXPECT_EQ(model.Data().Currencies.at("Coin"), coins + 120);

    // The reveal's timeline opens the transition on its way and closes the screen at its end.
    ASSERT_TRUE(RunUntil([&] { return !panel->GetSceneObject().IsActiveSelf(); }, 240));
    // Counted again after the screen has closed, so a claim sent by the end of the timeline would
    // show here as 2.
    EXPECT_EQ(model.Sent<Cmd_ClaimGachaBoxRewards>(), 1);
    EXPECT_NE(manager->FindCachedPanel("UIGachaPanelAnimationOverlay"), nullptr);
    // Scenes unload asynchronously, so the lighting scene may outlast the panel by a few frames.
    Frames(5);
    EXPECT_EQ(scenes.GetScene("GachaLighting"), nullptr) << "the lighting scene goes with the screen";
}

TEST_F(GachaAndRevealTest, SkipAllDuringTheAppearGoesStraightToTheTap) {
    GiveBox("box_common", "gacha_1");
    auto* panel = Open<UIGachaPanel>("UIGachaPanel");
    ASSERT_NE(panel, nullptr);
    // No gate is set here, so the lighting scene loads while the panel opens and the box is
    // already appearing.
    ASSERT_EQ(panel->CurrentStage(), UIGachaPanel::Stage::Appear);
    UIClickWiring::Click(*panel->_btnSkipAll);
    EXPECT_EQ(panel->CurrentStage(), UIGachaPanel::Stage::Loop);
    EXPECT_FALSE(panel->_btnSkipAll->IsActiveSelf());
    // The first test allows an appear timeline the same 120 frames to run out, so an end reported
    // by the skipped one should fall within this wait.
    Frames(120);  // the appear timeline, switched off, reports no end that would start the loop again
    EXPECT_EQ(panel->CurrentStage(), UIGachaPanel::Stage::Loop);
    // Skipping only shortens the wait: the box still needs its own tap before anything is claimed.
    EXPECT_EQ(model.Sent<Cmd_ClaimGachaBoxRewards>(), 0);
}

TEST_F(GachaAndRevealTest, TheRevealRunsToItsCompletionAndSaysWhenItIsClosed) {
    auto config = model.Current()->Find<CharacterConfig>("pm_nova");
    ASSERT_NE(config, nullptr);
    // The panel takes its footballer from the board under this key, so the value is set before the
    // screen opens. Closing the screen removes it again, which is checked at the end.
    Board().SetValue(UICharacterRevealPanel::CharacterRevealUnlockedCharacterId, *config);
    auto* reveal = Open<UICharacterRevealPanel>("UICharacterReveal");
    ASSERT_NE(reveal, nullptr);
    int claimed = 0;
    Disposable listening = reveal->OnCharacterInfoClaimedClickedEvent().Subscribe([&] { ++claimed; });
    // Two waits, because the stage comes first and its controller then loads the model; asking for
    // the model earlier would go through a null controller.
    ASSERT_TRUE(RunUntil([&] { return reveal->Stage() != nullptr; }, 10));
    CharacterRevealController* controller = reveal->Stage();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(controller->CharacterAsset()); }, 10));
    EXPECT_EQ(controller->AssetName(), "Footballer_pm_nova");
    EXPECT_TRUE(reveal->_btnSkip->IsActiveSelf());
    EXPECT_FALSE(reveal->IsComplete());

    // The timeline's typed markers: the backing fades out, and the footballer plays the state it names.
    bool faded = false, animated = false;
    Animator* figure = controller->CharacterAsset()->GetComponentInChildren<Animator>(true);
    ASSERT_NE(figure, nullptr);
    // The fade and the animation state can both be over by the time the reveal completes, so they
    // are looked at after every frame and, once seen, stay true. Only completion ends the wait, so
    // a marker that never came fails under its own message below.
    ASSERT_TRUE(RunUntil(
        [&] {
            faded = faded || reveal->_fadeBacking->GetSceneObject().IsActiveSelf();
            animated = animated || figure->GetCurrentAnimatorStateInfo(0).IsName("LevelUp");
            return reveal->IsComplete();
        },
        240))
        << "the timeline's completion signal";
    EXPECT_TRUE(faded) << "the backing-fade marker";
    EXPECT_TRUE(animated) << "the string marker naming the footballer's state";
    EXPECT_FALSE(reveal->_btnSkip->IsActiveSelf());
    EXPECT_TRUE(reveal->_infoAbility->GetSceneObject().IsActiveSelf());
    // One use while the footballer stands on the stage: the model was loaded once, not once by the
    // panel and again by the stage.
    EXPECT_EQ(stage.uses["Footballer_pm_nova"], 1);

    reveal->OnCloseButtonClicked();
    reveal->OnCloseButtonClicked();  // a second press while closing is ignored
    ASSERT_TRUE(RunUntil([&] { return !reveal->GetSceneObject().IsActiveSelf(); }, 30));
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(scenes.GetScene("Character_Reveal_Scene"), nullptr);
    EXPECT_FALSE(Board().ContainsKey(UICharacterRevealPanel::CharacterRevealUnlockedCharacterId));
    EXPECT_EQ(stage.uses["Footballer_pm_nova"], 0) << "the stage gives the model's use back after each reveal";
}

TEST_F(GachaAndRevealTest, TheStageDressesItselfForTheFootballer) {
    auto config = model.Current()->Find<CharacterConfig>("pm_nova");
    ASSERT_NE(config, nullptr);
    // The first country is taken with front() below, which is undefined on an empty list, so the
    // test stops here if there is none.
    ASSERT_FALSE(config->CharacterCountry.empty());
    Board().SetValue(UICharacterRevealPanel::CharacterRevealUnlockedCharacterId, *config);
    auto* reveal = Open<UICharacterRevealPanel>("UICharacterReveal");
    ASSERT_NE(reveal, nullptr);
    // The order of the two conditions matters: the model is asked for only once there is a stage
    // to ask.
    ASSERT_TRUE(RunUntil([&] { return reveal->Stage() != nullptr && reveal->Stage()->CharacterAsset(); }, 20));
    CharacterRevealController* controller = reveal->Stage();
    // The trails take the colours of his first country.
    const CharacterCountryVisualData& country =
        controller->_characterCountryVisualDataList->Get(config->CharacterCountry.front());
    // The result has three colours however many the country lists, so it can be indexed alongside
    // the three trails.
    const std::vector<Color> colours = CharacterRevealController::Ensure3Colors(&country.Colors);
    ASSERT_EQ(controller->_ballTrails.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Color head = controller->_ballTrails[i]->ColorAt(0);
        EXPECT_NEAR(head.r, colours[i].r, 0.01f) << "trail " << i;
        EXPECT_NEAR(head.g, colours[i].g, 0.01f) << "trail " << i;
        EXPECT_NEAR(head.b, colours[i].b, 0.01f) << "trail " << i;
    }
    // His figure works out its pose every frame, drawn or not, so the stage's ball follows it everywhere.
    Animator* animator = controller->CharacterAsset()->GetComponentInChildren<Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CullingMode(), AnimatorCullingMode::AlwaysAnimate);
    const auto skinned = controller->CharacterAsset()->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    ASSERT_FALSE(skinned.empty());
    // One frame is run so the poses are worked out under the always-animate setting before the
    // joint matrices are read.
    Frames(1);
    for (SkinnedMeshRenderer* renderer : skinned) {
        EXPECT_TRUE(renderer->UpdateWhenOffscreen());
        EXPECT_FALSE(renderer->JointMatrices().empty()) << "posed without being drawn";
    }
    // Switched off, both the animator and the renderers must change, which shows that one call
    // drives the two together. It is switched on again below, so the rest of the reveal runs as
    // the stage set it up.
    CharacterRevealController::EnableOffscreenUpdatesOnCharacter(controller->CharacterAsset().Get(), false);
    EXPECT_EQ(animator->CullingMode(), AnimatorCullingMode::CullUpdateTransforms);
    EXPECT_FALSE(skinned.front()->UpdateWhenOffscreen());
    CharacterRevealController::EnableOffscreenUpdatesOnCharacter(nullptr, true);  // no model: nothing
    CharacterRevealController::EnableOffscreenUpdatesOnCharacter(controller->CharacterAsset().Get(), true);
    // His role is written on the stage; the crowd stands behind him.
    EXPECT_EQ(controller->_roleTextLocalizeStringEvent->GetSceneObject().GetComponent<Label>()->Text(),
              LocalizationSystem::Main().GetLocalizedString("Characters", PlayerTypeHelper::GetNameLocalizedTextId(config->Type)));
    Scene* stageScene = scenes.GetScene("Character_Reveal_Scene");
    ASSERT_NE(stageScene, nullptr);
    // The agents are summed over all spawners in the scene, inactive objects included, and held to
    // a floor of ten rather than an exact number.
    std::size_t figures = 0;
    for (const auto& root : stageScene->RootObjects())
        for (auto* spawner : root->GetComponentsInChildren<CharacterRevealCrowdSpawner>(true))
            figures += spawner->Agents().size();
    EXPECT_GE(figures, 10u);
    // The camera dollies in, the ball spirals round him, and the stats slide in once the reveal completes.
    ASSERT_TRUE(RunUntil([&] { return reveal->IsComplete(); }, 240));
    // The stats start to slide only at completion, so they get frames of their own to reach the
    // end.
    Frames(60);
    EXPECT_FLOAT_EQ(reveal->_statsAnimIn->Progress(), 1.0f);
    int dollies = 0;
    for (const auto& root : stageScene->RootObjects())
        for (auto* dolly : root->GetComponentsInChildren<SplineDolly>(true)) {
            // Counted because the loop would also pass if it found no dolly at all; the check for
            // two below rules that out.
            ++dollies;
            EXPECT_GT(dolly->cameraPosition, 0.9f) << dolly->GetSceneObject().GetName() << " travelled its spline";
        }
    EXPECT_EQ(dollies, 2) << "the camera and the ball with its trails";
    reveal->OnCloseButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return !reveal->GetSceneObject().IsActiveSelf(); }, 30));
}

TEST_F(GachaAndRevealTest, TheRoleCaptionTypesItselfOutOverItsDuration) {
    auto config = model.Current()->Find<CharacterConfig>("pm_nova");
    Board().SetValue(UICharacterRevealPanel::CharacterRevealUnlockedCharacterId, *config);
    auto* reveal = Open<UICharacterRevealPanel>("UICharacterReveal");
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(RunUntil([&] { return reveal->Stage() != nullptr && reveal->Stage()->CharacterAsset(); }, 20));
    CharacterRevealController* controller = reveal->Stage();
    Label* caption = controller->_roleTextLocalizeStringEvent->GetSceneObject().GetComponent<Label>();
    ASSERT_NE(caption, nullptr);
    // At least four characters are asked for, because with a very short caption many steps would
    // show the same number and prove little.
    const int total = caption->CharacterCount();
    ASSERT_GE(total, 4);
    // The share a frame shows, worked out as the routine does: the time summed frame by frame.
    auto expected = [&](RevealEase ease, float t) {
        // For a caption of ten characters under the linear ease, t = 0.3 gives a share of 0.3 and
        // so 3 characters. Halves round to the even number, so 2.5 becomes 2; the time is
        // therefore summed in floats just as the routine does, or a difference in the last bit
        // could tip such a case.
        const float share = CharacterRevealController::EvaluateEase01(ease, std::clamp(t, 0.0f, 1.0f));
        return std::clamp(static_cast<int>(std::nearbyint(share * static_cast<float>(total))), 0, total);
    };
    for (RevealEase ease : {RevealEase::Linear, RevealEase::InCubic}) {
        SCOPED_TRACE(EnumName(ease));
        // Starting the routine runs its first step at once, with the time of the frame just past.
        // That frame must therefore already be 0.1 long, or the first count would not match.
        Frames(1, 0.1);  // the frame time the routine starts with
        float t = static_cast<float>(0.1);
        Routine typing = controller->StartRoutine(controller->RevealCharactersRoutine(1.0f, ease));
        EXPECT_EQ(caption->maxVisibleCharacters, expected(ease, t)) << "the first step at once";
        // Frames 2 to 9 take the time from 0.2 to 0.9. The loop stops short of 1.0, where the
        // rounding of the sum decides which frame finishes; the three frames after it go well past
        // the end.
        for (int frame = 2; frame <= 9; ++frame) {
            Frames(1, 0.1);
            t += static_cast<float>(0.1);
            EXPECT_EQ(caption->maxVisibleCharacters, expected(ease, t)) << "frame " << frame;
        }
        Frames(3, 0.1);
        EXPECT_EQ(caption->maxVisibleCharacters, -1) << "all shown at the end";
    }
    // No duration: all at once.
    Routine instant = controller->StartRoutine(controller->RevealCharactersRoutine(0, RevealEase::Linear));
    // No frame is run between the start and this check, so a duration of zero must finish inside
    // the first step.
    EXPECT_EQ(caption->maxVisibleCharacters, -1);
}

TEST_F(GachaAndRevealTest, SkippingJumpsToTheCompletionAndIgnoresLaterFades) {
    auto config = model.Current()->Find<CharacterConfig>("gk_zen");
    Board().SetValue(UICharacterRevealPanel::CharacterRevealUnlockedCharacterId, *config);
    auto* reveal = Open<UICharacterRevealPanel>("UICharacterReveal");
    ASSERT_NE(reveal, nullptr);
    // The skip button is the sign that the reveal can be skipped, so the test waits for it rather
    // than for the stage.
    ASSERT_TRUE(RunUntil([&] { return reveal->_btnSkip->IsActiveSelf(); }, 20));
    UIClickWiring::Click(*reveal->_btnSkip);
    Frames(2);
    EXPECT_TRUE(reveal->IsSkipped());
    EXPECT_TRUE(reveal->IsComplete());
    EXPECT_FALSE(reveal->_fadeBacking->GetSceneObject().IsActiveSelf());
    // Asks for a fade as a late marker of the timeline would. After a skip it must be dropped, or
    // the backing would come up again over the finished reveal.
    reveal->PlayBackingFade(Color(0, 0, 0, 1), Color(0, 0, 0, 0), 0.5f, RevealEase::Linear);
    EXPECT_FALSE(reveal->_fadeBacking->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(reveal->_infoAbility->GetSceneObject().IsActiveSelf()) << "a goalkeeper has no ability box";
}

TEST_F(GachaAndRevealTest, TheRewardsScreenOpensTheBoxThenRevealsTheNewFootballerTheServerDrew) {
    GiveBox("box_legendary", "gacha_3");
    const UserData before = model.Data();
    // The footballer the server's draw brought: the client's own draw may have brought another.
    std::string newcomer;
    // Picks the first footballer still locked; the test for an empty name keeps later ones from
    // replacing him.
    for (const UserCharacterData& character : before.CharactersData)
        if (!character.IsUnlocked && newcomer.empty())
            newcomer = character.Id;
    ASSERT_FALSE(newcomer.empty());
    // Holds the server's answer back, so the test can see what the screen does between its own
    // claim and the server's word.
    model.syncGate = std::make_shared<TaskCompletionSource<bool>>();
    model.serverCopy = [&](UserData& data) {
        // Starting from the data before the claim throws away whatever the client drew for itself,
        // so only what is written below can reach the screens.
        data = before;
        data.RewardsData.PendingGachas.clear();
        data.Currencies["Coin"] += 500;
        // Footballers who were already unlocked stay so, and the newcomer alone is added to them.
        for (UserCharacterData& character : data.CharactersData)
            character.IsUnlocked = character.IsUnlocked || character.Id == newcomer;
        data.RewardsData.UnviewedRewards = {Item("Coin", 500), Item(newcomer, 1)};
    };
    manager->OpenUIPanel("UITopHUD");  // home's bars, under the rewards screen's own
    manager->OpenUIPanel("UIBottomNavigationBar");
    Frames(2);
    auto* rewards = Open<UIRewardsScreenPanel>("UIRewards");
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Box);
    Frames(1);
    rewards->OnOpenBoxClicked();
    ASSERT_TRUE(RunUntil([&] { return manager->FindCachedPanel("UIGachaPanel") != nullptr; }, 10));
    auto* gacha = dynamic_cast<UIGachaPanel*>(manager->FindCachedPanel("UIGachaPanel"));
    ASSERT_TRUE(RunUntil([&] { return gacha->CurrentStage() == UIGachaPanel::Stage::Appear; }, 60));
    // The skip takes the box from Appear to Loop at once, so the tap that follows opens it without
    // a frame in between.
    UIClickWiring::Click(*gacha->_btnSkipAll);
    UIClickWiring::Click(*gacha->_btnOverlay);
    EXPECT_EQ(model.Sent<Cmd_ClaimGachaBoxRewards>(), 1);
    EXPECT_EQ(model.syncs, 1) << "the claim asks for the server's copy at once";
    // The box's reveal plays out, and the screen waits for the server's word before it goes.
    EXPECT_FALSE(RunUntil([&] { return !gacha->GetSceneObject().IsActiveSelf(); }, 300));
    // The first test sees its reveal close the screen within 240 frames. Here 300 have passed, so
    // it is the held answer that keeps the box open, not a timeline still running.
    EXPECT_EQ(gacha->CurrentStage(), UIGachaPanel::Stage::Reveal);
    // Emptied before it is signalled, as with the scene gate, so a later sync would not be held.
    std::exchange(model.syncGate, nullptr)->TrySetResult(true);
    // Back on the rewards screen the server's footballer is revealed on the reveal screen.
    ASSERT_TRUE(RunUntil([&] { return manager->FindCachedPanel("UICharacterReveal") != nullptr &&
                                      manager->FindCachedPanel("UICharacterReveal")->GetSceneObject().IsActiveSelf(); },
                         300));
    EXPECT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Reveal);
    // The id must be the one from the server's copy, which shows that the screen reads the rewards
    // after the sync and not from the client's own draw.
    EXPECT_EQ(rewards->CurrentId(), newcomer);
    auto* reveal = dynamic_cast<UICharacterRevealPanel*>(manager->FindCachedPanel("UICharacterReveal"));
    ASSERT_TRUE(RunUntil([&] { return reveal->IsComplete(); }, 300));
    reveal->OnCloseButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Summary; }, 60));
    EXPECT_TRUE(model.Data().RewardsData.UnviewedRewards.empty());
    EXPECT_TRUE(model.Current()->FindCharacter(newcomer)->IsUnlocked);
    // Only the figures are checked, because the map also counts panels, which may still be cached.
    // Zero for each means that every model loaded on the way was given back.
    for (const auto& [name, uses] : stage.uses)
        if (name.rfind("Footballer_", 0) == 0)
            EXPECT_EQ(uses, 0) << name;
}

}  // namespace
}  // namespace orvo::squadtest
