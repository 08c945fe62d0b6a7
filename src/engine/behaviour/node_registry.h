// Every node type a graph may hold, with the display name and category a graph editor shows.
//
//   // wait_node.cpp
//   ORVO_REGISTER(WaitNode) { type.Field("seconds", &WaitNode::seconds); }
//   ORVO_BEHAVIOUR_NODE(WaitNode, "Wait", "Flow");
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_info.h"

namespace orvo {

struct NodeTypeInfo {
    const TypeInfo* type = nullptr;
    std::string displayName;
    std::string category;  // "Action", "Flow", "Flow/Conditional", ...
};

class NodeRegistry {
public:
    static NodeRegistry& Get();

    /// Adds a node type. A type or display name given twice keeps the first and logs an error.
    void Add(const TypeInfo& type, std::string displayName, std::string category);

    const NodeTypeInfo* Find(const TypeInfo& type) const;
    const NodeTypeInfo* FindByDisplayName(std::string_view displayName) const;
    /// The node types of `category`, in the order they were added.
    std::vector<const NodeTypeInfo*> InCategory(std::string_view category) const;
    const std::deque<NodeTypeInfo>& All() const { return _nodes; }

private:
    std::deque<NodeTypeInfo> _nodes;  // stable addresses: Find answers pointers into it
};

namespace detail {
struct NodeRegistration {
    NodeRegistration(const TypeInfo& type, const char* displayName, const char* category) {
        NodeRegistry::Get().Add(type, displayName, category);
    }
};
}  // namespace detail

}  // namespace orvo

/// In the node type's own .cpp, after its ORVO_REGISTER block.
#define ORVO_BEHAVIOUR_NODE(NAME, DISPLAY_NAME, CATEGORY)                                            \
    namespace {                                                                                      \
    const ::orvo::detail::NodeRegistration ORVO_CONCAT(orvoNode_, __LINE__){NAME::StaticType(),      \
                                                                            DISPLAY_NAME, CATEGORY}; \
    }
