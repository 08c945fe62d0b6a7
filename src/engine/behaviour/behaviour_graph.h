// A behaviour graph: typed variables and a tree of nodes under one root. A settings asset
// (settings/Behaviour/<Name>.yaml), which agents and templates refer to as {settings: Behaviour/<Name>}:
//
//   type: BehaviourGraph
//   variables:
//     - {type: BoolVariable, name: IsClosest}
//     - {type: FloatVariable, name: Pause, value: 0.5}
//   root:
//     type: RepeatNode
//     child:
//       type: BranchNode
//       bind: {condition: IsClosest}
//       ifTrue: {type: SomeAction, distance: 2}
//       ifFalse: {type: WaitNode, bind: {seconds: Pause}}
//
// The content build checks a graph whole when it loads it: besides what the loader itself refuses (an
// unknown node type or field, a value of the wrong type), an input bound to a variable the graph does not
// declare or of another type, an unnamed or repeated variable, a node type missing from the node registry,
// no root, and a graph too large or too deep all fail, naming the file and the field.
#pragma once
#include <memory>
#include <vector>

#include "engine/behaviour/behaviour_node.h"
#include "engine/behaviour/graph_variable.h"
#include "engine/core/object.h"

namespace orvo {

class BehaviourGraph : public Object {
public:
    /// At most this many nodes, nested at most this deep: bounds on what a running copy costs.
    static constexpr int kMaxNodes = 4096;
    static constexpr int kMaxDepth = 64;

    std::vector<std::shared_ptr<GraphVariable>> variables;
    NodeLink root;

    /// Throws std::invalid_argument naming the first field at fault ("field BehaviourGraph.root.child:
    /// ..."); a graph that validates can run on any agent.
    void Validate() const;

    ORVO_TYPE(BehaviourGraph, Object);
};

}  // namespace orvo
