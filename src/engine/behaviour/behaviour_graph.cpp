#include "engine/behaviour/behaviour_graph.h"

#include "engine/behaviour/graph_instance.h"
#include "engine/content/content.h"

namespace orvo {

ORVO_REGISTER(BehaviourGraph) {
    type.Field("variables", &BehaviourGraph::variables).Field("root", &BehaviourGraph::root);
}

void BehaviourGraph::Validate() const {
    // A copy for no agent makes and binds every node as an agent's would, and is thrown away.
    GraphInstance check(std::shared_ptr<const BehaviourGraph>(std::shared_ptr<const BehaviourGraph>(), this),
                        nullptr);
}

namespace {

// The content build loads every settings asset: a graph that does not validate fails it there.
const bool g_checkedOnLoad = [] {
    Content::AddSettingsCheck(BehaviourGraph::StaticType(), [](const void* graph) {
        static_cast<const BehaviourGraph*>(graph)->Validate();
    });
    return true;
}();

}  // namespace

}  // namespace orvo
