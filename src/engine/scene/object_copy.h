// Copies of object trees and access to registered fields and methods of live objects.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/type_info.h"

namespace orvo {

class SceneObject;

/// The address of `object` viewed as `type` (its own registered type or a base of it); throws TypeError when
/// the object's class is not registered with ORVO_TYPE.
void* InstanceAs(Object& object, const TypeInfo& type);

/// A detached copy of `original` and its descendants: every component's registered fields are copied, and
/// references to objects or components inside the original tree are redirected into the copy.
std::shared_ptr<SceneObject> CopyTree(const SceneObject& original);

/// Visits every Ref held inside a value of `type` (through records, lists and maps).
void ForEachRef(void* value, const TypeInfo& type,
                const std::function<void(void* ref, const TypeInfo& refType)>& visit);

/// Calls a registered method of `target` by name; throws TypeError naming the type and method when unknown.
std::any CallMethod(Object& target, std::string_view method, const std::vector<std::any>& arguments = {});

}  // namespace orvo
