// Calls by name for the automated runs, over the type registry: a type's own name and its bases' names,
// and the methods a type registered for calls by name (an explicit list: nothing else can be called).
#pragma once
#include <any>
#include <string_view>
#include <vector>

namespace orvo {

class Object;
class TypeInfo;

namespace ReflectionHelper {

/// True when `type` or one of its bases is named `typeName`, short ("UIPanel") or qualified
/// ("orvo::UIPanel"), exactly.
bool IsTypeOrSubclass(const TypeInfo* type, std::string_view typeName);

/// Invokes the first method named `methodName` that the object's type or a base registered, with
/// `parameters`; false, invoking nothing, when there is none. What the method throws reaches the caller.
bool CallPrivateMethod(Object& component, std::string_view methodName,
                       const std::vector<std::any>& parameters);

}  // namespace ReflectionHelper
}  // namespace orvo
