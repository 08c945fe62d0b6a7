/*
 * Creates the process-wide registry on first use, fills it with the built-in pieces and makes new
 * pieces from its tables by name. The three public makers differ only in the table they hand to
 * Make.
 */
#include "engine/input/actions/input_registry.h"

#include <glm/geometric.hpp>

namespace orvo {

void RegisterBuiltinPipeline(InputRegistry& registry);

float InputBindingComposite::EvaluateMagnitude(InputCompositeContext& context) {
    return glm::length(ReadValue(context));
}

const char* InputActionPhaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled:
            return "Disabled";
        case InputActionPhase::Waiting:
            return "Waiting";
        case InputActionPhase::Started:
            return "Started";
        case InputActionPhase::Performed:
            return "Performed";
        case InputActionPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// Passes itself along because Instance() must not be entered again while its static is still being
// constructed.
InputRegistry::InputRegistry() { RegisterBuiltinPipeline(*this); }

InputRegistry& InputRegistry::Instance() {
    // Built at the first call, so registrations that run during static initialization find it
    // ready whatever their order.
    static InputRegistry registry;
    return registry;
}

template <typename Base>
std::unique_ptr<Base> InputRegistry::Make(const Table<Base>& table, std::string_view name) {
    auto it = table.find(std::string(name));
    if (it == table.end())
        return nullptr;
    auto made = it->second.make();
    // Both names are set after construction, so a piece's own constructor still sees them empty.
    made->_registeredName = it->first;
    made->_typeName = it->second.typeName;
    return made;
}

std::unique_ptr<InputBindingComposite> InputRegistry::MakeComposite(std::string_view name) const {
    return Make(_composites, name);
}
std::unique_ptr<InputInteraction> InputRegistry::MakeInteraction(std::string_view name) const {
    return Make(_interactions, name);
}
std::unique_ptr<InputProcessor> InputRegistry::MakeProcessor(std::string_view name) const {
    return Make(_processors, name);
}

}  // namespace orvo
