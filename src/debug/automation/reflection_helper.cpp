/*
 * Compares type names along a chain of bases and makes calls by method name, looking the method up
 * before invoking it.
 */
#include "debug/automation/reflection_helper.h"

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/scene/object_copy.h"

namespace orvo::ReflectionHelper {

bool IsTypeOrSubclass(const TypeInfo* type, std::string_view typeName) {
    constexpr std::string_view kNamespace = "orvo::";
    // One leading "orvo::" is cut off before comparing, so "orvo::UIPanel" and "UIPanel" both
    // match a type whose Name() is "UIPanel".
    const bool qualified = typeName.substr(0, kNamespace.size()) == kNamespace;
    const std::string_view shortName = qualified ? typeName.substr(kNamespace.size()) : typeName;
    for (; type != nullptr; type = type->Base()) {
        if (type->Name() == shortName)
            return true;
    }
    return false;
}

bool CallPrivateMethod(Object& component, std::string_view methodName,
                       const std::vector<std::any>& parameters) {
    // Looking first makes an unknown name a plain false, kept apart from anything the method
    // itself throws.
    if (component.GetType().FindMethod(methodName) == nullptr)
        return false;
    CallMethod(component, methodName, parameters);
    return true;
}

}  // namespace orvo::ReflectionHelper
