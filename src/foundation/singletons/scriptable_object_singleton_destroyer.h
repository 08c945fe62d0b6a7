// The register of settings-asset singletons whose slots are cleared when the application quits.
#pragma once
#include <memory>
#include <vector>

#include "foundation/singletons/singleton.h"

namespace orvo {

class IScriptableObjectSingletonDestroyer {
public:
    virtual ~IScriptableObjectSingletonDestroyer() = default;
    /// The asset's destruction handler: forgets the singleton of its type.
    virtual void OnDestroy() = 0;
};

/// Keeps entries in the order added, the same entry possibly more than once. Entries are held weakly: an
/// asset freed without being destroyed simply drops out. Main thread only.
class ScriptableObjectSingletonDestroyer : public Singleton<ScriptableObjectSingletonDestroyer> {
public:
    ScriptableObjectSingletonDestroyer() = default;

    void AddInstanceToDestroy(const std::shared_ptr<IScriptableObjectSingletonDestroyer>& instance);
    /// Removes the first entry that is `instance`; nothing when absent.
    void RemoveInstanceToDestroy(const IScriptableObjectSingletonDestroyer* instance);

    /// Runs at every start after the first scene is loaded, and subscribes the quit processing to the
    /// application's quit notice once.
    static void OnApplicationStart();
    /// Calls the destruction handler of every entry, in order, over a copy of the list (each handler
    /// removes its own entry). A handler that throws stops the loop and the error propagates. The assets
    /// are not destroyed: the next read of a singleton loads and registers its asset again.
    static void OnApllicationQuit();

    /// The live entries, in order.
    static std::vector<IScriptableObjectSingletonDestroyer*> Entries();

private:
    static std::vector<std::weak_ptr<IScriptableObjectSingletonDestroyer>>& AllInstanceToDestroy();
};

}  // namespace orvo
