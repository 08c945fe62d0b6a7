// An asset facade that serves footballer models by key and keeps account of every use: a key it holds
// loads at once, a held-back key waits until released, a failing key throws, any other key loads nothing.
#pragma once
#include <map>
#include <set>
#include <stdexcept>

#include "support/null_asset_facade.h"
#include "engine/scene/scene_object.h"

namespace orvo::matchtest {

class FakeModelAssets : public testsupport::NullAssetFacade {
public:
    std::map<std::string, std::shared_ptr<SceneObject>> models;
    std::set<std::string> failing;
    std::set<std::string> heldBack;
    std::vector<std::string> loads, unloads;

    void Serve(const std::string& key) { models[key] = SceneObject::MakeDetached(key); }
    /// Uses still held: loads that gave a model (or failed with an error) minus unloads.
    int Held(const std::string& key) const {
        int held = 0;
        for (const std::string& load : _taken)
            held += load == key;
        for (const std::string& unload : unloads)
            held -= unload == key;
        return held;
    }
    /// Lets the held-back loads of `key` finish.
    void Release(const std::string& key) {
        auto waiting = std::move(_waiting[key]);
        _waiting.erase(key);
        for (auto& source : waiting)
            source->TrySetResult(true);
    }

    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType, CancellationToken) override {
        const std::string name = key.Text();
        loads.push_back(name);
        if (heldBack.count(name) != 0) {
            auto source = std::make_shared<TaskCompletionSource<bool>>();
            _waiting[name].push_back(source);
            co_await source->GetTask();
        }
        if (failing.count(name) != 0) {
            _taken.push_back(name);  // an error leaves the use with the caller
            throw std::runtime_error("the bundle of " + name + " is broken");
        }
        auto found = models.find(name);
        if (found == models.end())
            co_return nullptr;  // a failed load gives its use back by itself
        _taken.push_back(name);
        co_return std::shared_ptr<void>(found->second);
    }
    void UnloadAsset(const AssetKey& key) override { unloads.push_back(key.Text()); }

private:
    std::vector<std::string> _taken;
    std::map<std::string, std::vector<std::shared_ptr<TaskCompletionSource<bool>>>> _waiting;
};

}  // namespace orvo::matchtest
