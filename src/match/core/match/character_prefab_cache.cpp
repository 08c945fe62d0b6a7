/*
 * Loads character models one by one through the asset facade and counts what it holds: each
 * successful load adds one key, and each key is unloaded once on release. The loads run as
 * coroutines on a shared state rather than on the cache, so they can outlast it. A generation
 * number in that state tells a load that the cache was released while it waited.
 */
#include "match/core/match/character_prefab_cache.h"

#include <stdexcept>

#include "assets/asset_management/asset_management_facade.h"
#include "engine/scene/scene_object.h"

namespace orvo {

namespace {
CharacterPrefabCache*& Live() {
    static CharacterPrefabCache* live = nullptr;
    return live;
}
}  // namespace

CharacterPrefabCache::CharacterPrefabCache(IAssetManagementFacade& assets) : _state(std::make_shared<State>()) {
    _state->assets = &assets;
    Live() = this;
}

CharacterPrefabCache::CharacterPrefabCache() : CharacterPrefabCache(AssetManagementFacade::Instance()) {}

CharacterPrefabCache::~CharacterPrefabCache() {
    // A load still under way finishes inside the facade, which is therefore alive to take its use back.
    Release();
    // A newer cache may have taken the place already; it must stay reachable when this older one
    // goes.
    if (Live() == this)
        Live() = nullptr;
}

CharacterPrefabCache* CharacterPrefabCache::Instance() {
    return Live();
}

Task<> CharacterPrefabCache::WarmCacheForMatchAsync(GameplayData gameplayData) {
    std::vector<GameCharacterData> characters;
    for (const GameTeamData* team : {&gameplayData.homeTeam, &gameplayData.awayTeam})
        for (const GameSoccerPlayerData& player : team->SoccerPlayers)
            characters.push_back(player.Character);
    characters.push_back(gameplayData.homeTeam.Goalkeeper.Character);
    characters.push_back(gameplayData.awayTeam.Goalkeeper.Character);
    return LoadInto(_state, std::move(characters));
}

Task<> CharacterPrefabCache::LoadFrontEndPrefabsIntoCacheAsync(std::vector<GameCharacterData> characters) {
    return LoadInto(_state, std::move(characters));
}

Task<std::shared_ptr<SceneObject>> CharacterPrefabCache::LoadFrontEndPrefabAsync(std::string name) {
    return _state->assets->LoadAsset<SceneObject>(AssetKey(std::move(name)));
}

// Static and given the state by value: the coroutine keeps the state alive and never touches the
// cache object, which may be destroyed during a wait.
Task<> CharacterPrefabCache::LoadInto(std::shared_ptr<State> state, std::vector<GameCharacterData> characters) {
    const std::uint64_t generation = state->generation;
    for (const GameCharacterData& character : characters) {
        // Checked anew for each character, so in the list A, B, A the last entry finds the model
        // of the first and is skipped.
        auto cached = state->frontEndPrefabsKeyedByCharacterId.find(character.CharacterId);
        if (cached != state->frontEndPrefabsKeyedByCharacterId.end() && cached->second != nullptr)
            continue;
        if (character.PrefabName.empty()) {
            throw std::invalid_argument("CharacterPrefabCache: the character \"" + character.CharacterId +
                                        "\" names no model to load");
        }
        IAssetManagementFacade& assets = *state->assets;
        const AssetKey key(character.PrefabName);
        std::shared_ptr<SceneObject> model;
        try {
            model = co_await assets.LoadAsset<SceneObject>(key);
        } catch (...) {
            assets.UnloadAsset(key);  // a load that ends in an error still holds its use
            throw;
        }
        if (model == nullptr) {  // the facade has given that use back already
            throw std::runtime_error("CharacterPrefabCache: the model \"" + character.PrefabName +
                                     "\" of the character \"" + character.CharacterId + "\" could not be loaded");
        }
        // Started at generation 0, a load that resumes after one Release sees 1: it gives its own
        // use back and skips the remaining characters. Storing the model instead would refill a
        // cache that was just emptied.
        if (state->generation != generation) {  // released (or gone) while loading: no longer wanted
            assets.UnloadAsset(key);
            co_return;
        }
        // Recorded for every load, even when an overlapping call has cached the same character
        // meanwhile. The first model then stays in the map, but both uses are held and both must
        // be given back.
        state->loadedKeys.push_back(character.PrefabName);
        auto& entry = state->frontEndPrefabsKeyedByCharacterId[character.CharacterId];
        if (entry == nullptr)
            entry = std::move(model);
    }
}

bool CharacterPrefabCache::TryGetFrontEndPrefab(const std::string& characterId,
                                                std::shared_ptr<SceneObject>& model) const {
    auto found = _state->frontEndPrefabsKeyedByCharacterId.find(characterId);
    model = found != _state->frontEndPrefabsKeyedByCharacterId.end() ? found->second : nullptr;
    return model != nullptr;
}

void CharacterPrefabCache::Release() {
    // Raised first, so that loads still waiting see themselves as outdated.
    ++_state->generation;
    _state->frontEndPrefabsKeyedByCharacterId.clear();
    // The keys are taken out before the facade is called, so the state is already empty while the
    // uses go back. A moved-from vector has no guaranteed content, hence the clear.
    std::vector<std::string> keys = std::move(_state->loadedKeys);
    _state->loadedKeys.clear();
    for (const std::string& key : keys)
        _state->assets->UnloadAsset(AssetKey(key));
}

std::size_t CharacterPrefabCache::Count() const {
    return _state->frontEndPrefabsKeyedByCharacterId.size();
}

}  // namespace orvo
