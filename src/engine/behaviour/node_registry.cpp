/*
 * Keeps the list of node types that ORVO_BEHAVIOUR_NODE lines fill through Add, and answers
 * lookups by type, display name or category with a linear search.
 */
#include "engine/behaviour/node_registry.h"

#include "engine/core/log.h"

namespace orvo {

// Built on first use, because the registration objects in other source files call it during static
// initialisation, in no fixed order between files.
NodeRegistry& NodeRegistry::Get() {
    static NodeRegistry registry;
    return registry;
}

void NodeRegistry::Add(const TypeInfo& type, std::string displayName, std::string category) {
    // Either clash drops the whole entry: a new type that reuses the display name "Wait" is then
    // not found by its type either.
    if (Find(type) != nullptr || FindByDisplayName(displayName) != nullptr) {
        Log::Error("behaviour",
                   "The node type {} or its display name \"{}\" is registered twice; the first stays.",
                   type.Name(), displayName);
        return;
    }
    _nodes.push_back({&type, std::move(displayName), std::move(category)});
}

const NodeTypeInfo* NodeRegistry::Find(const TypeInfo& type) const {
    for (const NodeTypeInfo& node : _nodes) {
        if (node.type == &type) {
            return &node;
        }
    }
    return nullptr;
}

const NodeTypeInfo* NodeRegistry::FindByDisplayName(std::string_view displayName) const {
    for (const NodeTypeInfo& node : _nodes) {
        if (node.displayName == displayName) {
            return &node;
        }
    }
    return nullptr;
}

// Compares the whole category, so "Flow" does not bring in the nodes of "Flow/Conditional".
std::vector<const NodeTypeInfo*> NodeRegistry::InCategory(std::string_view category) const {
    std::vector<const NodeTypeInfo*> found;
    for (const NodeTypeInfo& node : _nodes) {
        if (node.category == category) {
            found.push_back(&node);
        }
    }
    return found;
}

}  // namespace orvo
