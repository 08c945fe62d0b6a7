// The footballer models of a match, loaded by character before the match through the asset facade and
// kept by character id: each footballer and goalkeeper takes its look from its character's model. One
// cache lives per match (the newest is Instance()); every model it loaded is given back, once per load,
// when it releases or goes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "match/core/bridge/gameplay_data.h"

namespace orvo {

class IAssetManagementFacade;
class SceneObject;

class CharacterPrefabCache {
public:
    /// Loads through `assets`, which must outlive the cache; becomes Instance().
    explicit CharacterPrefabCache(IAssetManagementFacade& assets);
    /// Through the process's asset manager.
    CharacterPrefabCache();
    /// Releases every model; stops being Instance() when it still is.
    ~CharacterPrefabCache();
    CharacterPrefabCache(const CharacterPrefabCache&) = delete;
    CharacterPrefabCache& operator=(const CharacterPrefabCache&) = delete;

    /// The live cache, or null outside a match.
    static CharacterPrefabCache* Instance();

    /// The models of the home footballers, the away footballers, the home goalkeeper and the away
    /// goalkeeper, in that order. A model that cannot be loaded fails the task naming it and its character;
    /// the models cached before it stay.
    Task<> WarmCacheForMatchAsync(GameplayData gameplayData);
    /// One load at a time, in order; a character whose id already has a model is skipped, so a character
    /// listed twice (the same footballer on both sides) loads once.
    Task<> LoadFrontEndPrefabsIntoCacheAsync(std::vector<GameCharacterData> characters);
    /// The asset facade's load of a model by key; null when the load failed. The caller gives the use back
    /// with the facade's UnloadAsset, whatever the outcome but null.
    Task<std::shared_ptr<SceneObject>> LoadFrontEndPrefabAsync(std::string name);
    /// True only when the character has a cached model; `model` is then set, else emptied.
    bool TryGetFrontEndPrefab(const std::string& characterId, std::shared_ptr<SceneObject>& model) const;

    /// Forgets every model and gives each of its loads back; loads still under way are given back as they
    /// finish. The cache can be warmed again after.
    void Release();
    std::size_t Count() const;

private:
    /// Shared with the loads under way, so a load that finishes after the cache went gives its use back.
    struct State {
        IAssetManagementFacade* assets = nullptr;
        std::map<std::string, std::shared_ptr<SceneObject>> frontEndPrefabsKeyedByCharacterId;
        std::vector<std::string> loadedKeys;  // one entry per load still held
        std::uint64_t generation = 0;         // a Release starts a new one
    };
    static Task<> LoadInto(std::shared_ptr<State> state, std::vector<GameCharacterData> characters);

    std::shared_ptr<State> _state;
};

}  // namespace orvo
