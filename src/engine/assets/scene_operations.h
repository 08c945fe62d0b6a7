// Built-in scenes (those of the content folder, by name) loaded additively and unloaded as operations
// that take frames and report progress, as a streaming scene load would.
#pragma once
#include <string>

#include "engine/assets/operation_handle.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

/// Loads the scene `name` additively into `manager` at the next frame. Progress is 0 until then, 0.9 once
/// the objects are built, 1 when the scene is loaded at the frame after. A scene that cannot be built (no
/// such scene, bad content) ends the operation Failed, with the error logged and no scene loaded.
OperationHandle LoadBuiltInSceneAsync(SceneManager& manager, const std::string& name);

/// Unloads the loaded scene `name`: its objects go at the end of this frame and the operation completes at
/// the start of the next. Fails (std::invalid_argument) at once when no such scene is loaded.
OperationHandle UnloadBuiltInSceneAsync(SceneManager& manager, const std::string& name);

}  // namespace orvo
