// The match's footballer models: loaded once per character in the set-up's order, found by character id,
// and every load given back once, including loads that end after the cache let go.
#include <gtest/gtest.h>

#include "fake_model_assets.h"
#include "match/core/match/character_prefab_cache.h"

namespace orvo {
namespace {

using matchtest::FakeModelAssets;

// Runs the prefab cache against a fake asset facade that records loads and unloads by model key.
// The helpers build characters from an id and a model key, and a match from two squads and two
// keepers. The fake finishes a load at once unless its key is held back, so a task can be examined
// right after the call that made it. Ownership is followed through the fake's Held count, which
// has to return to zero once the cache is released or destroyed.
GameCharacterData Character(const std::string& id, const std::string& model) {
    return GameCharacterData(id, 1, "BruteCharge", model);
}

// Keepers are stored apart from the squads, so the cache has to visit them separately. The loop's
// pairs hold pointers, which makes it fill the teams inside data and not copies of them.
GameplayData Match(std::vector<GameCharacterData> home, GameCharacterData homeKeeper,
                   std::vector<GameCharacterData> away, GameCharacterData awayKeeper) {
    GameplayData data;
    for (auto [team, squad] : {std::pair{&data.homeTeam, &home}, std::pair{&data.awayTeam, &away}})
        for (const GameCharacterData& character : *squad) {
            GameSoccerPlayerData player;
            player.Character = character;
            team->SoccerPlayers.push_back(player);
        }
    data.homeTeam.Goalkeeper.Character = std::move(homeKeeper);
    data.awayTeam.Goalkeeper.Character = std::move(awayKeeper);
    return data;
}

// Gives the text of the error a finished task failed with, for the message checks and as extra
// output when an assertion fails.
std::string Failure(Task<>& task) {
    try {
        task.Result();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST(CharacterPrefabCache, WarmsBothSquadsThenBothKeepersLoadingEachCharacterOnceAndGivesEveryLoadBack) {
    FakeModelAssets assets;
    for (const char* key : {"Brute", "Winger", "Keeper", "Wall"})
        assets.Serve(key);
    {
        CharacterPrefabCache cache(assets);
        EXPECT_EQ(CharacterPrefabCache::Instance(), &cache);
        // The same footballer plays on both sides; the goalkeepers share a model but not a character.
        Task<> warm = cache.WarmCacheForMatchAsync(Match({Character("c1", "Brute"), Character("c2", "Winger")},
                                                         Character("gk1", "Keeper"), {Character("c1", "Brute")},
                                                         Character("gk2", "Wall")));
        ASSERT_TRUE(warm.IsCompletedSuccessfully()) << Failure(warm);
        // Five characters are listed but c1 appears twice, so four loads are expected: c1, c2,
        // then gk1 and gk2.
        EXPECT_EQ(assets.loads, (std::vector<std::string>{"Brute", "Winger", "Keeper", "Wall"}));
        std::shared_ptr<SceneObject> model;
        ASSERT_TRUE(cache.TryGetFrontEndPrefab("gk2", model));
        EXPECT_EQ(model, assets.models["Wall"]);
        // The variable still holds the Wall model here, so a miss has to clear it.
        EXPECT_FALSE(cache.TryGetFrontEndPrefab("nobody", model));
        EXPECT_EQ(model, nullptr);

        // Warming again finds everything cached; a new character adds its model.
        Task<> more = cache.LoadFrontEndPrefabsIntoCacheAsync({Character("c2", "Winger"), Character("c3", "Wall")});
        ASSERT_TRUE(more.IsCompletedSuccessfully());
        // c2 is already cached and c3 is not, which makes 4 + 1 = 5 loads. The cache goes by
        // character id, not by model, so Wall is loaded a second time for c3 and is then held
        // twice, once for gk2 and once for c3.
        EXPECT_EQ(assets.loads.size(), 5u);
        EXPECT_EQ(cache.Count(), 5u);
        EXPECT_EQ(assets.Held("Wall"), 2);

        cache.Release();
        EXPECT_EQ(cache.Count(), 0u);
        for (const char* key : {"Brute", "Winger", "Keeper", "Wall"})
            EXPECT_EQ(assets.Held(key), 0) << key;
        // A released cache can be filled again. This load is left in place so that the destructor
        // has something to give back.
        Task<> again = cache.LoadFrontEndPrefabsIntoCacheAsync({Character("c1", "Brute")});
        EXPECT_TRUE(again.IsCompletedSuccessfully());
    }
    // Going gives back what it still held, once.
    EXPECT_EQ(assets.Held("Brute"), 0);
    // Release gave back five uses and the destructor one, so a double return would show as more
    // than six.
    EXPECT_EQ(assets.unloads.size(), 6u);
    EXPECT_EQ(CharacterPrefabCache::Instance(), nullptr);
}

TEST(CharacterPrefabCache, AModelThatDoesNotLoadFailsTheWarmUpNamingItAndKeepsWhatLoadedBefore) {
    struct Case {
        const char* name;
        std::function<void(FakeModelAssets&)> arrange;
        const char* message;
        // Uses of Ghost still held after the failed warm-up. In the broken case the fake counts a
        // use before it throws, so zero means the cache unloaded it; a missing model never counts
        // one.
        int heldByTheFailure;
    };
    const Case cases[] = {
        {"missing", [](FakeModelAssets&) {}, "the model \"Ghost\" of the character \"c2\" could not be loaded", 0},
        {"broken", [](FakeModelAssets& a) { a.failing.insert("Ghost"); }, "the bundle of Ghost is broken", 0},
        {"unnamed", [](FakeModelAssets&) {}, "the character \"c2\" names no model to load", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeModelAssets assets;
        assets.Serve("Brute");
        assets.Serve("Keeper");
        c.arrange(assets);
        CharacterPrefabCache cache(assets);
        // The row's name selects the second character's model, so renaming the unnamed row would
        // change what it tests.
        const std::string second = std::string(c.name) == "unnamed" ? "" : "Ghost";
        Task<> warm = cache.LoadFrontEndPrefabsIntoCacheAsync(
            {Character("c1", "Brute"), Character("c2", second), Character("gk", "Keeper")});
        ASSERT_TRUE(warm.IsFaulted());
        EXPECT_NE(Failure(warm).find(c.message), std::string::npos) << Failure(warm);
        std::shared_ptr<SceneObject> model;
        EXPECT_TRUE(cache.TryGetFrontEndPrefab("c1", model));
        EXPECT_FALSE(cache.TryGetFrontEndPrefab("gk", model));  // nothing after the failure is loaded
        EXPECT_EQ(assets.Held("Ghost"), c.heldByTheFailure);      // a broken load's use is given back
        cache.Release();
        // c1 was loaded before the failure and stays held until Release.
        EXPECT_EQ(assets.Held("Brute"), 0);
    }
}

TEST(CharacterPrefabCache, ALoadThatFinishesAfterTheCacheLetGoIsGivenBackAndNotCached) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "cache destroyed" : "cache released");
        FakeModelAssets assets;
        assets.Serve("Brute");
        assets.Serve("Slow");
        assets.heldBack.insert("Slow");
        auto cache = std::make_unique<CharacterPrefabCache>(assets);
        Task<> warm = cache->LoadFrontEndPrefabsIntoCacheAsync(
            {Character("c1", "Slow"), Character("c2", "Brute")});
        // Loads run one after another: the first is waiting, so Brute has not been requested yet.
        EXPECT_FALSE(warm.IsCompleted());
        if (destroyed)
            cache.reset();
        else
            cache->Release();
        // Finishing the held-back load resumes the warm-up inside this call. In the destroyed case
        // the cache object no longer exists by then, so the resumed code cannot rely on its
        // members.
        assets.Release("Slow");
        // Letting go early counts as a normal end for the waiting caller, not as an error.
        EXPECT_TRUE(warm.IsCompletedSuccessfully());
        EXPECT_EQ(assets.Held("Slow"), 0);
        EXPECT_EQ(assets.loads, std::vector<std::string>{"Slow"});  // the rest of the list is not loaded
        if (cache != nullptr) {
            std::shared_ptr<SceneObject> model;
            EXPECT_FALSE(cache->TryGetFrontEndPrefab("c1", model));
        }
    }
}

}  // namespace
}  // namespace orvo
