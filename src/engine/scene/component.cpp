#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"

namespace orvo {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

ORVO_REGISTER(Component) {}

}  // namespace orvo
