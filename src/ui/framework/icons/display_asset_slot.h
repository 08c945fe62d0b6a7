// One display asset (an avatar's or a banner's object) shown under a holder. The object of a name is kept
// while that name is wanted again; another name releases it first. Of two quick requests only the later
// one makes an object: the earlier one gives its use back when its load ends, so no object is left behind
// and every use taken is given back.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace orvo {

class IAssetManagementFacade;
class SceneObject;

class DisplayAssetSlot {
public:
    DisplayAssetSlot();
    ~DisplayAssetSlot();
    DisplayAssetSlot(const DisplayAssetSlot&) = delete;
    DisplayAssetSlot& operator=(const DisplayAssetSlot&) = delete;

    /// Shows the object of `assetName` under `holder` as its first child. Completes when it shows, or quietly
    /// when a newer request or Release superseded it. A failed load fails with "Failed to load <what> <name>
    /// with exception: <message>" and leaves the slot empty.
    Task<> Show(std::string assetName, Ref<SceneObject> holder, std::string what);
    /// Releases the object and its use; a load in flight gives its use back when it ends.
    void Release();

    /// The name whose object is shown (or being loaded); empty when none.
    const std::string& AssetName() const;
    SceneObject* Instance() const;
    bool IsLoading() const;

    /// Where assets come from; the process's asset facade when none is set.
    static void SetAssets(IAssetManagementFacade* assets);

private:
    struct State;
    static Task<> Load(std::shared_ptr<State> state, std::uint64_t request, std::string assetName,
                       Ref<SceneObject> holder, std::string what);
    std::shared_ptr<State> _state;
};

}  // namespace orvo
